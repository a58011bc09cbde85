// WAITING: weak forms of world services the item rules call, so the game
// links before the world's own definitions land; those override these.
// Delete this file once the world defines every name below.
#include "world/level_services.h"

__attribute__((weak)) int32_t service_code = 0;

__attribute__((weak)) int get_level_tier(int level) {
  struct Band {
    int tier;
    int levels[12];
  };
  static const Band bands[] = {
      {2, {21, 27, 36, 37, 44, 45, 47, 48, 49, 50, -1}},
      {3, {54, 55, 56, 66, -1}},
      {4, {7, 58, 59, 69, 70, 71, 72, 74, 75, 76, 77, 78}},
      {5, {8, 9, 10, 11, 12, 13, 15, 28, 29, -1}},
      {6, {16, 17, 18, 19, 22, -1}},
      {7, {25, 61, 62, 63, 79, 81, 82, 83, 84, -1}},
      {8, {80, 85, 86, -1}},
      {10, {51, 52, 53, 96, -1}},
      {11, {94, 97, 112, 113, -1}},
      {13, {98, 99, 100, -1}},
      {15, {101, 102, 103, 109, -1}},
      {17, {104, 105, 106, -1}},
  };
  if (level >= 87 && level <= 92) return 9;
  if (level >= 121 && level <= 125) return 10;
  for (const Band &band : bands)
    for (int l : band.levels) {
      if (l == -1) break;
      if (l == level) return band.tier;
    }
  return 1;
}
