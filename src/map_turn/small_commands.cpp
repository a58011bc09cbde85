// The smaller commands of the exploration loop.
#include "map_turn/small_commands.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <string>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/exploration_view_state.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/prompt_view.h"
#include "map_turn/small_commands_view.h"
#include "spells/spell_state.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/tile_table.h"

namespace {

void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

// The name "#NOTHING" in slot 1 marks a game without a second member; choose_party_member then
// ignores the keys that move the choice.
bool party_game() { return std::strcmp(characters[1].name, "#NOTHING") != 0; }

}  // namespace

const char *world_map_place_text(int x, int y) {
  // Column 27 holds two places: row 13 is the village, and any other row gives the cave text.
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

void show_world_map(int x, int y) {
  draw_explored_map(x, y);
  if (y != -2) wait_new_key_press();
}

// Starts from the member chosen last time and loops until Enter or Space accepts or ESC gives up.
// choosing_member stays 1 only while the loop runs.
int choose_party_member(int mode) {
  chosen_member = last_chosen_member;
  choosing_member = 1;
  draw_party_panel(0);
  int result;
  for (;;) {
    // The arrows may step one past either end; the wrap is done here, before the panel is drawn,
    // so -1 becomes 7 and 8 becomes 0.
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
      // A member the mode rules out is not accepted: the loop goes on and waits for another key.
      if ((mode == 1 && dead == 1) || (mode == 2 && dead == 0)) continue;
      result = chosen_member;
      break;
    }
    if (!party_game()) continue;
    // North and south treat the eight members as two rows of four and wrap between them: north
    // from 2 gives -2, so it lands on 6; south from 6 gives 10, so it lands on 2.
    if (k >= '1' && k <= '8') chosen_member = k - '1';
    else if (k == key_code_west || k == ',') --chosen_member;
    else if (k == key_code_east || k == '.') ++chosen_member;
    else if (k == key_code_north) chosen_member = chosen_member - 4 < 0 ? chosen_member + 4 : chosen_member - 4;
    else if (k == key_code_south) chosen_member = chosen_member + 4 > 7 ? chosen_member - 4 : chosen_member + 4;
  }
  // The place is remembered after ESC too. chosen_member itself goes back to 0, so callers must
  // use the returned value.
  last_chosen_member = static_cast<int16_t>(chosen_member);
  choosing_member = 0;
  chosen_member = 0;
  draw_party_panel(0);
  return result;
}

void combat_tactic_dialog() {
  Character &c = characters[current_character];
  const int t0 = c.combat_tactic;
  // Skill and defence are read with the tactic at 0, because the loop adds the effect of t itself.
  // The member keeps this 0 while the dialog runs, so each way out has to store a tactic: t on
  // Enter, t0 on ESC.
  c.combat_tactic = 0;
  const int skill = c.active_weapon_skill();
  const int defence = defence_bonus(current_character);
  int t = t0;
  for (;;) {
    // Wide: the skill comes from the save and may lie at either end.
    const int attack = clamp_to_int(int64_t{skill} - 100 - 3 * t);
    // Decides whether t may rise once more. With skill 120 and t 4 it is 120 - 104 - 16 = 0, so t
    // may become 5; there it is -4 and the rise stops, with attack at 120 - 100 - 15 = 5.
    const int headroom = clamp_to_int(int64_t{skill} - 104 - 4 * t);
    draw_combat_tactic_screen(c, attack, clamp_to_int(int64_t{defence} + t), t);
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
  swapping_member = current_character;
  int j = choose_party_member(0);
  // Reset before the ESC return below, so that a cancelled swap leaves no member marked.
  swapping_member = -1;
  show_now("");
  if (j == -1) return;
  const int i = current_character;
  if (j != i) {
    std::swap(characters[i], characters[j]);
    int32_t row[spell_status_slots];
    // Spell states are kept by party slot, outside Character, so they must be swapped as well or
    // each member would take over the other's spells.
    std::memcpy(row, party_spell_states[i], sizeof row);
    std::memcpy(party_spell_states[i], party_spell_states[j], sizeof row);
    std::memcpy(party_spell_states[j], row, sizeof row);
    // The swap carried own_index along with the rest of the record; it has to match the slot
    // again.
    characters[i].own_index = static_cast<int16_t>(i);
    characters[j].own_index = static_cast<int16_t>(j);
  }
  update_spellcaster_flags();
  draw_party_portraits();
  redraw_screen(0);
}

void wish(int member) {
  show_prompt_screen("What do you wish for?", colour_heading, 1, 1);
  // A cancelled entry makes no item (it would be named by the cancel text).
  if (input_text(1, 20, colour_text, 60, 1) == 1) add_item(member, make_item(text_line_buffer, text_line_buffer, 0));
  std::snprintf(format_buffer, sizeof format_buffer, "%s's backpack feels heavier.", characters[member].name);
  redraw_screen(0);
  say(format_buffer);
}

void list_ground_items() {
  // Holds indices into ground_items, in table order. A 31st match is not stored but sets beyond,
  // which selects the longer ending.
  int found[30];
  int n = 0;
  bool beyond = false;  // more lie here than the list holds
  for (int i = 0; i < ground_item_capacity; ++i)
    if (ground_items[i].name[0] && ground_items[i].x == party_x && ground_items[i].y == party_y) {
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
  // The size of more counts its terminator, so a text of exactly this length still fits with the
  // ending and the closing zero.
  const size_t room = sizeof format_buffer - sizeof more;  // keeps space for the ending
  std::string text = "Items that are lying here: ";
  bool cut = false;
  for (int i = 0; i < n; ++i) {
    std::string next = text;
    if (i > 0) next += ", ";
    next += item_display_name(ground_items[found[i]]);
    // Tested on a copy, so a name that would overrun the buffer is dropped whole and text stays as
    // it was.
    if (next.size() > room) {
      cut = true;
      break;
    }
    text = next;
    // The width is tested after the name is taken: the one that passes 1260 stays in the list, and
    // no further name is added.
    if (text_width(text.c_str()) > 1260) {
      cut = true;
      break;
    }
  }
  text += cut || beyond ? more : ".";
  copy_text(format_buffer, text.c_str());
  say(format_buffer);
}
