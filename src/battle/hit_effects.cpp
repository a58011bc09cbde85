// The look and sound of a hit. Not built yet: silent and unseen; every
// creature counts as lightly wounded.
#include "battle/hit_effects.h"

void show_hit_effect(int, double) {}
int wound_colour(int) { return wound_light; }
void play_attack_sound(int) {}
void play_pain_sound(int) {}
