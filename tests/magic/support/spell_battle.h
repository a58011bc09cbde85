// The magic suite's battles: the battle suite's plain field with the party's
// caster on it, the cursor and direction keys scripted, the casting values
// put back after every test.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "battle/battle_run_state.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"

namespace magic_test {

// Member 0 and member 1 on (20, 20) and (21, 20); member 0 casts.
class SpellBattle : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    kept_usage_ = mana_usage;
    kept_auto_target_ = spell_auto_target;
    battle_test::party_on_plain_field(2, 20, 20);
    active_creature = 0;
    turn_index = 0;
    mana_usage = 1;
    spell_auto_target = -1;
  }
  void TearDown() override {
    mana_usage = kept_usage_;
    spell_auto_target = kept_auto_target_;
    context_mode = 0;
    BattleTest::TearDown();
  }
  // Scan codes in readkey() form, as the cursor and ask_direction read them.
  static void keys(std::initializer_list<int> scancodes) {
    for (int k : scancodes)
      platform::script_key(k, k == KEY_SPACE ? ' ' : k == KEY_ENTER ? 13 : k == KEY_ESC ? 27 : 0);
  }
  // An enemy of 1000 hit points on the square.
  static int foe(int x, int y, const char *codes = "") {
    return battle_test::put_creature(x, y, side_enemy, 20, 1000, codes);
  }
  static int count_shown(const std::string &text) {
    int n = 0;
    for (const std::string &m : battle_test::recorded_messages()) n += m == text;
    return n;
  }
  static int count_calls(const std::string &member) {
    int n = 0;
    for (const std::string &m : battle_test::recorded_view_calls()) n += m == member;
    return n;
  }

 private:
  int kept_usage_ = 1;
  int kept_auto_target_ = -1;
};

}  // namespace magic_test
