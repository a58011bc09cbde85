/*
 * Enters a level from a file the caller's writer puts in place: the random seed comes from the
 * input size, change_level goes through run, and keys are played only when it returned 0.
 */
#include "support/fuzz_levels.h"

#include "base/utilities.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/level_change.h"
#include "support/fuzz_game.h"
#include "world_data/level_numbers.h"

#include <cstdio>

namespace fuzz {

void enter_town_from_map(const std::function<void(const char *path)> &write, const uint8_t *data, size_t size) {
  write("Levels/anhtown.al2");
  seed_random(static_cast<uint32_t>(size));
  level_visited[level_anhsirk_town] = 0;
  // Stays -1 when change_level does not finish inside run, so the play is skipped.
  int entered = -1;
  run([&] { entered = change_level(level_anhsirk_town); });
  if (entered == 0) play_a_little(data, size);
}

void enter_level_from_saved_copy(const std::function<void(const char *path)> &write, const uint8_t *data,
                                 size_t size) {
  // The town stands in when the party is already on level_odrewold, so the target differs from the
  // current level.
  const int target = current_level == level_odrewold ? level_anhsirk_town : level_odrewold;
  saved_game_slot = 0;
  char path[64];
  saved_level_copy_path(target, path, sizeof path);
  write(path);
  level_state_path(target, path, sizeof path);
  std::remove(path);
  level_visited[target] = 1;
  seed_random(static_cast<uint32_t>(size));
  int entered = -1;
  run([&] { entered = change_level(target); });
  if (entered == 0) play_a_little(data, size);
}

}  // namespace fuzz
