// The view's own dice, for sparks, drops and scattered pixels: a second
// stream beside random, so that what is drawn never changes what happens.
#pragma once

#include <cstdint>

// 0..n-1 (0..-n-1 for a negative n, 0 for 0), as random does.
int effect_random(int n);
void seed_effect_random(uint32_t seed);
// A point within radius of (x, y) as the world's random_point_near draws it
// (an angle in degrees and a length below the radius), from this stream.
struct EffectPoint {
  int32_t x;
  int32_t y;
};
EffectPoint effect_point_near(int x, int y, int radius);
// A stable pseudo-random value of a key (a tile id; a creature, round and
// index), for the hallucinated pictures that must stay the same for a while.
uint32_t stable_hash(uint32_t key);
