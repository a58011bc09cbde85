// A light map (Levels/goblins1.li), read on arrival in its level; the field
// of view and the map view then work from it.
#include "support/fuzz_game.h"

#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/level_change.h"
#include "platform/device.h"

// The goblins' first cave, whose light map this is.
constexpr int goblin_cave = 2;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  fuzz::run([] { change_level(goblin_cave); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("Levels/goblins1.li", data, size);
  platform::script_key(KEY_SPACE, ' ');  // the message about a damaged file
  fuzz::run([] { load_level_light_map(); });
  fuzz::play_a_little(data, size);
  return 0;
}
