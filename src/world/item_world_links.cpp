// What the world fills in of the interface item use declares
// (inventory/item_world.h).
#include "base/game.h"
#include "inventory/item_world.h"
#include "world/exploration_turn.h"
#include "world/game_clock.h"
#include "world/level_change.h"
#include "world/level_state.h"
#include "world/map_view.h"
#include "world/small_commands.h"
#include "world/world_links.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

// The holes of the sun, the moon and the stars, in that order.
bool is_hole(int hole) { return hole >= 0 && hole <= quest_key_of_the_stars - quest_key_of_the_sun; }

// Takes in row and column 96 of the grid, which cell_in_bounds leaves out.
bool on_level(int x, int y) { return x >= 0 && x < level_grid_side && y >= 0 && y < level_grid_side; }

}  // namespace

void install_item_world() {
  item_world.exploration_turn = exploration_turn;
  item_world.advance_time = advance_time;
  // The party's position is set first, so change_level starts with the new cell already in place.
  item_world.travel_to_level = [](int level, int x, int y) {
    game.set_party_position(x, y);
    change_level(level);
  };
  item_world.draw_map_view = [] { draw_map_view(0); };
  item_world.wish = wish;
  // A cell outside the grid gives -1, which cannot be mistaken for Block 0; cell_block gives 0
  // there instead.
  item_world.block_at = [](int x, int y) {
    return on_level(x, y) ? static_cast<int>(level_map[cell_index(x, y)]) : -1;
  };
  item_world.set_block_at = [](int x, int y, int block) {
    // A lock whose id would run past the tile table stays as it is.
    if (on_level(x, y) && block >= 0 && block < block_count) level_map[cell_index(x, y)] = static_cast<uint32_t>(block);
  };
  // Locked doors and locked chests both give 1. The id passes through checked_block_id before it
  // indexes the tile table.
  item_world.lock_at = [](int x, int y) {
    if (!on_level(x, y)) return 0;
    const int kind = blocks[checked_block_id(static_cast<long>(level_map[cell_index(x, y)]))].kind;
    return kind == BLOCK_DOOR_LOCKED || kind == BLOCK_CHEST_LOCKED ? 1 : 0;
  };
  // Held to the last index of the table, so a caller that loops up to it stays inside; -1 for no
  // notes passes through.
  item_world.last_cell_note = [] {
    return last_cell_note < cell_note_capacity ? static_cast<int>(last_cell_note) : cell_note_capacity - 1;
  };
  // On a null return x and y are left unwritten. The text points into cell_notes itself, so
  // remove_cell_note changes what it shows.
  item_world.cell_note = [](int n, int *x, int *y) -> const char * {
    if (n < 0 || n >= cell_note_capacity) return nullptr;
    *x = cell_notes[n].x;
    *y = cell_notes[n].y;
    return cell_notes[n].text;
  };
  // The holes rely on consecutive quest variables: hole 1 reads the one right after
  // quest_key_of_the_sun. Only the value 1 counts as a key in place.
  item_world.key_in_hole = [](int hole) { return is_hole(hole) && quest_vars[quest_key_of_the_sun + hole] == 1 ? 1 : 0; };
  item_world.put_key_in_hole = [](int hole) {
    if (is_hole(hole)) quest_vars[quest_key_of_the_sun + hole] = 1;
  };
  item_world.repairing_character = [] { return static_cast<int>(quest_vars[quest_repairer]); };
}
