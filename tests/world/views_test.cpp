/*
 * Checks the map view, the party panel and the progress bar by drawing them and reading pixels
 * back. The fixture paints a picture sheet on which different pictures have different colours, so
 * a pixel's colour tells which picture was drawn there. A test sets the global map, sight and
 * party state, draws, and often changes the state and draws again to see the difference. The sheet
 * and the working bitmaps are globals too, so they are swapped in before a test and put back after
 * it.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "base/context_modes.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/exploration_view_state.h"
#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "levels/map_view.h"
#include "map_turn/level_change.h"
#include "map_turn/progress_bar_view.h"
#include "spells/spell_table.h"
#include "ui/palette_colours.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

// Colours painted on the stand-in picture sheet.
constexpr int ground_colour = 10, edge_colour = 11, wall_colour = 20, dark_fog = 30, dim_fog = 31,
              party_left = 40, party_right = 41, person_colour = 50, water_colour = 60, item_colour = 70;
constexpr int edge_block = 9;

class Views : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    kept_sheet_ = graphics_sheet;
    graphics_sheet = create_bitmap_ex(8, 2560, 1216);
    clear_to_color(graphics_sheet, 0);
    rectfill(graphics_sheet, 0, 0, 31, 31, ground_colour);
    rectfill(graphics_sheet, 32, 0, 63, 31, wall_colour);
    rectfill(graphics_sheet, 64, 0, 95, 31, edge_colour);
    rectfill(graphics_sheet, 96, 0, 127, 31, water_colour);
    // Fog pictures mark only the middle pixel of the cell they cover.
    putpixel(graphics_sheet, 2490 + 22, 458 + 22, dark_fog);
    // Offset 22 in a fog picture lands on pixel 16 of its cell, the one that middle() reads.
    putpixel(graphics_sheet, 1898 + 22, 594 + 22, dim_fog);
    rectfill(graphics_sheet, 200, 0, 215, 31, party_left);
    rectfill(graphics_sheet, 216, 0, 231, 31, party_right);
    rectfill(graphics_sheet, 300, 0, 331, 31, person_colour);
    blocks[ground].picture_x = 0;
    blocks[ground].picture_y = 0;
    blocks[wall].picture_x = 32;
    blocks[wall].picture_y = 0;
    blocks[edge_block].picture_x = 64;
    blocks[edge_block].picture_y = 0;

    // The working bitmaps of the run are put back after the test.
    for (int i = 0; i < 4; ++i) kept_views_[i] = *views()[i];
    map_view_bitmap = create_bitmap_ex(8, 360, 360);
    party_sprite_bitmap = create_bitmap_ex(8, 32, 32);
    party_panel_bitmap = create_bitmap_ex(8, 360, 360);
    portraits_bitmap = create_bitmap_ex(8, 360, 360);
    clear_to_color(portraits_bitmap, 0);
    for (Item &i : ground_items) i.x = i.y = -1;
    current_level = 1;
    // The portrait's place is stored halved: 100 stands for x 200 on the sheet, where the
    // two-coloured party picture was painted.
    characters[0].portrait_x = 100;
    characters[0].portrait_y = 0;
    party_x = 40;
    party_y = 40;
  }
  void TearDown() override {
    // The test's own bitmaps are freed while the globals still point at them; the kept pointers go
    // back afterwards.
    destroy_bitmap(graphics_sheet);
    graphics_sheet = kept_sheet_;
    for (int i = 0; i < 4; ++i) {
      destroy_bitmap(*views()[i]);
      *views()[i] = kept_views_[i];
    }
    WorldTest::TearDown();
  }
  // The middle pixel and a corner pixel of view cell (c, r).
  int middle(int c, int r) { return getpixel(map_view_bitmap, 32 * c + 16, 32 * r + 16); }
  // The fog pictures leave this pixel unmarked, so it shows the tile even in a fogged cell.
  int corner(int c, int r) { return getpixel(map_view_bitmap, 32 * c + 1, 32 * r + 1); }
  int panel(int x, int y) { return getpixel(party_panel_bitmap, x, y); }
  // Asks whether the colour occurs anywhere in the rectangle, so a check on a letter does not
  // depend on the exact shape of the font.
  bool panel_has(int x0, int y0, int w, int h, int colour) {
    for (int x = x0; x < x0 + w; ++x)
      for (int y = y0; y < y0 + h; ++y)
        if (getpixel(party_panel_bitmap, x, y) == colour) return true;
    return false;
  }
  BITMAP *kept_sheet_ = nullptr;
  static std::array<BITMAP **, 4> views() {
    return {&map_view_bitmap, &party_sprite_bitmap, &party_panel_bitmap, &portraits_bitmap};
  }
  BITMAP *kept_views_[4] = {};
};

// The party at (40, 40) stands in view cell (5, 5), so map cell (42, 40) shows in view cell (7,
// 5). A seen cell shows its bare tile, an explored one the tile under dim fog, and view cell (0,
// 0), map cell (35, 35), is unexplored and gets dark fog.
TEST_F(Views, SeenCellsShowTheirTilesAndTheRestIsFogged) {
  level_map[cell_index(42, 40)] = wall;
  explored_cells[cell_index(42, 40)] = 1;
  visible_cells[cell_index(42, 40)] = 1;
  explored_cells[cell_index(43, 40)] = 1;  // explored, out of sight
  draw_map_view(0);
  EXPECT_EQ(middle(7, 5), wall_colour);
  EXPECT_EQ(middle(8, 5), dim_fog);
  EXPECT_EQ(corner(8, 5), ground_colour);
  EXPECT_EQ(middle(0, 0), dark_fog);
}

// With the party at (2, 2) view column c shows map column c - 3. View columns 0 to 2 lie left of
// the map and repeat its column 0, which itself shows in view column 3; view row 0 is map row -3
// and stays black.
TEST_F(Views, TheLeftEdgeRepeatsColumnZeroAndTheTopStaysBlack) {
  party_x = 2;
  party_y = 2;
  for (int y = 0; y < 96; ++y) level_map[cell_index(0, y)] = edge_block;
  draw_map_view(0);
  for (int c = 0; c <= 3; ++c) EXPECT_EQ(corner(c, 5), edge_colour) << c;
  EXPECT_EQ(corner(4, 5), ground_colour);
  EXPECT_EQ(middle(0, 5), dark_fog);  // out of bounds
  EXPECT_EQ(corner(5, 0), 0);         // above the map
}

// Pixel (161, 170) lies at the left side of the party's cell, ten rows down. It has the picture's
// left colour when the party faces west and the right colour when the picture is mirrored, and
// water covers it until levitation lifts the party out.
TEST_F(Views, ThePartyFacesItsLastSidewaysStepAndWadesInWater) {
  draw_map_view(0);
  EXPECT_EQ(getpixel(map_view_bitmap, 161, 170), party_left);
  party_facing_west = 0;
  draw_map_view(0);
  EXPECT_EQ(getpixel(map_view_bitmap, 161, 170), party_right);
  level_map[cell_index(40, 40)] = water;
  draw_map_view(0);
  EXPECT_EQ(getpixel(map_view_bitmap, 161, 170), water_colour);
  characters[0].status[SPELL_LEVITATION] = 1;
  draw_map_view(0);
  EXPECT_EQ(getpixel(map_view_bitmap, 161, 170), party_right);
}

// An item picture that fills most of its cell, with the largest offsets an
// icon can have: it is still drawn wholly on the item's own cell.
TEST_F(Views, AnItemIsDrawnOnTheCellItLiesOn) {
  // rectfill includes both ends, so the picture is 29 wide and 24 high, 696 pixels, the number
  // counted below.
  rectfill(graphics_sheet, 400, 0 + 6, 400 + 28, 0 + 29, item_colour);
  const GroundItemIcon kept = ground_item_icons[0];
  std::strcpy(ground_items[0].name, "Toadstool");
  ground_items[0].x = 41;
  ground_items[0].y = 40;
  ground_item_icons[0] = {400, 0, 15, 15};
  // The neighbouring cells are lit as well, so that fog cannot hide pixels spilling over the edge.
  for (int x = 40; x <= 42; ++x)
    for (int y = 39; y <= 41; ++y) explored_cells[cell_index(x, y)] = visible_cells[cell_index(x, y)] = 1;
  draw_map_view(0);
  auto item_pixels = [this](int c, int r) {
    int n = 0;
    for (int y = 32 * r; y < 32 * r + 32; ++y)
      for (int x = 32 * c; x < 32 * c + 32; ++x) n += getpixel(map_view_bitmap, x, y) == item_colour;
    return n;
  };
  EXPECT_EQ(item_pixels(6, 5), 29 * 24);  // the whole picture, on its cell
  EXPECT_EQ(item_pixels(7, 5) + item_pixels(6, 6) + item_pixels(7, 6), 0);
  ground_items[0] = Item{};
  ground_items[0].x = ground_items[0].y = -1;
  ground_item_icons[0] = kept;
}

TEST_F(Views, PeopleAreDrawnOnlyInSight) {
  // Stored halved like the portrait's place: 150 stands for x 300, where the person was painted.
  creature_templates[20].ImageX = 150;
  creature_templates[20].ImageY = 0;
  creature_templates[90].ImageX = 150;
  level_npcs[0].template_ = 20;
  level_npcs[0].x = 41;
  level_npcs[0].y = 41;
  explored_cells[cell_index(41, 41)] = 1;
  draw_map_view(0);
  EXPECT_EQ(corner(6, 6), ground_colour);
  visible_cells[cell_index(41, 41)] = 1;
  draw_map_view(0);
  EXPECT_EQ(corner(6, 6), person_colour);
  current_level = 0;  // nobody is drawn on the world maps
  draw_map_view(0);
  EXPECT_EQ(corner(6, 6), ground_colour);
  current_level = 1;
  visible_cells[cell_index(41, 41)] = 0;
  level_npcs[0].template_ = 90;  // a mimic shows on any explored cell
  draw_map_view(0);
  EXPECT_EQ(corner(6, 6), person_colour);
}

TEST_F(Views, PanelBarsFrameAndLetters) {
  characters[1].dead = 0;
  std::strcpy(characters[1].name, "Bo");
  characters[1].hit_points = 2;  // 10 %: 4.4 long, 5 pixels, colour 32
  characters[1].status[SPELL_BLESS] = 1;
  std::strcpy(characters[2].name, "Cy");  // dead, not empty
  characters[2].dead = 1;
  // Members stand 61 pixels apart: the health bar starts at 19 for the first and at 80 for the
  // second, whose 5 pixels run from 80 to 84. A full bar runs from 19 to 63, which is 45 pixels.
  draw_party_panel(1);
  EXPECT_EQ(panel(19, 53), colour_health_bar);
  EXPECT_EQ(panel(63, 56), colour_health_bar);  // 45 pixels at full health
  EXPECT_NE(panel(64, 53), colour_health_bar);
  EXPECT_EQ(panel(80, 53), colour_warning);
  EXPECT_EQ(panel(84, 53), colour_warning);
  EXPECT_NE(panel(85, 53), colour_warning);
  EXPECT_EQ(panel(11, 7), colour_accent);  // frame of the shown member
  EXPECT_TRUE(panel_has(17 + 61, 72, 12, 8, 215));     // Bless
  EXPECT_TRUE(panel_has(17 + 122, 72, 8, 8, colour_accent));  // the dead member's D
  EXPECT_FALSE(panel_has(19, 63, 45, 4, colour_magic_bar));  // no spells, no magic bar
  EXPECT_TRUE(panel_has(142, 223, 64, 8, colour_text));  // the clock
  choosing_member = 1;
  chosen_member = 1;
  draw_party_panel(1);
  EXPECT_EQ(panel(11 + 61, 7), colour_highlight_bar);
  choosing_member = 0;
}

TEST_F(Views, AHungryGolemShowsNoHungerLetter) {
  characters[0].hunger = 20.0;
  // Drawn first with the letter showing, so that its absence for a golem just as hungry means
  // something. The second drawing must also wipe out the first.
  draw_party_panel(1);
  EXPECT_TRUE(panel_has(17, 72, 10, 8, colour_warning));
  characters[0].race = RACE_GOLEM;
  draw_party_panel(1);
  EXPECT_FALSE(panel_has(17, 72, 10, 8, colour_warning));
}

TEST_F(Views, TheProgressBarGrowsInsideItsFrame) {
  platform::set_graphics_mode(1);
  BITMAP *s = platform::screen_bitmap();
  ASSERT_NE(s, nullptr);
  context_mode = context_none;
  new_game_setup = 0;
  draw_progress_bar(0);
  EXPECT_EQ(getpixel(s, 210, 170), colour_progress_outline);
  EXPECT_EQ(getpixel(s, 211, 180), colour_progress_fill);
  EXPECT_EQ(getpixel(s, 212, 180), colour_progress_frame);
  draw_progress_bar(50);
  EXPECT_EQ(getpixel(s, 428, 180), colour_progress_fill);
  EXPECT_EQ(getpixel(s, 429, 180), colour_progress_frame);
  // The screen is blanked and then read at x 300, well inside the columns 211 to 428 that 50
  // percent fills, so a bar drawn here would show.
  clear_to_color(s, 0);
  context_mode = context_quiet_level_change;  // a quiet change draws nothing
  draw_progress_bar(50);
  EXPECT_EQ(getpixel(s, 300, 180), 0);
}

}  // namespace
