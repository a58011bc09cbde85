// A saved level copy with its fields changed (any value of a valid level
// state), read back by the level change and played for a few keys.
#include "support/fuzz_game.h"
#include "support/fuzz_levels.h"

#include "levels/level_files.h"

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
  fuzz::enter_level_from_saved_copy(
      [&](const char *path) {
        fuzz::write_packed(path, fuzz::patched(seed_image, level_state_file_tables(), data, size));
      },
      data, size);
  return 0;
}
