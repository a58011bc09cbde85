// The battlefield's squares and the rules of moving over them.
#include "battle/battle_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/movement_rules.h"
#include "battle/sight_light.h"
#include "battle/spell_damage.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"

namespace {

using battle_test::BattleTest;
using battle_test::wall_tile;

// Checks who occupies a square, who may enter it, how a step is chosen and paid for, what terrain
// does to a body and where a creature is put when space is short. Each test starts from a plain
// battle with two party members, writes creatures and tiles straight into the global arrays, calls
// one rule and reads the result back from the same arrays or from the messages shown. The context
// mode, the current level and the prepared random rolls are global too, so a test that changes
// them sets them back.
class Grid : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(2);
    battle_test::start_plain_battle();
    battle_test::install_recording_view(battle_test::silent_battle_view());
  }
  // Changes only the tile number; a creature already standing on the square stays there.
  static void wall(int x, int y) { battle_grid[battle_square_index(x, y)] = wall_tile; }
};

TEST_F(Grid, WideBigAndInvisibleCreaturesOccupyTheirSquares) {
  int big = battle_test::put_creature(10, 10, side_enemy);
  battle_creatures[big].size = size_big;
  int wide = battle_test::put_creature(20, 10, side_enemy);
  battle_creatures[wide].size = size_wide;
  int hidden = battle_test::put_creature(30, 10, side_enemy);
  battle_creatures[hidden].effects[STATUS_INVISIBLE] = 3;

  // Both queries agree on the second column of the big creature. They part on the wide one, whose
  // right half at (21, 10) names it without counting as occupied, and on the invisible one, which
  // is found but does not occupy its square.
  EXPECT_EQ(battle_creature_at(11, 10, -1), big);
  EXPECT_EQ(is_square_occupied(11, 10), 1);
  EXPECT_EQ(battle_creature_at(21, 10, -1), wide);
  EXPECT_EQ(is_square_occupied(21, 10), 0);
  EXPECT_EQ(is_square_occupied(20, 10), 1);
  EXPECT_EQ(battle_creature_at(30, 10, -1), hidden);
  EXPECT_EQ(is_square_occupied(30, 10), 0);
  // The last argument is an index to leave out, so a creature can ask about its own squares; -1
  // leaves out nobody.
  EXPECT_EQ(battle_creature_at(11, 10, big), -1);
  // Two on one square: the highest index answers; the dead are nobody.
  int second = battle_test::put_creature(11, 10, side_party_ally);
  EXPECT_EQ(battle_creature_at(11, 10, -1), second);
  battle_creatures[second].dead = 1;
  EXPECT_EQ(battle_creature_at(11, 10, -1), big);
  // In this mode the lookup finds nobody even where a living creature stands. The mode is global
  // and has to go back to 0.
  context_mode = context_walk_ignores_creatures;
  EXPECT_EQ(battle_creature_at(11, 10, -1), -1);
  context_mode = 0;
}

TEST_F(Grid, TheCreaturesOfABoxAreThoseFoundSquareBySquare) {
  // Crowds of all sizes, some dead, some sharing squares, some at and past
  // the field's edges; boxes inside, across the edges and off the field.
  uint32_t state = 7;
  // A small generator with a fixed start gives the same crowds on each run, so a failure can be
  // repeated. The low eight bits are dropped because they vary least in this kind of generator.
  auto draw = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  };
  for (int crowd = 0; crowd < 40; ++crowd) {
    // Cutting the count back to the party bodies discards the previous crowd, so each round starts
    // afresh.
    battle_creature_count = party_body_count;
    for (int n = draw(30); n > 0; --n) {
      // Positions run from -2 to 9 on both axes. Up to 29 creatures on so small a patch make
      // shared squares likely.
      int c = battle_test::put_creature(draw(12) - 2, draw(12) - 2, side_enemy);
      battle_creatures[c].size = static_cast<int16_t>(draw(4));
      battle_creatures[c].dead = draw(5) == 0;
    }
    for (int b = 0; b < 10; ++b) {
      // Corners run from -5 to 6 and sides from 1 to 7. A box of side 1 at -5 lies wholly off the
      // field, while one of side 7 there reaches column 1.
      const int x0 = draw(12) - 5, y0 = draw(12) - 5, side = 1 + draw(7);
      int found[49];
      // The last of the ten boxes is read in the mode that hides creatures, so the box query has
      // to respect it just as the single lookup does.
      context_mode = b == 9 ? context_walk_ignores_creatures : 0;
      creatures_in_box(x0, y0, side, found);
      // Answers lie column by column: with side 3, the offset (2, 1) is entry 2 * 3 + 1 = 7.
      for (int dx = 0; dx < side; ++dx)
        for (int dy = 0; dy < side; ++dy)
          ASSERT_EQ(found[dx * side + dy], battle_creature_at(x0 + dx, y0 + dy, -1))
              << "crowd " << crowd << " box " << x0 << "," << y0 << " side " << side << " at " << dx << "," << dy;
    }
    context_mode = 0;
  }
}

TEST_F(Grid, SquaresOffTheFieldAreBlockedAndHoldNobody) {
  int wide = battle_test::put_creature(52, 20, side_enemy);
  battle_creatures[wide].size = size_big;
  // The field runs from 0 to 53 on both axes, so 54 is the first row or column outside. Some pairs
  // leave it on one axis only, which must be enough.
  const int squares[][2] = {{-1, 5}, {54, 5}, {55, 55}, {5, -3}, {5, 54}, {60, 60}, {-100, -100}, {1000, 3}};
  for (const auto &s : squares) {
    int x = s[0], y = s[1];
    EXPECT_EQ(is_square_free(x, y, 0), 0) << x << "," << y;
    EXPECT_EQ(tile_blocks_movement(x, y), 1);
    EXPECT_EQ(tile_stops_missiles(x, y), 1);
    EXPECT_EQ(water_depth_at(x, y), 0);
    EXPECT_EQ(can_enter_square(x, y, wide), enter_blocked);
    EXPECT_EQ(battle_creature_at(x, y, -1), -1);
  }
  EXPECT_EQ(battle_tile_at(-100, -100), tile_outside_level);
  // A two-square creature cannot step to the last column: its right half would leave the field.
  EXPECT_EQ(can_enter_square(53, 20, wide), enter_blocked);
  EXPECT_EQ(can_enter_square(51, 20, wide), enter_allowed);  // its own squares do not hold it up
}

TEST_F(Grid, WhoMayEnterWhichSquare) {
  int fish = battle_test::put_creature(10, 10, side_enemy, 20, 10, "NLI,SWI");
  battle_grid[battle_square_index(10, 11)] = tile_water;
  EXPECT_EQ(can_enter_square(10, 11, fish), enter_allowed);
  EXPECT_EQ(can_enter_square(11, 10, fish), enter_blocked);
  // The same creature and square give another answer on level 116, where a swimmer may go on dry
  // ground. The level goes back to 1 for the checks that follow.
  current_level = 116;
  EXPECT_EQ(can_enter_square(11, 10, fish), enter_allowed);
  current_level = 1;

  int ghost = battle_test::put_creature(20, 10, side_enemy, 20, 10, "NLI,TWA");
  wall(21, 10);
  EXPECT_EQ(can_enter_square(21, 10, ghost), enter_allowed);
  battle_test::put_creature(19, 10, side_party_ally);
  // Passing walls does not mean passing creatures. The answer also differs from a blocked square,
  // so callers can tell the two apart.
  EXPECT_EQ(can_enter_square(19, 10, ghost), enter_occupied);

  int walker = battle_test::put_creature(30, 10, side_enemy);
  EXPECT_EQ(can_enter_square(21, 10, walker), enter_blocked);
  battle_grid[battle_square_index(31, 10)] = tile_outside_level;
  EXPECT_EQ(can_enter_square(31, 10, walker), enter_blocked);
  // A block the party has not seen is closed, except in the arena.
  battle_visible_cells[(36 / 6) * 9 + 10 / 6] = 0;
  // Sight is kept in blocks of six by six squares, nine for each step in x. Square (36, 10) is in
  // block 6 * 9 + 1 = 55, which was just cleared, while (35, 10) is in block 5 * 9 + 1 = 46 and
  // stays open.
  EXPECT_EQ(can_enter_square(36, 10, walker), enter_blocked);
  EXPECT_EQ(can_enter_square(35, 10, walker), enter_allowed);
}

TEST_F(Grid, TheStraightWalkTestsReachStepsAndGivesTheFirstKey) {
  int mover = battle_test::put_creature(10, 10, side_enemy);
  battle_test::put_creature(11, 10, side_enemy);  // in the way on the row
  battle_test::put_creature(20, 10, side_party);
  // Reach ignores creatures but not walls.
  EXPECT_EQ(trace_line_of_movement(10, 10, 20, 10, walk_test_reach), 10);
  // The reach test looks past creatures, but must leave the mode at 0; otherwise the lookups after
  // it would find nobody.
  EXPECT_EQ(context_mode, 0);
  // The wall fills the whole column, so there is no way round it. It is taken away again before
  // the step tests.
  for (int y = 0; y < battle_field_side; ++y) wall(15, y);
  EXPECT_EQ(trace_line_of_movement(10, 10, 20, 10, walk_test_reach), -1);
  for (int y = 0; y < battle_field_side; ++y) battle_grid[battle_square_index(15, y)] = 0;

  // The step goes round the creature in the way: 6 is taken, 9 is next.
  EXPECT_EQ(trace_line_of_movement(10, 10, 20, 10, walk_first_key), key_code_north_east);
  battle_creatures[mover].action_points = 4;
  // The diagonal step from (10, 10) to (11, 9) costs one of the four points. Facing follows the
  // numeric keypad, where 9 is up and to the right.
  EXPECT_EQ(trace_line_of_movement(10, 10, 20, 10, walk_step), 1);
  EXPECT_EQ(battle_creatures[mover].x, 11);
  EXPECT_EQ(battle_creatures[mover].y, 9);
  EXPECT_EQ(battle_creatures[mover].facing, 9);
  EXPECT_EQ(battle_creatures[mover].mirrored, 0);
  EXPECT_EQ(battle_creatures[mover].action_points, 3);
  // Boxed in: no step.
  for (int d : {1, 2, 3, 4, 6, 7, 8, 9}) {
    // Direction 5 is left out of the list because on the keypad it is the mover's own square.
    Square s = square_in_direction(11, 9, d);
    wall(s.x, s.y);
  }
  EXPECT_EQ(trace_line_of_movement(11, 9, 20, 10, walk_step), -1);
  // A mover already on its target has no direction.
  EXPECT_EQ(trace_line_of_movement(11, 9, 11, 9, walk_first_key), -1);
  EXPECT_EQ(trace_line_of_movement(11, 9, 11, 9, walk_test_reach), -1);
}

TEST_F(Grid, MudCostsFivePointsAndIceMakesTheMoverSlide) {
  int mover = battle_test::put_creature(10, 10, side_enemy);
  battle_creatures[mover].action_points = 10;
  set_battle_tile(11, 10, tile_mud);
  trace_line_of_movement(10, 10, 20, 10, walk_step);
  EXPECT_EQ(battle_creatures[mover].action_points, 5);

  // On the ice it slides on while the ice lasts, and stops against a bear.
  for (int x = 12; x <= 15; ++x) set_battle_tile(x, 10, tile_ice);
  int bear = battle_test::put_creature(15, 10, side_party);
  // The mover steps from 11 onto the ice at 12 and slides over 13 to 14. The bear on 15 stops it
  // there, although there is ice under the bear too.
  trace_line_of_movement(11, 10, 20, 10, walk_step);
  EXPECT_EQ(battle_creatures[mover].x, 14);
  EXPECT_TRUE(battle_test::message_shown(std::string(battle_creatures[mover].name) + " slips on the ice!"));
  EXPECT_TRUE(battle_test::message_shown(std::string(battle_creatures[mover].name) + " collides with " +
                    battle_creatures[bear].indefinite_name + "!"));
  // A flying mover does not slide.
  battle_creatures[bear].dead = 1;
  int bird = battle_test::put_creature(30, 10, side_enemy, 20, 10, "FLY");
  set_battle_tile(31, 10, tile_ice);
  set_battle_tile(32, 10, tile_ice);
  // Ice lies on both 31 and 32, so a slide would show as 32 or beyond.
  trace_line_of_movement(30, 10, 40, 10, walk_step);
  EXPECT_EQ(battle_creatures[bird].x, 31);
}

TEST_F(Grid, CollisionsHurtByTheDifferenceInWeight) {
  struct Case {
    int difference, kind;
  };
  // The limits at 1000, 500, 100 and 0 are tested on both sides: 1001 gives kind 700 but 1000
  // gives 701. A mover that is no heavier gets 705, however large the gap.
  const Case cases[] = {{1001, 700}, {1000, 701}, {501, 701}, {500, 702}, {201, 702},
                        {101, 703},  {100, 704},  {1, 704},   {0, 705},   {-300, 705}};
  for (const Case &k : cases) EXPECT_EQ(impact_damage_kind(k.difference), k.kind) << k.difference;
}

TEST_F(Grid, BurningGroundSparesAFairyButNotALevitatingMember) {
  characters[0].race = RACE_FAIRY;
  battle_test::put_party_body(0, 10, 10);
  battle_test::put_party_body(1, 11, 10);
  battle_creatures[1].effects[SPELL_LEVITATION] = 5;
  set_battle_tile(10, 10, tile_burning_liquid);
  set_battle_tile(11, 10, tile_burning_liquid);
  apply_square_effects(0);
  apply_square_effects(1);
  EXPECT_EQ(battle_creatures[0].burned_this_turn, 0);
  EXPECT_EQ(battle_creatures[1].burned_this_turn, 1);
  // A creature with the FLY code is spared as the fairy is, while the levitation spell on member 1
  // does not help.
  int bird = battle_test::put_creature(12, 10, side_enemy, 20, 10, "FLY");
  set_battle_tile(12, 10, tile_burning_liquid);
  apply_square_effects(bird);
  EXPECT_EQ(battle_creatures[bird].burned_this_turn, 0);
}

TEST_F(Grid, FlounderingInWater) {
  set_battle_tile(10, 10, tile_water);
  battle_test::put_party_body(0, 10, 10);
  // Every roll low: a plain member flounders and loses its points.
  const int low[] = {0, 0, 0, 0};
  // The check takes no argument and looks at the active creature, so this has to be set before
  // each new subject.
  active_creature = 0;
  battle_creatures[0].action_points = 4;
  feed_random(low, 4);
  check_drowning();
  EXPECT_EQ(battle_creatures[0].action_points, 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 flounders in water!"));
  // A Golem's roll is 200, and water breathing needs no roll at all.
  characters[0].race = RACE_GOLEM;
  battle_creatures[0].action_points = 4;
  feed_random(low, 4);
  check_drowning();
  EXPECT_EQ(battle_creatures[0].action_points, 4);
  characters[0].race = RACE_HUMAN;
  characters[0].worn[WORN_NECK] = make_item("Amulet of water breathing", "Amulet of water breathing", 0);
  // No rolls are prepared for this case. The unchanged draw count shows that the amulet settles
  // the matter before any roll.
  long draws = random_draw_count();
  check_drowning();
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(battle_creatures[0].action_points, 4);
  // A good swimmer's roll is 800 higher.
  int seal = battle_test::put_creature(10, 10, side_enemy, 20, 10, "GSW");
  active_creature = seal;
  battle_creatures[seal].action_points = 4;
  feed_random(low, 4);
  check_drowning();
  EXPECT_EQ(battle_creatures[seal].action_points, 4);
  // Takes the prepared rolls away, so later tests do not draw from them.
  feed_random(nullptr, 0);
}

TEST_F(Grid, AFreeSquareNearAPointFallsBackToAScanThenToNone) {
  // Every sample lands on a wall: the scan finds the nearest free square.
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) wall(x, y);
  // Two squares of plain ground are open, so finding (12, 11) shows that the nearer one wins over
  // (40, 40).
  battle_grid[battle_square_index(40, 40)] = 0;
  battle_grid[battle_square_index(12, 11)] = 0;
  battle_grid[battle_square_index(12, 12)] = tile_never_chosen;
  Square s = find_free_square_near(10, 10, 0);
  EXPECT_EQ(s.x, 12);
  EXPECT_EQ(s.y, 11);
  battle_grid[battle_square_index(12, 11)] = wall_tile;
  battle_grid[battle_square_index(40, 40)] = wall_tile;
  // Only the tile that the search refuses is left open now, and an x of -1 reports that nothing
  // was found.
  s = find_free_square_near(10, 10, 1);
  EXPECT_EQ(s.x, -1);
  // Placing a creature near there leaves it where it was.
  int c = battle_test::put_creature(3, 4, side_enemy);
  place_creature_near(battle_creatures[c], 10, 10);
  EXPECT_EQ(battle_creatures[c].x, 3);
  EXPECT_EQ(battle_creatures[c].y, 4);
  // A walk may end on tile 36, which only the search refuses.
  EXPECT_EQ(random_free_square_near(c), 1);
  EXPECT_EQ(battle_creatures[c].x, 12);
  EXPECT_EQ(battle_creatures[c].y, 12);
  // With no square at all the walk gives up and the creature stays.
  battle_grid[battle_square_index(12, 12)] = wall_tile;
  battle_creatures[c].x = 3;
  battle_creatures[c].y = 4;
  // A return of 0 goes with an unmoved creature, so a caller can tell a failed walk from a
  // finished one.
  EXPECT_EQ(random_free_square_near(c), 0);
  EXPECT_EQ(battle_creatures[c].x, 3);
}

TEST_F(Grid, AWalkOutOfAWallEndsOnAValidSquare) {
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) wall(x, y);
  // The single open square lies right beside the creature, so the end of the walk is known however
  // its random steps fall.
  battle_grid[battle_square_index(30, 31)] = 0;
  int c = battle_test::put_creature(30, 30, side_enemy);
  EXPECT_EQ(random_free_square_near(c), 1);
  EXPECT_EQ(battle_creatures[c].x, 30);
  EXPECT_EQ(battle_creatures[c].y, 31);
}

TEST_F(Grid, AFleeingMonsterPicksTheFirstFreeEdgeSquare) {
  int c = battle_test::put_creature(20, 20, side_enemy);
  find_flee_square(c);
  EXPECT_EQ(battle_creatures[c].flee_x, 0);
  EXPECT_EQ(battle_creatures[c].flee_y, 0);
  EXPECT_EQ(battle_creatures[c].attack_mode, mode_fleeing);
  for (int y = 0; y < battle_field_side; ++y) wall(0, y);
  // With column 0 and the corner (53, 0) closed, the answer is (53, 1) although (1, 0) on the top
  // row is free: the right column is searched before the top row.
  wall(53, 0);
  find_flee_square(c);
  EXPECT_EQ(battle_creatures[c].flee_x, 53);
  EXPECT_EQ(battle_creatures[c].flee_y, 1);
  // Closes the other three sides. Column 0 is still walled from before, so no edge square remains.
  for (int k = 0; k < battle_field_side; ++k) {
    wall(53, k);
    wall(k, 0);
    wall(k, 53);
  }
  find_flee_square(c);
  // With nowhere to flee to, the creature does not stay in the fleeing mode.
  EXPECT_EQ(battle_creatures[c].attack_mode, mode_civilian);
}

}  // namespace
