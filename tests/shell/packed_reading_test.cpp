// The game's reader of packed files gives what the library's packed reader
// gives: the same bytes for every file the library packs (long runs, data
// that does not repeat, the empty file), for a file stored unpacked, for a
// packed file cut short, with a limit below the file's length, and it
// refuses what is no packed file.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/packed_reading.h"
#include "base/utilities.h"
#include "support/headless.h"

namespace {

// The outcome of one read: got is the byte count or -1 for a refused file, more tells whether data
// remained past the limit, and bytes is the whole buffer, filler included.
struct Read {
  long got;
  int more;
  std::vector<unsigned char> bytes;
};

// The buffer is one byte longer than the limit and filled with 0xEE, so a write past the limit or
// past the bytes read shows up when buffers are compared.
Read library_read(const char *path, long limit) {
  Read r{-1, 0, std::vector<unsigned char>(static_cast<size_t>(limit) + 1, 0xEE)};
  PACKFILE *pf = pack_fopen(path, F_READ_PACKED);
  if (!pf) return r;
  r.got = pack_fread(r.bytes.data(), limit, pf);
  // Only a read that filled the limit can have left something. With n bytes in the file, a limit
  // of n - 1 leaves one and gives 1, while a limit of n meets the end and gives 0.
  r.more = r.got == limit && pack_getc(pf) != EOF;
  pack_fclose(pf);
  return r;
}

// Starts from the same filler and the same -1 as library_read, so the two results can be compared
// field by field.
Read our_read(const char *path, long limit) {
  Read r{-1, 0, std::vector<unsigned char>(static_cast<size_t>(limit) + 1, 0xEE)};
  r.got = read_packed_bytes(path, r.bytes.data(), limit, &r.more);
  return r;
}

void write_with_library(const char *path, const std::vector<unsigned char> &data, const char *mode) {
  PACKFILE *pf = pack_fopen(path, mode);
  ASSERT_NE(pf, nullptr);
  // Empty data skips the write, yet opening and closing still leave a file behind.
  if (!data.empty()) pack_fwrite(data.data(), static_cast<long>(data.size()), pf);
  pack_fclose(pf);
}

// Writes the bytes as they are, with no header added, which is how the cut and foreign files are
// made.
void write_raw(const char *path, const std::vector<unsigned char> &data) {
  FILE *f = std::fopen(path, "wb");
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

void expect_same(const char *path, long limit, const std::string &what) {
  Read a = our_read(path, limit), b = library_read(path, limit);
  EXPECT_EQ(a.got, b.got) << what;
  EXPECT_EQ(a.more, b.more) << what;
  EXPECT_EQ(a.bytes, b.bytes) << what;
}

TEST(PackedReading, BytesAreTheLibraryReadersOwn) {
  test::headless();
  test::TempDir dir;
  seed_random(17);
  std::vector<unsigned char> zeros(50000, 0), mixed, noise;
  // Each stretch of 97 bytes starts with 60 zeros, followed by 37 bytes drawn from a few values.
  for (int i = 0; i < 70000; ++i) mixed.push_back(static_cast<unsigned char>(i % 97 < 60 ? 0 : random(4) * 50 + i % 3));
  for (int i = 0; i < 30000; ++i) noise.push_back(static_cast<unsigned char>(random(256)));
  struct Case {
    const char *what;
    const std::vector<unsigned char> &data;
  } cases[] = {{"zeros", zeros}, {"runs and repeats", mixed}, {"noise", noise}};
  for (const Case &c : cases) {
    write_with_library("packed.bin", c.data, F_WRITE_PACKED);
    const long n = static_cast<long>(c.data.size());
    // One past the length, the length itself and one short of it cover both answers for more; the
    // small limits stop early in the data.
    for (long limit : {n + 1, n, n - 1, 4097L, 1L}) expect_same("packed.bin", limit, std::string(c.what) + " packed, limit " + std::to_string(limit));
    write_with_library("stored.bin", c.data, F_WRITE_NOPACK);
    for (long limit : {n + 1, n - 1}) expect_same("stored.bin", limit, std::string(c.what) + " stored, limit " + std::to_string(limit));
    // Cut short: the library stops where the file ends.
    std::vector<unsigned char> whole;
    {
      FILE *f = std::fopen("packed.bin", "rb");
      // An int holds the result so that a 0xFF byte is not mistaken for EOF.
      for (int ch; (ch = std::fgetc(f)) != EOF;) whole.push_back(static_cast<unsigned char>(ch));
      std::fclose(f);
    }
    // Half the file, all but its last byte, and five bytes: the four-byte magic and one more.
    for (size_t cut : {whole.size() / 2, whole.size() - 1, size_t{5}}) {
      write_raw("cut.bin", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(cut)));
      expect_same("cut.bin", n + 1, std::string(c.what) + " cut at " + std::to_string(cut));
    }
  }
  // A packed file without contents must read as the library reads it, not be taken for a foreign
  // one.
  write_with_library("empty.bin", {}, F_WRITE_PACKED);
  expect_same("empty.bin", 10, "empty");
  write_raw("plain.bin", {'n', 'o', 't', ' ', 'p', 'a', 'c', 'k', 'e', 'd'});
  EXPECT_EQ(our_read("plain.bin", 10).got, -1);
  EXPECT_EQ(library_read("plain.bin", 10).got, -1);
  // Two bytes are too few for the four-byte magic, so the file is refused.
  write_raw("short.bin", {'s', 'l'});
  EXPECT_EQ(our_read("short.bin", 10).got, -1);
  EXPECT_EQ(our_read("missing.bin", 10).got, -1);
}

}  // namespace
