// The character sheet: stepping through the party in the viewer, the
// condition lines it draws, and its leaving the hand slots as they were.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>

#include "base/mode_words.h"
#include "character_fixture.h"
#include "characters/character_sheet.h"
#include "characters/character_sheet_view.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"

namespace {

using platform::script_key;

// Fixture for the sheet tests: a graphics mode, the bitmaps the drawing needs and eight members in
// plain good health, so that whatever a test sees on the sheet comes from the fields it changed
// itself.
class Sheet : public test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    platform::set_graphics_mode(1);
    // The bitmaps are globals that outlive a test, so they are made only when one is missing.
    if (!back_buffer || !clean_view_bitmap || !map_view_bitmap) create_working_bitmaps();
    if (!graphics_sheet) graphics_sheet = create_bitmap(2560, 1216);
    for (int m = 0; m < 8; ++m) {
      test::fresh_member(m);
      std::strcpy(characters[m].name, "Member");
      // Full hit points and a middling hunger mean no condition line is due; the count of 0 that
      // the condition test starts from rests on this.
      characters[m].hit_points = characters[m].max_hit_points = 10;
      characters[m].hunger = 100.0;  // neither hungry nor satiated
    }
  }
  // Colour-129 pixels in the first condition line's row.
  int condition_pixels() {
    // The count is for member 0, whoever was current before, and member 0 stays current
    // afterwards.
    current_character = 0;
    draw_character_sheet();
    // The box is 160 by 16 pixels, x 320..479 and y 290..305, and the comparison adds 1 for each
    // pixel in the text colour.
    int n = 0;
    for (int y = 290; y < 306; ++y)
      for (int x = 320; x < 480; ++x) n += getpixel(back_buffer, x, y) == colour_text;
    return n;
  }
};

TEST_F(Sheet, ViewerStepsAndWraps) {
  current_character = 7;
  // The keys are queued before the call because the viewer takes them while it runs, and Esc ends
  // it.
  script_key(KEY_STOP, '.');
  script_key(KEY_LEFT, 0);
  script_key(KEY_LEFT, 0);
  script_key(KEY_4, '4');
  script_key(KEY_ESC, 27);
  view_character_sheets();
  // Number keys count from 1 and members from 0, so '4' picks index 3 wherever the steps before it
  // had led.
  EXPECT_EQ(current_character, 3);
  // Space, x and Enter are each queued alone; the check is that the call comes back.
  for (int k : {int(' '), int('x'), 13}) {
    script_key(0, k);
    view_character_sheets();
  }
}

TEST_F(Sheet, OneCharacterGameAndBattleKeepTheMember) {
  // The name #NOTHING marks an empty slot, and in slot 1 it makes this a one-character game.
  std::strcpy(characters[1].name, "#NOTHING");
  current_character = 0;
  script_key(KEY_STOP, '.');
  script_key(KEY_3, '3');
  script_key(KEY_1, '1');
  script_key(KEY_ESC, 27);
  view_character_sheets();
  EXPECT_EQ(current_character, 0);
  // The name is restored so that the second half has a full party and battle_flag alone keeps the
  // member in place.
  std::strcpy(characters[1].name, "Member");
  battle_flag = 1;
  current_character = 2;
  script_key(KEY_STOP, '.');
  script_key(KEY_5, '5');
  script_key(KEY_1, '1');
  // Without the battle '5' and '1' would pick members 4 and 0, so staying at 2 shows that both
  // were ignored.
  script_key(KEY_ESC, 27);
  view_character_sheets();
  EXPECT_EQ(current_character, 2);
}

TEST_F(Sheet, ConditionLinesTakeRoomOnlyWhenShown) {
  EXPECT_EQ(condition_pixels(), 0);
  characters[0].dead = 1;
  EXPECT_GT(condition_pixels(), 0);
  // Each condition is undone before the next is set, so that the pixels counted can come from one
  // cause only.
  characters[0].dead = 0;
  characters[0].hit_points = 3;
  EXPECT_GT(condition_pixels(), 0);
  characters[0].hit_points = 10;
  characters[0].hunger = 5.0;
  EXPECT_GT(condition_pixels(), 0);
  // A hunger limit of 0 divides nothing: no "Satiated" from it.
  characters[0].hunger = 100.0;
  characters[0].hunger_limit = 0.0;
  EXPECT_EQ(condition_pixels(), 0);
}

TEST_F(Sheet, TwoWeaponsLeaveTheHandSlotsAsTheyWere) {
  Character &c = characters[0];
  test::wear(c, WORN_RIGHT_HAND, "Short sword");
  test::wear(c, WORN_LEFT_HAND, "Dagger");
  c.values[VALUE_HANDEDNESS] = 2;
  // Copies are taken before the drawing, and memcmp then compares the whole of each Item, so a
  // change to a field other than the name is caught as well.
  Item right = c.worn[WORN_RIGHT_HAND], left = c.worn[WORN_LEFT_HAND];
  current_character = 0;
  draw_character_sheet();
  EXPECT_EQ(std::memcmp(&c.worn[WORN_RIGHT_HAND], &right, sizeof right), 0);
  EXPECT_EQ(std::memcmp(&c.worn[WORN_LEFT_HAND], &left, sizeof left), 0);
}

}  // namespace
