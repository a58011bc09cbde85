// A level map file (Levels/anhtown.al2, a town, so its schedule and the
// decay of its goods run too), entered for the first time by the level
// change, then played for a few keys.
#include "support/fuzz_game.h"

#include "base/utilities.h"
#include "world/level_change.h"
#include "world/level_state.h"
#include "world/level_numbers.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("Levels/anhtown.al2", data, size);
  seed_random(static_cast<uint32_t>(size));
  level_visited[level_anhsirk_town] = 0;
  int entered = -1;
  fuzz::run([&] { entered = change_level(level_anhsirk_town); });
  if (entered == 0) fuzz::play_a_little(data, size);
  return 0;
}
