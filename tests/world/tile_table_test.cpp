// blocks.dos as the tile-table reader takes it: picture coordinates are
// stored halved and doubled at load, and a half whose double leaves the 32
// bits of its coordinate marks the file damaged.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/headless.h"
#include "world_data/tile_table.h"

namespace {

// The table as it was, texts included, put back when the test ends.
class KeptBlocks {
 public:
  KeptBlocks() {
    for (int n = 0; n < block_count; ++n) {
      fields_.push_back(blocks[n]);
      names_.push_back(blocks[n].name ? blocks[n].name : "");
      descriptions_.push_back(blocks[n].description ? blocks[n].description : "");
      had_texts_.push_back(blocks[n].name != nullptr);
    }
  }
  ~KeptBlocks() {
    for (int n = 0; n < block_count; ++n) {
      std::free(blocks[n].name);
      std::free(blocks[n].description);
      blocks[n] = fields_[n];
      set_block_sight(n, fields_[n].sight_passes);
      blocks[n].name = had_texts_[n] ? copy(names_[n]) : nullptr;
      blocks[n].description = had_texts_[n] ? copy(descriptions_[n]) : nullptr;
    }
  }

 private:
  static char *copy(const std::string &text) {
    char *p = static_cast<char *>(std::malloc(text.size() + 1));
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
  }
  std::vector<Block> fields_;
  std::vector<std::string> names_, descriptions_;
  std::vector<bool> had_texts_;
};

void write_records(const std::vector<BlockFileRecord> &records) {
  FILE *f = std::fopen("blocks.dos", "wb");
  std::fwrite(records.data(), sizeof(BlockFileRecord), records.size(), f);
  std::fclose(f);
}

// Whole texts, a name and a description for every block, so that only the
// records decide what the reader says.
void write_texts() {
  FILE *f = std::fopen("blocks.tmp", "w");
  for (int n = 0; n < 2 * block_count; ++n) std::fputs("x\n", f);
  std::fclose(f);
}

TEST(TileTable, PictureHalvesWhoseDoubleLeavesThirtyTwoBitsAreRefused) {
  test::headless();
  test::TempDir dir;
  KeptBlocks kept;
  struct Field {
    int32_t BlockFileRecord::*half;
    int32_t Block::*pixels;
  };
  const Field fields[] = {{&BlockFileRecord::picture_y_half, &Block::picture_y},
                          {&BlockFileRecord::picture_x_half, &Block::picture_x},
                          {&BlockFileRecord::overlay_y_half, &Block::overlay_y},
                          {&BlockFileRecord::overlay_x_half, &Block::overlay_x}};
  struct Case {
    int32_t half;
    bool read;
  };
  const Case cases[] = {{100, true},           {-100, true},           {INT_MAX / 2, true},
                        {INT_MIN / 2, true},   {INT_MAX / 2 + 1, false}, {INT_MIN / 2 - 1, false},
                        {INT_MAX, false},      {INT_MIN, false}};
  constexpr int32_t untouched = 777;
  write_texts();
  for (const Field &field : fields)
    for (const Case &c : cases) {
      SCOPED_TRACE(c.half);
      std::vector<BlockFileRecord> records(block_count);
      std::memset(records.data(), 0, records.size() * sizeof(BlockFileRecord));
      records[1499].*field.half = c.half;
      write_records(records);
      blocks[1499].*field.pixels = untouched;
      EXPECT_EQ(read_tile_table("blocks.dos", "blocks.tmp"), c.read ? 0 : -1);
      EXPECT_EQ(blocks[1499].*field.pixels, c.read ? 2 * c.half : untouched);
    }
}

}  // namespace
