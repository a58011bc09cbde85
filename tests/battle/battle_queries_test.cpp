// The battle queries of the monster rules, the spells and the music.
#include "battle/battle_queries.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

// Places creatures by hand in a plain battle with one party member and asks who is near, hurt,
// disabled, within reach or picked at random. The answers are counts, yes or no, or an index into
// battle_creatures, with -1 for nobody. Tests steer them by writing side, dead, effects and flag
// codes straight into the records, and by preparing the random draw where a pick depends on it.
class Queries : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(1);
    battle_test::start_plain_battle();
  }
};

TEST_F(Queries, CountsInAnAreaAndDistances) {
  int big = battle_test::put_creature(10, 10, side_enemy);
  battle_creatures[big].size = size_big;
  battle_test::put_creature(9, 9, side_enemy);
  battle_test::put_creature(14, 14, side_enemy);
  battle_test::put_creature(10, 9, side_party_ally);
  // The last argument is the width of the area. Width 3 takes in the creature at (9, 9) and two
  // squares of the big one; width 9 reaches from 6 to 14 and so adds the one at (14, 14). Width 5
  // counts nothing, although the same creatures stand there.
  EXPECT_EQ(count_side_in_area(10, 10, side_enemy, 3), 3);  // the big one on two squares
  EXPECT_EQ(count_side_in_area(10, 10, side_enemy, 9), 4);
  EXPECT_EQ(count_side_in_area(10, 10, side_enemy, 5), 0);
  EXPECT_EQ(count_side_in_area(10, 10, side_party_ally, 3), 1);

  int a = battle_test::put_creature(0, 0, side_enemy), b = battle_test::put_creature(1, 1, side_enemy);
  int c = battle_test::put_creature(2, 2, side_enemy);
  // A diagonal neighbour is at distance 1, not the 2 that adding rows and columns would give.
  EXPECT_EQ(creature_distance(a, b), 1);
  EXPECT_EQ(creature_distance(a, c), 2);
  EXPECT_EQ(creature_distance(a, -1), -1);
}

TEST_F(Queries, FindingTheWoundedTheBleedingTheDisabledAndTheStunned) {
  int gone = battle_test::put_creature(5, 5, side_enemy, 20, 30);
  int rippled = battle_test::put_creature(6, 5, side_enemy, 20, 30);
  int plain = battle_test::put_creature(7, 5, side_enemy, 20, 30);
  // All three get the same troubles, so only death or the ripple can decide which of them is
  // found.
  for (int c : {gone, rippled, plain}) {
    battle_creatures[c].hit_points = 10;
    battle_creatures[c].bleeding = 4;
    battle_creatures[c].effects[STATUS_STUNNED] = 2;
    battle_creatures[c].effects[SPELL_SLEEP] = 1;
  }
  battle_creatures[gone].dead = 1;
  battle_creatures[rippled].effects[SPELL_REALITY_RIPPLE] = 2;
  EXPECT_EQ(find_wounded_creature(side_enemy), plain);
  EXPECT_EQ(find_heavily_bleeding_creature(side_enemy), plain);
  EXPECT_EQ(find_stunned_or_confused_creature(side_enemy), plain);
  // Disabled allies need only be alive: the rippled one is found.
  EXPECT_EQ(find_disabled_ally(side_enemy), rippled);
  EXPECT_EQ(find_wounded_creature(side_party), -1);
  // Bleeding of 4 counts as heavy and 3 does not. The rippled creature still has 4 but is not
  // considered.
  battle_creatures[plain].bleeding = 3;
  EXPECT_EQ(find_heavily_bleeding_creature(side_enemy), -1);
}

TEST_F(Queries, MeleeEngagementNeedsAnEnemyThatCanFight) {
  battle_test::put_party_body(0, 20, 20);
  int enemy = battle_test::put_creature(21, 21, side_enemy);
  EXPECT_EQ(has_adjacent_enemy(0), 1);
  EXPECT_EQ(is_engaged_in_melee(0), 1);
  struct Case {
    int slot, value;
  };
  const Case holds[] = {{SPELL_SLEEP, 1},    {SPELL_CONFUSE_MONSTER, 2}, {STATUS_CONFUSED, 1},
                        {STATUS_STUNNED, 1}, {STATUS_PARALYSED, 1},      {STATUS_STUN_MONSTER, 1}};
  for (const Case &k : holds) {
    battle_creatures[enemy].effects[k.slot] = k.value;
    EXPECT_EQ(is_engaged_in_melee(0), 0) << k.slot;
    EXPECT_EQ(has_adjacent_enemy(0), 1);
    // Cleared before the next pass, so each hold is tested alone.
    battle_creatures[enemy].effects[k.slot] = 0;
  }
  battle_creatures[enemy].side = side_party_ally;
  EXPECT_EQ(has_adjacent_enemy(0), 0);
}

TEST_F(Queries, ReachAndTheNearestEnemy) {
  battle_test::put_party_body(0, 10, 10);
  battle_test::put_creature(11, 10, side_party_ally);  // in the way: reach passes through
  int hidden = battle_test::put_creature(12, 10, side_enemy);
  battle_creatures[hidden].effects[STATUS_INVISIBLE] = 5;
  int far = battle_test::put_creature(20, 10, side_enemy);
  EXPECT_EQ(can_reach_enemy(0), 1);
  // The invisible enemy at 12 is nearer than the one at 20. It is answered only when the second
  // argument is 1 or the seeker carries the DEI code.
  EXPECT_EQ(nearest_visible_enemy(0, 0), far);
  EXPECT_EQ(nearest_visible_enemy(0, 1), hidden);
  std::snprintf(battle_creatures[0].flag_codes, sizeof battle_creatures[0].flag_codes, "DEI");
  EXPECT_EQ(nearest_visible_enemy(0, 0), hidden);
  // Walls round the body stop reach, except for a magical being.
  for (int d : {1, 2, 3, 4, 6, 7, 8, 9}) {
    Square s = square_in_direction(10, 10, d);
    battle_grid[battle_square_index(s.x, s.y)] = battle_test::wall_tile;
  }
  EXPECT_EQ(can_reach_enemy(0), 0);
  std::snprintf(battle_creatures[0].flag_codes, sizeof battle_creatures[0].flag_codes, "UMA");
  EXPECT_EQ(can_reach_enemy(0), 1);
}

TEST_F(Queries, RandomPicksAmongTheRightCreaturesAndNoneForNobody) {
  battle_test::put_party_body(0, 10, 10);
  int a = battle_test::put_creature(11, 10, side_enemy);
  int friendly = battle_test::put_creature(9, 10, side_party_ally);
  const int pick_second[] = {1};
  feed_random(pick_second, 1);
  EXPECT_EQ(pick_adjacent_creature(0, 1), a);
  feed_random(pick_second, 1);
  // With 0, allies count as well. The friendly neighbour is then first in the list and the
  // prepared 1 picks the second, which is the enemy.
  EXPECT_EQ(pick_adjacent_creature(0, 0), a);
  EXPECT_EQ(pick_random_enemy_in_sight(0), a);
  battle_creatures[a].attack_mode = mode_missile;
  // Member 0 stands next to this creature and is its enemy, yet in missile mode nobody is picked.
  EXPECT_EQ(pick_adjacent_creature(a, 1), -1);
  EXPECT_EQ(battle_creature_at(9, 10, -1), friendly);  // listed first; passed over when only enemies count

  // Nobody of the side present: -1 at once, without a draw.
  for (int i = 0; i < battle_creature_count; ++i)
    if (battle_creatures[i].side == side_party) battle_creatures[i].dead = 1;
  long draws = random_draw_count();
  EXPECT_EQ(pick_random_creature_of_side(side_party), -1);
  // A needless draw would shift every later random result of a battle replayed from a seed.
  EXPECT_EQ(random_draw_count(), draws);
  // Under Reality Ripple a creature is not present either.
  battle_creatures[0].dead = 0;
  battle_creatures[0].effects[SPELL_REALITY_RIPPLE] = 3;
  EXPECT_EQ(pick_random_creature_of_side(side_party), -1);
  battle_creatures[0].effects[SPELL_REALITY_RIPPLE] = 0;
  EXPECT_EQ(pick_random_creature_of_side(side_party), 0);
}

TEST_F(Queries, TheArenaIsKnownByItsFirstEnemy) {
  EXPECT_EQ(in_gladiator_arena(), 0);
  int first = battle_test::put_creature(10, 10, side_enemy, 109);
  EXPECT_EQ(in_gladiator_arena(), 1);
  // Changing the kind in the live record changes the answer at once, so it is worked out at each
  // call and not remembered.
  battle_creatures[first].template_ = 20;
  EXPECT_EQ(in_gladiator_arena(), 0);
}

}  // namespace
