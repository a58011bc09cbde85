// A spell a party member casts in battle, already paid and rolled: how its
// target is chosen and who carries out its effect.
#pragma once

void cast_battle_spell(int spell);

#include "battle/battle_grid.h"  // Square

// The aim of a confused or blurred caster lands on one of the nine squares
// around the target, never off the field; anyone else's stays.
Square wandering_aim(int caster, Square target);
