// What the tests of the party's commands and the monster rules share: a
// battle on a plain field with four members and the messages recorded, and
// draws fed to the generator from a list.
#pragma once

#include <vector>

#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/party_commands.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "levels/battle_entry.h"
#include "platform/device_script.h"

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
  // Member 0's body on (20, 20), the active creature with the points.
  static int active_body(int points) {
    int body = put_party_body(0, 20, 20);
    active_creature = body;
    battle_creatures[body].action_points = static_cast<int16_t>(points);
    return body;
  }
  // Plays the active body's turn on the keys typed so far and these; when
  // they run out before the turn ends the turn is left where it stands (-1).
  // 1 when the battle is over.
  static int play_keys(const char *keys = "") {
    for (const char *k = keys; *k; ++k) platform::script_key(0, static_cast<unsigned char>(*k));
    try {
      return play_party_turn(battle_kind_group);
    } catch (const platform::ScriptExhausted &) {
      return -1;
    }
  }
  // The next draws of the generator, then its own sequence again.
  static void feed(const std::vector<int> &draws) {
    static std::vector<int> kept;
    kept = draws;
    feed_random(kept.data(), static_cast<int>(kept.size()));
  }
};

}  // namespace battle_test
