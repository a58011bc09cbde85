#include "game_figures/item_memory_rows.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/party_position.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "map_turn/level_change.h"
#include "world_data/level_numbers.h"

#include "game_figures/battle_rows.h"
#include "game_figures/scratch_game.h"
#include "game_figures/startup_processes.h"

namespace fs = std::filesystem;

namespace figures {

void random_item(benchmark::State &state) {
  clear_artefact_found();
  clear_identified_item_names();
  seed_random(20261219);
  trading_character = 10;
  static const int codes[] = {1, 7, 25, 104, 666, 668, 669, 670, 671, 672, 673, 6000, 6001, 6002,
                              8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 9999, -1};
  size_t i = 0;
  for (auto _ : state) {
    Item item = generate_random_item(codes[i], -1);
    benchmark::DoNotOptimize(item_base_price(item));
    if (++i == sizeof codes / sizeof codes[0]) i = 0;
  }
}

namespace {

// Kilobytes, from the kernel's record of this process.
long peak_resident_kb() {
  FILE *f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

}  // namespace

// The long play, in a process of its own so nothing of the other figures
// counts: start-up, twenty levels entered one after another, ten battles
// drawn by the battle's own view.
int long_play() {
  enter_scratch_copy();
  if (!start_up()) return 1;
  install_party();
  saved_game_slot = 0;
  int visited = 0;
  for (int level = 0; level < level_file_limit && visited < 20; ++level) {
    if (!level_is_enterable(level)) continue;
    context_mode = 666;
    if (change_level(level) == 0) ++visited;
    context_mode = 0;
    keep_the_script_quiet();
  }
  // Then ten battles fought to their end where the party stands.
  int fought = 0;
  {
    QuietBattle quiet(true);
    const auto cells = standing_cells();
    for (int b = 0; b < 10 && !cells.empty(); ++b) {
      party_x = cells[(b * 7919) % cells.size()].first;
      party_y = cells[(b * 7919) % cells.size()].second;
      for (Item &item : ground_items) clear_item(item);
      set_up_group_battle(b % 2 ? archer_battle : mixed_battle, 200 + b);
      if (battle_creature_count != party_body_count + enemies) continue;
      fight_to_the_end();
      ++fought;
    }
  }
  std::printf("%ld %d %d\n", peak_resident_kb(), visited, fought);
  leave_scratch_copy();
  return 0;
}

// Runs the long play in a child process of this same program.
long long_play_peak_kb(int &levels, int &battles) {
  std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --long-play";
  FILE *child = popen(command.c_str(), "r");
  long kb = -1;
  levels = battles = 0;
  if (!child) return -1;
  char line[128];
  while (std::fgets(line, sizeof line, child))
    if (std::sscanf(line, "%ld %d %d", &kb, &levels, &battles) == 3) break;
  pclose(child);
  return kb;
}

}  // namespace figures
