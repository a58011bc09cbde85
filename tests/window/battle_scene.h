// A battle scene for the screenshots: a level of the game loaded as the
// current level, the party on a cell of it, the battlefield built from it
// with a fixed seed, the party's bodies and some enemies placed, and the
// battle screen drawn. The entry for the real window and the headless run
// it is compared with both make it here, so they draw the same picture.
#pragma once

#include <cstdint>

namespace battle_scene {

// An enemy of a scene: its kind, the square it is placed at or near, its facing.
struct SceneEnemy {
  int kind, x, y, facing;
};

struct Scene {
  const char *name;
  int level;
  int party_x, party_y;
  uint32_t seed;
  int hour;
  const SceneEnemy *enemies;
  int enemy_count;
};

// The town of Odrewold, the main world map and a night on Anhsirk's plains
// with its elephants, rhino and lion.
const Scene *find_scene(const char *name);

// After start-up: builds the scene and draws the battle screen with a
// message on its line. 0, or -1 when the level cannot be loaded.
int show_scene(const Scene &scene);

}  // namespace battle_scene
