// The view's own dice: a second xorshift stream beside random, so that what
// the view scatters (drops, pieces, sparks) never moves the rules' draws.
#include "battle/effect_random.h"

#include <cmath>

#include "battle/battle_process.h"

namespace {

constexpr auto &effect_state = battle_process.effect_random_state;

int next_effect_draw() {
  uint32_t x = effect_state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  effect_state = x;
  return static_cast<int>((x >> 9) & 0x7fff);
}

}  // namespace

int effect_random(int n) {
  if (n == 0) return 0;
  int r = next_effect_draw();
  if (n < 0) n = -n;
  return r % n;
}

void seed_effect_random(uint32_t seed) {
  effect_state = seed ? seed : 0x9e3779b9u;
  for (int i = 0; i < 8; ++i) next_effect_draw();
}

EffectPoint effect_point_near(int x, int y, int radius) {
  const double pi = 3.14159265358979323846;
  double angle = effect_random(360) * pi / 180.0;
  int d = effect_random(radius);
  return {static_cast<int32_t>(x + d * std::cos(angle)), static_cast<int32_t>(y + d * std::sin(angle))};
}

uint32_t stable_hash(uint32_t key) {
  // The finaliser of MurmurHash3: every bit of the key stirs every bit.
  key ^= key >> 16;
  key *= 0x85ebca6bu;
  key ^= key >> 13;
  key *= 0xc2b2ae35u;
  key ^= key >> 16;
  return key;
}
