// The steps both condition tables take on their target.
#include "magic/spell_condition_steps.h"

#include <cstdio>

#include "base/utilities.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_screen.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_state.h"

void camera_on_creature(int creature) {
  if (is_creature_index(creature)) centre_battle_camera(battle_creatures[creature].x, battle_creatures[creature].y);
  draw_battle_screen();
}

// Squares are 32 pixels wide and the 16 reaches the middle: a square three columns right of
// battle_camera.x gives 3 * 32 + 16 = 112. Nothing is clipped, so a square left of the camera
// comes out negative.
int screen_point_x(int square_x) { return (square_x - battle_camera.x) * 32 + 16; }
int screen_point_y(int square_y) { return (square_y - battle_camera.y) * 32 + 16; }

void say_about(int creature, const char *format) { show_creature_message_here(creature, format); }

void say_with_name(const char *name, const char *format) {
  std::snprintf(format_buffer, sizeof format_buffer, format, name);
  show_battle_message(format_buffer);
  pause_message();
}

// Other creatures and slots out of range are ignored, so a caller need not test for a party body
// first. The status is narrowed to 16 bits.
void set_member_state(int creature, int slot, int status, int time) {
  if (!is_party_body(creature) || slot < 0 || slot >= spell_status_slots) return;
  characters[creature].status[slot] = static_cast<uint16_t>(status);
  if (time >= 0) party_spell_states[creature][slot] = time;
}
