// Whom a creature of the monster rules fights and how it walks: the target
// searches, the waypoint round a wall, the holds of roots, slime and
// prisons, and the random step.
#include <gtest/gtest.h>

#include <vector>

#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/monster_targeting.h"
#include "bestiary/creature_kinds.h"
#include "battle/command_test.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "spells/spell_table.h"

namespace {

using battle_test::put_creature;
using battle_test::put_party_body;

class MonsterTargeting : public battle_test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
  }
  // A wall from the top of the field to the bottom in column x, with gaps.
  static void wall_column(int x, std::vector<int> gaps = {}) {
    for (int y = 0; y < battle_field_side; ++y) {
      bool gap = false;
      for (int g : gaps) gap = gap || g == y;
      if (!gap) battle_grid[battle_square_index(x, y)] = battle_test::wall_tile;
    }
  }
};

TEST_F(MonsterTargeting, ABerserkerTakesTheNearestOfAnySideItCanSee) {
  // The ally is one square away and the enemy three, so sides play no part in the first choice.
  int berserker = put_creature(10, 10, side_enemy);
  int ally = put_creature(11, 10, side_enemy);
  int enemy = put_party_body(0, 13, 10);
  battle_creatures[berserker].effects[SPELL_BERSERK] = 3;

  choose_ai_target(berserker);
  EXPECT_EQ(battle_creatures[berserker].ai_target, ally);

  battle_creatures[ally].effects[STATUS_INVISIBLE] = 5;
  choose_ai_target(berserker);
  EXPECT_EQ(battle_creatures[berserker].ai_target, enemy) << "the invisible ally is passed over";

  // The ally is still invisible here. Only the berserker's flag codes have changed.
  copy_text(battle_creatures[berserker].flag_codes, "DEI");
  choose_ai_target(berserker);
  EXPECT_EQ(battle_creatures[berserker].ai_target, ally) << "one who sees the invisible finds it";
}

TEST_F(MonsterTargeting, AnArcherPrefersTheWeakestPreyInRangeAndSightTheLastOfThem) {
  int archer = put_creature(10, 10, side_enemy, 15);  // goblin archer
  battle_creatures[archer].attack_mode = mode_missile;
  // The range is read from the creature, so the far prey stays two squares out of reach if the
  // archer's figures change. The check below makes sure that the prey four columns away is within
  // it.
  const int range = creature_missile_bonus(battle_creatures[archer]);
  ASSERT_GT(range, 4);
  int strong = put_party_body(0, 12, 10);
  int weak_near = put_party_body(1, 13, 11);
  int weak_later = put_party_body(2, 14, 12);
  int weak_far = put_party_body(3, 10 + range + 2, 10);
  battle_creatures[weak_near].hit_points = 9;
  battle_creatures[weak_later].hit_points = 5;
  // The far one has the fewest hit points of all, so choosing it would show that range was
  // ignored.
  battle_creatures[weak_far].hit_points = 1;

  choose_ai_target(archer);
  EXPECT_EQ(battle_creatures[archer].ai_target, weak_later);

  battle_creatures[weak_later].effects[STATUS_INVISIBLE] = 4;
  choose_ai_target(archer);
  EXPECT_EQ(battle_creatures[archer].ai_target, weak_near);

  // One point more takes this creature out of the weak: 9 counted as weak prey and 10 does not.
  battle_creatures[weak_near].hit_points = 10;
  choose_ai_target(archer);
  EXPECT_EQ(battle_creatures[archer].ai_target, strong) << "with no weak prey, the nearest visible enemy";
}

TEST_F(MonsterTargeting, OneThatCannotReachWalksToAWaypointAndDropsItOnceThePathIsOpen) {
  int monster = put_creature(15, 30, side_enemy);
  int enemy = put_party_body(0, 25, 30);
  wall_column(20, {10});
  // The first draw picks the enemy; then twenty waypoint samples: the gap,
  // and squares from which the enemy cannot be walked to.
  std::vector<int> draws = {enemy, 20, 10};
  for (int k = 0; k < 19; ++k) draws.insert(draws.end(), {0, 0});
  feed(draws);
  choose_ai_target(monster);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[monster].ai_target, enemy);
  EXPECT_EQ(battle_creatures[monster].ai_destination_x, 20);
  EXPECT_EQ(battle_creatures[monster].ai_destination_y, 10);

  // The wall falls: the next step chooses anew and the waypoint goes.
  for (int y = 0; y < battle_field_side; ++y) battle_grid[battle_square_index(20, y)] = battle_test::ground_tile;
  // monster_move_step acts for active_creature and is given only the target, so this has to be set
  // before every call.
  active_creature = monster;
  battle_creatures[monster].action_points = 5;
  monster_move_step(enemy);
  // -1 means that no waypoint is held.
  EXPECT_EQ(battle_creatures[monster].ai_destination_x, -1);
  EXPECT_EQ(battle_creatures[monster].x, 16) << "and it steps towards its target";
}

TEST_F(MonsterTargeting, TheSearchGivesUpAtItsBoundWhenNobodyIsThere) {
  int monster = put_creature(10, 10, side_enemy);
  // An ally of the enemy side is not hostile to the searcher, so the field holds creatures but no
  // one to choose.
  put_creature(12, 10, side_enemy_ally);
  // The counter runs on from earlier draws, so the test compares it before and after.
  long before = random_draw_count();
  choose_ai_target(monster);
  EXPECT_EQ(battle_creatures[monster].ai_target, -1);
  EXPECT_LE(random_draw_count() - before, 1000);
}

TEST_F(MonsterTargeting, AMagicalBeingTakesAnyHostileCreatureAndWalksOutOfEveryHold) {
  int being = put_creature(10, 10, side_enemy, 20, -1, "UMA");
  int enemy = put_party_body(0, 30, 10);
  // There is no gap, so a creature bound to walk could not reach the enemy from column 10.
  wall_column(20);
  choose_ai_target(being);
  EXPECT_EQ(battle_creatures[being].ai_target, enemy) << "reachable or not";

  BattleCreature &b = battle_creatures[being];
  b.effects[SPELL_ROOTS] = 5;
  b.effects[SPELL_SLIME_BREATH] = 5;
  b.effects[SPELL_IMPRISON] = 5;
  b.action_points = 6;
  active_creature = being;
  monster_move_step(enemy);
  EXPECT_EQ(b.effects[SPELL_ROOTS], 0);
  EXPECT_EQ(b.effects[SPELL_SLIME_BREATH], 0);
  EXPECT_EQ(b.effects[SPELL_IMPRISON], 0);
  // The test sets only the effect and puts down no prison object itself, so the object found here
  // comes from the step that broke the hold.
  EXPECT_NE(find_battlefield_object(10, 10, object_prison), -1) << "the prison stays behind";
  EXPECT_EQ(b.x, 11) << "and it walks on through the wall's column";
}

TEST_F(MonsterTargeting, RootsHoldUnlessTheRollBeatsAHundred) {
  // With a damage value of 10, 36 of the 1000 equally likely pairs of draws
  // break the roots; every failure takes all the points.
  int rooted = put_creature(10, 10, side_enemy);
  int enemy = put_party_body(0, 20, 10);
  active_creature = rooted;
  BattleCreature &r = battle_creatures[rooted];
  // The damage value bounds the second draw, here 0 to 9, and the sum of both has to be above 100.
  // With 99 the second draw needs at least 2, which gives 8 pairs, with 98 it gives 7, and so on
  // down to 1 for 92: 8 + 7 + ... + 1 = 36.
  r.damage = 10;
  int freed = 0;
  for (int a = 0; a < 100; ++a)
    for (int b = 0; b < 10; ++b) {
      // All three are set again for each pair, because a success moves the creature and a failure
      // takes its points.
      r.effects[SPELL_ROOTS] = 3;
      r.action_points = 4;
      r.x = 10;
      feed({a, b});
      monster_move_step(enemy);
      feed_random(nullptr, 0);
      if (r.effects[SPELL_ROOTS] == 0) {
        ++freed;
        EXPECT_EQ(r.x, 11);
      } else {
        EXPECT_EQ(r.action_points, 0);
        EXPECT_EQ(r.x, 10);
      }
    }
  EXPECT_EQ(freed, 36);
}

TEST_F(MonsterTargeting, SlimeAndPrisonHoldByTheirOwnBounds) {
  int held = put_creature(10, 10, side_enemy);
  int enemy = put_party_body(0, 20, 10);
  active_creature = held;
  BattleCreature &h = battle_creatures[held];
  h.damage = 10;
  struct Case {
    int slot;
    std::vector<int> draws;
    bool breaks;
  };
  // Slime is compared with 120 and a prison with 145. The prison's first roll is open, so a high
  // draw is followed by another that is added: 96 + 50 = 146, which is enough with a second part
  // of 0.
  const Case cases[] = {
      {SPELL_SLIME_BREATH, {99, 9}, false},  // 108 is not above 120
      {SPELL_IMPRISON, {90, 9}, false},      // the open roll 90, + 9: not above 145
      {SPELL_IMPRISON, {96, 50, 0}, true},   // 96 rolls on to 146, + 0
  };
  for (const Case &c : cases) {
    h.effects[c.slot] = 4;
    h.action_points = 4;
    h.x = 10;
    feed(c.draws);
    monster_move_step(enemy);
    feed_random(nullptr, 0);
    EXPECT_EQ(h.effects[c.slot] == 0, c.breaks) << c.slot;
    EXPECT_EQ(h.x, c.breaks ? 11 : 10);
    // A freed creature goes on to take its step for 1 of its 4 points. A failed try takes them
    // all.
    EXPECT_EQ(h.action_points, c.breaks ? 3 : 0);
    // A hold that was not broken would still bind the creature in the next case.
    h.effects[c.slot] = 0;
  }
  // A strong creature tears the slime: 60 + 61 is above 120.
  h.damage = 70;
  h.effects[SPELL_SLIME_BREATH] = 4;
  h.action_points = 4;
  h.x = 10;
  feed({60, 61});
  monster_move_step(enemy);
  feed_random(nullptr, 0);
  EXPECT_EQ(h.effects[SPELL_SLIME_BREATH], 0);
  EXPECT_EQ(h.x, 11);
}

TEST_F(MonsterTargeting, ARandomStepNextToAnEnemyKeepsTwoPointsButAStraightStepDoesNot) {
  int wanderer = put_creature(10, 10, side_enemy);
  put_party_body(0, 12, 10);
  active_creature = wanderer;
  BattleCreature &w = battle_creatures[wanderer];
  // A civilian does not walk towards its target, so the draw of 4 below decides the square.
  w.attack_mode = mode_civilian;  // steps only at random
  w.action_points = 8;
  feed({4});  // (x + 1, y): next to the enemy
  monster_move_step(0);
  feed_random(nullptr, 0);
  EXPECT_EQ(w.x, 11);
  // The points are cut to two and the step takes one of them, where 8 - 1 = 7 would be left
  // otherwise.
  EXPECT_EQ(w.action_points, 1);
  EXPECT_EQ(w.facing, 6);
  EXPECT_EQ(w.mirrored, 0);

  // With these flag codes the same step from the same square is not cut and costs its one point
  // only.
  copy_text(w.flag_codes, "TAT");
  w.x = 10;
  w.action_points = 8;
  feed({4});
  monster_move_step(0);
  feed_random(nullptr, 0);
  EXPECT_EQ(w.action_points, 7);

  // The codes are cleared so that the missing cut below is owed to the straight walk and not to
  // them.
  w.flag_codes[0] = '\0';
  w.attack_mode = mode_melee;
  w.x = 10;
  w.action_points = 8;
  monster_move_step(0);
  EXPECT_EQ(w.x, 11);
  EXPECT_EQ(w.action_points, 7) << "the straight walk towards the target is not cut";
}

TEST_F(MonsterTargeting, WhoStepsAtRandom) {
  int mover = put_creature(10, 10, side_enemy);
  int enemy = put_party_body(0, 20, 10);
  active_creature = mover;
  BattleCreature &m = battle_creatures[mover];
  struct Case {
    const char *what;
    int kind, mode, slot, value;
    int target;
    bool at_random;
  };
  // The target is to the right, so a directed step ends on column 11, while the fed zeros send a
  // random one to column 9. The column alone tells which kind of step was made.
  const Case cases[] = {
      {"no target", 20, mode_melee, 0, 0, -1, true},
      {"a civilian", 20, mode_civilian, 0, 0, enemy, true},
      {"confused", 20, mode_melee, STATUS_CONFUSED, 3, enemy, true},
      {"hallucinating", 20, mode_melee, SPELL_HALLUCINATION, 3, enemy, true},
      {"panicking", 20, mode_melee, STATUS_PANICKING, 3, enemy, true},
      {"a blinded archer", 15, mode_missile, SPELL_BLINDNESS, 3, enemy, true},
      {"a fighter", 20, mode_melee, 0, 0, enemy, false},
      {"the mangled, confused", kind_mangled, mode_melee, STATUS_CONFUSED, 3, enemy, false},
      // With no target the mangled wanders like anyone else.
      {"the mangled without a target", kind_mangled, mode_melee, 0, 0, -1, true},
  };
  for (const Case &c : cases) {
    // One body plays all the cases by changing its template and mode; its square and points are
    // set again each time.
    m.template_ = c.kind;
    m.attack_mode = static_cast<int16_t>(c.mode);
    // Slot 0 in the table means no effect. An effect that was set is taken off at the end of the
    // pass, or it would make the next case wander too.
    if (c.slot) m.effects[c.slot] = c.value;
    m.x = 10;
    m.y = 10;
    m.action_points = 3;
    feed({0, 0, 0});  // a random step goes up and to the left
    monster_move_step(c.target);
    feed_random(nullptr, 0);
    EXPECT_EQ(m.x, c.at_random ? 9 : 11) << c.what;
    if (c.slot) m.effects[c.slot] = 0;
  }
}

TEST_F(MonsterTargeting, ACreatureBoxedInEndsItsTurn) {
  int boxed = put_creature(10, 10, side_enemy);
  active_creature = boxed;
  // Walls go on all eight neighbouring squares, and the creature's own square is left out.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) battle_grid[battle_square_index(10 + dx, 10 + dy)] = battle_test::wall_tile;
  battle_creatures[boxed].action_points = 6;
  // With no target the creature would wander, but no square is free. Taking its points ends the
  // turn, so a loop that steps while points are left cannot run on for ever.
  monster_move_step(-1);
  EXPECT_EQ(battle_creatures[boxed].action_points, 0);
  EXPECT_EQ(battle_creatures[boxed].x, 10);
}

}  // namespace
