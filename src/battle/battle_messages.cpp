/*
 * Puts a line about one creature on the battle message line: the name goes into the caller's
 * format in the shared format_buffer, the text is shown, then comes the pause. The full form moves
 * the camera and redraws before handing over to the short one.
 */
#include "battle/battle_messages.h"

#include <cstdio>

#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "battle/battle_screen.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"

const char *message_name(int creature) {
  if (!is_creature_index(creature)) return "Something";
  return is_creature_hidden(creature) ? "Something" : battle_creatures[creature].name;
}

void show_creature_message_here(int creature, const char *format) {
  std::snprintf(format_buffer, sizeof format_buffer, format, message_name(creature));
  show_battle_message(format_buffer);
  pause_message();
}

void show_creature_message(int creature, const char *format) {
  if (is_creature_index(creature)) centre_battle_camera(battle_creatures[creature].x, battle_creatures[creature].y);
  draw_battle_screen();
  show_creature_message_here(creature, format);
}
