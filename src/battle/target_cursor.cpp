// The battle camera, the target cursor with which the player picks a square
// for a spell, a shot or a look, the two direction commands of the active
// body, and turning a creature towards a square.
#include "battle/target_cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/party_commands.h"
#include "battle/sight_light.h"
#include "bodies/battle_creatures.h"
#include "spells/spell_table.h"
#include "ui/keys.h"

namespace {

// Lets the player steer a cursor over the battlefield in a loop that ends only when a square is
// confirmed or the choice is cancelled. Each pass of choose_battle_target redraws the screen, the
// cursor, the prompt and the status of a creature under it, then waits for a key. Meanwhile
// active_creature is none and viewpoint_creature is the acting body; both exits restore
// active_creature. Cursor squares are clamped to the field and the camera follows them. The two
// direction commands instead step the active body at once.
int clamp_square(int v) { return std::clamp(v, 0, battle_field_side - 1); }

// The message line of one pass of the cursor.
void show_cursor_prompt(int kind, int check, int distance, int from_x, int from_y, int x, int y) {
  // The line of fire is tested only when the caller asks for it, and it only changes the wording:
  // a blocked square can still be confirmed.
  const int no_fire_line = check == 1 && !has_line_of_fire_xy(from_x, from_y, x, y);
  switch (kind) {
    case SPELL_FIRE_WALL:
      show_battle_message("Press SPACE to change wall direction.");
      return;
    case cursor_first_target:
      show_battle_message("Choose target #1.");
      return;
    case cursor_second_target:
      show_battle_message("Choose target #2.");
      return;
    case cursor_creature_to_teleport:
      show_battle_message("Choose creature to teleport.");
      return;
    case SPELL_ANGLED_COLD_BALL:
      std::snprintf(format_buffer, sizeof format_buffer,
                    no_fire_line ? "Choose turning point (Range: %d, no line of fire!)" : "Choose turning point (Range: %d)",
                    distance);
      show_battle_message(format_buffer);
      return;
    default:
      break;
  }
  // Only kinds without a prompt of their own get this far, so the others never show this warning,
  // though confirming checks their range too.
  if (distance > target_range) {
    show_battle_message("Out of range!");
    return;
  }
  std::snprintf(format_buffer, sizeof format_buffer,
                no_fire_line ? "Choose target (Range: %d, no line of fire!)" : "Choose target (Range: %d)", distance);
  show_battle_message(format_buffer);
}

// The status of a creature seen under the cursor, with the acting creature's eyes.
void show_creature_under_cursor(int kind, int acting, int x, int y) {
  if (kind == SPELL_FIRE_WALL || kind == SPELL_FIRE_STORM) return;
  const int c = battle_creature_at(x, y, -1);
  // A blind acting creature sees nobody under the cursor.
  if (c < 0 || !is_creature_index(acting) || battle_creatures[acting].effects[SPELL_BLINDNESS] != 0) return;
  if (is_creature_hidden(c)) return;
  battle_view.draw_status_letters(c);
  // draw_creature_status draws nothing while no creature is active, so the acting one is put back
  // for this call and taken away again for the rest of the loop.
  active_creature = acting;
  battle_view.draw_creature_status(c);
  active_creature = no_active_creature;
}

// The cursor moves by the direction a key names; 0 for another key.
int key_direction(int key) {
  // The numbers follow the numeric keypad, 7 8 9 at the top and 1 2 3 at the bottom. 0 doubles as
  // false in the cursor loop.
  switch (key) {
    case key_code_north_west:
      return 7;
    case key_code_north:
      return 8;
    case key_code_north_east:
      return 9;
    case key_code_west:
      return 4;
    case key_code_east:
      return 6;
    case key_code_south_west:
      return 1;
    case key_code_south:
      return 2;
    case key_code_south_east:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

void centre_battle_camera(int x, int y) {
  // The square is put in the middle of the 20 by 12 view unless the field ends first. For x 50 the
  // left edge would be 40 and becomes 34; for y 3 the top would be -3 and becomes 0.
  battle_camera.x = static_cast<int16_t>(std::clamp(x - view_columns / 2, 0, camera_max_x));
  battle_camera.y = static_cast<int16_t>(std::clamp(y - view_rows / 2, 0, camera_max_y));
}

void centre_camera_on_active() {
  if (is_creature_index(active_creature))
    centre_battle_camera(battle_creatures[active_creature].x, battle_creatures[active_creature].y);
}

Square choose_battle_target(int kind, int check_line_of_fire, int x, int y) {
  const int acting = active_creature;
  int from_x = 0, from_y = 0;
  if (is_creature_index(acting)) {
    from_x = battle_creatures[acting].x;
    from_y = battle_creatures[acting].y;
  }
  // Only x is tested; with -1 there, y is ignored. Without a valid acting creature the start is
  // square 0, 0.
  if (x == -1) {
    x = from_x;
    y = from_y;
  }
  x = clamp_square(x);
  y = clamp_square(y);
  centre_battle_camera(x, y);
  // Tells the drawing code whose eyes to use while nobody is active; draw_creature_status also
  // spares this body from hallucination.
  viewpoint_creature = acting;
  active_creature = no_active_creature;
  int wall_direction = 0;
  for (;;) {
    draw_battle_screen();
    battle_view.draw_target_cursor(kind, x, y, wall_direction);
    const double dx = x - from_x, dy = y - from_y;
    // Straight-line distance with the fraction cut off: 3 across and 4 down is 5, while 2 and 2 is
    // 2.83 and counts as 2.
    const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    show_cursor_prompt(kind, check_line_of_fire, distance, from_x, from_y, x, y);
    show_creature_under_cursor(kind, acting, x, y);

    const int key = read_key();
    int confirm = 0, cancel = 0;
    if (int d = key_direction(key)) {
      Square next = square_in_direction(x, y, d);
      x = clamp_square(next.x);
      y = clamp_square(next.y);
      centre_battle_camera(x, y);
    } else if (key == key_code_space) {
      // Space turns a fire wall through directions 0 to 3 and round again, so only Enter can
      // confirm one.
      if (kind == SPELL_FIRE_WALL) wall_direction = (wall_direction + 1) % 4;
      else confirm = 1;
    } else if (key == key_code_enter) {
      confirm = 1;
    } else if (key == 'l' && context_mode == context_look_cursor) {
      // In the look cursor the l key closes it, while f and t confirm in their own cursors.
      cancel = 1;
    } else if ((key == 'f' && context_mode == context_fire_cursor) ||
               (key == 't' && context_mode == context_throw_cursor)) {
      confirm = 1;
    } else if (key == key_code_esc) {
      cancel = 1;
    }
    if (cancel) {
      active_creature = acting;
      battle_panel_mode = panel_creature_status;
      return no_square;
    }
    if (!confirm) continue;
    // The distance was measured before the key was read, but it still holds, since a confirming
    // key does not move the cursor. A square too far away keeps the loop running.
    if (distance > target_range) {
      show_battle_message("Target out of range!");
      continue;
    }
    if (kind == SPELL_FIRE_WALL) context_mode = wall_direction;
    active_creature = acting;
    battle_panel_mode = panel_creature_status;
    return {x, y};
  }
}

void face_towards(int creature, int x0, int y0, int x1, int y1) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  c.facing = direction_between(x0, y0, x1, y1);
  // A target straight above or below leaves mirrored alone, so the creature keeps the side it last
  // faced.
  if (x1 < x0) c.mirrored = 1;
  if (x1 > x0) c.mirrored = 0;
}

void creature_in_direction() {
  show_battle_message("");
  if (!is_creature_index(active_creature)) return;
  const BattleCreature &c = battle_creatures[active_creature];
  // Facings use the keypad numbers; 5 is the middle and leads nowhere.
  if (c.facing < 1 || c.facing > 9 || c.facing == 5) return;
  Square next = square_in_direction(c.x, c.y, c.facing);
  if (step_active_creature(next.x, next.y, c.facing)) draw_battle_screen();
}

void ask_direction_move() {
  // Set before the question and put back to 0 on every path, whether or not a step follows.
  context_mode = context_plain_step;
  int direction = ask_direction("Which direction? (Move)");
  show_battle_message("");
  // -1 means no direction was given. The active creature is checked after the question, just
  // before its position is used.
  if (direction != -1 && is_creature_index(active_creature)) {
    const BattleCreature &c = battle_creatures[active_creature];
    Square next = square_in_direction(c.x, c.y, direction);
    if (step_active_creature(next.x, next.y, direction)) draw_battle_screen();
  }
  context_mode = 0;
}
