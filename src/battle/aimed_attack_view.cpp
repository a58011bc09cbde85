// The aimed-attack menu: the member's portrait and name over the menu
// backdrop, the four parts to aim at and the keys.
#include <allegro.h>

#include "base/utilities.h"
#include "battle/battle_view.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

// Composes the aimed-attack menu in back_buffer and copies the finished picture to the screen in
// one blit, so no half-drawn menu shows. fill_menu_view puts the drawing function into a
// BattleView table for callers to reach it; no key is read here.
const char *const aim_lines[] = {
    "A) Brain (Damage: +66%, Chance to hit: -66%)",
    "B) Heart (Damage: +50%, Chance to hit: -50%)",
    "C) Guts (Damage: +30%, Chance to hit: -30%)",
    "D) Lungs (Damage: +20%, Chance to hit: -20%)",
};

void draw_aimed_attack_menu(int creature) {
  if (!back_buffer || !is_creature_index(creature)) return;
  const int member = battle_creatures[creature].character_index;
  // A creature without a party member behind it has no portrait or name to show, and its index
  // would fall outside the party's part of characters.
  if (member < 0 || member >= party_body_count) return;
  const Character &c = characters[member];
  draw_backdrop(3);
  if (graphics_sheet)
    masked_blit(graphics_sheet, back_buffer, sheet_pixel_of_half(c.portrait_x), sheet_pixel_of_half(c.portrait_y), 0,
                0, 32, 32);
  textout_ex(back_buffer, font, c.name, 40, 8, colour_heading, -1);
  textout_ex(back_buffer, font, "Aim to:", 20, 80, colour_text, -1);
  for (int k = 0; k < 4; ++k) {
    // The rows stand 30 pixels apart, at y = 120, 150, 180 and 210.
    textout_ex(back_buffer, font, aim_lines[k], 40, 120 + 30 * k, colour_text, -1);
  }
  textout_ex(back_buffer, font, "A-D: attack, ESC: cancel", 20, 440, colour_heading, -1);
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

}  // namespace

void fill_menu_view(BattleView &view) { view.draw_aimed_attack_menu = draw_aimed_attack_menu; }
