// The tiers of random items by level: how rich what is found there is.
#include "world_data/level_tiers.h"

namespace {

// The level tiers of random items; every level not listed is tier 1.
struct TierRow {
  int tier;
  int first;
  int last;
};
const TierRow tier_rows[] = {
    {2, 21, 21},   {2, 27, 27},   {2, 36, 37},   {2, 44, 45},   {2, 47, 50},   {3, 54, 56},   {3, 66, 66},
    {4, 7, 7},     {4, 58, 59},   {4, 69, 72},   {4, 74, 78},   {5, 8, 13},    {5, 15, 15},   {5, 28, 29},
    {6, 16, 19},   {6, 22, 22},   {7, 25, 25},   {7, 61, 63},   {7, 79, 79},   {7, 81, 84},   {8, 80, 80},
    {8, 85, 86},   {9, 87, 92},   {10, 51, 53},  {10, 96, 96},  {10, 121, 125}, {11, 94, 94}, {11, 97, 97},
    {11, 112, 113}, {13, 98, 100}, {15, 101, 103}, {15, 109, 109}, {17, 104, 106},
};

}  // namespace

int get_level_tier(int level) {
  for (const TierRow &row : tier_rows)
    if (level >= row.first && level <= row.last) return row.tier;
  return 1;
}
