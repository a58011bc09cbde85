// A saved level copy with its fields changed (any value of a valid level
// state), read back by the level change and played for a few keys.
#include "support/fuzz_game.h"

#include "base/utilities.h"
#include "world/level_change.h"
#include "world/level_files.h"
#include "world/level_numbers.h"
#include "world/level_state.h"

#include <cstdio>
#include <string>

namespace {
std::string seed_image;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  seed_image = fuzz::unpacked_seed("level_state/Saved1.g0", level_state_file_size);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The level the party is not on, so the copy is what the change reads.
  const int target = current_level == level_odrewold ? level_anhsirk_town : level_odrewold;
  saved_game_slot = 0;
  char path[64];
  saved_level_copy_path(target, path, sizeof path);
  fuzz::write_packed(path, fuzz::patched(seed_image, data, size));
  level_state_path(target, path, sizeof path);
  std::remove(path);
  level_visited[target] = 1;
  seed_random(static_cast<uint32_t>(size));
  int entered = -1;
  fuzz::run([&] { entered = change_level(target); });
  if (entered == 0) fuzz::play_a_little(data, size);
  return 0;
}
