// How rich the random items of each level are.
#pragma once

// Highest tier of random items found on the level (the lowest is 0).
int get_level_tier(int level);
