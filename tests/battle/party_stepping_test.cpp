// Stepping the active body: the lurch of the confused, bumping into friends
// and foes, the holds of roots, slime and prisons, fleeing over the edge,
// melee engagement, mud; guards; and the placement before the first turn.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/party_commands.h"
#include "battle/command_test.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"

namespace {

using battle_test::put_creature;
using battle_test::put_party_body;
using battle_test::recorded_messages;

// Moves one body across the battle grid through step_active_creature and reads the outcome from
// battle_creatures: position, facing, action points, effects. SetUp leaves the index of the active
// body, with 6 points, in body. Tests then place other creatures, queue random draws with feed and
// take a step, so effects and draws must be in place before the step. Directions follow the
// numeric keypad: 6 is right, 4 left, 2 down, 1 down and left. Guards, fleeing and the placement
// phase are driven through their own calls or through scripted keys.
class PartyStepping : public battle_test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    body = active_body(6);
  }
  // A step of the active creature to the right.
  static int step_right() {
    // The mover is looked up through active_creature, not through body, so a test can put another
    // creature in charge and still use this helper.
    const BattleCreature &c = battle_creatures[active_creature];
    int result = step_active_creature(c.x + 1, c.y, 6);
    // An empty script follows the step, so that draws one step left unused are not carried into
    // the next.
    feed_random(nullptr, 0);
    return result;
  }

  int body = 0;
};

// The first draw decides whether the step is kept: 25 keeps it, 26 makes the body lurch. Each
// further pair less one is an offset, so {1, 1} is (0, 0) and {0, 2} is (-1, +1), taking (20, 20)
// to (19, 21), facing 1.
TEST_F(PartyStepping, AConfusedBodyLurchesToADiagonalAndTheDrawsAreBounded) {
  BattleCreature &b = battle_creatures[body];
  b.effects[STATUS_CONFUSED] = 3;
  feed({25});
  step_right();
  EXPECT_EQ(b.x, 21) << "25 keeps the step";
  EXPECT_EQ(b.y, 20);

  b.x = 20;
  b.action_points = 6;
  feed({26, 1, 1, 0, 2});  // lurches: (0, 0) is drawn again, then (-1, +1)
  step_right();
  EXPECT_EQ(b.x, 19);
  EXPECT_EQ(b.y, 21);
  EXPECT_EQ(b.facing, 1);

  // Draws that never give a diagonal: the body goes where it was sent.
  b.x = 20;
  b.y = 20;
  // After the 26 come 2000 ones, a thousand pairs that all mean (0, 0). The search for a diagonal
  // has to give up instead of drawing for ever.
  std::vector<int> never(2001, 1);
  never[0] = 26;
  feed(never);
  step_right();
  EXPECT_EQ(b.x, 21);
  EXPECT_EQ(b.y, 20);
}

// A bump returns 1 whether or not a blow falls, so the action points tell the two apart. The
// refused bumps leave all 6 points, which is why nothing is reset before the real blow.
TEST_F(PartyStepping, BumpingIntoCreatures) {
  int enemy = put_creature(21, 20, side_enemy);
  // With this many hit points the target outlasts a blow and goes on blocking the square.
  battle_creatures[enemy].hit_points = battle_creatures[enemy].max_hit_points = 5000;
  BattleCreature &b = battle_creatures[body];

  characters[0].worn[WORN_RIGHT_HAND] = make_item("Short bow", "Short bow", 0);
  EXPECT_EQ(step_right(), 1);
  EXPECT_EQ(b.action_points, 6) << "a bow bearer does not strike";
  clear_item(characters[0].worn[WORN_RIGHT_HAND]);

  context_mode = context_plain_step;
  EXPECT_EQ(step_right(), 1);
  context_mode = 0;
  EXPECT_EQ(b.action_points, 6) << "the move command never strikes";

  EXPECT_EQ(step_right(), 1);
  EXPECT_EQ(b.action_points, 0) << "a step into an enemy is a blow";
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(b.facing, 6);

  // The dead enemy stays at (21, 20) but no longer counts as the one in the way, so the ally put
  // on the same square is met instead. The points spent on the blow are given back for it.
  battle_creatures[enemy].dead = 1;
  int ally = put_party_body(1, 21, 20);
  battle_creatures[ally].hit_points = battle_creatures[ally].max_hit_points = 5000;
  b.action_points = 6;
  EXPECT_EQ(step_right(), 1);
  EXPECT_EQ(b.action_points, 6) << "a friend is spared";
  b.effects[SPELL_BLINDNESS] = 2;
  EXPECT_EQ(step_right(), 1);
  EXPECT_EQ(b.action_points, 0) << "but not by the blind";
}

// A hold that wins takes all the points and keeps its effect; one that loses is cleared and the
// step costs its usual point, 6 to 5. Both return 0, unlike a bump into a creature.
TEST_F(PartyStepping, RootsSlimeAndPrisonsHoldTheMover) {
  // The steered ball lightning steps as a party body does; its damage value
  // is its own, which makes the rolls easy to choose.
  int mover = put_creature(20, 30, side_party, 20);
  battle_creatures[mover].character_index = steered_ball_lightning;
  battle_creatures[mover].damage = 70;
  active_creature = mover;
  BattleCreature &m = battle_creatures[mover];
  // One hold with its scripted draws. The pairs sit on both sides of the limit: for roots 60 + 50
  // = 110 holds and 60 + 51 = 111 frees. A null message means that no text is checked.
  struct Case {
    int slot;
    std::vector<int> draws;
    bool held;
    const char *message;
  };
  const Case cases[] = {
      {SPELL_ROOTS, {60, 50}, true, "The roots stop Bear!"},  // 110: held
      {SPELL_ROOTS, {60, 51}, false, "The roots perish!"},
      {SPELL_SLIME_BREATH, {10, 20}, true, "Bear is stuck in slime!"},
      {SPELL_SLIME_BREATH, {99, 69}, false, nullptr},
      {SPELL_IMPRISON, {90, 55}, true, nullptr},        // 145: held
      {SPELL_IMPRISON, {96, 50, 0}, false, nullptr},    // 146
  };
  for (const Case &c : cases) {
    recorded_messages().clear();
    m.x = 20;
    m.action_points = 6;
    m.effects[c.slot] = 3;
    copy_text(m.name, "Bear");
    feed(c.draws);
    int result = step_right();
    EXPECT_EQ(m.x, c.held ? 20 : 21) << c.slot;
    EXPECT_EQ(m.action_points, c.held ? 0 : 5) << c.slot;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m.effects[c.slot] == 0, !c.held);
    if (c.message) EXPECT_TRUE(battle_test::message_shown(c.message)) << c.message;
    // A hold that won is still in its slot and would also stop the mover in the cases after it.
    m.effects[c.slot] = 0;
  }
  // A magical being walks out of a prison without a roll.
  copy_text(m.flag_codes, "UMA");
  m.x = 20;
  m.action_points = 6;
  m.effects[SPELL_IMPRISON] = 3;
  // The count is compared after the step, which shows that no draw was made and not merely that a
  // roll went well.
  long draws = random_draw_count();
  step_right();
  EXPECT_EQ(m.x, 21);
  EXPECT_EQ(random_draw_count(), draws);
}

// Answering no costs neither the body nor its points. Answering yes marks it as escaped, not dead,
// and as no other party body is left the battle ends too.
TEST_F(PartyStepping, AStepOffTheFieldAsksToFleeAndTheLastToGoEndsTheBattle) {
  BattleCreature &b = battle_creatures[body];
  b.x = 0;
  platform::script_key(0, 'n');
  step_active_creature(-1, 20, 4);
  EXPECT_TRUE(battle_test::message_shown("Do you want to flee? (y/N)"));
  EXPECT_EQ(b.dead, 0);
  EXPECT_EQ(b.action_points, 6);

  // Both keys are queued before play_keys runs: the arrow makes the step off the field and the y
  // answers the question it raises.
  platform::script_key(KEY_LEFT, 0);
  platform::script_key(0, 'y');
  EXPECT_EQ(play_keys(), 1);
  EXPECT_EQ(b.escaped, 1);
  EXPECT_EQ(battle_fled, 1);
  EXPECT_EQ(battle_flag, 0) << "the flight ending ran";
  EXPECT_EQ(characters[0].dead, 0);
}

// Going from (20, 20) to (20, 21) brings the body diagonally next to the enemy at (21, 22). An
// engaged body is cut down to 1 point, while one that slips by pays only for the step, 6 - 1 = 5.
TEST_F(PartyStepping, ABodyThatStepsNextToAnEnemyKeepsOnePointUnlessItSlipsBy) {
  put_creature(21, 22, side_enemy);
  BattleCreature &b = battle_creatures[body];
  const int stealth_range = characters[0].get_skill(SKILL_STEALTH) - 100;
  // The draws below are chosen for a stealth skill under 100, so the test stops here if the
  // character has more.
  ASSERT_LT(stealth_range, 0);
  struct Case {
    std::vector<int> draws;
    int points;
  };
  const Case cases[] = {{{0, 0}, 1}, {{98, 1}, 1}, {{99, 2}, 5}};
  for (const Case &c : cases) {
    b.x = 20;
    b.y = 20;
    b.action_points = 6;
    feed(c.draws);
    step_active_creature(20, 21, 2);
    feed_random(nullptr, 0);
    EXPECT_EQ(b.y, 21);
    EXPECT_EQ(b.action_points, c.points) << c.draws[0] << "+" << c.draws[1];
  }
}

TEST_F(PartyStepping, MudCostsFivePoints) {
  battle_grid[battle_square_index(21, 20)] = tile_mud;
  EXPECT_EQ(step_right(), 0);
  EXPECT_EQ(battle_creatures[body].x, 21);
  EXPECT_EQ(battle_creatures[body].action_points, 1);
  // The mud is still there for a second step with 3 points, fewer than its price of 5.
  battle_creatures[body].action_points = 3;
  battle_creatures[body].x = 20;
  step_right();
  EXPECT_EQ(battle_creatures[body].action_points, 0) << "never below 0";
}

// The camera holds the left column of the view. From column 10, x 27 is offset 17 and leaves it
// alone; x 28 is offset 18 and moves it to 28 - 10 = 18.
TEST_F(PartyStepping, TheCameraFollowsABodyThatLeavesTheViewsInnerPartWhileItHasPoints) {
  BattleCreature &b = battle_creatures[body];
  // Eight steps right and one back cost 9 points, so the body has points left throughout this
  // first part.
  b.action_points = 12;
  battle_camera = {10, 14};
  for (int n = 0; n < 7; ++n) step_right();
  EXPECT_EQ(battle_camera.x, 10) << "x 27 is still inside the inner part";
  step_right();
  EXPECT_EQ(battle_camera.x, 18) << "x 28 is not: centred on the body";
  step_active_creature(b.x - 1, b.y, 4);
  EXPECT_EQ(battle_camera.x, 18);

  b.x = 27;
  b.action_points = 1;
  battle_camera = {10, 14};
  step_right();
  EXPECT_EQ(b.action_points, 0);
  EXPECT_EQ(battle_camera.x, 10) << "a body without points left is not followed";
}

// Only guards that are adjacent, hostile and clear in the head strike, and striking ends their
// guard. The result is 1 although two of them strike, so it tells that a blow fell, not how many.
TEST_F(PartyStepping, EveryGuardNextToTheMoverStrikesOnce) {
  BattleCreature &b = battle_creatures[body];
  b.hit_points = b.max_hit_points = 5000;
  int guard = put_creature(21, 20, side_enemy);
  int second = put_creature(19, 21, side_enemy);
  int far = put_creature(25, 20, side_enemy);
  int confused = put_creature(20, 19, side_enemy);
  int friendly = put_party_body(1, 21, 21);
  for (int g : {guard, second, far, confused, friendly}) battle_creatures[g].guarding = 1;
  battle_creatures[confused].effects[STATUS_CONFUSED] = 2;

  // The unseen case comes first because a strike would use up the guards needed below.
  b.effects[STATUS_INVISIBLE] = 3;
  EXPECT_EQ(trigger_guard_attacks(body), 0) << "nobody strikes at what cannot be seen";
  b.effects[STATUS_INVISIBLE] = 0;

  EXPECT_EQ(trigger_guard_attacks(body), 1);
  EXPECT_EQ(battle_creatures[guard].guarding, 0);
  EXPECT_EQ(battle_creatures[second].guarding, 0);
  EXPECT_EQ(battle_creatures[far].guarding, 1);
  EXPECT_EQ(battle_creatures[confused].guarding, 1);
  EXPECT_EQ(battle_creatures[friendly].guarding, 1);
  EXPECT_EQ(trigger_guard_attacks(body), 0) << "each guard strikes once";
}

// Outside quick combat the refusal gives a message and leaves the points, so the second call
// starts from the same 6. Quick combat takes the points without setting the guard.
TEST_F(PartyStepping, ABowBearerCannotGuard) {
  characters[0].worn[WORN_RIGHT_HAND] = make_item("Crossbow", "Crossbow", 0);
  take_guard(body);
  EXPECT_EQ(battle_creatures[body].guarding, 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 needs a melee weapon!"));
  EXPECT_EQ(battle_creatures[body].action_points, 6);
  quick_combat = 1;
  take_guard(body);
  EXPECT_EQ(battle_creatures[body].guarding, 0);
  EXPECT_EQ(battle_creatures[body].action_points, 0) << "in quick combat it only stands";
}

// The first body starts in the zone's upper left corner (24, 24) and the second in its lower right
// (29, 29). The second body's moves right and down would reach 30 and are refused, so only the
// step left counts.
TEST_F(PartyStepping, ThePlacementKeepsThePartyInsideItsZone) {
  battle_creatures[body].x = 24;
  battle_creatures[body].y = 24;
  int second = put_party_body(1, 29, 29);
  put_party_body(2, 28, 24);
  struct Key {
    int scancode, character;
  };
  const Key keys[] = {
      {KEY_LEFT, 0}, {KEY_UP, 0}, {KEY_HOME, 0},  // all out of the zone: refused
      {KEY_PGDN, 0},                               // to (25, 25)
      {KEY_RIGHT, 0}, {KEY_RIGHT, 0},              // (27, 25)
      {KEY_PGUP, 0},                               // (28, 24) is taken
      {0, ' '},                                    // the next body
      {KEY_RIGHT, 0}, {KEY_DOWN, 0}, {KEY_LEFT, 0},  // (28, 29)
      {0, ','},                                    // turned
      {KEY_ENTER, 13},
  };
  // The whole script must be queued before the placement starts, since that call reads keys until
  // Enter.
  for (const Key &k : keys) platform::script_key(k.scancode, k.character);
  // The comma turns the body one step, from 8 to 7.
  battle_creatures[second].facing = 8;
  place_party_before_battle();
  EXPECT_EQ(battle_creatures[body].x, 27);
  EXPECT_EQ(battle_creatures[body].y, 25);
  EXPECT_EQ(battle_creatures[second].x, 28);
  EXPECT_EQ(battle_creatures[second].y, 29);
  EXPECT_EQ(battle_creatures[second].facing, 7);
  EXPECT_EQ(battle_creatures[body].action_points, 6) << "placing costs nothing";
  EXPECT_EQ(placement_phase, 0);
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
}

}  // namespace
