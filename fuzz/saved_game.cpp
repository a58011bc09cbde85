// The saved game: Saved/Savegame.g0 as the disk gives it, loaded as the
// load menu loads it, then played for a few keys when it was taken.
#include "support/fuzz_game.h"

#include "levels/level_files.h"
#include "saves/save_game.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("Saved/Savegame.g0", data, size);
  saved_game_slot = 0;
  int taken = -1;
  fuzz::run([&] { taken = read_saved_game(); });
  if (taken == 0) fuzz::play_a_little(data, size);
  return 0;
}
