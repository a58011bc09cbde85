/*
 * Makes up mercenaries for hire, replaces offers at random and runs the screen where the player
 * hires them. hire_mercenaries reads keys, moves the shared mercenary_selection through the offers
 * in mercenary_templates and redraws; hire_selected copies the chosen offer into hired_mercenaries
 * and closes the gap it leaves. In both tables an empty Name marks a free entry. Drawing and
 * hiring index the offers with mercenary_selection unchecked, so whoever changes it must keep it
 * in range.
 */
#include "world/mercenaries.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "inventory/shop_restock.h"
#include "items/item_generation.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "world/fresh_level.h"

namespace {

struct MercenaryPicture {
  int32_t x;
  int32_t y;
};
const MercenaryPicture mercenary_pictures[8] = {
    {80, 192}, {144, 192}, {224, 192}, {336, 192}, {144, 224}, {272, 528}, {416, 528}, {400, 528},
};
constexpr int light_armour_picture = 1;

int offer_is_empty(int i) { return mercenary_templates[i].Name[0] == 0; }

// Quality 1 comes up in 80 of 100 rolls, 2 in 10 and 3 in 5. The remaining 5 roll again, and only
// 96..99 there gives 5, so the best quality has a chance of 1 in 500.
int mercenary_quality() {
  int r = random(100);
  if (r < 80) return 1;
  if (r < 90) return 2;
  if (r < 95) return 3;
  return random(100) > 95 ? 5 : 4;
}

// The last filled offer of the unbroken list from offer 0 on.
int last_filled_offer() {
  // The test starts at offer 1, so an empty list also gives 0 and the selection stays a usable
  // index.
  for (int i = 1; i < hired_mercenary_capacity; ++i)
    if (offer_is_empty(i)) return i - 1;
  return 0;
}

void hire_selected() {
  int free_slot = -1;
  for (int i = 0; i < hired_mercenary_limit; ++i)
    if (hired_mercenaries[i].Name[0] == 0) {
      free_slot = i;
      break;
    }
  // With every slot up to the limit taken, the offer stays in the list and nothing changes.
  if (free_slot < 0) return;
  int s = mercenary_selection;
  hired_mercenaries[free_slot] = mercenary_templates[s];
  // The offer was copied out above, because this overwrites it. The last step reads index
  // mercenary_offer_count, so the table needs an entry there.
  for (int i = s; i < mercenary_offer_count; ++i) mercenary_templates[i] = mercenary_templates[i + 1];
  // Hiring the bottom offer leaves the selection on an empty entry, so it moves up one; at 0 it
  // stays and the screen shows the empty-list text.
  if (offer_is_empty(s) && mercenary_selection > 0) --mercenary_selection;
}

}  // namespace

CreatureTemplate generate_mercenary() {
  CreatureTemplate m = creature_templates[kind_mercenary_base];
  random_person_name(0);
  char name[40];
  // random_person_name leaves its result in the shared text_line_buffer, so it is copied before
  // anything else can write there.
  std::snprintf(name, sizeof name, "%s the mercenary", text_line_buffer);
  copy_text(m.Name, name);
  copy_text(m.TheName, name);
  copy_text(m.AName, name);
  // Quality scales every figure: at quality 3 the hit points are 195..234, the damage 72..81 and
  // the armour class 15..34 before any change for the picture.
  int q = mercenary_quality();
  m.HitPoints = random(40) + 65 * q;
  m.Damage = random(10) + 24 * q;
  m.ArmourClass = static_cast<int16_t>(random(20) + 5 * q);
  m.DefenceBonus = static_cast<int16_t>(random(20) + 5 * q);
  m.LevelKind = kind_mercenary_special;
  int picture = random(8);
  m.ImageX = mercenary_pictures[picture].x;
  m.ImageY = mercenary_pictures[picture].y;
  // This picture trades armour for defence: armour class 21 becomes 10 and defence bonus 21
  // becomes 29.
  if (picture == light_armour_picture) {
    m.ArmourClass = static_cast<int16_t>(m.ArmourClass / 2);
    m.DefenceBonus = static_cast<int16_t>(m.DefenceBonus + 8);
  }
  // The quality picks the equipment too, item 8003 for quality 1 up to 8007 for quality 5.
  m.Equipment[0] = generate_random_item(8002 + q, 4);
  return m;
}

// The entry is picked whether filled or empty, so this either replaces an offer or adds one.
void replace_random_mercenary() { mercenary_templates[random(mercenary_offer_count)] = generate_mercenary(); }

void restock_shops_and_mercenary() {
  restock_shops();
  replace_random_mercenary();
}

// Clearing the first character of the name is enough to free the slot; the rest of the record
// stays until the next hire overwrites it.
void dismiss_hired_mercenary(int slot) {
  if (slot < 0 || slot >= hired_mercenary_capacity) return;
  hired_mercenaries[slot].Name[0] = 0;
}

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
    for (int i = 0; i < mercenary_offer_count; ++i)
      if (!offer_is_empty(i))
        textout_ex(back_buffer, f, mercenary_templates[i].Name, 2, 58 + 18 * i, colour_text, -1);
    const CreatureTemplate &m = mercenary_templates[s];
    // The bar covers the name drawn in the loop above, so the name is drawn again on top. For
    // offer 2 the bar spans 94..109.
    rectfill(back_buffer, 0, 58 + 18 * s, 240, 73 + 18 * s, colour_highlight_bar);
    textout_ex(back_buffer, f, m.Name, 2, 58 + 18 * s, colour_highlighted_text, -1);
    if (graphics_sheet)
      blit(graphics_sheet, back_buffer, sheet_pixel_of_half(m.ImageX), sheet_pixel_of_half(m.ImageY), 320, 56, 32,
           32);
    textout_ex(back_buffer, f, m.Name, 358, 60, colour_text, -1);
    char line[64];
    std::snprintf(line, sizeof line, "Wage/day: %d gold pieces", mercenary_wage(m));
    textout_ex(back_buffer, f, line, 318, 88, colour_text, -1);
    // The range runs from half the damage to one and a half times it: 24 shows as 12-36. The sum
    // is made in 64 bits so it cannot overflow before it is clamped.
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

void hire_mercenaries() {
  mercenary_selection = 0;
  // Cleared by a key that does nothing, so the screen is not drawn again for it.
  int redraw = 1;
  for (;;) {
    if (redraw) draw_mercenary_screen();
    redraw = 1;
    int key = read_key();
    if (key == key_code_esc) return;
    if (key == key_code_north) {
      if (mercenary_selection > 0)
        --mercenary_selection;
      else
        mercenary_selection = last_filled_offer();
    } else if (key == key_code_south) {
      ++mercenary_selection;
      // Moving down past the last offer, or onto an empty one, wraps to the top; moving up from
      // the top goes to last_filled_offer.
      if (mercenary_selection >= hired_mercenary_capacity || offer_is_empty(mercenary_selection))
        mercenary_selection = 0;
    } else if (key == 'h') {
      hire_selected();
    } else {
      redraw = 0;
    }
  }
}
