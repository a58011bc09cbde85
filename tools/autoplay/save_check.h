// Whether a save the autoplayer asked for was written, and where a game
// stands: the save key goes to whatever the game waits for, so a save
// counts as made only once the slot's file is a new one, and a load is
// checked to give back the game of the last save written.
#pragma once

#include <sys/stat.h>

namespace autoplay {

// The current slot's file as it is now (there or not).
struct SlotMark {
  bool there = false;
  struct stat file {};
};
SlotMark slot_mark();
// Each save writes the slot's file anew and renames it into place: a file
// there now that is another than the one marked is a save written since.
bool slot_rewritten(const SlotMark &before);

// The game's day and the party's place.
struct GamePlace {
  int day = 0, level = -1, x = -1, y = -1;
  bool operator==(const GamePlace &) const = default;
};
GamePlace game_place();

}  // namespace autoplay
