#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "saves/save_packing.h"
#include "stairs_levels.h"
#include "support/headless.h"

namespace {

// What the saved game packs must come back whole through the library's
// own reader, whatever the bytes.
std::vector<unsigned char> round_trip(const std::vector<unsigned char> &data) {
  FILE *f = std::fopen("packed.bin", "wb");
  EXPECT_EQ(write_packed_stream(f, data.data(), static_cast<long>(data.size())), 0);
  std::fclose(f);
  return world_test::unpack_file("packed.bin", static_cast<long>(data.size()) + 64);
}

TEST(SavePacking, TheLibraryReadsBackEveryKindOfContent) {
  test::headless();
  test::TempDir dir;
  std::mt19937 gen(7);
  std::vector<std::vector<unsigned char>> cases;
  cases.push_back({});
  cases.push_back({42});
  cases.push_back(std::vector<unsigned char>(100000, 0));           // one long run
  cases.push_back(std::vector<unsigned char>(17, 9));               // shorter than a match
  std::vector<unsigned char> noise(300000);
  for (auto &b : noise) b = static_cast<unsigned char>(gen());
  cases.push_back(noise);
  std::vector<unsigned char> text;
  for (int i = 0; i < 50000; ++i) text.push_back("Long sword of fire\0Food ration\0\0\0"[gen() % 34]);
  cases.push_back(text);
  std::vector<unsigned char> far_repeats(200000);  // repeats at every distance up to the ring's edge
  for (size_t i = 0; i < far_repeats.size(); ++i)
    far_repeats[i] = (i % 4099 < 30) ? static_cast<unsigned char>(i % 4099) : static_cast<unsigned char>(gen() & 3);
  cases.push_back(far_repeats);
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(round_trip(cases[c]) == cases[c]);
  }
  // It still packs.
  EXPECT_LT(test::file_size("packed.bin"), 200000 / 2 + 200000 / 8 + 64);
}

}  // namespace
