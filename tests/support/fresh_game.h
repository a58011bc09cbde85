// The base of every fixture that touches the game's state: the game runs
// headless (scripted device, seeded generator) and every table of the
// game's state is as a fresh process has it, before the test and after it.
// Rule tables, the options and the help viewer's place are not game state:
// a fixture that needs them sets them up, and a test that changes them puts
// them back.
#pragma once

#include <gtest/gtest.h>

#include "base/utilities.h"
#include "front/game_state.h"
#include "support/headless.h"

namespace test {

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    headless();
    reset_game_state();
  }
  void TearDown() override {
    feed_random(nullptr, 0);
    reset_game_state();
  }
};

}  // namespace test
