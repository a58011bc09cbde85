// Rest, hunt, eat and steal.
#pragma once

void rest_until_healed();
void hunt();
void eat_command();
void steal_gold(int x, int y);
// The member 0..7 with the lowest experience (the first of equals), -1 in a
// one-character game.
int least_experienced_member();
