/*
 * Measures files, reads their first bytes as stored and writes packed files, all through Allegro's
 * file calls.
 */
#include "base/library_files.h"

#include <allegro.h>

long file_size_of(const char *path) { return static_cast<long>(file_size_ex(path)); }

long read_file_start(const char *path, void *bytes, long size) {
  PACKFILE *pf = pack_fopen(path, F_READ);
  if (!pf) return -1;
  long got = pack_fread(bytes, size, pf);
  pack_fclose(pf);
  return got;
}

long write_packed_file(const char *path, std::span<const PackedPiece> pieces) {
  PACKFILE *pf = pack_fopen(path, F_WRITE_PACKED);
  if (!pf) return -1;
  long written = 0;
  for (const PackedPiece &piece : pieces) written += pack_fwrite(piece.data, piece.size, pf);
  int failed = pack_ferror(pf);
  // Closing writes out what is still buffered, so a write error may show only here.
  if (pack_fclose(pf) != 0) failed = 1;
  return failed ? -2 : written;
}
