// The battle fixture puts back what a battle test changes, so the suite can
// run shuffled in one process.
#include "battle/support/battle_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/game.h"
#include "battle/battle_grid.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "levels/level_state.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using battle_test::WorldSnapshot;

// Saves the battle world, changes one value in each of six global stores, restores them and
// compares each with a copy kept beforehand. The game tables have to be loaded before the snapshot
// is taken, because the saved and the expected values both come from them.
TEST(BattleFixture, TheSnapshotPutsBackWhatABattleChanges) {
  battle_test::load_game_tables();
  WorldSnapshot snapshot;
  snapshot.take();
  static Character kept;
  // The whole record is kept, so the byte comparison after the restore covers more than the hit
  // points changed below.
  kept = characters[3];
  const int quest = quest_vars[quest_final_boss], level = current_level, speed = game.MessageSpeed;
  const int16_t impassable = blocks[battle_test::wall_tile].impassable;
  const int32_t hit_points = creature_templates[kind_mercenary_special].HitPoints;

  characters[3].hit_points = -5;
  // An offset from the old value differs from it whatever the tables hold, so a restore that did
  // nothing would fail.
  quest_vars[quest_final_boss] = quest + 7;
  current_level = level + 1;
  game.MessageSpeed = speed + 100;
  blocks[battle_test::wall_tile].impassable = !impassable;
  creature_templates[kind_mercenary_special].HitPoints = hit_points + 1;

  snapshot.restore();
  EXPECT_EQ(std::memcmp(&characters[3], &kept, sizeof kept), 0);
  EXPECT_EQ(quest_vars[quest_final_boss], quest);
  EXPECT_EQ(current_level, level);
  EXPECT_EQ(game.MessageSpeed, speed);
  EXPECT_EQ(blocks[battle_test::wall_tile].impassable, impassable);
  EXPECT_EQ(creature_templates[kind_mercenary_special].HitPoints, hit_points);
}

}  // namespace
