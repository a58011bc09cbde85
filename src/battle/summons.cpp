// Creatures that appear during a fight. Not built yet: nothing appears.
#include "battle/summons.h"

void summon_creatures(int, int) {}
void summon_random_undead(int) {}
void raise_skeletons_from_corpses() {}
void summon_creature_at(int, int) {}
