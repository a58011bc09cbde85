// The spell menu's pictures on the memory screen: the rows of the list
// view and their colours, the scroll bar, the cells of the table view with
// their highlight and F-key markers, and a table of every spell that runs
// past the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "base/game.h"
#include "base/utilities.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "magic/magic_state.h"
#include "magic/spell_menu.h"
#include "magic/support/menu_screen.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using namespace magic_test;

constexpr int cursor_colour = 56, bar_colour = 144;
constexpr int selected_text = 71, battle_only_text = 27, plain_text = 24, heading = 172;

class MenuPictures : public MenuTest {
 protected:
  void know_positions(std::initializer_list<int> positions) {
    std::memset(characters[0].known_spells, 0, sizeof characters[0].known_spells);
    for (int p : positions) characters[0].learn_spell(spell_table[p].spell_id);
  }
  // Pixels of the colour on the row of the list view whose top line is y.
  int on_row(int y, int colour) const { return kept_count(46, y - 3, 625, y + 31, colour); }
};

TEST_F(MenuPictures, TheListShowsEachRowInItsColour) {
  // Cure Bleeding (battle only), Heal Minor Wounds, Light, Holy Shield.
  know_positions({0, 1, 8, 11});
  spell_shortcuts[1] = 8;
  ASSERT_EQ(run({down}, 1), MenuEnd::waiting);
  const int y0 = 59, y1 = 95, y2 = 131;
  // The selected row: its cell framed, the bar to the screen's edge without a scroll bar.
  EXPECT_EQ(kept_pixel(10, y1 - 3), cursor_colour);
  EXPECT_EQ(kept_pixel(45, y1 + 32), cursor_colour);
  EXPECT_EQ(kept_pixel(300, y1 - 3), bar_colour);
  EXPECT_EQ(kept_pixel(639, y1 - 3), bar_colour);
  EXPECT_GT(on_row(y1, selected_text), 0);
  EXPECT_EQ(kept_pixel(12, y1 - 1), icon_colour);
  EXPECT_EQ(kept_pixel(10, y0 - 3), frame_colour) << "an unselected cell has no frame of its own colour";
  EXPECT_GT(on_row(y0, battle_only_text), 0);
  EXPECT_EQ(on_row(y0, plain_text), 0);
  EXPECT_GT(on_row(y2, plain_text), 0);
  // Light's row names the F-key it is bound to.
  EXPECT_GT(kept_count(560, y2, 580, y2 + 8, plain_text), 0);
  EXPECT_EQ(kept_count(560, y0, 580, y0 + 8, battle_only_text), 0);
  // The usage under the list.
  EXPECT_GT(kept_count(10, 376, 200, 384, 129), 0);

  // In battle a battle spell is listed like the others.
  battle_flag = 1;
  ASSERT_EQ(run({}, 0), MenuEnd::waiting);
  EXPECT_EQ(on_row(y0, battle_only_text), 0);
  battle_flag = 0;
}

TEST_F(MenuPictures, ALongListHasAScrollBarWithItsKnob) {
  know_first_spells(20);
  ASSERT_EQ(run({down}, 1), MenuEnd::waiting);
  EXPECT_EQ(kept_pixel(625, 92), bar_colour);
  EXPECT_EQ(kept_pixel(630, 51), track_colour);
  EXPECT_EQ(kept_pixel(630, 347), track_colour);
  // 56 + 274 x 1 / 19
  EXPECT_EQ(kept_pixel(630, 69), track_colour);
  EXPECT_EQ(kept_pixel(630, 70), knob_colour);
  EXPECT_EQ(kept_pixel(630, 83), knob_colour);
  // Eight rows, no more.
  EXPECT_EQ(kept_pixel(12, 346), background_colour);
}

class TablePictures : public MenuPictures {
 protected:
  void SetUp() override {
    MenuPictures::SetUp();
    game.SpellView = 1;
  }
};

TEST_F(TablePictures, TheCursorMovesFromCellToCell) {
  know_first_spells(30);
  spell_shortcuts[2] = 0;  // F3 on the first spell
  ASSERT_EQ(run({right}, 1), MenuEnd::waiting);
  EXPECT_EQ(spell_cell_x, 52);
  EXPECT_EQ(spell_cell_y, 60);
  EXPECT_EQ(kept_pixel(52, 60), cursor_colour);
  EXPECT_EQ(kept_pixel(87, 95), cursor_colour);
  EXPECT_EQ(kept_pixel(16, 60), frame_colour) << "the old cell lost its highlight";
  EXPECT_EQ(kept_pixel(18, 62), first_marker_colour + 2);
  EXPECT_EQ(kept_pixel(27, 66), first_marker_colour + 2);
  EXPECT_EQ(kept_pixel(28, 62), icon_colour);
  // The selected spell's name in the information area.
  EXPECT_GT(kept_count(275, 373, 460, 381, heading), 0);
}

TEST_F(TablePictures, EverySpellKnownRunsPastTheScreenAndKeepsItsCells) {
  know_first_spells(135);
  const long draws = random_draw_count();
  ASSERT_EQ(run({right, right}, 2), MenuEnd::waiting);
  EXPECT_EQ(random_draw_count(), draws) << "the menu and its pictures draw nothing from random";
  // The fifth band's cells lie in the information area: moving the cursor
  // restores the area and draws them again over it.
  EXPECT_EQ(kept_pixel(339, 415), frame_colour);
  EXPECT_EQ(kept_pixel(320, 400), icon_colour);
  // Its third line is cut by the screen's edge.
  EXPECT_EQ(kept_pixel(30, 479), icon_colour);
  EXPECT_EQ(kept_pixel(70, 479), icon_colour);
  EXPECT_EQ(kept_pixel(100, 479), background_colour);
}

}  // namespace
