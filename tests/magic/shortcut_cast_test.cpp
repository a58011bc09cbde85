// The F-keys of the exploration loop: a spell bound in the menu (and so
// written to tamv.cfg) is cast by its key at the usage the party left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/character.h"
#include "characters/party_position.h"
#include "exploration/exploration_loop.h"
#include "levels/level_state.h"
#include "magic/magic_state.h"
#include "magic/support/menu_screen.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/key_codes.h"
#include "ui/message_window.h"

namespace {

using namespace magic_test;

class ExplorationShortcut : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    clear_level_state();
    current_level = 5;
    party_x = party_y = 40;
    message_buffer[0] = 0;
    set_casting_skills(0, 0, 300);
    characters[0].learn_spell(SPELL_HEAL_MINOR_WOUNDS);  // cost 3
    characters[0].learn_spell(SPELL_LIGHT);              // cost 3
  }
  // One command of the loop, the keys after it read by what it opens.
  static void command(int code, std::initializer_list<MenuKey> keys = {}) {
    platform::reset_script();
    for (const MenuKey &k : keys) platform::script_key(k.scancode, k.character);
    try {
      run_exploration_command(code);
    } catch (const platform::ScriptExhausted &) {
    }
  }
};

TEST_F(ExplorationShortcut, ABindingMadeInTheMenuCastsFromItsKey) {
  // m, then F2 on the second spell (Light), leaving the menu with usage 2.
  command('m', {down, f_key(2), typed('2'), esc});
  const int light = find_spell_index(SPELL_LIGHT);
  EXPECT_EQ(spell_shortcuts[1], light);
  EXPECT_NE(options_text().find("F2 = " + std::to_string(light)), std::string::npos) << options_text();

  // The loop casts at the current usage, which the menu left at 2.
  characters[0].magic_points = 100;
  command(key_code_f2);
  EXPECT_EQ(characters[0].magic_points, 100 - 3 * 2);
  EXPECT_EQ(mana_usage, 1) << "the cast succeeded";

  // An unbound key does nothing; a binding the member does not know is said.
  command(key_code_f5);
  EXPECT_EQ(characters[0].magic_points, 94);
  characters[0].known_spells[SPELL_LIGHT] = 0;
  command(key_code_f2);
  EXPECT_STREQ(message_buffer, "Ann doesn't know the spell Light ");
  EXPECT_EQ(characters[0].magic_points, 94);
  // A binding edited into the file that names no spell does nothing either.
  spell_shortcuts[2] = 700;
  message_buffer[0] = 0;
  command(key_code_f3);
  EXPECT_STREQ(message_buffer, "");
}

TEST_F(ExplorationShortcut, AShortcutCastHasNoneOfTheMenusChecks) {
  spell_shortcuts[0] = find_spell_index(SPELL_FIRE_DART);
  characters[0].learn_spell(SPELL_FIRE_DART);
  characters[0].magic_points = 3;
  command(key_code_f1);
  EXPECT_STREQ(message_buffer, "Not enough magic points. ");
}

}  // namespace
