// The spell menu's rules on scripted keys: what it offers, the keys of both
// views, the mana usage, the F-key bindings written to tamv.cfg, choosing,
// and casting on the party.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/game.h"
#include "battle/battle_run_state.h"
#include "characters/character.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "magic/magic_state.h"
#include "magic/spell_menu.h"
#include "magic/support/menu_screen.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using namespace magic_test;

// Runs the spell menu on scripted keys and then reads the globals it leaves behind: selection,
// first row, usage, bindings, view and points. A run ends either closed or still waiting for a key
// when the script is used up. Each run opens the menu anew, so nothing carries over but what the
// menu stored for the member, such as the usage and the last choice, or globals like the view and
// the bindings. The table view tests build on the same fixture with the other layout.
class SpellMenu : public MenuTest {
 protected:
  static Character &ann() { return characters[0]; }
  // The selection is a place in the list of castable spells, and the list holds positions in
  // spell_table. The two numbers agree only while the member knows every spell up to that place.
  static int selected_position() { return castable_spell_list[spell_menu_selection]; }
};

// Going down, the rows follow once the selection is more than 4 below the first row, so 5 gives
// first row 1. Going up, they follow once it is less than 2 below, so 9 gives 7. At the end the
// last 8 of the 20 spells show, from row 12.
TEST_F(SpellMenu, TheListKeysMoveTheSelectionAndItsRows) {
  know_first_spells(20);
  struct Case {
    const char *what;
    std::initializer_list<MenuKey> keys;
    int selection, first_row;
  } cases[] = {
      {"down five times scrolls once", {down, down, down, down, down}, 5, 1},
      {"keypad 3 is five downs", {pad_3}, 5, 1},
      {"keypad 1 goes to the end", {pad_1}, 19, 12},
      {"down at the end stays", {pad_1, down}, 19, 12},
      {"up near the top of the rows keeps them", {pad_1, up}, 18, 12},
      {"keypad 9 is five ups", {pad_1, pad_9}, 14, 12},
      {"and the rows follow", {pad_1, pad_9, pad_9}, 9, 7},
      {"keypad 7 goes to the start", {pad_1, pad_7}, 0, 0},
      {"up at the start stays", {up}, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.keys), MenuEnd::waiting);
    EXPECT_EQ(spell_menu_selection, c.selection);
    EXPECT_EQ(spell_menu_first_row, c.first_row);
  }
}

TEST_F(SpellMenu, TheUsageChangesInTheCastingMenuOnly) {
  know_first_spells(3);
  const std::vector<MenuKey> twenty_ups(20, typed('.'));
  struct Case {
    const char *what;
    int mode;
    std::vector<MenuKey> keys;
    int usage;
  } cases[] = {
      {"no upper limit", spell_menu_casting, twenty_ups, 21},
      {"never below 1", spell_menu_casting, {typed(','), typed(','), typed(',')}, 1},
      {"a digit", spell_menu_casting, {typed('7')}, 7},
      {"0 is 10", spell_menu_casting, {typed('0')}, 10},
      {"left and right in the list", spell_menu_casting, {typed('4'), left, left, right}, 3},
      {"scribing keeps 1", spell_menu_scroll, {typed('.'), typed('7'), typed('0')}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    spell_menu_mode = c.mode;
    // Every run starts at usage 1 again, because a run that ends waiting stores nothing: had the
    // 21 of the first case stayed, three commas would end at 18.
    EXPECT_EQ(run(c.keys), MenuEnd::waiting);
    EXPECT_EQ(mana_usage, c.usage);
  }
}

TEST_F(SpellMenu, EscapeKeepsTheUsageButNotTheSelection) {
  know_first_spells(5);
  EXPECT_EQ(run({typed('3'), down, down, esc}), MenuEnd::closed);
  EXPECT_EQ(character_mana_usage[0], 3);
  // Escape is no choice, so the place stays unset and the menu opened next starts at the top,
  // though with the stored usage of 3.
  EXPECT_EQ(last_spell_choice[0], -1);
  EXPECT_EQ(spell_scroll_choice, -1);
  run({});
  EXPECT_EQ(mana_usage, 3);
  EXPECT_EQ(spell_menu_selection, 0);
}

TEST_F(SpellMenu, ALetterJumpsToTheNextSpellOfThatInitialAndWraps) {
  know_first_spells(20);  // C H B I S F C S L C P H D M I C C F C S
  struct Step {
    int selection, first_row;
  } steps[] = {{6, 2}, {9, 5}, {15, 11}, {16, 12}, {18, 13}, {0, 0}};
  std::vector<MenuKey> keys;
  // The keys pile up and are replayed from the top, so pass n checks n presses. The C spells stand
  // at 0, 6, 9, 15, 16 and 18, and the sixth press wraps to 0. A jump puts the selection 4 rows
  // below the first, but the first row stops at 20 - 7 = 13.
  for (const Step &step : steps) {
    keys.push_back(typed('c'));
    run(keys);
    EXPECT_EQ(spell_menu_selection, step.selection);
    EXPECT_EQ(spell_menu_first_row, step.first_row);
  }
  // H moves to place 1, and neither of the keys after it may move the selection away.
  run({typed('h'), typed('z'), typed('A')});
  EXPECT_EQ(spell_menu_selection, 1) << "no spell begins with Z; A is the party cast";

  // With one spell every key but its own initial finds nothing, and that one keeps it.
  know_first_spells(1);
  run({down, up, typed('h'), typed('c')});
  EXPECT_EQ(spell_menu_selection, 0);
}

TEST_F(SpellMenu, TabSwitchesTheViewAndWritesIt) {
  know_first_spells(12);
  run({down, down, tab});
  EXPECT_EQ(game.SpellView, 1);
  EXPECT_EQ(spell_menu_selection, 0);
  EXPECT_NE(options_text().find("SpellView = 1"), std::string::npos) << options_text();
  // The menu now opens in the table view, since game.SpellView is still 1. The move to the right
  // shows that Tab goes back to the first spell.
  run({right, tab});
  EXPECT_EQ(game.SpellView, 0);
  EXPECT_EQ(spell_menu_selection, 0);
  EXPECT_EQ(spell_menu_first_row, 0);
  EXPECT_NE(options_text().find("SpellView = 0"), std::string::npos);
  // Scribing keeps the list.
  spell_menu_mode = spell_menu_scroll;
  run({tab});
  EXPECT_EQ(game.SpellView, 0);
}

TEST_F(SpellMenu, AnFKeyHoldsOneSpellAndEveryBindingIsWritten) {
  know_first_spells(10);
  // Place 4 is F5, as the array counts from 0. Writing the bindings turns this value into the "F5
  // = -1" looked for below.
  spell_shortcuts[4] = 500;  // edited by hand: names no spell
  run({down, f_key(1)});
  EXPECT_EQ(spell_shortcuts[0], 1);
  run({down, f_key(3)});
  EXPECT_EQ(spell_shortcuts[0], -1) << "the spell moved from F1 to F3";
  EXPECT_EQ(spell_shortcuts[2], 1);
  // Keypad 1 selects the last of the ten spells, position 9, and gives the line "F8 = 9".
  run({pad_1, f_key(8)});
  const std::string cfg = options_text();
  for (const char *line : {"F1 = -1", "F2 = -1", "F3 = 1", "F4 = -1", "F5 = -1", "F6 = -1", "F7 = -1", "F8 = 9"})
    EXPECT_NE(cfg.find(line), std::string::npos) << line << " in\n" << cfg;
  EXPECT_NE(cfg.find("[SpellShortcuts]"), std::string::npos);
  // The answer is a place in the array, so 2 means F3. A number that names no spell has no key.
  EXPECT_EQ(first_shortcut_of(1), 2);
  EXPECT_EQ(first_shortcut_of(500), -1);
}

TEST_F(SpellMenu, ChoosingCastsOrRefusesAndKeepsTheMenuOpen) {
  know_first_spells(20);
  // Fire Dart (position 5) is of no use outside battle.
  EXPECT_EQ(run({pad_3, enter}, 2), MenuEnd::waiting);
  EXPECT_TRUE(box_shows("This spell has no use outside battles."));
  EXPECT_EQ(ann().magic_points, 200);
  // A refused spell is not remembered as a choice and costs no points.
  EXPECT_EQ(last_spell_choice[0], -1);

  ann().magic_points = 2;  // Heal Minor Wounds costs 3
  EXPECT_EQ(run({down, enter}, 2), MenuEnd::waiting);
  EXPECT_TRUE(box_shows("You don't have enough magic points."));

  // Enough: the usage and the choice are kept, and the spell is cast (the
  // last enter answers "Choose target." with Ann).
  ann().magic_points = 200;
  magic_test::set_casting_skills(0, 0, 300);
  EXPECT_EQ(run({down, typed('2'), enter, enter}), MenuEnd::closed);
  EXPECT_EQ(ann().magic_points, 200 - 3 * 2);
  EXPECT_EQ(last_spell_choice[0], 1);
  // The usage chosen is stored for the member, while the current one falls back to 1 after the
  // cast. The menu opened next would start from the stored 2.
  EXPECT_EQ(character_mana_usage[0], 2);
  EXPECT_EQ(mana_usage, 1) << "the cast succeeded";
}

TEST_F(SpellMenu, InBattleABattleSpellIsCast) {
  // The party is built first and Ann's name, points and spells are set after it, so that the
  // building cannot undo them.
  battle_test::party_on_plain_field(1, 10, 10);
  std::strcpy(ann().name, "Ann");
  ann().magic_points = 200;
  active_creature = 0;
  know_first_spells(20);
  // The same keys as outside battle, where this spell was refused; here it is cast at usage 1 for
  // its cost of 4.
  EXPECT_EQ(run({pad_3, enter}), MenuEnd::closed);
  EXPECT_EQ(ann().magic_points, 200 - 4);
  // And the party cast does nothing there.
  EXPECT_EQ(run({typed('A')}), MenuEnd::waiting);
  EXPECT_EQ(party_cast_flag, 0);
}

TEST_F(SpellMenu, ScribingTakesTheCostAndNamesTheSpell) {
  know_first_spells(20);
  spell_menu_mode = spell_menu_scroll;
  EXPECT_EQ(run({pad_3, enter}), MenuEnd::closed);
  EXPECT_EQ(spell_scroll_choice, 5) << "a battle spell can be scribed";
  // The menu takes the points itself, before anything is made of the spell, which is why a scroll
  // or potion that fails has been paid for too.
  EXPECT_EQ(ann().magic_points, 200 - 4);
}

TEST_F(SpellMenu, PotionsOfferOnlyBrewableSpells) {
  know_first_spells(20);
  spell_menu_mode = spell_menu_potion;
  build_castable_spell_list();
  // An empty list would let the loop below pass without checking anything, and the two entries
  // after it would mean nothing.
  ASSERT_GT(castable_spell_count, 0);
  for (int i = 0; i < castable_spell_count; ++i) EXPECT_EQ(spell_table[castable_spell_list[i]].potion_flag, 1);
  EXPECT_EQ(castable_spell_list[0], 0);  // Cure Bleeding
  EXPECT_EQ(castable_spell_list[1], 1);  // Heal Minor Wounds

  know_first_spells(0);
  ann().learn_spell(SPELL_FIRE_DART);
  // A value left from an earlier choice. It has to be gone even when the menu closes at once for
  // want of spells, or the caller would take it for a new choice.
  spell_scroll_choice = 7;
  EXPECT_EQ(run({}), MenuEnd::closed);
  EXPECT_STREQ(message_buffer, "Ann doesn't know any spells that can be stored into a potion. ");
  EXPECT_EQ(spell_scroll_choice, -1);
  spell_menu_mode = spell_menu_casting;
  // The spell is still known, but a block set for the member, by spell id, keeps it out of the
  // list, so the casting menu finds nothing either.
  spell_block_flags[0][SPELL_FIRE_DART] = 1;
  message_buffer[0] = 0;
  EXPECT_EQ(run({}), MenuEnd::closed);
  EXPECT_STREQ(message_buffer, "Ann doesn't know any spells. ");
}

TEST_F(SpellMenu, ThePartyCastAsksForEveryLivingMember) {
  // Four living members make the price 6 * 2 * 4 = 48, so 47 points are one short. The third B in
  // the list is Bless, hence the three key presses.
  battle_test::make_party(4);
  std::strcpy(ann().name, "Ann");
  know_first_spells(40);  // Bless is position 37, cost 6
  magic_test::set_casting_skills(0, 0, 300);
  struct Case {
    const char *what;
    int magic_points;
    std::initializer_list<MenuKey> keys;
    const char *refusal;
  } cases[] = {
      {"Bless at usage 2 for four needs 48", 47, {typed('b'), typed('b'), typed('b'), typed('2'), typed('A')}, "You don't have enough magic points."},
      {"a spell only for one", 100, {typed('c'), typed('A')}, "This spell can not be cast on your party."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ann().magic_points = c.magic_points;
    EXPECT_EQ(run(c.keys, static_cast<int>(c.keys.size())), MenuEnd::waiting);
    EXPECT_TRUE(box_shows(c.refusal));
    EXPECT_EQ(ann().magic_points, c.magic_points);
  }
  // Somebody hostile in sight.
  clear_level_state();
  LevelNpc &foe = level_npcs[0];
  foe.template_ = 20;
  foe.state = 1;
  foe.x = foe.y = 30;
  // A foe counts only on a cell the party can see. The points are enough this time, so the refusal
  // can come from the foe alone.
  visible_cells[cell_index(30, 30)] = 1;
  ann().magic_points = 48;
  EXPECT_EQ(run({typed('b'), typed('b'), typed('b'), typed('2'), typed('A')}, 5), MenuEnd::waiting);
  EXPECT_TRUE(box_shows("There are hostile creatures nearby. There is not enough time to cast the spell on your party."));
  // Template 0 takes the foe off the level, and the same keys now go through.
  foe.template_ = 0;

  ann().magic_points = 48;
  EXPECT_EQ(run({typed('b'), typed('b'), typed('b'), typed('2'), typed('A')}), MenuEnd::closed);
  EXPECT_EQ(ann().magic_points, 0);
  for (int m = 0; m < 4; ++m) EXPECT_EQ(party_cast_success[m], 1) << m;
  // The flag is set for the time of the party cast only and must not linger into a later single
  // cast.
  EXPECT_EQ(party_cast_flag, 0);
}

TEST_F(SpellMenu, TheRememberedChoiceIsAPlaceInTheList) {
  know_first_spells(20);
  last_spell_choice[0] = 10;
  // Opening at a remembered place puts it 3 rows below the first: 10 gives 7. For 18 that would be
  // 15, which is cut to 20 - 7 = 13.
  run({});
  EXPECT_EQ(spell_menu_selection, 10);
  EXPECT_EQ(spell_menu_first_row, 7);
  last_spell_choice[0] = 18;  // near the end the rows stop at count - 7
  run({});
  EXPECT_EQ(spell_menu_first_row, 13);
  last_spell_choice[0] = 40;  // beyond the list: the last entry
  run({});
  EXPECT_EQ(spell_menu_selection, 19);

  // After a spell of a lower level is learnt, the same place names the spell before.
  know_first_spells(20);
  // With position 3 missing, place 5 of the list holds position 6. Once the spell is learnt, the
  // later ones move down a place and place 5 holds position 5.
  characters[0].known_spells[spell_table[3].spell_id] = 0;
  last_spell_choice[0] = 5;
  run({});
  const int before = selected_position();
  characters[0].learn_spell(spell_table[3].spell_id);
  run({});
  EXPECT_EQ(selected_position(), before - 1);
}

class TableView : public SpellMenu {
 protected:
  void SetUp() override {
    SpellMenu::SetUp();
    game.SpellView = 1;
    know_first_spells(135);
  }
  // Gives a place in the castable list, not a spell. The array is indexed by row first, the other
  // way round from the arguments here.
  static int entry(int column, int row) { return spell_menu_columns[row][column]; }
};

TEST_F(TableView, TheColumnsHoldTheLevels) {
  run({});
  // The five counts add up to the 135 spells known, so no spell is left out or shown twice.
  const int counts[5] = {24, 24, 25, 26, 36};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(spell_menu_column_counts[c], counts[c]) << c;
  // The bands from y 60 down: the fifth on three lines from y 380, clipped by the screen.
  struct Cell {
    int column, row, x, y;
  } cells[] = {
      {0, 0, 16, 60}, {0, 16, 592, 60}, {0, 17, 16, 96}, {1, 0, 16, 140},
      {3, 25, 304, 336}, {4, 0, 16, 380}, {4, 17, 16, 416}, {4, 35, 52, 452},
  };
  // A line holds 17 cells, 36 apart, and a band starts 80 below the one before. Row 25 of column 3
  // is cell 8 of the second line: x 16 + 8 * 36 = 304, y 60 + 3 * 80 + 36 = 336.
  for (const Cell &c : cells) {
    int x = -1, y = -1;
    ASSERT_TRUE(spell_cell_position(entry(c.column, c.row), x, y));
    EXPECT_EQ(x, c.x) << c.column << "," << c.row;
    EXPECT_EQ(y, c.y) << c.column << "," << c.row;
  }
  // Blur Vision (level 9) in the first column, Apocalypse (260) in the last.
  EXPECT_EQ(spell_table[castable_spell_list[entry(0, 20)]].spell_id, SPELL_BLUR_VISION);
  bool apocalypse = false;
  // Searches the whole column, so the check does not depend on the row the spell falls in.
  for (int r = 0; r < 36; ++r) apocalypse |= spell_table[castable_spell_list[entry(4, r)]].spell_id == SPELL_APOCALYPSE;
  EXPECT_TRUE(apocalypse);
}

TEST_F(TableView, UpAndDownMoveByLinesAndColumns) {
  run({});
  struct Case {
    const char *what;
    std::initializer_list<MenuKey> keys;
    int column, row;
  } cases[] = {
      {"down to the second line", {down}, 0, 17},
      {"down again to the next band", {down, down}, 1, 0},
      {"up to the earlier band's second line", {down, down, up}, 0, 17},
      {"up on the first band stays", {up}, 0, 0},
      {"down in the last band", {pad_1, up, up, down}, 4, 18},
      {"no band below the last", {pad_1, up, down}, 4, 18},
      {"the third line is reached sideways; up goes to the second", {pad_1, up}, 4, 18},
      {"left and right step through the list", {right, right, left}, 0, 1},
  };
  // Up and down keep the place within a line, which is 17 rows. Keypad 1 selects row 35, the
  // second cell of the third line; up gives 18, and up again 1. Down from 18 stays there instead
  // of going on to 35.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    run(c.keys);
    EXPECT_EQ(spell_menu_selection, entry(c.column, c.row));
  }
}

TEST_F(TableView, EmptyColumnsArePassedOver) {
  // Clears the 135 spells of SetUp, so that only two groups of three are left, with nothing known
  // between them.
  std::memset(characters[0].known_spells, 0, sizeof characters[0].known_spells);
  for (int p : {0, 1, 2, 60, 61, 62}) characters[0].learn_spell(spell_table[p].spell_id);
  run({down});
  EXPECT_EQ(spell_table[castable_spell_list[spell_menu_selection]].level, spell_table[60].level);
  // Up from the third spell of the later column keeps the row.
  run({pad_1, up});
  // Keypad 1 selects place 5, the third spell of the later group; up goes to the third spell of
  // the first group, place 2.
  EXPECT_EQ(spell_menu_selection, 2);
}

}  // namespace
