// The tile table: what every Block number of a level map or battle square
// looks like and how it behaves. Loaded once at start-up, never changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int block_count = 1500;

// Values of Block::kind.
enum BlockKind : int16_t {
  BLOCK_PLAIN = 0,
  BLOCK_DOOR_CLOSED = 1,
  BLOCK_DOOR_OPEN = 2,
  BLOCK_DOOR_LOCKED = 3,
  BLOCK_DOOR_SECRET = 4,
  BLOCK_STAIRS_DOWN = 5,
  BLOCK_STAIRS_UP = 6,
  BLOCK_CHEST_LOCKED = 7,
  BLOCK_CHEST_CLOSED = 8,
  BLOCK_CHEST_OPEN = 9,
  BLOCK_WORLD_TERRAIN = 10,
  BLOCK_COFFIN_CLOSED = 11,
  BLOCK_COFFIN_OPEN = 12,
  BLOCK_SPECIAL_GROUND = 13,
};

struct Block {
  char *name;         // shown when the party steps onto the cell; may be ""
  char *description;  // shown when the party bumps into it; may be ""
  int16_t map_colour;
  int32_t picture_y;  // pixels on graphics_sheet
  int32_t picture_x;
  int32_t overlay_y;
  int32_t overlay_x;
  int32_t sight_passes;
  int32_t battle_tile;
  int32_t missiles_pass;
  int16_t kind;
  int16_t impassable;
  int16_t container;
  int16_t draw_on_top;
};

// blocks, and beside them block_stops_sight, are the process record's
// (world_data/world_data_process.h). Written only by set_block_sight, as
// sight_passes is: every writer of sight_passes goes through it.
void set_block_sight(int n, int32_t sight_passes);

// One record of blocks.dos as it lies in the file (little-endian, no padding).
#pragma pack(push, 1)
struct BlockFileRecord {
  int32_t name_slot;         // ignored: the name comes from blocks.tmp
  int32_t description_slot;  // ignored
  int16_t map_colour;
  int16_t unused;
  int32_t picture_y_half;    // coordinates are stored halved
  int32_t picture_x_half;
  int32_t overlay_y_half;
  int32_t overlay_x_half;
  int32_t sight_passes;
  int32_t battle_tile;
  int32_t missiles_pass;
  int16_t kind;
  int16_t impassable;
  int16_t container;
  int16_t draw_on_top;
};
#pragma pack(pop)
static_assert(sizeof(BlockFileRecord) == 48);
static_assert(offsetof(BlockFileRecord, map_colour) == 8);
static_assert(offsetof(BlockFileRecord, picture_y_half) == 12);
static_assert(offsetof(BlockFileRecord, picture_x_half) == 16);
static_assert(offsetof(BlockFileRecord, overlay_y_half) == 20);
static_assert(offsetof(BlockFileRecord, overlay_x_half) == 24);
static_assert(offsetof(BlockFileRecord, sight_passes) == 28);
static_assert(offsetof(BlockFileRecord, battle_tile) == 32);
static_assert(offsetof(BlockFileRecord, missiles_pass) == 36);
static_assert(offsetof(BlockFileRecord, kind) == 40);
static_assert(offsetof(BlockFileRecord, impassable) == 42);
static_assert(offsetof(BlockFileRecord, container) == 44);
static_assert(offsetof(BlockFileRecord, draw_on_top) == 46);

constexpr long block_file_size = static_cast<long>(block_count) * sizeof(BlockFileRecord);

// A Block number as read from a file: numbers outside the table read as 0.
inline int checked_block_id(long id) { return (id < 0 || id >= block_count) ? 0 : static_cast<int>(id); }

// Every value of a record but the texts into Block n.
void apply_block_record(int n, const BlockFileRecord &record);
// Reads the two tile files into `blocks`. Returns 0, -1 when blocks.dos is
// missing, not whole or holds a picture coordinate whose double does not fit
// its 32 bits (blocks is then left as it was), or -2 when the texts are
// missing or end before their 3000 lines.
int read_tile_table(const char *records_path, const char *texts_path);

#include "world_data/world_data_process.h"
