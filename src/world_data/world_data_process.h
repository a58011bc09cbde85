// What the level data keeps for the whole process: the tile table read from
// blocks.dos at start-up, a rule table the reset of the game's state leaves.
#pragma once

#include <array>
#include <cstdint>

#include "world_data/tile_table.h"

struct world_data_process_record {
  Block blocks[block_count]{};
  // Beside each Block, whether it stops sight (sight_passes 0), one byte
  // each, so that the field of view finds it without a Block's stride. A
  // Block never written has sight_passes 0, and so stops sight.
  std::array<uint8_t, block_count> block_stops_sight = [] {
    std::array<uint8_t, block_count> all{};
    all.fill(1);
    return all;
  }();
};
extern world_data_process_record world_data_process;

inline constexpr auto &blocks = world_data_process.blocks;
inline constexpr auto &block_stops_sight = world_data_process.block_stops_sight;
