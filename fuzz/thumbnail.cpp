// A saved game's thumbnail (Saved/Saved0.pcx), read by the load menu with
// the game's own picture reader; the picture sheets go through the same one.
#include "support/fuzz_game.h"

#include <allegro.h>

#include "ui/media_check.h"

// The load menu reads no thumbnail larger than this each way.
constexpr int thumbnail_limit = 64;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("Saved/Saved0.pcx", data, size);
  PALETTE palette;
  if (BITMAP *picture = load_checked_pcx("Saved/Saved0.pcx", palette, thumbnail_limit)) destroy_bitmap(picture);
  return 0;
}
