// The battle camera, the target cursor and the direction commands. Beyond
// the camera, the cursor is always cancelled and the commands do nothing.
#include "battle/target_cursor.h"

#include <algorithm>

#include "battle/battle_creatures.h"
#include "battle/battle_run_state.h"

BattleCamera battle_camera;
int32_t target_range = 0;

void centre_battle_camera(int x, int y) {
  battle_camera.x = static_cast<int16_t>(std::clamp(x - view_columns / 2, 0, camera_max_x));
  battle_camera.y = static_cast<int16_t>(std::clamp(y - view_rows / 2, 0, camera_max_y));
}

void centre_camera_on_active() {
  if (is_creature_index(active_creature))
    centre_battle_camera(battle_creatures[active_creature].x, battle_creatures[active_creature].y);
}

Square choose_battle_target(int, int, int, int) { return no_square; }
void face_towards(int, int, int, int, int) {}
void creature_in_direction() {}
void ask_direction_move() {}

void reset_target_cursor() {
  battle_camera = {0, 0};
  target_range = 0;
}
