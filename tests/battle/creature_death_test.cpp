// The death of a battle creature: its story events, its corpse and what it
// leaves on its square.
#include "battle/creature_death.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "world_data/story_state.h"

namespace {

using battle_test::BattleTest;

class Deaths : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(2);
    battle_test::start_plain_battle();
    current_level = 1;
  }
  // An x of -1 marks an empty slot. Names come in slot order, so the lists compared below also
  // check the order of dropping.
  static std::vector<std::string> lying_names() {
    std::vector<std::string> names;
    for (const Item &item : battle_ground_items)
      if (item.x != -1) names.push_back(item.name);
    return names;
  }
};

TEST_F(Deaths, StoryEventsByTheKindTheCreatureWasFieldedAs) {
  struct Case {
    int kind, level, variable, value;
  };
  const Case cases[] = {{412, 1, 44, 2}, {493, 1, 58, 2}, {434, 1, 54, 2}, {266, 1, 45, 2}};
  for (const Case &k : cases) {
    // Zeroed before each kill, so the expected 2 can only come from this death.
    quest_vars[k.variable] = 0;
    current_level = k.level;
    int c = battle_test::put_creature(10, 10, side_enemy, k.kind);
    kill_creature(c, death_quiet);
    EXPECT_EQ(quest_vars[k.variable], k.value) << k.kind;
  }
  // A guard raises the alarm only on level 107.
  int guard = battle_test::put_creature(11, 10, side_enemy, 9);
  current_level = 106;
  // Both alarms are cleared together, so the first kill shows that level 106 stays quiet and the
  // second that level 107 does not.
  level_alarm[106] = level_alarm[107] = 0;
  kill_creature(guard, death_quiet);
  EXPECT_EQ(level_alarm[106], 0);
  current_level = 107;
  // The same body is killed twice, so this step relies on kill_creature running the story events
  // again for a creature that is already dead.
  kill_creature(guard, death_quiet);
  EXPECT_EQ(level_alarm[107], 1);
  // Scotia by name.
  quest_vars[51] = 0;
  int scotia = battle_test::put_creature(12, 10, side_enemy, 214);
  // The name is written after fielding, since it is the creature's own name that has to match.
  std::strcpy(battle_creatures[scotia].name, "Scotia the witch");
  kill_creature(scotia, death_quiet);
  EXPECT_EQ(quest_vars[51], 1);
}

TEST_F(Deaths, EveryHiredMercenaryOfTheNameIsGone) {
  // Every slot is emptied first, so only the three names written below can match. Slots 2 and 7
  // share a name to show that the search goes on after its first hit, and slot 9 shows that other
  // names are left alone.
  for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
  std::strcpy(hired_mercenaries[2].Name, "Brakk");
  std::strcpy(hired_mercenaries[7].Name, "Brakk");
  std::strcpy(hired_mercenaries[9].Name, "Olm");
  int merc = battle_test::put_creature(10, 10, side_party_ally, kind_mercenary_special);
  std::strcpy(battle_creatures[merc].name, "Brakk");
  kill_creature(merc, death_quiet);
  EXPECT_STREQ(hired_mercenaries[2].Name, "");
  EXPECT_STREQ(hired_mercenaries[7].Name, "");
  EXPECT_STREQ(hired_mercenaries[9].Name, "Olm");
}

TEST_F(Deaths, CorpsesAndMissileTargets) {
  // All three are of kind 20 and differ only in their codes, so the codes alone decide that the
  // bear leaves a corpse and the other two do not.
  int bear = battle_test::put_creature(10, 10, side_enemy, 20);
  int skeleton = battle_test::put_creature(11, 10, side_enemy, 20, 10, "UND");
  int fish = battle_test::put_creature(12, 10, side_enemy, 20, 10, "SWI");
  battle_test::put_party_body(0, 5, 5);
  battle_test::put_party_body(1, 6, 5);
  // One member aims at the bear and one at the fish. Both must lose their target, whether or not
  // the dead creature leaves a corpse.
  battle_creatures[0].missile_target = bear;
  battle_creatures[1].missile_target = fish;
  kill_creature(bear, death_quiet);
  kill_creature(skeleton, death_quiet);
  kill_creature(fish, death_quiet);
  EXPECT_EQ(count_corpses(), 1);
  EXPECT_EQ(corpse_list[0].x, 10);
  EXPECT_EQ(battle_creatures[0].missile_target, -1);
  EXPECT_EQ(battle_creatures[1].missile_target, -1);
  EXPECT_EQ(battle_creatures[bear].dead, 1);
  EXPECT_EQ(battle_creatures[bear].hit_points, 0);
}

// Slot 59 is the last of the first sixty and slot 60 the first beyond them, so the torch falls and
// the rope stays in the backpack.
TEST_F(Deaths, AStatueDropsTheFirstSixtyItemsTheWornOnesAndTheQuiver) {
  Character &m = characters[0];
  m.backpack[0] = make_item("Loaf of bread", "Loaf of bread", 0);
  m.backpack[59] = make_item("Torch", "Torch", 0);
  m.backpack[60] = make_item("Rope", "Rope", 0);
  m.worn[WORN_BOOTS] = make_item("Boots", "Boots", 0);
  m.worn[WORN_HELMET] = make_item("Helm", "Helm", 0);
  m.worn[WORN_RIGHT_HAND] = make_item("Long sword", "Long sword", 0);
  m.worn[WORN_LEFT_HAND] = make_item("Small shield", "Small shield", 0);
  m.arrows = 12;
  m.bolts = 3;
  battle_test::put_party_body(0, 7, 8);
  // Member 0's body has index 0, so this kills the member whose belongings were set up above.
  kill_creature(0, death_petrified);
  // The backpack comes first, then helmet, right hand, left hand and boots, then arrows before
  // bolts. The boots were put on first above, so the order does not follow the order of wearing.
  const std::vector<std::string> expected = {"Loaf of bread", "Torch", "Helm",      "Long sword",
                                             "Small shield",  "Boots", "12 arrows", "3 bolts"};
  EXPECT_EQ(lying_names(), expected);
  EXPECT_STREQ(m.backpack[60].name, "Rope");
  EXPECT_TRUE(is_empty_item(m.backpack[0]));
  EXPECT_EQ(m.arrows, 0);
  EXPECT_EQ(m.dead, 1);
  // The items must lie on the square of the body, (7, 8).
  EXPECT_EQ(battle_ground_items[0].x, 7);
  EXPECT_EQ(battle_ground_items[0].y, 8);
}

TEST_F(Deaths, AMonstersMissilesFallAsArrowsButNotTheBlowpipersDarts) {
  int archer = battle_test::put_creature(10, 10, side_enemy, 15);
  battle_creatures[archer].ammunition = 12;
  battle_creatures[archer].carried_items[0] = make_item("Short bow", "Short bow", 0);
  // The item is written straight into its slot, so the count has to be set by hand as well.
  battle_creatures[archer].carried_item_count = 1;
  drop_creature_items(archer);
  // The first call must therefore use up both the carried items and the ammunition; otherwise the
  // list would hold four names.
  drop_creature_items(archer);  // a second fall drops nothing more
  const std::vector<std::string> expected = {"Short bow", "12 arrows"};
  EXPECT_EQ(lying_names(), expected);
  int blowpiper = battle_test::put_creature(11, 10, side_enemy, 210);
  battle_creatures[blowpiper].ammunition = 30;
  drop_creature_items(blowpiper);
  // Still the archer's two entries: the blowpiper's 30 missiles added nothing.
  EXPECT_EQ(lying_names().size(), 2u);
}

}  // namespace
