// The whole turn of a creature the monster rules play: monsters, summons,
// mercenaries, and party bodies in quick combat, charmed or berserk.
#pragma once

// Acts for active_creature until its action points are spent, it is gone,
// or the battle is decided.
void monster_take_turn();
