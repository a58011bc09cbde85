// The world fills every member of what item use asks of it, and the cells,
// key holes and repairer it answers with are the level's and the quest
// variables'.
#include <gtest/gtest.h>

#include "inventory/item_world.h"
#include "support/links.h"
#include "world/world_fixture.h"
#include "world/world_links.h"
#include "world_data/quest_variables.h"

namespace {

class ItemWorldLinks : public world_test::WorldTest {};

TEST_F(ItemWorldLinks, TheInstallerFillsEveryMemberAndTheAnswersComeFromTheWorld) {
  install_item_world();
  EXPECT_EQ(test::empty_link_members(item_world), 0);
  level_map[cell_index(5, 6)] = world_test::locked_door;
  EXPECT_EQ(item_world.block_at(5, 6), world_test::locked_door);
  EXPECT_EQ(item_world.lock_at(5, 6), 1);
  EXPECT_EQ(item_world.lock_at(5, 7), 0);
  EXPECT_EQ(item_world.block_at(-1, 6), -1) << "no cell outside the level";
  item_world.set_block_at(5, 6, block_count);
  EXPECT_EQ(item_world.block_at(5, 6), world_test::locked_door) << "an id past the tile table is refused";
  item_world.put_key_in_hole(1);
  EXPECT_EQ(quest_vars[quest_key_of_the_moon], 1);
  EXPECT_EQ(item_world.key_in_hole(1), 1);
  EXPECT_EQ(item_world.key_in_hole(0), 0);
  quest_vars[quest_repairer] = 3;
  EXPECT_EQ(item_world.repairing_character(), 3);
  level_map[cell_index(5, 6)] = 0;
}

}  // namespace
