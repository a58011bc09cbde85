// Reading the library's packed files (levels, light maps, saved games)
// whole and at once: the same bytes as its packed reader gives, without its
// byte-by-byte calls.
#pragma once

#include <vector>

// Every byte of a file, read in one allocation of its size. 0, or -1.
int read_whole_file(const char *path, std::vector<unsigned char> &bytes);

// Unpacks the file into target, at most `limit` bytes: the number stored,
// or -1 when the file cannot be opened or is no packed file (its first four
// bytes are neither "slh!" nor "slh."). *more, when given, is set to 1
// when the file holds more than `limit` bytes.
long read_packed_bytes(const char *path, void *target, long limit, int *more = nullptr);
