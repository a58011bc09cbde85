// Test support: the draws of `random` that give a wanted roll.
#pragma once

#include <vector>

namespace test {

// The draws that make roll_open_d100 give v: a draw above 95 rolls again
// and adds, so 96 is drawn until less than 96 is left.
inline std::vector<int> open_roll_draws(int v) {
  std::vector<int> draws;
  if (v > 95) {
    draws.push_back(96);
    for (v -= 96; v > 95; v -= 96) draws.push_back(96);
  }
  draws.push_back(v);
  return draws;
}

}  // namespace test
