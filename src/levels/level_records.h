// The records of a level as they lie in the level files and the saved game:
// people, their goods, goals and night homes, beside the cell notes
// (world_data/cell_notes.h). Every size and offset here is part of the file
// formats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "items/item.h"
#include "world_data/cell_notes.h"

constexpr int level_npc_capacity = 100;
constexpr int npc_group_capacity = 50;
constexpr int item_list_capacity = 30;

#pragma pack(push, 1)
// One person, or one group of creatures, living on the current level.
struct LevelNpc {
  int32_t aware;
  int32_t group_size;
  int32_t group[npc_group_capacity];  // creature kinds of the members
  int32_t state;
  int32_t portrait_y;  // half pixels, as the creature table's ImageY
  int32_t portrait_x;
  int32_t talk_variant;
  int32_t y;  // -99 while parked off the map for the night
  int32_t x;
  int32_t battle_kind;
  int32_t template_;  // creature kind; 0 = free slot
  char name[40];
};

// Goods of one person (or a container, or an encounter's loot).
struct ItemList {
  Item items[item_list_capacity];  // x 1 = in use, -1 = free
  int32_t count;
};

struct NpcGoal {
  uint16_t mode;  // 1 walking to the goal
  int16_t x;
  int16_t y;
};

struct NpcHome {
  int32_t x;  // -1 = none
  int32_t y;
};
#pragma pack(pop)

static_assert(sizeof(LevelNpc) == 280);
static_assert(offsetof(LevelNpc, group_size) == 4);
static_assert(offsetof(LevelNpc, group) == 8);
static_assert(offsetof(LevelNpc, state) == 208);
static_assert(offsetof(LevelNpc, portrait_y) == 212);
static_assert(offsetof(LevelNpc, portrait_x) == 216);
static_assert(offsetof(LevelNpc, talk_variant) == 220);
static_assert(offsetof(LevelNpc, y) == 224);
static_assert(offsetof(LevelNpc, x) == 228);
static_assert(offsetof(LevelNpc, battle_kind) == 232);
static_assert(offsetof(LevelNpc, template_) == 236);
static_assert(offsetof(LevelNpc, name) == 240);
static_assert(sizeof(ItemList) == 4084);
static_assert(offsetof(ItemList, count) == 4080);
static_assert(sizeof(NpcGoal) == 6);
static_assert(sizeof(NpcHome) == 8);
