// Saving and loading a full game, timed headless: every table filled, the
// party's backpacks full, forty levels visited and stored. Prints the best
// and median times of save and load; the goals are 60 ms and 40 ms.
#include <allegro.h>
#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "front/layer_links.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "world/game_clock.h"
#include "world/level_files.h"
#include "world/level_state.h"
#include "world/save_game.h"
#include "world/saved_games.h"
#include "world/story_state.h"

namespace {

// Both names get the same text, cut to fit if too long, and the position is narrowed to 16 bits.
// The item's other fields keep what they held.
void name_item(Item &item, const char *name, int x, int y) {
  std::snprintf(item.name, sizeof item.name, "%s", name);
  std::snprintf(item.shown_name, sizeof item.shown_name, "%s", name);
  item.x = static_cast<int16_t>(x);
  item.y = static_cast<int16_t>(y);
}

// Overwrites the shared level tables in place, so a filled level must be written out before the
// next call replaces it. Cells cycle through 0 to 39 with the level as offset: on level 3, cell 0
// holds 3 and cell 1 holds 10.
void fill_level(int level) {
  for (int i = 0; i < level_grid_cells; ++i) level_map[i] = (i * 7 + level) % 40;
  // Both coordinates repeat every 96 items, so item 96 lies on item 0 at (0, 0) and the 400 items
  // pile up on 96 cells.
  for (int i = 0; i < 400; ++i) name_item(ground_items[i], "Long sword of fire", i % 96, (i * 3) % 96);
  for (int i = 0; i < 60; ++i) {
    level_npcs[i].template_ = 1 + i;
    std::snprintf(level_npcs[i].name, sizeof level_npcs[i].name, "Person %d", i);
    for (int s = 0; s < 10; ++s) name_item(item_lists[i].items[s], "Food ration", 1, 0);
  }
  for (int i = 0; i < 100; ++i) {
    // Notes run along rows of 96 cells: note 97 stands at (1, 1).
    cell_notes[i].x = i % 96;
    cell_notes[i].y = i / 96;
    std::snprintf(cell_notes[i].text, sizeof cell_notes[i].text, "A sign reads: welcome, traveller %d.", i);
  }
}

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  seed_random(1);
  // This must be a writable array, because mkdtemp replaces the X's in place. After the chdir,
  // relative paths resolve inside the new directory.
  char dir[] = "/tmp/tamv_saves_benchXXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;

  saved_game_slot = 0;
  new_game_setup = 1;
  // Each level goes to its state file while the tables still hold it. Level 41, filled after the
  // loop, stays in memory as the current level.
  for (int level = 1; level <= 40; ++level) {
    fill_level(level);
    if (write_level_state_file(level) != 0) return 1;
    level_visited[level] = 1;
  }
  fill_level(41);
  current_level = 41;
  level_visited[41] = 1;
  for (int m = 0; m < 9; ++m) {
    Character &c = characters[m];
    std::snprintf(c.name, sizeof c.name, "Member%d", m);
    c.level = 5;
    for (Item &item : c.backpack) name_item(item, "Potion of heal critical wounds", -1, -1);
  }
  for (int i = 0; i < shop_stock_capacity; ++i) name_item(shop_stock[i], "Iron light plate", -1, -1);
  // Only every second slot is named; the slots between keep their earlier contents.
  for (int i = 0; i < identified_name_capacity; i += 2)
    std::snprintf(identified_item_names[i], identified_name_size, "Kind %d", i);
  std::strcpy(party_name, "Benchers");
  party_x = party_y = 40;
  game_clock = {10, 0, 0, 100, 99, 760};

  std::vector<double> saves, loads;
  for (int run = 0; run < 15; ++run) {
    auto t = std::chrono::steady_clock::now();
    if (write_saved_game() != 0) return 1;
    saves.push_back(ms_since(t));
    // A load removes the state files; put them back as play would.
    t = std::chrono::steady_clock::now();
    if (read_saved_game() != 0) return 1;
    loads.push_back(ms_since(t));
    // This follows the push of the load time and precedes the next run's clock, so restoring forty
    // levels counts in neither figure.
    for (int level = 1; level <= 40; ++level) restore_level_from_save(level);
  }
  std::sort(saves.begin(), saves.end());
  std::sort(loads.begin(), loads.end());
  // With 15 sorted runs the index is 7, the exact middle: seven runs are no slower and seven no
  // faster.
  std::printf("save_game: best %.1f ms, median %.1f ms (goal 60 ms)\n", saves.front(), saves[saves.size() / 2]);
  std::printf("load_game: best %.1f ms, median %.1f ms (goal 40 ms)\n", loads.front(), loads[loads.size() / 2]);
  std::printf("saved-game file %ld bytes unpacked; %d level copies\n", saved_game_size, 40);
  // The process leaves the directory before it is deleted; dir is an absolute path, so it still
  // resolves from /tmp.
  if (chdir("/tmp") != 0) return 1;
  std::filesystem::remove_all(dir);
  return 0;
}
