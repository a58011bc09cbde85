// A level map file with its fields changed (any value of a valid map: its
// cells, ground items, cell notes and people), entered for the first time
// and played for a few keys.
#include "support/fuzz_game.h"
#include "support/fuzz_levels.h"

#include "levels/level_files.h"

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
  fuzz::enter_town_from_map(
      [&](const char *path) {
        fuzz::write_packed(path, fuzz::patched(seed_image, level_map_file_tables(), data, size));
      },
      data, size);
  return 0;
}
