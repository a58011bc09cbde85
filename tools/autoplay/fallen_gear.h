// The belongings of the members who fall in a battle, taken up again: a
// fallen member's gear, pack and quivers lie on the field where he fell and
// go back to the level's cells with the battle's end; the party picks them
// up (p, and on the list of several the rows that are his) before it goes
// on, and the members wear them again once raised (gear_shopping.cpp).
#pragma once

#include <vector>

namespace autoplay {

// Before a battle: what each member carries.
void note_belongings();
// After a battle won: what the members who fell in it carried is sought
// round the party.
void seek_fallen_belongings();
// Nothing is sought (a game loaded).
void forget_fallen_belongings();
// The keys that walk to a sought belonging and pick it up; false when none
// is left to take (or the search has lasted too long).
bool fallen_belongings_keys(std::vector<int> &keys);
// The row of a sought belonging on the list of what lies on a cell, or -1.
int fallen_belonging_row();

}  // namespace autoplay
