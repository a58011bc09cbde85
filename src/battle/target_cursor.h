// The battle camera, the target cursor with which the player picks a
// square, the two direction commands that step the active body, and turning
// a creature towards a square.
#pragma once

#include <cstdint>

#include "battle/battle_grid.h"  // Square

constexpr int view_columns = 20;
constexpr int view_rows = 12;
constexpr int camera_max_x = battle_field_side - view_columns;  // 34
constexpr int camera_max_y = battle_field_side - view_rows;     // 42

// Cursor kinds besides the spell identifiers (which give Fireball, Fire
// Storm, Fire Wall and Angled Cold Ball their own cursors); 0 a plain one.
constexpr int cursor_plain = 0;
constexpr int cursor_first_target = 250;
constexpr int cursor_second_target = 251;
constexpr int cursor_creature_to_teleport = 252;

struct BattleCamera {
  int16_t x;  // top-left square of the view
  int16_t y;
};
// battle_camera and target_range, the farthest distance the cursor accepts
// (set by every caller), are in the battle's state record
// (battle/battle_run_state.h).

// Every placement of the camera goes through here: clamped to the field.
void centre_battle_camera(int x, int y);
void centre_camera_on_active();
// The chosen square, or no_square after ESC. x -1 starts on the active
// creature. After a Fire Wall cursor context_mode holds the wall direction.
Square choose_battle_target(int kind, int check_line_of_fire, int x, int y);
void face_towards(int creature, int x0, int y0, int x1, int y1);
// The forward step (key F) and the move command (key M) of the active body.
void creature_in_direction();
void ask_direction_move();

#include "battle/battle_run_state.h"
