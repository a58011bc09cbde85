// The smaller commands of the exploration loop.
#include "world/small_commands.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_position.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"
#include "world/exploration_view_state.h"
#include "world/level_state.h"
#include "world/map_view.h"
#include "world/party_panel.h"
#include "world/tile_table.h"

namespace {

// Runs short modal commands: each draws a page or prompt, waits for keys where it needs an answer,
// and leaves the outcome in shared game state. Full pages are composed on back_buffer and reach
// the player when show_back_buffer copies them over, a step skipped while there is no screen
// bitmap. Swapping places builds on the member chooser, which moves the shared cursor
// chosen_member and remembers it in last_chosen_member between calls.
void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

// Only slot 1 is looked at: the name "#NOTHING" there means the first character plays alone.
bool party_game() { return std::strcmp(characters[1].name, "#NOTHING") != 0; }

}  // namespace

// Returns a string literal, which the caller must not free, or nullptr for a place without text.
// Columns 27 and 14 answer for every row, so (27, 40) gives the cave; the other columns need their
// exact row.
const char *world_map_place_text(int x, int y) {
  if (x == 27) return y == 13 ? " - Well, this little village right here is called Buglurji."
                              : " - The cave is located here...";
  switch (x) {
    case 14: return " - This abandoned farm is their lair!";
    case 88: return y == 29 ? " - There is the bandits' camp!" : nullptr;
    case 92: return y == 46 ? " - The secret door is located here!" : nullptr;
    case 57: return y == 50 ? " - The dwarven mine is located here!" : nullptr;
    case 40: return y == 43 ? " - Temple is located here!" : nullptr;
    case 56: return y == 75 ? " - The castle where lies the portal to Hell is located here!" : nullptr;
    case 70: return y == 7 ? " - The tomb is located here!" : nullptr;
    default: return nullptr;
  }
}

// An x of -1 leaves out the circle and its text, and a y of -2 returns at once instead of waiting
// for a key.
void show_world_map(int x, int y) {
  clear_to_color(back_buffer, colour_black);
  for (int cx = 0; cx < 96; ++cx)
    for (int cy = 0; cy < 96; ++cy) {
      // A cell not yet explored stays black, so the map gives away nothing the party has not seen.
      int colour = explored_cells[cell_index(cx, cy)] == 1 ? blocks[cell_block(cx, cy)].map_colour : colour_black;
      rectfill(back_buffer, 120 + 4 * cx, 6 + 4 * cy, 123 + 4 * cx, 9 + 4 * cy, colour);
    }
  // Drawn after the cells so that they cannot cover it. The mark is 7 pixels wide over a 4 pixel
  // cell: at party_x 10 the cell spans 160..163 and the mark 158..164.
  rectfill(back_buffer, 4 * party_x + 118, 4 * party_y + 4, 4 * party_x + 124, 4 * party_y + 10, colour_party_mark);
  if (x != -1) {
    circle(back_buffer, 4 * x + 120, 4 * y + 6, 14, colour_party_mark);
    if (const char *text = world_map_place_text(x, y)) textout_ex(back_buffer, font, text, 2, 444, colour_accent, -1);
  }
  show_back_buffer();
  if (y != -2) wait_new_key_press();
}

// Returns a slot 0..7, or -1 on ESC. Mode 1 refuses the dead, mode 2 refuses the living, and other
// modes take anyone.
int choose_party_member(int mode) {
  chosen_member = last_chosen_member;
  choosing_member = 1;
  draw_party_panel(0);
  int result;
  for (;;) {
    // Moves may step one past either end; the wrap happens here, before the slot is drawn or used
    // as an index. Going west from 0 gives -1, which becomes 7.
    if (chosen_member < 0) chosen_member = 7;
    if (chosen_member > 7) chosen_member = 0;
    draw_party_panel(0);
    draw_map_view(0);
    int k = read_key();
    if (k == key_code_space) k = key_code_enter;
    if (k == key_code_esc) {
      result = -1;
      break;
    }
    if (k == key_code_enter) {
      int dead = characters[chosen_member].dead;
      // A refused member keeps the cursor where it is and the loop waits for another key.
      if ((mode == 1 && dead == 1) || (mode == 2 && dead == 0)) continue;
      result = chosen_member;
      break;
    }
    // A lone character has nobody to move to, but ENTER and ESC were handled above and still work.
    if (!party_game()) continue;
    if (k >= '1' && k <= '8') chosen_member = k - '1';
    else if (k == key_code_west || k == ',') --chosen_member;
    else if (k == key_code_east || k == '.') ++chosen_member;
    else if (k == key_code_north) chosen_member = chosen_member - 4 < 0 ? chosen_member + 4 : chosen_member - 4;
    else if (k == key_code_south) chosen_member = chosen_member + 4 > 7 ? chosen_member - 4 : chosen_member + 4;
  }
  // Kept after a cancel too, so the next choice starts where this one ended.
  last_chosen_member = static_cast<int16_t>(chosen_member);
  choosing_member = 0;
  chosen_member = 0;
  draw_party_panel(0);
  return result;
}

void combat_tactic_dialog() {
  Character &c = characters[current_character];
  const int t0 = c.combat_tactic;
  // Set to 0 before the two figures are read, so that the tactic in force cannot count in them;
  // the loop adds t itself. Both ways out write the field again.
  c.combat_tactic = 0;
  const int skill = c.active_weapon_skill();
  const int defence = defence_bonus(current_character);
  int t = t0;
  for (;;) {
    // Wide: the skill comes from the save and may lie at either end.
    const int attack = clamp_to_int(int64_t{skill} - 100 - 3 * t);
    // Tested before t goes up. With skill 150 it is 2 at t = 11, so 12 is allowed, and -2 at t =
    // 12, where raising stops; the attack shown there is 150 - 100 - 36 = 14.
    const int headroom = clamp_to_int(int64_t{skill} - 104 - 4 * t);
    draw_backdrop(3);
    if (graphics_sheet)
      masked_blit(graphics_sheet, back_buffer, sheet_pixel_of_half(c.portrait_x), sheet_pixel_of_half(c.portrait_y),
                  0, 0, 32, 32);
    textout_ex(back_buffer, font, c.name, 40, 8, colour_heading, -1);
    textprintf_ex(back_buffer, font, 2, 40, colour_text, -1, "Current attack skill: %d", attack);
    textprintf_ex(back_buffer, font, 2, 58, colour_text, -1, "Current defence bonus: %d", clamp_to_int(int64_t{defence} + t));
    textprintf_ex(back_buffer, font, 2, 94, colour_text, -1, "Combat tactic: %+d to DB, %+d to attack skill", t,
                  -3 * t);
    const char *stance = t < -5 ? "(Berserk)" : t < 0 ? "(Aggressive)" : t == 0 ? "(Normal)" : "(Defensive)";
    textout_ex(back_buffer, font, stance, 2, 116, colour_text, -1);
    textout_ex(back_buffer, font, "UP arrow: more defensive, DOWN arrow: more aggressive", 2, 442, colour_text, -1);
    textout_ex(back_buffer, font, "ENTER: accept, ESC: cancel", 2, 460, colour_text, -1);
    show_back_buffer();
    int k = read_key();
    if (k == key_code_enter) {
      c.combat_tactic = t;
      return;
    }
    if (k == key_code_esc) {
      c.combat_tactic = t0;
      return;
    }
    if (k == key_code_north || k == key_code_west) {
      if (headroom >= 0 && t < 20) ++t;
    } else if (k == key_code_south || k == key_code_east) {
      if (t > -10) --t;
    }
  }
}

void swap_positions() {
  show_now("Choose character to swap position with.");
  // Set only while the chooser runs; -1 means that no swap is under way.
  swapping_member = current_character;
  int j = choose_party_member(0);
  swapping_member = -1;
  show_now(empty_string);
  if (j == -1) return;
  const int i = current_character;
  if (j != i) {
    // Static, so the whole record takes no room on the stack.
    static Character held;
    held = characters[i];
    characters[i] = characters[j];
    characters[j] = held;
    // Spell states lie in a separate table indexed by slot, so the rows must move along with the
    // characters or the spells would pass to the wrong member.
    int32_t row[spell_status_slots];
    std::memcpy(row, party_spell_states[i], sizeof row);
    std::memcpy(party_spell_states[i], party_spell_states[j], sizeof row);
    std::memcpy(party_spell_states[j], row, sizeof row);
    // The copies brought their old slot numbers along; each record must name the slot it now
    // occupies.
    characters[i].own_index = static_cast<int16_t>(i);
    characters[j].own_index = static_cast<int16_t>(j);
  }
  update_spellcaster_flags();
  draw_party_portraits();
  redraw_screen(0);
}

void wish(int member) {
  draw_backdrop(0);
  textout_ex(back_buffer, font, "What do you wish for?", 1, 1, colour_heading, -1);
  show_back_buffer();
  // A cancelled entry makes no item (it would be named by the cancel text).
  if (input_text(1, 20, colour_text, 60, 1) == 1) add_item(member, make_item(text_line_buffer, text_line_buffer, 0));
  std::snprintf(format_buffer, sizeof format_buffer, "%s's backpack feels heavier.", characters[member].name);
  redraw_screen(0);
  say(format_buffer);
}

void list_ground_items() {
  int found[30];
  int n = 0;
  bool beyond = false;  // more lie here than the list holds
  // An entry with an empty name is a free slot, whatever position it holds.
  for (int i = 0; i < ground_item_capacity; ++i)
    if (ground_items[i].name[0] && ground_items[i].x == party_x && ground_items[i].y == party_y) {
      // The 31st match is not stored; it only makes the text end with the note that more lie here.
      if (n == 30) {
        beyond = true;
        break;
      }
      found[n++] = i;
    }
  if (n == 0) {
    say("There are no items on the ground.");
    return;
  }
  static const char more[] = " (plus more).";
  // The size of the ending counts its terminating zero, so a text of exactly this length plus the
  // ending still fits the buffer.
  const size_t room = sizeof format_buffer - sizeof more;  // keeps space for the ending
  std::string text = "Items that are lying here: ";
  bool cut = false;
  for (int i = 0; i < n; ++i) {
    // Each name is tried on a copy, so one that would overflow the buffer is left out whole, not
    // cut in the middle.
    std::string next = text;
    if (i > 0) next += ", ";
    next += item_display_name(ground_items[found[i]]);
    if (next.size() > room) {
      cut = true;
      break;
    }
    text = next;
    // Unlike the buffer limit, this is tested after the name is taken: the name that crosses 1260
    // pixels stays, and no further ones are added.
    if (text_length(font, text.c_str()) > 1260) {
      cut = true;
      break;
    }
  }
  text += cut || beyond ? more : ".";
  copy_text(format_buffer, text.c_str());
  say(format_buffer);
}
