/*
 * Keeps a list of mercenaries for hire and moves the chosen one into the party's hired slots.
 * Offers are generated from a base template with a random quality and replaced one at a time when
 * the shops restock. In both arrays an empty name marks a free entry, and the hire screen treats
 * the offers as an unbroken list from 0, so hiring closes the gap it leaves.
 */
#include "map_turn/mercenaries.h"

#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "inventory/shop_restock.h"
#include "items/item_generation.h"
#include "map_turn/fresh_level.h"
#include "map_turn/mercenaries_view.h"
#include "ui/keys.h"

int offer_is_empty(int i) { return mercenary_templates[i].Name[0] == 0; }

namespace {

struct MercenaryPicture {
  int32_t x;
  int32_t y;
};
const MercenaryPicture mercenary_pictures[8] = {
    {80, 192}, {144, 192}, {224, 192}, {336, 192}, {144, 224}, {272, 528}, {416, 528}, {400, 528},
};
// Index into mercenary_pictures of the figure that trades armour for defence in
// generate_mercenary.
constexpr int light_armour_picture = 1;

// Quality 1 comes up in 80 of 100 cases, 2 in 10 and 3 in 5. The remaining 5 are rolled again, and
// only 96 to 99 gives 5, about 0.2 percent overall.
int mercenary_quality() {
  int r = random(100);
  if (r < 80) return 1;
  if (r < 90) return 2;
  if (r < 95) return 3;
  return random(100) > 95 ? 5 : 4;
}

// The last filled offer of the unbroken list from offer 0 on.
int last_filled_offer() {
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
  // With every permitted slot taken, nothing is hired and the offer stays.
  if (free_slot < 0) return;
  int s = mercenary_selection;
  hired_mercenaries[free_slot] = mercenary_templates[s];
  // Moves each later offer down by one; this overwrites the hired one, which has already been
  // copied.
  for (int i = s; i < mercenary_offer_count; ++i) mercenary_templates[i] = mercenary_templates[i + 1];
  // Hiring the last offer leaves the selection on an empty entry, so it steps back to the one
  // before.
  if (offer_is_empty(s) && mercenary_selection > 0) --mercenary_selection;
}

}  // namespace

CreatureTemplate generate_mercenary() {
  CreatureTemplate m = creature_templates[kind_mercenary_base];
  // Leaves the name in text_line_buffer, so it must run before the name is put together.
  random_person_name(0);
  char name[40];
  std::snprintf(name, sizeof name, "%s the mercenary", text_line_buffer);
  copy_text(m.Name, name);
  copy_text(m.TheName, name);
  copy_text(m.AName, name);
  int q = mercenary_quality();
  // Quality outweighs the dice: quality 1 gives 65 to 104 hit points, quality 2 gives 130 to 169.
  m.HitPoints = random(40) + 65 * q;
  m.Damage = random(10) + 24 * q;
  m.ArmourClass = static_cast<int16_t>(random(20) + 5 * q);
  m.DefenceBonus = static_cast<int16_t>(random(20) + 5 * q);
  m.LevelKind = kind_mercenary_special;
  int picture = random(8);
  m.ImageX = mercenary_pictures[picture].x;
  m.ImageY = mercenary_pictures[picture].y;
  if (picture == light_armour_picture) {
    // Halved with the fraction dropped, so 21 becomes 10.
    m.ArmourClass = static_cast<int16_t>(m.ArmourClass / 2);
    m.DefenceBonus = static_cast<int16_t>(m.DefenceBonus + 8);
  }
  m.Equipment[0] = generate_random_item(8002 + q, 4);
  return m;
}

void replace_random_mercenary() { mercenary_templates[random(mercenary_offer_count)] = generate_mercenary(); }

void restock_shops_and_mercenary() {
  restock_shops();
  replace_random_mercenary();
}

void dismiss_hired_mercenary(int slot) {
  if (slot < 0 || slot >= hired_mercenary_capacity) return;
  // Clearing the first character is enough to free the slot for the next hire.
  hired_mercenaries[slot].Name[0] = 0;
}

void hire_mercenaries() {
  mercenary_selection = 0;
  int redraw = 1;
  for (;;) {
    if (redraw) draw_mercenary_screen();
    // An unknown key suppresses just the next drawing; the flag is set again on each pass.
    redraw = 1;
    int key = read_key();
    if (key == key_code_esc) return;
    if (key == key_code_north) {
      if (mercenary_selection > 0)
        --mercenary_selection;
      else
        mercenary_selection = last_filled_offer();
    } else if (key == key_code_south) {
      // Steps past the end or onto an empty entry wrap round to the first offer.
      ++mercenary_selection;
      if (mercenary_selection >= hired_mercenary_capacity || offer_is_empty(mercenary_selection))
        mercenary_selection = 0;
    } else if (key == 'h') {
      hire_selected();
    } else {
      redraw = 0;
    }
  }
}
