// Creatures that appear during a fight: the summoning spells, undead rising
// from a body, skeletons from corpses, a thrown head. A creature that finds
// no record or no square is not made.
#pragma once

// side 2 (the party's summoner, who picks the square) or 3 (a monster).
void summon_creatures(int side, int spell);
// For a creature that has just died under Diabolic Afterlife.
void summon_random_undead(int creature);
void raise_skeletons_from_corpses();
// A severed head on the active creature's side at or near the square.
void summon_creature_at(int x, int y);
