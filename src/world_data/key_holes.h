// The three holes of the magic portal's keys, kept with the quest variables
// (quest_key_of_the_sun, of the moon and of the stars).
#pragma once

// The holes of the sun, the moon and the stars, in that order.
constexpr int key_hole_count = 3;

// 1 when the key lies in hole 0..2 (0 for any other number).
int key_in_hole(int hole);
// Puts the key in hole 0..2; any other number is refused.
void put_key_in_hole(int hole);
