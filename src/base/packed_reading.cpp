/*
 * Loads a file whole and, for packed ones, unpacks it in memory. The packed reader fetches all the
 * bytes first, then picks the path by the four-byte mark: LZSS data is decoded through a ring,
 * plain data is copied. Both paths stop at the caller's limit and note whether more was left. The
 * file view is separate: it maps a file and falls back on the whole-file reader.
 */
#include "base/packed_reading.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The library's LZSS: a ring of 4096 bytes starting zeroed and written
// from 4078; each flag byte tells of eight items, low bit first: 1 a
// literal byte, 0 a two-byte reference of 3 to 18 bytes back in the ring.
constexpr int ring_size = 4096, longest_match = 18, shortest_match = 2;

struct Unpacked {
  unsigned char *out;
  long limit, stored = 0;
  int more = 0;
  // A byte is refused only when one arrives past the limit, so a file of exactly limit bytes
  // leaves more at 0.
  bool put(unsigned char c) {
    if (stored < limit) {
      out[stored++] = c;
      return true;
    }
    more = 1;
    return false;
  }
};

void unpack_lzss(const unsigned char *in, size_t size, Unpacked &u) {
  unsigned char ring[ring_size] = {};
  int r = ring_size - longest_match;
  size_t at = 0;
  unsigned flags = 0;
  for (;;) {
    // The eight high ones move down a place per item; bit 8 stays set for seven shifts and clears
    // on the eighth, when a new flag byte is due.
    if (((flags >>= 1) & 256) == 0) {
      if (at >= size) return;
      flags = in[at++] | 0xFF00u;  // the high byte counts the eight items
    }
    if (flags & 1) {
      if (at >= size) return;
      const unsigned char c = in[at++];
      ring[r] = c;
      r = (r + 1) & (ring_size - 1);
      if (!u.put(c)) return;
    } else {
      if (at + 2 > size) return;
      // The position takes 12 bits and the length 4: bytes 0x12 0x34 give i = 0x312 and j = 6, so
      // the loop below copies 7 bytes.
      const int i = in[at] | ((in[at + 1] & 0xF0) << 4), j = (in[at + 1] & 0x0F) + shortest_match;
      at += 2;
      for (int k = 0; k <= j; k++) {
        const unsigned char c = ring[(i + k) & (ring_size - 1)];
        // Each byte enters the ring before the next is read, so a reference may run on into bytes
        // it has just produced.
        ring[r] = c;
        r = (r + 1) & (ring_size - 1);
        if (!u.put(c)) return;
      }
    }
  }
}

}  // namespace

int read_whole_file(const char *path, FileBytes &bytes) {
  bytes.clear();
  FILE *f = std::fopen(path, "rb");
  if (!f) return -1;
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return -1;
  }
  bytes.resize(static_cast<size_t>(size));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // Keeps only what was really read, should the file have shrunk since it was measured.
  bytes.resize(got);
  return failed ? -1 : 0;
}

FileView::FileView(const char *path) {
  const int fd = open(path, O_RDONLY);
  if (fd >= 0) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void *at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) {
        mapped_ = at;
        mapped_size_ = static_cast<size_t>(st.st_size);
      }
    }
    // A mapping outlives its descriptor, so closing here is fine; the destructor unmaps.
    close(fd);
  }
  if (mapped_) {
    opened_ = true;
    bytes_ = {static_cast<const unsigned char *>(mapped_), mapped_size_};
    return;
  }
  // Empty files, and files that cannot be mapped, are read.
  opened_ = read_whole_file(path, read_) == 0;
  bytes_ = {read_.data(), read_.size()};
}

FileView::~FileView() {
  if (mapped_) munmap(mapped_, mapped_size_);
}

long read_packed_bytes(const char *path, void *target, long limit, int *more) {
  if (more) *more = 0;
  FileBytes bytes;
  if (read_whole_file(path, bytes) != 0 || bytes.size() < 4) return -1;
  // A negative limit counts as 0, so nothing is written to target.
  Unpacked u{static_cast<unsigned char *>(target), limit < 0 ? 0 : limit};
  if (std::memcmp(bytes.data(), "slh!", 4) == 0) {
    unpack_lzss(bytes.data() + 4, bytes.size() - 4, u);
  } else if (std::memcmp(bytes.data(), "slh.", 4) == 0) {
    const size_t stored = bytes.size() - 4;
    u.stored = static_cast<long>(std::min<size_t>(stored, static_cast<size_t>(u.limit)));
    if (u.stored > 0) std::memcpy(u.out, bytes.data() + 4, static_cast<size_t>(u.stored));
    u.more = stored > static_cast<size_t>(u.limit);
  } else {
    return -1;
  }
  if (more) *more = u.more;
  return u.stored;
}
