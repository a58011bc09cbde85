// The magic suite's fixture: the spell table as start-up builds it and the
// game's state, the magic's own values with it, fresh before and after
// every test.
#pragma once

#include <gtest/gtest.h>

#include "base/game.h"
#include "magic/magic_state.h"
#include "support/fresh_game.h"
#include "support/headless.h"

namespace magic_test {

class MagicTest : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    game.init_spell_table();
  }
};

}  // namespace magic_test
