// A spell a party member casts in battle, already paid and rolled: how its
// target is chosen and who carries out its effect.
#pragma once

void cast_battle_spell(int spell);
