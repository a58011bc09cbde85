// The saved game with its fields changed: a valid save with any of its
// values replaced, as a damaged or hand-edited file may hold them, loaded
// and played for a few keys when it was taken.
#include "support/fuzz_game.h"

#include "levels/level_files.h"
#include "saves/save_game.h"

#include <string>

namespace {
std::string seed_image;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  seed_image = fuzz::unpacked_seed("saved_game/Savegame.g0", saved_game_size);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_packed("Saved/Savegame.g0", fuzz::patched(seed_image, saved_game_tables(), data, size));
  saved_game_slot = 0;
  int taken = -1;
  fuzz::run([&] { taken = read_saved_game(); });
  if (taken == 0) fuzz::play_a_little(data, size);
  return 0;
}
