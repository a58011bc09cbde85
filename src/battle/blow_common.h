// Small rules that the blow, its riders, the conditions and the damage
// engine all lean on: the party member behind a body, whether a creature is
// still standing, and the battle message built in format_buffer.
#pragma once

struct Character;

// The party member's record behind a party body (records 0..7 that stand
// for a member), else null: monsters, summons and the steered ball
// lightning have none.
Character *member_behind(int creature);
// Alive and not yet brought to 0 hit points.
int still_alive(int creature);

// format_buffer := the formatted text (cut to fit); returns it.
const char *battle_text(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text on the message line, then the message pause.
void show_and_pause(const char *text);
// "a giant rat" -> "A giant rat", in format_buffer with " appears!".
const char *appears_text(const char *indefinite_name);
