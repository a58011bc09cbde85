// The aimed-attack menu on the memory screen: over the menu backdrop the
// member's portrait at the top left, its name, "Aim to:", the four parts
// and the keys, each on a row of its own; and no number drawn from random.
#include <allegro.h>
#include <gtest/gtest.h>

#include "base/utilities.h"
#include "battle/battle_view.h"
#include "battle/command_test.h"
#include "battle/support/arena_battle.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/screen_copies.h"

namespace {

class AimedAttackMenu : public battle_test::CommandTest {};

// Pixels of the rows y0..y1 that the menu drew over the bare backdrop.
int drawn_in_rows(BITMAP *menu, BITMAP *backdrop, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 640; ++x) n += getpixel(menu, x, y) != getpixel(backdrop, x, y);
  return n;
}

TEST_F(AimedAttackMenu, ThePortraitTheNameThePartsAndTheKeys) {
  battle_test::GamePictures pictures;
  ASSERT_NE(graphics_sheet, nullptr);
  install_battle_view();
  int body = active_body(6);
  Character &m = characters[0];
  // Any picture of the sheet will do for a portrait: a man's.
  m.portrait_x = creature_template(2).ImageX;
  m.portrait_y = creature_template(2).ImageY;

  draw_backdrop(3);
  BITMAP *backdrop = create_bitmap_ex(8, 640, 480);
  blit(back_buffer, backdrop, 0, 0, 0, 0, 640, 480);
  long draws = random_draw_count();
  battle_view.draw_aimed_attack_menu(body);
  EXPECT_EQ(random_draw_count(), draws);
  BITMAP *menu = platform::screen_bitmap();

  int portrait_differs = 0, portrait_pixels = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int sheet = getpixel(graphics_sheet, sheet_pixel_of_half(m.portrait_x) + x, sheet_pixel_of_half(m.portrait_y) + y);
      if (sheet == 0) continue;
      ++portrait_pixels;
      portrait_differs += getpixel(menu, x, y) != sheet;
    }
  EXPECT_GT(portrait_pixels, 200);
  EXPECT_EQ(portrait_differs, 0);
  struct Row {
    const char *what;
    int y0, y1;
  };
  const Row rows[] = {{"the name", 8, 20},     {"Aim to:", 80, 92},   {"A) Brain", 120, 132}, {"B) Heart", 150, 162},
                      {"C) Guts", 180, 192},   {"D) Lungs", 210, 222}, {"the keys", 440, 452}};
  for (const Row &r : rows) EXPECT_GT(drawn_in_rows(menu, backdrop, r.y0, r.y1), 20) << r.what;
  EXPECT_EQ(drawn_in_rows(menu, backdrop, 260, 430), 0) << "nothing between the parts and the keys";
  destroy_bitmap(backdrop);
}

}  // namespace
