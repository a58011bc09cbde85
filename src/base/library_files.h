// The files the library reads and writes in its own packed format, and its
// view of a file's size.
#pragma once

#include <span>

// The size of a file in bytes; 0 for a missing one.
long file_size_of(const char *path);
// Up to size bytes from the start of a file, as stored. The bytes read, or
// -1 when the file cannot be opened.
long read_file_start(const char *path, void *bytes, long size);

// One piece of a packed file: size bytes from data.
struct PackedPiece {
  const void *data;
  long size;
};
// The pieces in order, packed into a new file at path. The bytes taken
// before packing; -1 when the file could not be opened, -2 when it could not
// be written whole.
long write_packed_file(const char *path, std::span<const PackedPiece> pieces);
