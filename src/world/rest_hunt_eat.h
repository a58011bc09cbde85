// Rest, hunt, eat and steal.
#pragma once

void rest_until_healed();
void hunt();
void eat_command();
void steal_gold(int x, int y);
