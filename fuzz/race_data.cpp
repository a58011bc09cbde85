// tamv.dat, the race and class values, as the disk gives it (scrambled):
// prepared and checked as start-up does; values that are taken make one
// member through the race, class, attribute and portrait choices.
#include "support/fuzz_game.h"

#include "base/game.h"
#include "characters/party_creation.h"
#include "characters/character.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("tamv.dat", data, size);
  bool taken = false;
  fuzz::run([&] {
    game.prepare_data_files();
    taken = true;
  });
  if (!taken) return 0;
  current_character = 0;
  fuzz::script_keys_from(data, size, 30);
  fuzz::run([] {
    if (choose_race() && choose_class() && roll_attributes()) choose_character_image();
  });
  return 0;
}
