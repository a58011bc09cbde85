/*
 * Fills the game's tables with made-up contents and times saving and loading them. The saves run
 * first, so the loads have a full game to read. Each call is read on two clocks: wall times are
 * kept one by one for their spread, processor time only as a sum.
 */
#include "game_figures/disk_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "world_data/cell_notes.h"

#include "game_figures/clocks.h"
#include "game_figures/scratch_game.h"

namespace figures {

namespace {

// A name too long for its field is cut short; fields other than the names and position stay as
// they were.
void name_item(Item &item, const char *name, int x, int y) {
  std::snprintf(item.name, sizeof item.name, "%s", name);
  std::snprintf(item.shown_name, sizeof item.shown_name, "%s", name);
  item.x = static_cast<int16_t>(x);
  item.y = static_cast<int16_t>(y);
}

void fill_level(int level) {
  // The level number shifts the pattern: level 1 begins 1, 8, 15, level 2 begins 2, 9, 16.
  for (int i = 0; i < level_grid_cells; ++i) level_map[i] = (i * 7 + level) % 40;
  // Positions repeat after 96 items, so items 0 and 96 share a cell and each cell used holds four
  // or five.
  for (int i = 0; i < 400; ++i) name_item(ground_items[i], "Long sword of fire", i % 96, (i * 3) % 96);
  for (int i = 0; i < 60; ++i) {
    level_npcs[i].template_ = 1 + i;
    std::snprintf(level_npcs[i].name, sizeof level_npcs[i].name, "Person %d", i);
    for (int s = 0; s < 10; ++s) name_item(item_lists[i].items[s], "Food ration", 1, 0);
  }
  // The first 96 notes fill row 0 and the last four begin row 1.
  for (int i = 0; i < 100; ++i) {
    cell_notes[i].x = i % 96;
    cell_notes[i].y = i / 96;
    std::snprintf(cell_notes[i].text, sizeof cell_notes[i].text, "A sign reads: welcome, traveller %d.", i);
  }
}

}  // namespace

// Every table filled, the backpacks full, forty levels visited and stored.
bool prepare_full_game() {
  install_party();
  saved_game_slot = 0;
  new_game_setup = 1;
  for (int level = 1; level <= 40; ++level) {
    fill_level(level);
    // The levels share the same tables, so each is written out before the next one overwrites it.
    if (write_level_state_file(level) != 0) return false;
    level_visited[level] = 1;
  }
  // Level 41 is the one being played: it stays in the tables and gets no state file here.
  fill_level(41);
  current_level = 41;
  level_visited[41] = 1;
  for (int m = 0; m < 9; ++m) {
    Character &c = characters[m];
    c.level = 5;
    for (Item &item : c.backpack) name_item(item, "Potion of heal critical wounds", -1, -1);
  }
  for (int i = 0; i < shop_stock_capacity; ++i) name_item(shop_stock[i], "Iron light plate", -1, -1);
  // Only even slots are named; the odd ones keep what they had.
  for (int i = 0; i < identified_name_capacity; i += 2)
    std::snprintf(identified_item_names[i], identified_name_size, "Kind %d", i);
  std::strcpy(party_name, "Benchers");
  party_x = party_y = 40;
  game_clock = {10, 0, 0, 100, 99, 760};
  return true;
}


bool time_save_and_load(DiskFigures &save, DiskFigures &load) {
  if (!prepare_full_game()) return false;
  std::vector<double> walls;
  double processor = 0;
  for (int i = 0; i < disk_calls; ++i) {
    // The wall clock is read first here and last below, so its span encloses the processor's.
    const double wall = wall_seconds(), cpu = processor_seconds();
    if (write_saved_game() != 0) return false;
    processor += processor_seconds() - cpu;
    walls.push_back(wall_seconds() - wall);
  }
  save = spread_of(walls, processor);
  // Emptied so that the save times don't count among the loads.
  walls.clear();
  processor = 0;
  for (int i = 0; i < disk_calls; ++i) {
    const double wall = wall_seconds(), cpu = processor_seconds();
    if (read_saved_game() != 0) return false;
    processor += processor_seconds() - cpu;
    walls.push_back(wall_seconds() - wall);
    // A load removes the state files; put them back as play would.
    for (int level = 1; level <= 40; ++level) restore_level_from_save(level);
  }
  load = spread_of(walls, processor);
  return true;
}

}  // namespace figures
