// The rules of the people and things of the level in memory (its tables are
// defined with the world's state, world_state.cpp).
#include "levels/level_state.h"

#include <cstring>

#include "bestiary/creature_kinds.h"
#include "levels/battle_groups.h"
#include "world_data/tile_table.h"

LevelNpc *battle_group_record(int group) {
  if (group >= 0 && group < level_npc_capacity) return &level_npcs[group];
  if (group == group_scratch) return &battle_scratch_group;
  return nullptr;
}

namespace {

void clear_names_and_cell(Item &item) {
  item.name[0] = 0;
  item.shown_name[0] = 0;
  item.x = -1;
  item.y = -1;
}

}  // namespace

// Charges and flags of cleared items stay: the next load overwrites them.
void clear_level_state() {
  for (int i = 0; i < level_npc_capacity; ++i) {
    level_npcs[i].template_ = kind_no_person;
    item_lists[i].count = 0;
    for (Item &item : item_lists[i].items) clear_names_and_cell(item);
  }
  for (Item &item : ground_items) clear_names_and_cell(item);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) explored_cells[cell_index(x, y)] = 0;
}

void collect_door_cells() {
  door_cell_count = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      int kind = blocks[cell_block(x, y)].kind;
      if (kind != BLOCK_DOOR_CLOSED && kind != BLOCK_DOOR_OPEN && kind != BLOCK_DOOR_LOCKED) continue;
      if (door_cell_count >= door_cell_capacity) return;
      door_cells[door_cell_count++] = {x, y};
    }
}
