// The saved-game registry sgames.cfg, read by the load menu and by the
// search for a free slot; the load menu is walked with keys from the bytes.
#include "support/fuzz_game.h"

#include "base/game.h"
#include "platform/device.h"
#include "saves/saved_games.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("sgames.cfg", data, size);
  fuzz::run([] {
    find_free_game_slot();
    read_saved_game_registry();
    for (int slot = 0; slot < saved_game_slot_count; ++slot) registry_year(slot);
  });
  fuzz::script_keys_from(data, size, 6);
  platform::script_key(KEY_ESC, 27);
  fuzz::run([] { game.choose_saved_game(); });
  return 0;
}
