// A level map file (Levels/anhtown.al2) as the disk gives it, entered for
// the first time by the level change, then played for a few keys.
#include "support/fuzz_game.h"
#include "support/fuzz_levels.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::enter_town_from_map([&](const char *path) { fuzz::write_file(path, data, size); }, data, size);
  return 0;
}
