// The battle view on the memory screen: the real view installed, a picture
// sheet whose battle cells are flat colours, the two 1728 x 1728 layers,
// and a stand-in media datafile of flat pictures and the library's 8 x 8
// font, so that every picture can be told by its colour and every text
// measured exactly. The view must draw nothing from random: TearDown checks
// the generator was not touched.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battle_view_pictures.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "battlefield_fixture.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"

namespace battle_test {

// Colours of the stand-in pictures.
enum ViewColour : int {
  ground_colour = 10,        // the grass picture of tile 0
  decal_colour = 11,
  creature_colour = 40,      // standing picture of the test creature cell
  action_colour = 41,        // its action picture below
  dithered_colour = 42,      // the same cell on the dithered sheet
  stone_colour = 43,
  ice_colour = 44,
  false_colour = 45,         // the picture of the one-square kind a hallucination shows
  item_colour = 46,
  dithered_item_colour = 47,
  unseen_shade = 50, dark_shade = 51, dim_shade = 52, light_shade = 53,
  half_unseen_shade = 54, half_dark_shade = 55, half_dim_shade = 56, half_light_shade = 57,
  web_colour = 60, wall_colour = 61, last_wall_colour = 62, cloud_colour = 63,
  list_top_colour = 64, list_row_colour = 65, list_bottom_colour = 66,
  placement_panel_colour = 70, empty_panel_colour = 71,
  arrow_colour_first = 200,  // entries 0..7: 200..207 in the arrow's middle pixel
  stone_piece_colour = 80,
};

// Where the stand-in creature pictures lie: picture cell (cell_x, cell_y)
// means sheet pixels twice that.
constexpr int test_cell_x = 300, test_cell_y = 250;  // (600, 500)
constexpr int false_cell_x = 310, false_cell_y = 250;
constexpr int hallucination_kind = 20;

inline BITMAP *flat_bitmap(int w, int h, int colour) {
  BITMAP *b = create_bitmap_ex(8, w, h);
  clear_to_color(b, colour);
  return b;
}

class BattleViewTest : public BattleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static BITMAP *screen() { return platform::screen_bitmap(); }
  static int screen_at(int x, int y) { return getpixel(screen(), x, y); }
  static int count_colour(BITMAP *b, int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += getpixel(b, x, y) == colour;
    return n;
  }
  // 1 when the text drawn in the 8 x 8 font at (x, y) in that colour stands
  // on the bitmap: every pixel of its box is ink where the font has ink (what
  // runs past the bitmap's right edge is not looked at).
  static bool text_at(BITMAP *b, int x, int y, const std::string &text, int colour);
  // Square (x, y) of the window, where the camera shows it: its middle pixel on the screen.
  static int middle_of_square(int x, int y) {
    return screen_at(32 * (x - battle_camera.x) + 16, 32 * (y - battle_camera.y) + 16);
  }
  // A monster of one square whose pictures are the stand-in cell.
  int put_test_creature(int x, int y, int side, int size = 0);
  void draw() { draw_battle_screen(); }

 private:
  void build_media();
  DATAFILE fake_media_[media_entry_count + 1];
  std::vector<BITMAP *> made_;
  BITMAP *kept_[8] = {};
  DATAFILE *kept_media_ = nullptr;
  FONT *kept_font_ = nullptr, *kept_small_font_ = nullptr;
  long draws_at_start_ = 0;
};

}  // namespace battle_test
