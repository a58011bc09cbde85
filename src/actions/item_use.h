// What eating, drinking, reading, zapping and using an item share: the
// messages said or shown, the cost in a battle, and the spell an item casts.
#pragma once

#include "actions/use_place.h"
#include "base/context_modes.h"
#include "items/item.h"

// A pattern with one "%s" filled with the name, in format_buffer.
const char *with_name(const char *pattern, const char *name);
// Said: in a battle on the battle line with its pause, else collected in
// the message window.
void say_message(const char *text);
// Shown: outside a battle the screen redrawn and the text collected; in a
// battle the text on the battle line over the empty panel, with its pause.
void show_message(const char *text);
// In a battle the acting creature spends 4 action points; outside, nothing.
void spend_item_use_points();
// The spell that table row casts for current_character, as an item casts it:
// its sound, mana usage 1 and the fixed base of lasting effects.
void cast_item_spell(int spell_position, const UsePlace &place);
// Puts the party on the cell of the level and loads that level.
void travel_to_level(int level, int x, int y);
// current_character's record.
struct Character;
Character &user();
