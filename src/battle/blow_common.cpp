// Small rules shared by the blow, its riders, the conditions and the damage.
#include "battle/blow_common.h"

#include <cstdarg>
#include <cstdio>

#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "battle/battle_screen.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"

Character *member_behind(int creature) {
  if (creature < 0 || creature >= party_body_count || !is_creature_index(creature)) return nullptr;
  // Body and member numbers are separate: the body's place in the table does not say which member
  // it stands for, so this index gets its own range test.
  int member = battle_creatures[creature].character_index;
  if (member < 0 || member >= party_body_count) return nullptr;
  return &characters[member];
}

int still_alive(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  return c.dead == 0 && c.hit_points > 0 ? 1 : 0;
}

// Every call overwrites the same buffer, so use or copy the text before the next one, and never
// pass format_buffer itself as an argument.
const char *battle_text(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(format_buffer, sizeof format_buffer, format, args);
  va_end(args);
  return format_buffer;
}

void show_and_pause(const char *text) {
  show_battle_message(text);
  pause_message();
}

const char *appears_text(const char *indefinite_name) {
  // An empty name leaves a leading space, which the test below keeps. Otherwise the first letter
  // is replaced by 'A' whatever it was, so the name must begin with "a" or "an".
  battle_text("%s appears!", indefinite_name);
  // The indefinite form starts the sentence: its article gets a capital.
  if (format_buffer[0] != '\0' && format_buffer[0] != ' ') format_buffer[0] = 'A';
  return format_buffer;
}
