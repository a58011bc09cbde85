// The small queries about the whole party that the battle, the magic and
// the world's places lean on.
#pragma once

// 1 when all eight records 0..7 carry the dead flag.
int party_all_dead();
// The member 0..7 with the lowest experience (the first of equals), -1 in a
// one-character game.
int least_experienced_member();
// A deed's experience in a battle for member 0..7: base + random(spread);
// when the member is still the least experienced after it, a second award
// with a new draw; 10 more in "Apprentice's boots". The level-up is the
// caller's.
void award_battle_experience(int member, int base, int spread);
// Every member not dead gets his full hit points.
void heal_party_fully();
