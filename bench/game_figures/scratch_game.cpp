#include "game_figures/scratch_game.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "characters/character.h"
#include "characters/races.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "platform/device_script.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

namespace fs = std::filesystem;

namespace figures {

namespace {
fs::path scratch;
}  // namespace

void enter_scratch_copy(Where where) {
  const bool memory = where == Where::memory && access("/dev/shm", W_OK) == 0;
  const fs::path base = memory ? fs::path("/dev/shm") : fs::path(TAMV_GAME_DIR).parent_path();
  scratch = base / ("tamv-figures-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  for (auto &entry : fs::recursive_directory_iterator(TAMV_GAME_DIR)) {
    if (!entry.is_regular_file()) continue;
    fs::path to = scratch / fs::relative(entry.path(), TAMV_GAME_DIR);
    fs::create_directories(to.parent_path());
    fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
  fs::create_directories(scratch / "Saved");
  fs::current_path(scratch);
}

void leave_scratch_copy() {
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
}

// Eight living members, none hungry, the hour at noon.
void install_party() {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::snprintf(c.name, sizeof c.name, "Member%d", m);
    c.own_index = static_cast<int16_t>(m);
    c.dead = 0;
    c.level = 1;
    c.race = RACE_HUMAN;
    c.hit_points = c.max_hit_points = 30;
    c.hunger = c.hunger_limit = 1000.0;
    for (int &a : c.attributes) a = 14;
  }
  game_clock = {12, 0, 0, 1, 0, 753};
}

// The level's map, things and people as its file holds them, and its light map.
bool load_level(int level) {
  if (stage_level_map_file(level) != 0) return false;
  apply_staged_level_map();
  current_level = level;
  load_level_light_map();
  return true;
}

int level_named(const char *name) { return level_number_of_name(name); }

// Every cell the party can stand on, in column order.
std::vector<std::pair<int, int>> standing_cells() {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      if (!blocks[cell_block(x, y)].impassable) cells.emplace_back(x, y);
  return cells;
}

void keep_the_script_quiet() {
  // The scripted device skips the waits but keeps a record of them, and
  // takes a long run of waits without keys for a hang.
  platform::script().idle_polls = 0;
  platform::script().waits.clear();
  platform::script().transcript.clear();
}
}  // namespace figures
