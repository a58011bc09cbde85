// The keys of a new game as a player makes one from the splash picture on:
// New game, the party's name, eight members of the first race and class
// with the rolled attributes and the first portrait, each named "Hero",
// and the pages of the introduction. Used by the tests and the fuzz targets.
#pragma once

#include <allegro.h>

#include <string>

#include "platform/device_script.h"

namespace test {

inline void script_new_game_keys(const char *party_name) {
  platform::script_key(KEY_SPACE, ' ');  // the splash picture
  platform::script_key(KEY_ENTER, 13);   // New game
  platform::script_text((std::string(party_name) + "\r").c_str());
  for (int m = 0; m < 8; ++m) {
    for (int i = 0; i < 3; ++i) platform::script_key(KEY_ENTER, 13);
    platform::script_text("Hero\r");
    platform::script_key(KEY_ENTER, 13);
    platform::script_key(KEY_ENTER, 13);
  }
  for (int page = 0; page < 5; ++page) platform::script_key(KEY_SPACE, ' ');
}

}  // namespace test
