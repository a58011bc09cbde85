// A saved level copy (Saved/Saved<level>.g0) as the disk gives it: the
// state a saved game keeps of a level the party has left, restored to its
// state file and read back by the level change, then played for a few keys.
#include "support/fuzz_game.h"
#include "support/fuzz_levels.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::enter_level_from_saved_copy([&](const char *path) { fuzz::write_file(path, data, size); }, data, size);
  return 0;
}
