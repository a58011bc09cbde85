// tamv.cfg, the player's options, read as start-up reads it; the options
// screen and the spell shortcuts then work from what was read.
#include "support/fuzz_game.h"

#include "base/config.h"
#include "base/game.h"
#include "platform/device.h"
#include "ui/options_screen.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("tamv.cfg", data, size);
  // Start-up refuses a damaged file before the library reads it.
  if (check_config_text("tamv.cfg") == ConfigText::damaged) return 0;
  fuzz::run([] {
    game.read_config();
    for (int f = 0; f < 8; ++f) game.spell_for_shortcut(f);
  });
  fuzz::script_keys_from(data, size, 12);
  platform::script_key(KEY_ESC, 27);
  fuzz::run([] { options_screen(); });
  return 0;
}
