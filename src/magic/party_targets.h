// Whom a spell acts on outside battle, and the messages about one member
// that the spells, books, scrolls and potions leave in the message window.
#pragma once

// spell_auto_target when a potion names the drinker; otherwise the prompt
// "Choose target." and the member the player picks (mode as
// choose_party_member: 1 the living, 0 anyone), -1 on ESC. The prompt is
// wiped again either way.
int choose_spell_target(int mode);
// The same, always asking.
int ask_spell_target(int mode);
// Draws the empty text over the prompt line of the message window.
void wipe_spell_prompt();
// A text in the prompt line of the message window (colour 129, x 14, y 373).
void show_spell_prompt(const char *text);
// The format with the name for its one %s, added to the message window.
void tell_about(const char *format, const char *name);
