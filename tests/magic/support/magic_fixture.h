// The magic suite's fixture: the spell table as start-up builds it and the
// magic's own values from their reset, put back after every test.
#pragma once

#include <gtest/gtest.h>

#include "base/game.h"
#include "magic/magic_state.h"
#include "support/headless.h"

namespace magic_test {

class MagicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    game.init_spell_table();
    reset_magic_state();
  }
  void TearDown() override { reset_magic_state(); }
};

}  // namespace magic_test
