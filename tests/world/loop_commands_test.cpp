// The exploration loop: its key translation, the dispatch of the command
// table and the commands it does itself, and a few whole cycles.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/exploration_view_state.h"
#include "characters/party_state.h"
#include "exploration/exploration_loop.h"
#include "items/item_operations.h"
#include "levels/world_keys.h"
#include "map_turn/mercenaries.h"
#include "map_turn/small_commands.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "ui/message_window.h"
#include "world_fixture.h"

using namespace world_test;
using platform::script_key;

namespace {

class Loop : public WorldTest {
 protected:
  // format_buffer is emptied so that text from an earlier test can't satisfy a comparison, and
  // cheat mode starts off because it changes which keys are known.
  void SetUp() override {
    WorldTest::SetUp();
    on_open_ground();
    cheat_mode = 0;
    format_buffer[0] = 0;
  }
  // A member counts once its record has a name. Naming all eight turns the fixture's single
  // character into a party, which the choosing keys require.
  void party_of_eight() {
    for (int m = 0; m < 8; ++m) {
      std::strcpy(characters[m].name, "Member");
      characters[m].dead = 0;
    }
  }
  // Returns a copy as std::string, so EXPECT_EQ compares the text and not two pointers. Tests that
  // run several commands empty message_buffer in between to see the text of one command at a time.
  std::string said() const { return message_buffer; }
};

// The translation depends on nothing but its argument, so this is a plain TEST without the world
// fixture.
TEST(LoopKeys, TranslationWorksOnTheKeyItself) {
  struct Case {
    int scancode, character, code;
  };
  // The scancode decides for arrows, pad directions and function keys: pad 8 gives 328 with or
  // without its character, and F1 gives 801. Pad 5 is no direction and keeps its '5', as the
  // upper-row digits do. Home and Page Up carry no character and give 0.
  const Case cases[] = {
      {KEY_UP, 0, 328},      {KEY_8_PAD, '8', 328}, {KEY_DOWN, 0, 336},   {KEY_2_PAD, 0, 336},
      {KEY_LEFT, 0, 331},    {KEY_4_PAD, '4', 331}, {KEY_RIGHT, 0, 333},  {KEY_6_PAD, 0, 333},
      {KEY_7_PAD, '7', 327}, {KEY_9_PAD, 0, 329},   {KEY_1_PAD, 0, 335},  {KEY_3_PAD, '3', 337},
      {KEY_F1, 0, 801},      {KEY_F8, 0, 808},      {KEY_HOME, 0, 0},     {KEY_PGUP, 0, 0},
      {KEY_DEL, 127, 127},   {KEY_5_PAD, '5', '5'}, {KEY_1, '1', '1'},    {KEY_TAB, 9, 9},
      {KEY_H, 8, 8},         {KEY_BACKSPACE, 8, 8}, {KEY_A, 'A', 'A'},
  };
  // A key is packed with the scancode above the low eight bits and the character in them. The
  // scancode is streamed to name the failing row.
  for (const Case &k : cases)
    EXPECT_EQ(exploration_command_code((k.scancode << 8) | k.character), k.code) << k.scancode;
}

TEST_F(Loop, MembersAreChosenOnlyInAPartyGame) {
  // The fixture's party has one member: the keys do nothing.
  run_exploration_command(',');
  run_exploration_command('5');
  EXPECT_EQ(current_character, 0);
  party_of_eight();
  // Stepping wraps at both ends: back from 0 gives 7, and forward from 7 gives 0. Digits count
  // from 1, so '5' picks index 4.
  run_exploration_command(',');
  EXPECT_EQ(current_character, 7);
  run_exploration_command('.');
  EXPECT_EQ(current_character, 0);
  run_exploration_command('5');
  EXPECT_EQ(current_character, 4);
  characters[5].dead = 1;  // dead members are not skipped
  run_exploration_command('.');
  EXPECT_EQ(current_character, 5);
}

TEST_F(Loop, SayingCommands) {
  run_exploration_command('M');
  EXPECT_EQ(said(), "Currently hired mercenaries: (none) ");
  message_buffer[0] = 0;
  // 22 is the control code of Ctrl+V.
  run_exploration_command(22);
  EXPECT_EQ(said(), std::string("Your version of Tamvorisk is ") + version_text + ". ");
  characters[0].dead = 1;
  struct Case {
    int code;
    const char *text;
  };
  const Case dead_cases[] = {
      {'o', "This character can't open now! "},  {'c', "This character can't close now! "},
      {'k', "This character can't kick now! "},  {'s', "This character can't search now! "},
      {'m', "This character is not able to cast any spells now. "},
      {'O', "This character is dead... "},      {'t', "Ann is dead. "},
      {'p', "Ann is dead! "},
  };
  // Each command has its own refusal for a dead character, so the buffer is emptied before each
  // one to compare that text alone.
  for (const Case &k : dead_cases) {
    message_buffer[0] = 0;
    run_exploration_command(k.code);
    EXPECT_EQ(said(), k.text) << char(k.code);
  }
  // Ann has to live again here, or 't' would answer that she is dead before her race mattered.
  characters[0].dead = 0;
  characters[0].race = RACE_GOLEM;
  message_buffer[0] = 0;
  run_exploration_command('t');
  EXPECT_EQ(said(), "Ann can't speak. ");
}

TEST_F(Loop, HiredMercenariesAreListedWithTheirWages) {
  // The places before slot 3 have no name and are passed over, so the list must not stop at the
  // first empty one.
  copy_text(hired_mercenaries[3].Name, "Borin");
  hired_mercenaries[3].HitPoints = 50;
  hired_mercenaries[3].ArmourClass = 2;
  hired_mercenaries[3].DefenceBonus = 3;
  hired_mercenaries[3].Damage = 10;
  run_exploration_command('M');
  // 3 x (50 / 5 + 2 x (2 + 3) + 10) = 90
  EXPECT_EQ(said(), "Currently hired mercenaries: Borin (90 coins/day)  ");
  // The hired list is global; an empty Name frees the place so that Borin doesn't stay hired after
  // this test.
  hired_mercenaries[3].Name[0] = 0;
}

TEST_F(Loop, TacticNeedsAMeleeWeapon) {
  // The item file has to be in place before the tables are read from it, and the tables before the
  // weapons below are made.
  dir_.link_game_file("items.dos");
  game.init_item_tables();
  characters[0].worn[WORN_RIGHT_HAND] = make_item("Short bow", "Short bow", 0);
  run_exploration_command('T');
  EXPECT_EQ(said(), "Ann needs a melee weapon. ");
  // The sword passes the weapon check, so the command gets as far as the skill check and the
  // message changes.
  characters[0].worn[WORN_RIGHT_HAND] = make_item("Short sword", "Short sword", 0);
  message_buffer[0] = 0;
  run_exploration_command('T');
  EXPECT_EQ(said(), "Ann is not skilled enough. ");
}

TEST_F(Loop, AnUnknownKeyIsNamedNeverShownAsAControlCharacter) {
  struct Case {
    int code;
    // Control codes are named by their letter: 1 + 96 is 'a' and 26 + 96 is 'z', while 30 becomes
    // '^', which is 30 + 64. Code 200 is shown as its own byte, and 150 leaves the name empty.
    const char *key;
  } cases[] = {
      {13, "Enter"}, {27, "ESC"}, {1, "Ctrl+a"}, {26, "Ctrl+z"}, {30, "Ctrl+^"},
      {127, "Delete"}, {'Z', "Z"}, {'~', "~"}, {200, "\xc8"}, {150, ""},
  };
  for (const Case &c : cases) {
    run_exploration_command(c.code);
    EXPECT_EQ(std::string(format_buffer), std::string("Unknown command: ") + c.key + " (press Ctrl+h for help)")
        << c.code;
  }
}

TEST_F(Loop, CheatKeysNeedCheatModeOne) {
  for (int code : {'G', 'L', 'W'}) {
    run_exploration_command(code);
    EXPECT_EQ(std::string(format_buffer),
              std::string("Unknown command: ") + char(code) + " (press Ctrl+h for help)");
  }
  // Code 0 stands for no usable key, so the text ends after the colon, without a key name or the
  // help hint.
  run_exploration_command(0);
  EXPECT_STREQ(format_buffer, "Unknown command: ");
  cheat_mode = 1;
  // The name and Enter are queued before the command runs, because 'W' reads them from its own
  // input box.
  platform::script_text("Magic ring");
  script_key(KEY_ENTER, 13);
  run_exploration_command('W');
  EXPECT_STREQ(characters[0].backpack[0].name, "Magic ring");
}

TEST_F(Loop, QuitOnlyOnLowerCaseY) {
  script_key(KEY_Y, 'Y');
  // 17 is Ctrl+Q. A result of 1 ends the exploration loop and 0 lets it go on, so a capital Y
  // counts as a no.
  EXPECT_EQ(run_exploration_command(17), 0);
  script_key(KEY_Y, 'y');
  EXPECT_EQ(run_exploration_command(17), 1);
}

TEST_F(Loop, RenameTakesAWholeNameAndRefusesABlankOne) {
  platform::script_text("  ");
  script_key(KEY_ENTER, 13);  // refused: the box stays open
  script_key(KEY_ESC, 27);
  run_exploration_command(14);
  EXPECT_STREQ(characters[0].name, "Ann");

  platform::script_text("Bartholomew Iron");  // 16 typed, 15 taken
  script_key(KEY_ENTER, 13);
  run_exploration_command(14);
  EXPECT_STREQ(characters[0].name, "Bartholomew Iro");
}

TEST_F(Loop, RestSomeHoursOnAWorldMap) {
  current_level = 0;
  // Both keys carry the character '3', so only the scancode tells them apart. The pad key leaves
  // the clock at 12, and the upper-row key rests three hours, 12 + 3 = 15.
  script_key(KEY_3_PAD, '3');  // a direction, not an hour
  run_exploration_command('R');
  EXPECT_EQ(game_clock.hour, 12);
  script_key(KEY_3, '3');
  run_exploration_command('R');
  EXPECT_EQ(game_clock.hour, 15);
  EXPECT_EQ(resting_flag, 0);
}

TEST_F(Loop, PanelViewToggles) {
  panel_view = 0;
  run_exploration_command('v');
  EXPECT_EQ(panel_view, 1);
  run_exploration_command('v');
  EXPECT_EQ(panel_view, 0);
}

TEST_F(Loop, ShortcutsOutsideTheTableCountAsNone) {
  // With 135 spells the valid indices are 0 to 134, so a stored 135 is already outside. Code 801
  // reads entry 0, 802 entry 1 and so on; 800 lies below the first shortcut and gives 0, not -1.
  game.spell_count = 135;
  spell_shortcuts[0] = 4;
  spell_shortcuts[1] = -1;
  spell_shortcuts[2] = 135;
  spell_shortcuts[3] = -7;
  EXPECT_EQ(game.spell_for_shortcut(801), 4);
  EXPECT_EQ(game.spell_for_shortcut(802), -1);
  EXPECT_EQ(game.spell_for_shortcut(803), -1);
  EXPECT_EQ(game.spell_for_shortcut(804), -1);
  EXPECT_EQ(game.spell_for_shortcut(800), 0);
  // The shortcuts are global, so they are set back to -1, the value for none.
  for (int &s : spell_shortcuts) s = -1;
}

TEST_F(Loop, WholeCyclesStepAndQuit) {
  // The whole script is queued first, since the loop reads its own keys. Two steps east and one
  // south-east add 3 to x and 1 to y; Ctrl+Q and its 'y' come last because they make the loop
  // return.
  script_key(KEY_RIGHT, 0);
  script_key(KEY_6_PAD, '6');
  script_key(KEY_3_PAD, '3');
  script_key(KEY_Q, 17);
  script_key(KEY_Y, 'y');
  game.exploration_loop();
  EXPECT_EQ(party_x, 43);
  EXPECT_EQ(party_y, 41);
  EXPECT_EQ(party_facing_west, 0);
  EXPECT_EQ(battle_flag, 0);
  EXPECT_EQ(game_over_flag, 0);
}

}  // namespace
