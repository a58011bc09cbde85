// What the tests of the party's commands and the monster rules share: a
// battle on a plain field with four members and the messages recorded, and
// draws fed to the generator from a list.
#pragma once

#include <vector>

#include "base/utilities.h"
#include "battle/support/battle_fixture.h"
#include "battle/support/battle_views.h"

namespace battle_test {

class CommandTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    make_party(4);
    start_plain_battle();
    install_recording_view(silent_battle_view());
  }
  void TearDown() override {
    feed_random(nullptr, 0);
    BattleTest::TearDown();
  }
  // The next draws of the generator, then its own sequence again.
  static void feed(const std::vector<int> &draws) {
    static std::vector<int> kept;
    kept = draws;
    feed_random(kept.data(), static_cast<int>(kept.size()));
  }
};

}  // namespace battle_test
