/*
 * Copies files and swaps a finished temporary over its target. A caller fills the temporary,
 * either with a copy routine or by its own writing, then hands it to the replace routine, which
 * syncs the bytes before the rename so the new name never points at unwritten data. Failed copies
 * and failed renames remove the temporary.
 */
#include "base/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t copy_chunk_size = 65536;

}  // namespace

// Read-only opening is enough for fsync and also works on a directory, which cannot be opened for
// writing.
int sync_file_to_disk(const char *path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  int r = fsync(fd);
  close(fd);
  return r == 0 ? 0 : -1;
}

int sync_directory_of(const char *path) {
  char dir[256];
  const char *slash = std::strrchr(path, '/');
  if (!slash) {
    std::snprintf(dir, sizeof dir, ".");
  } else {
    int n = static_cast<int>(slash - path);
    if (n == 0) n = 1;  // a file in the root directory
    // A directory part of 256 characters or more is refused, since the terminator needs a place;
    // "/a/b.cfg" gives n = 2 and "/a".
    if (n >= static_cast<int>(sizeof dir)) return -1;
    std::memcpy(dir, path, static_cast<size_t>(n));
    dir[n] = 0;
  }
  return sync_file_to_disk(dir);
}

namespace {

int copy_file_flushed(const char *from, const char *target, bool synced) {
  FILE *in = std::fopen(from, "rb");
  if (!in) return -1;
  FILE *out = std::fopen(target, "wb");
  if (!out) {
    std::fclose(in);
    return -1;
  }
  std::vector<unsigned char> chunk(copy_chunk_size);
  int failed = 0;
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
    if (std::fwrite(chunk.data(), 1, n, out) != n) failed = 1;
  if (std::ferror(in)) failed = 1;
  std::fclose(in);
  // fflush must come first: fsync covers only bytes that have already left stdio's buffer.
  if (std::fflush(out) != 0 || (synced && fsync(fileno(out)) != 0)) failed = 1;
  if (std::fclose(out) != 0) failed = 1;
  if (failed) {
    std::remove(target);
    return -1;
  }
  return 0;
}

}  // namespace

int copy_file_synced(const char *from, const char *target) { return copy_file_flushed(from, target, true); }

int copy_file_unsynced(const char *from, const char *target) { return copy_file_flushed(from, target, false); }

int replace_file_synced(const char *temp, const char *target, bool sync_directory) {
  if (sync_file_to_disk(temp) != 0 || std::rename(temp, target) != 0) {
    std::remove(temp);
    return -1;
  }
  // Renaming one of two names of a file over the other leaves both.
  std::remove(temp);
  return sync_directory ? sync_directory_of(target) : 0;
}
