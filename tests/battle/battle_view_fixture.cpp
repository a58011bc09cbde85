/*
 * Lets tests run the real battle view on made-up picture sheets, where a picture is known by its
 * colour, so that reading pixels tells what was drawn. SetUp keeps the global bitmaps, media and
 * fonts, puts its own in their place, and only then installs the view and starts a plain battle.
 * TearDown releases the sprites, resets the battle, destroys the bitmaps and puts the kept globals
 * back. The bitmaps that stand in for the game's own are gathered in made_, which is the one place
 * they are destroyed from. The view must not draw from the game's random generator, and the count
 * taken at the end of SetUp is compared in TearDown.
 */
#include "battle_view_fixture.h"

#include "base/game.h"
#include "bestiary/creature_template.h"
#include "items/ground_items.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"

namespace battle_test {

namespace {

// The library's own 8 x 8 font, taken before start-up could make another current.
FONT *const builtin_font = font;

struct Region {
  int x, y, w, h, colour;
};

// SetUp finds the shades by the colour range from unseen_shade to half_light_shade, so a colour
// inside that range gets the checkerboard and one outside it stays solid.
const Region sheet_regions[] = {
    {2488, 712, 48, 48, ground_colour},
    {1000, 1000, 32, 32, item_colour},
    {2234, 602, 44, 44, half_unseen_shade}, {2178, 602, 44, 44, half_dark_shade},
    {2122, 602, 44, 44, half_dim_shade},    {2066, 602, 44, 44, half_light_shade},
    {2490, 458, 44, 44, unseen_shade},      {1954, 594, 44, 44, dark_shade},
    {1898, 594, 44, 44, dim_shade},         {1842, 594, 44, 44, light_shade},
    {384, 64, 32, 32, web_colour},          {160, 0, 32, 32, wall_colour},
    {1344, 32, 32, 32, last_wall_colour},   {544, 96, 32, 32, cloud_colour},
    {2192, 528, 158, 4, list_top_colour},   {2192, 536, 158, 16, list_row_colour},
    {2192, 558, 158, 4, list_bottom_colour}, {1808, 144, 64, 16, stone_piece_colour},
};

// A figure with a clear margin, so that its outline is its edge.
void paint_figure(BITMAP *sheet, int x, int y, int w, int h, int colour) {
  // The corners are inclusive: a 32 x 32 figure at 0,0 is filled from 2 to 29, leaving two clear
  // pixels on each side.
  rectfill(sheet, x + 2, y + 2, x + w - 3, y + h - 3, colour);
}

}  // namespace

// Draws the text in the 8 x 8 font on a bitmap of its own and compares pixel by pixel. Letter
// pixels must have the colour and the pixels between them must not, so a solid block of that
// colour fails. Columns past the right edge of the target are not compared.
bool BattleViewTest::text_at(BITMAP *b, int x, int y, const std::string &text, int colour) {
  BITMAP *want = create_bitmap_ex(8, 8 * static_cast<int>(text.size()), 8);
  clear_to_color(want, 0);
  textout_ex(want, builtin_font, text.c_str(), 0, 0, 1, -1);
  bool same = true;
  for (int j = 0; j < want->h && same; ++j)
    for (int i = 0; i < want->w && same && x + i < b->w; ++i)
      if (getpixel(want, i, j) == 1) same = getpixel(b, x + i, y + j) == colour;
      else same = getpixel(b, x + i, y + j) != colour;
  destroy_bitmap(want);
  return same;
}

void BattleViewTest::SetUp() {
  BattleTest::SetUp();
  platform::set_graphics_mode(1);
  clear_bitmap(screen());
  // graphics_sheet is kept apart in place 0, so element i of this list goes to kept_[i + 1].
  // TearDown repeats the list, and the two must stay in the same order.
  BITMAP **kept[7] = {&dithered_graphics_sheet, &stone_sheet, &ice_sheet,
                      &battle_background, &battle_decal_layer, &back_buffer, &clean_view_bitmap};
  kept_[0] = graphics_sheet;
  for (int i = 0; i < 7; ++i) kept_[i + 1] = *kept[i];
  kept_media_ = media;
  kept_font_ = font;
  kept_small_font_ = small_font;

  graphics_sheet = flat_bitmap(2560, 1216, 0);
  dithered_graphics_sheet = flat_bitmap(2560, 1216, 0);
  stone_sheet = flat_bitmap(2560, 1216, 0);
  ice_sheet = flat_bitmap(2560, 1216, 0);
  for (const Region &r : sheet_regions) rectfill(graphics_sheet, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, r.colour);
  // The shades are a checkerboard, as the real ones are dithered: on a
  // screen pixel whose x + y is odd the picture under the shade shows.
  for (const Region &r : sheet_regions)
    if (r.colour >= unseen_shade && r.colour <= half_light_shade)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if ((x + y) % 2) putpixel(graphics_sheet, x, y, 0);
  rectfill(dithered_graphics_sheet, 1000, 1000, 1031, 1031, dithered_item_colour);
  // Sprite cells count in steps of two sheet pixels.
  const int cx = 2 * test_cell_x, cy = 2 * test_cell_y;
  paint_figure(graphics_sheet, cx, cy, 64, 32, creature_colour);
  paint_figure(graphics_sheet, cx, cy + 32, 64, 32, action_colour);
  paint_figure(dithered_graphics_sheet, cx, cy, 64, 32, dithered_colour);
  // The stone and ice sheets hold the same figure 384 pixels higher, so test_cell_y must be at
  // least 192.
  paint_figure(stone_sheet, cx, cy - 384, 32, 32, stone_colour);
  paint_figure(ice_sheet, cx, cy - 384, 32, 32, ice_colour);
  battle_background = flat_bitmap(1728, 1728, 0);
  battle_decal_layer = flat_bitmap(1728, 1728, 0);
  back_buffer = flat_bitmap(640, 480, 0);
  clean_view_bitmap = flat_bitmap(640, 480, 0);
  for (BITMAP *b : {static_cast<BITMAP *>(graphics_sheet), dithered_graphics_sheet, stone_sheet, ice_sheet,
                    battle_background, battle_decal_layer, back_buffer, clean_view_bitmap})
    made_.push_back(b);
  build_media();
  media = fake_media_;
  font = builtin_font;
  small_font = builtin_font;

  install_battle_view();
  make_party(4);
  start_plain_battle(0);
  // Moves every item off the field, so that only what a test lays down is drawn.
  for (Item &item : battle_ground_items) item.x = item.y = -1;
  battle_light_level = battle_lit;
  current_level = 1;
  game.TransparentItems = 0;
  game.AlwaysShowEnemyFacing = 0;
  battle_view.render_battle_background();
  // Taken last, so that numbers drawn while the battle was being set up do not count against the
  // view.
  draws_at_start_ = random_draw_count();
}

void BattleViewTest::TearDown() {
  EXPECT_EQ(random_draw_count(), draws_at_start_) << "the view drew from the game's generator";
  // The sprites go while the creature records are still intact, before the battle state is reset.
  for (int i = 0; i < battle_creature_capacity; ++i) battle_view.release_creature_sprites(i);
  reset_battle_state();
  for (BITMAP *b : made_) destroy_bitmap(b);
  BITMAP **kept[7] = {&dithered_graphics_sheet, &stone_sheet, &ice_sheet,
                      &battle_background, &battle_decal_layer, &back_buffer, &clean_view_bitmap};
  graphics_sheet = kept_[0];
  for (int i = 0; i < 7; ++i) *kept[i] = kept_[i + 1];
  media = kept_media_;
  font = kept_font_;
  small_font = kept_small_font_;
  BattleTest::TearDown();
}

void BattleViewTest::build_media() {
  std::memset(fake_media_, 0, sizeof fake_media_);
  for (int i = 0; i < media_entry_count; ++i) fake_media_[i].type = DAT_DATA;
  // The end mark sits one past the last entry, so the array needs media_entry_count + 1 places.
  fake_media_[media_entry_count].type = DAT_END;
  for (int entry : {32, 34, 83, 92}) {
    fake_media_[entry].type = DAT_FONT;
    fake_media_[entry].dat = builtin_font;
  }
  // The media entry only points to the bitmap; made_ is what gets it destroyed.
  auto put = [this](int entry, BITMAP *b) {
    made_.push_back(b);
    fake_media_[entry].type = DAT_BITMAP;
    fake_media_[entry].dat = b;
  };
  for (int k = 0; k < 8; ++k) {
    BITMAP *arrow = flat_bitmap(32, 32, 0);
    // One pixel in a colour of its own tells which of the eight arrows was drawn.
    putpixel(arrow, 16, 2, arrow_colour_first + k);
    put(k, arrow);
  }
  put(media_placement_panel, flat_bitmap(640, 96, placement_panel_colour));
  put(media_empty_panel, flat_bitmap(640, 96, empty_panel_colour));
  // Each cursor has its own colour, 90 to 95, so light and dark can be told apart. The larger ones
  // are 3 and 7 times as wide as the square cursor.
  put(media_square_cursor, flat_bitmap(32, 32, 90));
  put(media_square_cursor_dark, flat_bitmap(32, 32, 91));
  put(media_fireball_cursor, flat_bitmap(96, 96, 92));
  put(media_fireball_cursor_dark, flat_bitmap(96, 96, 93));
  put(media_fire_storm_cursor, flat_bitmap(224, 224, 94));
  put(media_fire_storm_cursor_dark, flat_bitmap(224, 224, 95));
}

int BattleViewTest::put_test_creature(int x, int y, int side, int size) {
  int c = put_creature(x, y, side);
  BattleCreature &b = battle_creatures[c];
  b.size = static_cast<int16_t>(size);
  b.sprite_cell_x = test_cell_x;
  b.sprite_cell_y = test_cell_y;
  // The size and sheet cell must be set before this call, which builds the sprites from them; the
  // cell is the one SetUp painted.
  battle_view.build_creature_sprites(c, 0);
  return c;
}

}  // namespace battle_test
