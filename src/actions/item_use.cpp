/*
 * Holds the steps the item actions share. with_name fills a pattern into format_buffer, and
 * say_message or show_message brings the text out. user turns current_character into a record,
 * while cast_item_spell and travel_to_level set up the shared state before they hand over to the
 * spell and the level change.
 */
#include "actions/item_use.h"

#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_view.h"
#include "inventory/acting_creature.h"
#include "map_turn/level_change.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/battle_message_line.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"

namespace {
constexpr int use_points = 4;
constexpr int name_shown = 16;  // a member's name is at most 15 characters
}  // namespace

// The result lasts until the next call, so a caller that needs it longer must copy it. A null name
// counts as empty.
const char *with_name(const char *pattern, const char *name) {
  char shown_name[name_shown + 1];
  std::snprintf(shown_name, sizeof shown_name, "%.16s", name ? name : "");
  std::snprintf(format_buffer, sizeof format_buffer, pattern, shown_name);
  return format_buffer;
}

void say_message(const char *text) { say(text); }

void show_message(const char *text) {
  if (!in_battle()) {
    party_view.redraw_screen(0);
    add_message(text);
    return;
  }
  battle_panel_mode = panel_empty;
  battle_message_line.draw_battle_screen();
  battle_message_line.show_battle_message(text);
  battle_message_line.pause_message();
  battle_panel_mode = panel_creature_status;
}

void spend_item_use_points() {
  if (in_battle()) spend_acting_points(use_points);
}

void cast_item_spell(int spell_position, const UsePlace &place) {
  if (spell_position < 0 || spell_position >= spell_table_size) return;
  // The context must be set before the cast; afterwards it becomes context_none, not its former
  // value.
  context_mode = context_item_effect;
  game.play_sound(sound_casting_roll);
  mana_usage = 1;
  place.perform_spell(current_character, spell_table[spell_position].spell_id, place.choose_item);
  context_mode = context_none;
}

void travel_to_level(int level, int x, int y) {
  game.set_party_position(x, y);
  change_level(level);
}

// An index outside 0 to 8 gives record 0.
Character &user() { return characters[current_character >= 0 && current_character <= 8 ? current_character : 0]; }
