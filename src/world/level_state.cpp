// The rules of the level in memory (its tables are defined with the world's
// state, world_state.cpp).
#include "world/level_state.h"

#include <cstring>

#include "bestiary/creature_kinds.h"
#include "items/item_level.h"
#include "world/battle_groups.h"
#include "world/fresh_level.h"
#include "world/tile_table.h"
#include "world/world_links.h"

// An index inside the table gives a person of the level, group_scratch gives the separate scratch
// record, and any other number gives null, which callers have to expect.
LevelNpc *battle_group_record(int group) {
  if (group >= 0 && group < level_npc_capacity) return &level_npcs[group];
  if (group == group_scratch) return &battle_scratch_group;
  return nullptr;
}

// These Blocks hide items whatever their container flag says.
static int hides_items(uint32_t block_id) {
  static const uint32_t hiding[] = {30, 42, 45, 63, 70, 71, 75, 80, 81, 84, 85, 136, 137, 138, 156, 157};
  for (uint32_t id : hiding)
    if (id == block_id) return 1;
  // The range is tested before the table is read, so an id past its end hides nothing.
  return block_id < (uint32_t)block_count && blocks[block_id].container == 1;
}

// Indexes the map without a range check: callers must keep x and y within 0..96.
int cell_hides_items(int x, int y) { return hides_items(level_map[x * 97 + y]); }

void install_item_level() {
  item_level.current_level_number = [] { return static_cast<int>(current_level); };
  item_level.cell_hides_items = cell_hides_items;
  item_level.get_level_tier = get_level_tier;
  item_level.cell_holds_chest = [](int x, int y) { return blocks[cell_block(x, y)].kind == BLOCK_CHEST_OPEN ? 1 : 0; };
}

// A cell off the grid reads as Block 0, so callers may ask about neighbours of an edge cell.
int cell_block(int x, int y) {
  if (x < 0 || x >= level_grid_side || y < 0 || y >= level_grid_side) return 0;
  return checked_block_id(static_cast<long>(level_map[cell_index(x, y)]));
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
  // A person and the list of what he carries share one index, so both are emptied together.
  for (int i = 0; i < level_npc_capacity; ++i) {
    level_npcs[i].template_ = kind_no_person;
    item_lists[i].count = 0;
    for (Item &item : item_lists[i].items) clear_names_and_cell(item);
  }
  for (Item &item : ground_items) clear_names_and_cell(item);
  // Only the played cells are reset; row and column 96 keep their values.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) explored_cells[cell_index(x, y)] = 0;
}

void collect_door_cells() {
  door_cell_count = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      int kind = blocks[cell_block(x, y)].kind;
      if (kind != BLOCK_DOOR_CLOSED && kind != BLOCK_DOOR_OPEN && kind != BLOCK_DOOR_LOCKED) continue;
      // Doors beyond the capacity are left out, those furthest down the map first.
      if (door_cell_count >= door_cell_capacity) return;
      door_cells[door_cell_count++] = {x, y};
    }
}

// Searches from the top down, so gaps lower in the table do not matter. An x of -1 marks a free
// entry.
void recount_cell_notes() {
  last_cell_note = -1;
  for (int i = cell_note_capacity - 1; i >= 0; --i)
    if (cell_notes[i].x != -1) {
      last_cell_note = i;
      return;
    }
}

// With last_cell_note at 4, removing note 1 moves notes 2, 3 and 4 to 1, 2 and 3, frees entry 4
// and leaves last_cell_note at 3. Removing the only note brings it back to -1.
void remove_cell_note(int index) {
  if (index < 0 || index > last_cell_note || last_cell_note >= cell_note_capacity) return;
  for (int i = index; i < last_cell_note; ++i) cell_notes[i] = cell_notes[i + 1];
  CellNote &last = cell_notes[last_cell_note];
  last.x = -1;
  last.y = -1;
  last.text[0] = 0;
  --last_cell_note;
}
