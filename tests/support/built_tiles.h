// Test support: the tile table of the built game data, read as the game
// reads it at start-up (the scrambled texts turned back into blocks.tmp).
#pragma once

#include <cstdio>

#include "base/scramble.h"
#include "world_data/tile_table.h"

namespace test {

// In the working directory, which holds the game data; 0 when it was read.
inline int read_built_tile_table() {
  FILE *in = std::fopen("blocks.pak", "rb");
  if (!in) return -1;
  FILE *out = std::fopen("blocks.tmp", "wb");
  if (!out) {
    std::fclose(in);
    return -1;
  }
  for (int c; (c = std::fgetc(in)) != EOF;) std::fputc(unscramble_byte(static_cast<unsigned char>(c)), out);
  std::fclose(in);
  std::fclose(out);
  return read_tile_table("blocks.dos", "blocks.tmp");
}

}  // namespace test
