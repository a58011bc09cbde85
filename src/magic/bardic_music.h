// A party member plays an instrument: outside battle a message, in battle a
// performance whose Music roll picks one of five tiers of effect.
#pragma once

#include "items/item.h"

void play_music(int character, const Item &instrument);
// Up to tries hostile applications with the music's durations; 1 when one took hold.
int try_effect_on_target(int spell, int target, int tries);
// mode 0 sets the slot, 1 adds 1; on every present creature not hostile to current_character.
void set_status_on_allies(int slot, int value, int mode);
// A random present creature hostile to current_character, -1 when none.
int random_living_enemy();
