/*
 * Draws the hire screen in one pass: the heading, the offers, the chosen offer with its picture
 * and values, then a copy of the finished picture to the screen. It reads the shared selection and
 * the offers without changing them, so code that changes either must call it again. Without a back
 * buffer it does nothing.
 */
#include "map_turn/mercenaries_view.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>

#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "map_turn/mercenaries.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

void draw_mercenary_screen() {
  if (!back_buffer) return;
  draw_backdrop(0);
  textout_ex(back_buffer, font, "Hire Mercenaries", 2, 2, colour_heading, -1);
  textout_ex(back_buffer, font, "Available mercenaries:", 2, 38, colour_text, -1);
  FONT *f = small_font ? small_font : font;
  int s = mercenary_selection;
  if (s == 0 && offer_is_empty(0)) {
    textout_ex(back_buffer, f, "No mercenaries available.", 2, 56, colour_text, -1);
  } else {
    // Row i keeps its own height, 58 + 18 * i, so an empty offer leaves a gap and offer 2 stays at
    // 94.
    for (int i = 0; i < mercenary_offer_count; ++i)
      if (!offer_is_empty(i))
        textout_ex(back_buffer, f, mercenary_templates[i].Name, 2, 58 + 18 * i, colour_text, -1);
    const CreatureTemplate &m = mercenary_templates[s];
    // The bar covers the name the loop has just drawn, which is why the name is drawn once more on
    // top.
    rectfill(back_buffer, 0, 58 + 18 * s, 240, 73 + 18 * s, colour_highlight_bar);
    textout_ex(back_buffer, f, m.Name, 2, 58 + 18 * s, colour_highlighted_text, -1);
    if (graphics_sheet)
      blit(graphics_sheet, back_buffer, sheet_pixel_of_half(m.ImageX), sheet_pixel_of_half(m.ImageY), 320, 56, 32,
           32);
    textout_ex(back_buffer, f, m.Name, 358, 60, colour_text, -1);
    char line[64];
    std::snprintf(line, sizeof line, "Wage/day: %d gold pieces", mercenary_wage(m));
    textout_ex(back_buffer, f, line, 318, 88, colour_text, -1);
    // The range runs from half to one and a half times Damage in whole numbers: 9 gives 4-13. The
    // sum is made in 64 bits so that a large Damage cannot overflow before the clamp.
    std::snprintf(line, sizeof line, "Damage: %d-%d", m.Damage / 2, clamp_to_int(int64_t{m.Damage} + m.Damage / 2));
    textout_ex(back_buffer, f, line, 318, 104, colour_text, -1);
    std::snprintf(line, sizeof line, "Hit points: %d", m.HitPoints);
    textout_ex(back_buffer, f, line, 318, 120, colour_text, -1);
    std::snprintf(line, sizeof line, "Armour class: %d", m.ArmourClass);
    textout_ex(back_buffer, f, line, 318, 136, colour_text, -1);
    std::snprintf(line, sizeof line, "Defence bonus: %d", m.DefenceBonus);
    textout_ex(back_buffer, f, line, 318, 152, colour_text, -1);
  }
  textout_ex(back_buffer, f, "Press H to hire selected mercenary, ESC to exit", 2, 462, colour_text, -1);
  BITMAP *screen_now = platform::screen_bitmap();
  if (screen_now) blit(back_buffer, screen_now, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
}
