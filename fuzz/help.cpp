// help.tam, read by the help viewer: each of its topics is opened and paged
// with keys from the bytes.
#include "support/fuzz_game.h"

#include "platform/device.h"
#include "ui/help_entry.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("help.tam", data, size);
  fuzz::script_keys_from(data, size, 20);
  for (int i = 0; i < 4; ++i) platform::script_key(KEY_ESC, 27);
  fuzz::run([] { show_help(-1); });
  return 0;
}
