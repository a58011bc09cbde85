// The party's sight on every level of the built world: from cells all over
// each map, by day and by night, with and without the Light spell, the update
// leaves both grids cell for cell as the rules read step by step leave them,
// the window it clears included.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/visibility.h"
#include "levels/world_maps.h"
#include "map_turn/game_clock.h"
#include "spells/spell_table.h"
#include "support/built_tiles.h"
#include "support/built_world.h"
#include "support/fresh_game.h"
#include "support/sight_model.h"
#include "world_data/tile_table.h"

namespace {

class SightOnTheLevels : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    ASSERT_TRUE(test::open_built_world(dir_));
    characters[0].dead = 0;
  }
  test::TempDir dir_;
};

TEST_F(SightOnTheLevels, EveryLevelIsSeenAsTheRulesSayFromCellsAllOverIt) {
  seed_random(4711);
  std::vector<uint16_t> visible(97 * 97), explored(97 * 97);
  int levels = 0, views = 0, lit_views = 0;
  for (int level = 0; level < level_table_size; ++level) {
    if (!level_is_enterable(level) || stage_level_map_file(level) != 0) continue;
    apply_staged_level_map();
    current_level = level;
    load_level_light_map();
    ++levels;
    int differing = 0;
    for (int n = 0; n < 60; ++n) {
      // Anywhere on the map, an edge or a corner one time in four.
      int px = random(96), py = random(96);
      if (random(4) == 0) px = random(2) ? 0 : 95;
      if (random(4) == 0) py = random(2) ? random(3) : 95 - random(3);
      for (int hour : {12, 22})
        for (int light : {0, 1}) {
          game_clock.hour = hour;
          characters[0].status[SPELL_LIGHT] = light;
          party_x = px;
          party_y = py;
          // Both grids hold whatever an earlier view left.
          for (int i = 0; i < 97 * 97; ++i) {
            visible_cells[i] = visible[i] = static_cast<uint16_t>(random(2));
            explored_cells[i] = explored[i] = static_cast<uint16_t>(random(2));
          }
          update_visibility();
          const bool night_outside = is_world_map_level(level) && (hour > 18 || hour < 6);
          const int l = get_light_level(level);
          const int lit = l == 1 || (l == 0 && party_has_light_spell());
          test::SightModel model;
          model.look(px, py, lit, night_outside);
          model.update(visible.data(), explored.data(), px, py);
          for (int i = 0; i < 97 * 97; ++i)
            differing += visible_cells[i] != visible[i] || explored_cells[i] != explored[i];
          ++views;
          lit_views += lit && !night_outside;
        }
    }
    EXPECT_EQ(differing, 0) << "level " << level;
  }
  EXPECT_GT(levels, 100);
  EXPECT_GT(lit_views, views / 3);
  characters[0].status[SPELL_LIGHT] = 0;
}

// A Block whose sight changes between two looks is seen as it is now: set
// through the tile table's setter, and put back by reading the table again.
TEST_F(SightOnTheLevels, ABlockThatChangesBetweenTwoLooksIsSeenAsItIsNow) {
  const int level = level_number_of_name("tamvmap");
  ASSERT_EQ(stage_level_map_file(level), 0);
  apply_staged_level_map();
  current_level = level;
  load_level_light_map();
  game_clock.hour = 12;
  // A cell in the middle, in the light, whose two east neighbours let sight through.
  int px = -1, py = 48;
  for (int x = 20; x < 76 && px < 0; ++x) {
    party_x = x;
    party_y = py;
    if (get_light_level(level) == 1 && blocks[cell_block(x + 1, py)].sight_passes != 0 &&
        blocks[cell_block(x + 2, py)].sight_passes != 0)
      px = x;
  }
  ASSERT_GE(px, 0);
  const int changed = cell_block(px + 1, py);
  auto differing_from_model = [&] {
    std::vector<uint16_t> visible(97 * 97, 0), explored(97 * 97, 0);
    std::memset(visible_cells, 0, sizeof visible_cells);
    std::memset(explored_cells, 0, sizeof explored_cells);
    party_x = px;
    party_y = py;
    update_visibility();
    const int l = get_light_level(level);
    test::SightModel model;
    model.look(px, py, l == 1 || (l == 0 && party_has_light_spell()));
    model.update(visible.data(), explored.data(), px, py);
    int differing = 0;
    for (int i = 0; i < 97 * 97; ++i) differing += visible_cells[i] != visible[i] || explored_cells[i] != explored[i];
    return differing;
  };
  auto seen = [](int x, int y) { return visible_cells[cell_index(x, y)] != 0; };
  EXPECT_EQ(differing_from_model(), 0);
  EXPECT_TRUE(seen(px + 3, py));
  set_block_sight(changed, 0);
  EXPECT_EQ(differing_from_model(), 0);
  EXPECT_FALSE(seen(px + 3, py));
  ASSERT_EQ(test::read_built_tile_table(), 0);
  EXPECT_NE(blocks[changed].sight_passes, 0);
  EXPECT_EQ(differing_from_model(), 0);
  EXPECT_TRUE(seen(px + 3, py));
}

}  // namespace
