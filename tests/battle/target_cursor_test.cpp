// The battle camera, the target cursor driven by scripted keys, and turning
// a creature towards a square.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "battle/sight_light.h"
#include "characters/character.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"
#include "battlefield_fixture.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"

namespace {

using namespace battle_test;

// Member 0 stands at (20, 20) as the acting creature; member 1 has a record but no body. Tests
// queue their keys first and then open the cursor, which reads them until it closes. The range of
// 100 is larger than the field's side, so tests about range lower it.
class Cursor : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    make_party(2);
    start_plain_battle(0);
    battle_light_level = battle_lit;
    active_creature = put_party_body(0, 20, 20);
    target_range = 100;
    install_recording_view(silent_battle_view());
  }
  // Space, Enter and Esc carry their character codes and other keys carry 0. The list must close
  // the cursor, or the script runs out and throws ScriptExhausted.
  static void keys(std::initializer_list<int> scancodes) {
    for (int k : scancodes) platform::script_key(k, k == KEY_SPACE ? ' ' : k == KEY_ENTER ? 13 : k == KEY_ESC ? 27 : 0);
  }
  // Takes lowercase letters only, counting from KEY_A: 'l' is KEY_A + 11.
  static void letter(char c) { platform::script_key(KEY_A + (c - 'a'), c); }
  // Looks for the whole text among all messages recorded so far, not just the last one.
  static bool shown(const std::string &text) {
    const auto &m = recorded_messages();
    return std::find(m.begin(), m.end(), text) != m.end();
  }
};

// The camera aims 10 columns and 6 rows before the given square, kept within 0..34 and 0..42: (30,
// 20) gives (20, 14), while (5, 50) gives -5 and 44, clamped to 0 and 42.
TEST_F(Cursor, TheCameraIsClampedToTheField) {
  struct Case {
    int x, y, camera_x, camera_y;
  } cases[] = {{0, 0, 0, 0}, {53, 53, 34, 42}, {5, 50, 0, 42}, {30, 20, 20, 14}, {-100, 200, 0, 42}};
  for (const Case &c : cases) {
    centre_battle_camera(c.x, c.y);
    EXPECT_EQ(battle_camera.x, c.camera_x) << c.x;
    EXPECT_EQ(battle_camera.y, c.camera_y) << c.y;
  }
}

// Each axis stops on its own. From (1, 1) the keys reach (0, 0), and End, down and to the left,
// still moves y to 1 although x is stopped. A start of -1 means the acting creature's square; the
// second cursor starts at (52, 53).
TEST_F(Cursor, KeysNeverTakeTheCursorOffTheField) {
  battle_creatures[0].x = battle_creatures[0].y = 1;
  keys({KEY_LEFT, KEY_UP, KEY_HOME, KEY_HOME, KEY_LEFT, KEY_END, KEY_ENTER});
  Square s = choose_battle_target(0, 0, -1, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 1);
  keys({KEY_RIGHT, KEY_PGDN, KEY_DOWN, KEY_PGDN, KEY_ENTER});
  s = choose_battle_target(0, 0, 52, 53);
  EXPECT_EQ(s.x, 53);
  EXPECT_EQ(s.y, 53);
  EXPECT_EQ(battle_camera.x, 34);
  EXPECT_EQ(battle_camera.y, 42);
}

// Three steps right give a distance of 3 against a range of 2. The refused Enter leaves the cursor
// open, so Esc is needed to close it, and a cancelled choice is (-1, -1).
TEST_F(Cursor, ATargetOutOfRangeCannotBeChosen) {
  target_range = 2;
  keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_ESC});
  Square s = choose_battle_target(0, 0, -1, 0);
  EXPECT_EQ(s.x, -1);
  EXPECT_EQ(s.y, -1);
  EXPECT_TRUE(shown("Choose target (Range: 2)"));
  EXPECT_TRUE(shown("Out of range!"));
  EXPECT_TRUE(shown("Target out of range!"));
  EXPECT_FALSE(shown("Choose target (Range: 2, no line of fire!)")) << "no remark without the check";
  EXPECT_EQ(active_creature, 0);
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
}

// Running out of keys leaves the cursor by exception, which lets the test see the state held while
// it is open.
TEST_F(Cursor, WhileOpenTheViewIsTheActingCreatures) {
  battle_panel_mode = panel_empty;
  keys({KEY_RIGHT});
  EXPECT_THROW(choose_battle_target(0, 0, -1, 0), platform::ScriptExhausted);
  EXPECT_EQ(active_creature, no_active_creature);
  EXPECT_EQ(viewpoint_creature, 0);
  // The exception skipped the closing steps, so the acting creature is put back by hand before the
  // cursor is opened again.
  active_creature = 0;
  keys({KEY_SPACE});
  Square s = choose_battle_target(0, 0, -1, 0);
  EXPECT_EQ(s.x, 20);
  EXPECT_EQ(active_creature, 0);
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
}

// The direction comes back in context_mode and wraps after four turns: 6 turns give 2.
TEST_F(Cursor, SpaceTurnsTheFireWallAndConfirmsTheOthers) {
  struct Case {
    int turns, direction;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {6, 2}};
  for (const Case &c : cases) {
    for (int i = 0; i < c.turns; ++i) keys({KEY_SPACE});
    keys({KEY_ENTER});
    context_mode = 0;
    Square s = choose_battle_target(SPELL_FIRE_WALL, 0, -1, 0);
    EXPECT_EQ(s.x, 20);
    EXPECT_EQ(context_mode, c.direction) << c.turns << " turns";
  }
  context_mode = 0;
  EXPECT_TRUE(shown("Press SPACE to change wall direction."));
}

// `confirms` is 1 when the letter picks the square, 0 when it closes the cursor without a choice,
// and -1 when it is ignored. The last two both return -1, but the 0 case gets no Esc, so a letter
// that failed to close the cursor would exhaust the script.
TEST_F(Cursor, TheLookFireAndThrowKeysByTheCommandThatOpenedTheCursor) {
  struct Case {
    int context;
    char key;
    int confirms;
  } cases[] = {{context_look_cursor, 'l', 0}, {context_fire_cursor, 'f', 1}, {context_throw_cursor, 't', 1},
               {context_look_cursor, 'f', -1}, {0, 't', -1}};
  for (const Case &c : cases) {
    context_mode = c.context;
    letter(c.key);
    if (c.confirms == -1) keys({KEY_ESC});  // the key does nothing here
    Square s = choose_battle_target(0, 0, -1, 0);
    EXPECT_EQ(s.x, c.confirms == 1 ? 20 : -1) << c.key << " under " << c.context;
  }
  context_mode = 0;
}

// The turning point's text shows a range of 1 although target_range is 100 here.
TEST_F(Cursor, TheCursorModesShowTheirOwnTexts) {
  struct Case {
    int kind;
    const char *text;
  } cases[] = {{cursor_first_target, "Choose target #1."},
               {cursor_second_target, "Choose target #2."},
               {cursor_creature_to_teleport, "Choose creature to teleport."},
               {SPELL_ANGLED_COLD_BALL, "Choose turning point (Range: 1)"}};
  for (const Case &c : cases) {
    keys({KEY_RIGHT, KEY_ESC});
    choose_battle_target(c.kind, 1, -1, 0);
    EXPECT_TRUE(shown(c.text)) << c.text;
  }
}

// Starting at (22, 20), one step left lands on the monster. The calls are cleared after the first
// count; the second must be 0, so the third needs no clearing.
TEST_F(Cursor, ACreatureUnderTheCursorShowsItsStatusUnlessHiddenOrAWallIsChosen) {
  const int monster = put_creature(21, 20, side_enemy);
  auto status_calls = [] {
    const auto &calls = recorded_view_calls();
    return std::count(calls.begin(), calls.end(), std::string("draw_creature_status"));
  };
  keys({KEY_LEFT, KEY_ESC});
  choose_battle_target(0, 0, 22, 20);
  EXPECT_EQ(status_calls(), 1);
  recorded_view_calls().clear();
  keys({KEY_LEFT, KEY_ESC});
  choose_battle_target(SPELL_FIRE_STORM, 0, 22, 20);
  EXPECT_EQ(status_calls(), 0);
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 4;
  keys({KEY_LEFT, KEY_ESC});
  choose_battle_target(0, 0, 22, 20);
  EXPECT_EQ(status_calls(), 0);
}

// Facings are laid out like the numeric keypad, with y growing downwards, and depend on the signs
// alone: (5, 12) is 5 left and 2 down, so 1. Left sets mirrored to 1, right sets it to 0, and a
// square in the same column keeps it. The creature's own square gives 4.
TEST_F(Cursor, FacingASquare) {
  struct Case {
    int x1, y1, facing, mirrored;
  } cases[] = {{5, 12, 1, 1}, {10, 4, 8, 7}, {15, 10, 6, 0}, {4, 10, 4, 1}, {10, 10, 4, 7},
               {12, 12, 3, 0}, {12, 8, 9, 0}, {8, 8, 7, 1},  {10, 11, 2, 7}};
  for (const Case &c : cases) {
    battle_creatures[0].mirrored = 7;  // a value of neither side, to see it kept
    face_towards(0, 10, 10, c.x1, c.y1);
    EXPECT_EQ(battle_creatures[0].facing, c.facing) << c.x1 << "," << c.y1;
    EXPECT_EQ(battle_creatures[0].mirrored, c.mirrored) << c.x1 << "," << c.y1;
  }
}

// Cancelling the question must not leave its mode behind in context_mode.
TEST_F(Cursor, TheMoveCommandAsksADirectionAndLeavesNoMode) {
  keys({KEY_ESC});
  context_mode = 0;
  ask_direction_move();
  EXPECT_EQ(context_mode, 0);
  EXPECT_TRUE(shown("Which direction? (Move)"));
}

}  // namespace
