// A packed-file writer for the saved game: the same LZSS stream with the
// same "slh!" header that the library's packed files hold, so pack_fopen
// reads it back, but made with a hash-chain search that packs a whole saved
// game several times faster than the library's own packer.
#pragma once

#include <cstdio>

// Packs `size` bytes into the open file. 0, or -1 when a write failed.
int write_packed_stream(FILE *file, const unsigned char *data, long size);
