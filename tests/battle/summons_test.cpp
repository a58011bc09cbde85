// Creatures that appear during a fight.
#include "battle/summons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/spawning.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "levels/level_state.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

// One party member on (20, 20), with mana usage 1 unless a test raises it. Tests note
// battle_creature_count before they summon and pass it to made_since to find the newcomers.
class Summons : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(1, 20, 20);
    current_level = 1;
    mana_usage = 1;
  }
  // A monster caster whose target is the party body.
  int caster(int kind = 20) {
    // Stands well away from the party, so a creature that appears near (20, 20) was placed by the
    // target and not by the caster. The 6 action points let a test see them used up.
    int c = battle_test::put_creature(30, 30, side_enemy, kind);
    battle_creatures[c].ai_target = 0;
    battle_creatures[c].action_points = 6;
    active_creature = c;
    return c;
  }
  // Lists the records added at the end. A creature that takes over a dead record doesn't raise the
  // count and is not found here.
  static std::vector<int> made_since(int count) {
    std::vector<int> made;
    for (int i = count; i < battle_creature_count; ++i) made.push_back(i);
    return made;
  }
};

// Usage 3 gives three animals around the party body the caster aims at, each within 6 squares.
// They share a single message, and the cast takes all the action points.
TEST_F(Summons, SeveralAnimalsNearTheFirstSquareAtAHigherUsage) {
  int c = caster();
  int before = battle_creature_count;
  mana_usage = 3;
  summon_creatures(side_enemy_ally, SPELL_SUMMON_MAJOR_ANIMAL);
  std::vector<int> made = made_since(before);
  ASSERT_EQ(made.size(), 3u);
  const std::set<int> kinds = {32, 58, 20, 53, 219, 221, 218};
  for (int m : made) {
    EXPECT_TRUE(kinds.count(battle_creatures[m].template_)) << battle_creatures[m].template_;
    EXPECT_EQ(battle_creatures[m].side, side_enemy_ally);
    EXPECT_LE(distance(battle_creatures[m].x, battle_creatures[m].y, 20, 20), 6.0);
  }
  EXPECT_TRUE(battle_test::message_shown("Several creatures appear!"));
  EXPECT_EQ(battle_test::recorded_messages().size(), 1u);
  EXPECT_EQ(battle_creatures[c].action_points, 0);
}

// Five casts at usage 1 give one creature each. For this caster's kind the result must be template
// 188 each time, whatever the draws are.
TEST_F(Summons, AnAirMagusAlwaysCallsAnAirElemental) {
  caster(425);
  int before = battle_creature_count;
  for (int n = 0; n < 5; ++n) summon_creatures(side_enemy_ally, SPELL_SUMMON_ELEMENTAL);
  std::vector<int> made = made_since(before);
  ASSERT_EQ(made.size(), 5u);
  for (int m : made) EXPECT_EQ(battle_creatures[m].template_, 188);
  EXPECT_TRUE(battle_test::message_shown("An air elemental appears!"));
}

TEST_F(Summons, ACancelledSquareMakesNothingAndEndsTheTurn) {
  // The party's summoner picks the square; the cursor is cancelled with ESC.
  platform::script_key(KEY_ESC, 27);
  battle_creatures[0].action_points = 5;
  active_creature = 0;
  int before = battle_creature_count;
  summon_creatures(side_party_ally, SPELL_SUMMON_BEHEMOTH);
  EXPECT_EQ(battle_creature_count, before);
  EXPECT_EQ(battle_creatures[0].action_points, 0);
}

TEST_F(Summons, NoRecordLeftMakesNoCreature) {
  caster();
  // Filling the list to its end isn't enough, as a dead record can be taken again. The loop below
  // therefore marks each monster record as living.
  battle_creature_count = battle_creature_capacity;
  for (int i = first_monster_record; i < battle_creature_capacity; ++i) battle_creatures[i].dead = 0;
  summon_creatures(side_enemy_ally, SPELL_SUMMON_NOCYM);
  summon_random_undead(first_monster_record);
  EXPECT_EQ(battle_creature_count, battle_creature_capacity);
  EXPECT_FALSE(battle_test::message_shown("A nocym appears!"));
}

// Draws above 40 raise the corpse: 41 lifts the one on (10, 10), 40 leaves the one on (11, 10),
// and 99 lifts the third, which has to rise beside (12, 10) because that square is taken.
TEST_F(Summons, SkeletonsRiseFromMostCorpsesOnTheCastersSide) {
  add_corpse(10, 10);
  add_corpse(11, 10);
  add_corpse(12, 10);
  battle_test::put_creature(12, 10, side_enemy);  // a creature stands on the third
  active_creature = 0;                            // cast by the party
  const int rolls[] = {41, 40, 99};
  feed_random(rolls, 3);
  int before = battle_creature_count;
  raise_skeletons_from_corpses();
  // This fixture has no TearDown that stops the feeding, so the test does it as soon as the draws
  // are used.
  feed_random(nullptr, 0);
  std::vector<int> made = made_since(before);
  ASSERT_EQ(made.size(), 2u);
  for (int m : made) {
    EXPECT_EQ(battle_creatures[m].template_, kind_skeleton);
    EXPECT_EQ(battle_creatures[m].side, side_party_ally);
  }
  EXPECT_EQ(battle_creatures[made[0]].x, 10);
  EXPECT_FALSE(battle_creatures[made[1]].x == 12 && battle_creatures[made[1]].y == 10);
  EXPECT_EQ(count_corpses(), 1);  // the one that stayed
}

// The mark for the side is kept in the very record the undead takes over, so it has to be read
// before that record is filled anew. An enemy's body thus rises for the party, on its own square,
// and the usage of 4 falls back to 1.
TEST_F(Summons, AnUndeadRisesOnTheSideItsBodyWasMarkedFor) {
  int body = battle_test::put_creature(15, 15, side_enemy);
  battle_creatures[body].effects[SPELL_DIABOLIC_AFTERLIFE] = 1;
  battle_creatures[body].effects[STATUS_UNDEAD_SIDE] = side_party_ally;
  battle_creatures[body].dead = 1;
  mana_usage = 4;
  summon_random_undead(body);
  // It takes the body's own record, the lowest dead one.
  EXPECT_EQ(battle_creatures[body].dead, 0);
  EXPECT_EQ(battle_creatures[body].side, side_party_ally);
  EXPECT_EQ(battle_creatures[body].x, 15);
  EXPECT_EQ(mana_usage, 1);
  const std::set<int> kinds = {25, 26, 17, 128, 149, 150, 193};
  EXPECT_TRUE(kinds.count(battle_creatures[body].template_));
}

TEST_F(Summons, AThrownHeadFindsItsOwnSquare) {
  int thrower = caster();
  // Makes the square asked for unfit to stand on, so the head must be moved to a valid one.
  battle_grid[battle_square_index(25, 25)] = battle_test::wall_tile;
  int before = battle_creature_count;
  summon_creature_at(25, 25);
  ASSERT_EQ(battle_creature_count, before + 1);
  const BattleCreature &head = battle_creatures[before];
  EXPECT_EQ(head.template_, kind_severed_head);
  EXPECT_EQ(head.side, battle_creatures[thrower].side);
  EXPECT_EQ(head.dead, 0);
  EXPECT_TRUE(is_creature_square_valid(before));
}

}  // namespace
