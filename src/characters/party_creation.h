// Party creation: the party's name and slot, then each member's race,
// class, attributes, name, portrait and rolled skills.
#pragma once
#include <cstdint>

// party_size: 8, or 1 in a one-character game (characters/character_state.h).
// 1 when every member is complete, 0 when the player interrupted.
int create_party();
// 1 when the prepared copy of tamv.dat holds every race and class value party
// creation reads, each a whole number; tamv.cfg is current again afterwards.
int race_data_is_sound(const char *path);
// The member screens, on characters[current_character]: 1 done, 0 the
// player confirmed an interruption.
int choose_race();
int choose_class();
int roll_attributes();
int choose_character_image();
// The portrait tiles of a race as sheet pixel positions; returns the count
// (at most capacity).
struct PortraitTile {
  int x;
  int y;
};
int portrait_tiles(int race, int portrait_y, PortraitTile *tiles, int capacity);
// The tiles of portrait_tiles that graphics_sheet holds as portraits: the
// cell and its highlighted form below are both whole pictures without a
// transparent pixel, where every other picture of the sheet is masked. All
// of them when the sheet holds none (a sheet without such portraits).
int offered_portrait_tiles(int race, int portrait_y, PortraitTile *tiles, int capacity);

#include "characters/character_state.h"
