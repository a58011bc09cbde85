// The commit record of a save (Saved/Commit.sav) as a kill may leave it:
// finishing it renames files only of its own slot, and never outside Saved/.
#include "support/fuzz_game.h"

#include "saves/save_game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const uint8_t pending[] = "pending";
  fuzz::write_file("Saved/Savegame.g0.tmp", pending, sizeof pending);
  fuzz::write_file("Saved/Saved1.g0.tmp", pending, sizeof pending);
  fuzz::write_file("Saved/Commit.sav", data, size);
  fuzz::run([] { finish_save_commit(); });
  // Whatever the record said, the game's own files are where they were.
  for (const char *file : {"media.pak", "tamgraph.dat", "blocks.dos", "items.dos", "tamv.dat"})
    if (!std::filesystem::exists(file)) std::abort();
  std::error_code ec;
  for (const char *file : {"Saved/Savegame.g0", "Saved/Saved1.g0", "Saved/Commit.sav"})
    std::filesystem::remove(file, ec);
  return 0;
}
