// The spells that hurt more than one creature: the squares they cover, how
// often each creature is hit, and what they leave on the ground.
#include "magic/area_spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battlefield_objects.h"
#include "battle/support/battle_fixture.h"
#include "magic/magic_state.h"
#include "magic/support/spell_battle.h"
#include "spells/spell_table.h"

namespace {

using magic_test::SpellBattle;

class AreaSpells : public SpellBattle {
 protected:
  void SetUp() override {
    SpellBattle::SetUp();
    // The caster far from where the spells land.
    battle_creatures[0].x = battle_creatures[0].y = 2;
    battle_creatures[1].dead = 1;
  }
  static bool hurt(int c) { return battle_creatures[c].hit_points < battle_creatures[c].max_hit_points; }
};

TEST_F(AreaSpells, InfernoLaysFireOnItsThirtySevenSquaresAndHitsOnlyThere) {
  add_battlefield_object(30, 27, object_web);
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{28, 28, true}, {32, 32, true}, {33, 30, true}, {30, 27, true}, {29, 33, true},
               {33, 32, false}, {28, 33, false}, {34, 30, false}, {30, 26, false}};
  std::vector<int> creatures;
  for (const Case &c : cases) creatures.push_back(foe(c.x, c.y));
  cast_inferno(30, 30);
  for (size_t k = 0; k < creatures.size(); ++k)
    EXPECT_EQ(hurt(creatures[k]), cases[k].hit) << cases[k].x << "," << cases[k].y;
  int fires = 0;
  for (const BattlefieldObject &o : battlefield_objects) fires += o.type == object_fire;
  // Fire does not go under a creature standing there.
  EXPECT_EQ(find_battlefield_object(30, 27, object_web), -1);
  EXPECT_LE(fires, 37);
  EXPECT_GE(find_battlefield_object(30, 30, object_fire), 0);
  EXPECT_GE(find_battlefield_object(27, 30, object_fire), 0);
  EXPECT_EQ(find_battlefield_object(27, 27, object_fire), -1);
}

TEST_F(AreaSpells, ADividingCreatureDividesOnlyAfterEveryHit) {
  // Left of it stands another creature, so its half goes right, on a square
  // the spell hits later: divided during the hits, that half would be hurt.
  const int divider = foe(30, 30, "DIV");
  foe(29, 30);
  cast_inferno(30, 30);
  ASSERT_EQ(count_shown(std::string(battle_creatures[divider].name) + " divides!"), 1);
  const int half = battle_creature_count - 1;
  EXPECT_EQ(battle_creatures[half].x, 31);
  EXPECT_EQ(battle_creatures[half].hit_points, battle_creatures[divider].hit_points);
}

TEST_F(AreaSpells, AStormCoversItsSixBySixBlockAndHitsAWideCreatureOnce) {
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{27, 27, true}, {32, 32, true}, {27, 32, true}, {33, 30, false}, {30, 26, false}, {26, 30, false}};
  std::vector<int> creatures;
  for (const Case &c : cases) creatures.push_back(foe(c.x, c.y));
  const int wide = foe(29, 29);
  battle_creatures[wide].size = size_wide;
  add_battlefield_object(31, 31, object_web);
  cast_storm(30, 30, SPELL_FIRE_STORM);
  for (size_t k = 0; k < creatures.size(); ++k)
    EXPECT_EQ(hurt(creatures[k]), cases[k].hit) << cases[k].x << "," << cases[k].y;
  // One hit of Fire Storm at usage 1 takes at most 89.
  const int lost = 1000 - battle_creatures[wide].hit_points;
  EXPECT_GT(lost, 0);
  EXPECT_LE(lost, 89);
  EXPECT_EQ(find_battlefield_object(31, 31, object_web), -1);
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
}

TEST_F(AreaSpells, ChainLightningAloneWithItsFirstTargetStrikesItTwice) {
  // The only creature in reach is the first target: found again by the scan.
  const int target = foe(30, 30);
  cast_chain_lightning(target);
  EXPECT_EQ(count_calls("animate_lightning"), 2);
  EXPECT_TRUE(hurt(target));
}

TEST_F(AreaSpells, ChainLightningJumpsToTheCreaturesAroundItsTargetWhateverTheirSide) {
  const int target = foe(30, 30);
  const int near = foe(33, 30);
  const int member = battle_test::put_party_body(1, 30, 33);
  battle_creatures[member].dead = 0;
  battle_creatures[member].hit_points = battle_creatures[member].max_hit_points = 1000;
  const int far = foe(40, 30);
  cast_chain_lightning(target);
  EXPECT_TRUE(hurt(target));
  EXPECT_TRUE(hurt(near));
  EXPECT_TRUE(hurt(member));
  EXPECT_FALSE(hurt(far));
  // Four candidates: the target found again, the two others; three jumps.
  EXPECT_EQ(count_calls("animate_lightning"), 4);
}

TEST_F(AreaSpells, AFlameWaveIntoAWallBesideTheCasterDrawsNothingAndHurtsNobody) {
  battle_creatures[0].x = 20, battle_creatures[0].y = 20;
  set_battle_tile(21, 20, battle_test::wall_tile);
  const int behind = foe(22, 20);
  cast_flame_wave(6, SPELL_FLAME_WAVE);
  EXPECT_EQ(count_calls("draw_flame_wave_front"), 0);
  EXPECT_FALSE(hurt(behind));
  EXPECT_EQ(context_mode, 0);
  // In the open it runs five squares, its front three wide.
  const int in_reach = foe(20, 24), beyond = foe(20, 26), beside = foe(21, 25);
  cast_flame_wave(2, SPELL_FLAME_WAVE);
  EXPECT_EQ(count_calls("draw_flame_wave_front"), 5);
  EXPECT_TRUE(hurt(in_reach));
  EXPECT_TRUE(hurt(beside));
  EXPECT_FALSE(hurt(beyond));
  EXPECT_EQ(context_mode, 0);
}

TEST_F(AreaSpells, HeatburstHitsTheEightSquaresAroundButNeverTheCaster) {
  battle_creatures[0].x = battle_creatures[0].y = 20;
  battle_creatures[0].hit_points = battle_creatures[0].max_hit_points = 1000;
  std::vector<int> around;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) around.push_back(foe(20 + dx, 20 + dy));
  const int outside = foe(22, 20);
  cast_heatburst(SPELL_HEATBURST);
  EXPECT_FALSE(hurt(0));
  for (int c : around) EXPECT_TRUE(hurt(c));
  EXPECT_FALSE(hurt(outside));
}

TEST_F(AreaSpells, MassWoundSparesByTheDrawAndDrawsOnlyForLivingFoesInThisWorld) {
  const int rippled = foe(30, 30);
  battle_creatures[rippled].effects[SPELL_REALITY_RIPPLE] = 1;
  const int spared1 = foe(31, 30), spared2 = foe(32, 30), struck = foe(33, 30);
  const int friend_ = battle_test::put_creature(34, 30, side_party_ally, 20, 1000, "");
  // The rippled one and the friend draw nothing: 8 and 9 spare, 0 strikes.
  const int draws[] = {8, 9, 0};
  feed_random(draws, 3);
  cast_mass_wound(0, SPELL_MASS_WOUND);
  feed_random(nullptr, 0);
  EXPECT_FALSE(hurt(rippled));
  EXPECT_FALSE(hurt(spared1));
  EXPECT_FALSE(hurt(spared2));
  EXPECT_TRUE(hurt(struck));
  EXPECT_FALSE(hurt(friend_));
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
  // Given another spell (the bard's tune) nobody is hurt.
  const int hp = battle_creatures[struck].hit_points;
  const int zero[] = {0, 0, 0};
  feed_random(zero, 3);
  cast_mass_wound(0, SPELL_HASTE);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[struck].hit_points, hp);
}

TEST_F(AreaSpells, PrismaticSprayOnAnEmptySquareOnlyShowsItsRay) {
  cast_prismatic_spray(30, 30, 1);
  EXPECT_EQ(count_calls("animate_gaze_ray"), 1);
  EXPECT_TRUE(battle_test::recorded_messages().empty());
  EXPECT_EQ(prismatic_spray_counter, 0);
}

TEST_F(AreaSpells, PrismaticSprayWithEveryRayResistedSaysSoOnce) {
  // Zeros: three rays, each Stun Monster, each resisted by the lowest roll.
  const int target = foe(30, 30);
  std::strcpy(battle_creatures[target].name, "Bear");
  std::vector<int> zeros(200, 0);
  feed_random(zeros.data(), static_cast<int>(zeros.size()));
  cast_prismatic_spray(30, 30, 0);
  feed_random(nullptr, 0);
  EXPECT_EQ(count_shown("Bear resists the spell!"), 1);
  EXPECT_EQ(count_calls("animate_gaze_ray"), 0);
  EXPECT_EQ(prismatic_spray_counter, 0);
}

}  // namespace
