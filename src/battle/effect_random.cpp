// The view's own dice: every draw is 0 and points fall on their centre.
#include "battle/effect_random.h"

int effect_random(int) { return 0; }
void seed_effect_random(uint32_t) {}
EffectPoint effect_point_near(int x, int y, int) { return {x, y}; }
uint32_t stable_hash(uint32_t key) { return key; }
