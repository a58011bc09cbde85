// A level map file with its fields changed (any value of a valid map: its
// cells, ground items, cell notes and people), entered for the first time
// and played for a few keys.
#include "support/fuzz_game.h"

#include "base/utilities.h"
#include "world/level_change.h"
#include "world/level_files.h"
#include "world/level_numbers.h"
#include "world/level_state.h"

#include <string>

namespace {
std::string seed_image;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  seed_image = fuzz::unpacked_seed("level_map/anhtown.al2", level_map_file_size);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_packed("Levels/anhtown.al2", fuzz::patched(seed_image, data, size));
  seed_random(static_cast<uint32_t>(size));
  level_visited[level_anhsirk_town] = 0;
  int entered = -1;
  fuzz::run([&] { entered = change_level(level_anhsirk_town); });
  if (entered == 0) fuzz::play_a_little(data, size);
  return 0;
}
