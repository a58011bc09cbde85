// Shooting and throwing: a shot paid over two turns, a cancelled shot,
// the quiver filled from the backpack, the monster rules' shot that keeps
// its missile until it is made, aims that never leave the field, and the
// range of a thrown item.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_bodies.h"
#include "battle/battle_run_state.h"
#include "battle/missile_flight.h"
#include "battle/missiles_throwing.h"
#include "battle/party_commands.h"
#include "battle/command_test.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"

namespace {

using battle_test::put_creature;
using battle_test::put_party_body;
using battle_test::recorded_messages;

// The fixture's party member stands on (20, 20), the square from which the tests below count their
// enemies and throws.
class Missiles : public battle_test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    body = active_body(0);
    current_character = 0;
  }
  static void wield(const char *name) {
    characters[0].worn[WORN_RIGHT_HAND] = make_item(name, name, 0);
    // The cost of a shot is stored in the body, so it has to be set again after a change of
    // weapon. This writes to body 0, while the tests read the body that active_body(0) returned.
    set_missile_shot_cost(battle_creatures[0]);
  }

  int body = 0;
};

TEST_F(Missiles, ACrossbowShotTheTurnCannotPayIsLoadedOverTwoTurns) {
  wield("Crossbow");
  characters[0].bolts = 5;
  BattleCreature &b = battle_creatures[body];
  ASSERT_EQ(b.shot_cost, 8);
  // Three points against a cost of 8 leave 8 - 3 = 5 to pay next turn. The bolt is not spent by
  // loading.
  b.action_points = 3;
  EXPECT_EQ(play_keys("f"), 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 loads."));
  EXPECT_EQ(b.shot_cost, 5);
  EXPECT_EQ(b.action_points, 0);
  EXPECT_EQ(characters[0].bolts, 5);

  // Next turn the rest is paid; the player then cancels the cursor: the
  // points stay paid and the next shot costs nothing.
  b.action_points = 6;
  // The remaining 5 are taken from 6 before the cursor opens, so ESC leaves 1 point and a cost of
  // 0. That is why the second try below, cancelled as well, takes nothing.
  EXPECT_EQ(play_keys("f\x1b"), -1);
  EXPECT_EQ(b.action_points, 1);
  EXPECT_EQ(b.shot_cost, 0);
  EXPECT_EQ(characters[0].bolts, 5);
  EXPECT_EQ(play_keys("f\x1b"), -1);
  EXPECT_EQ(b.action_points, 1);
}

TEST_F(Missiles, AShotIsRefusedWithoutBowMissilesOrRoom) {
  wield("Short bow");
  characters[0].arrows = 0;
  battle_creatures[body].action_points = 6;
  EXPECT_EQ(play_keys("f"), -1);
  EXPECT_TRUE(battle_test::message_shown("Member 0 needs arrows!"));

  // Arrows are handed out first, so the refusal that follows can only come from the enemy on the
  // next square.
  characters[0].arrows = 4;
  put_creature(21, 20, side_enemy);
  EXPECT_EQ(play_keys("f"), -1);
  EXPECT_TRUE(battle_test::message_shown("You can't, you're in melee!"));
  EXPECT_EQ(battle_creatures[body].action_points, 6);
  EXPECT_EQ(characters[0].arrows, 4);
}

TEST_F(Missiles, TheQuiverTakesUpToTwentyAndTheStacksKeepTheRest) {
  wield("Short bow");
  Character &m = characters[0];
  m.arrows = 0;
  // The size of a stack is part of its name. Taking 20 of 35 therefore has to rewrite both the
  // name and the shown name to 15.
  m.backpack[0] = make_item("35 arrows", "35 arrows", 0);
  refill_quiver(body);
  EXPECT_EQ(m.arrows, 20);
  EXPECT_STREQ(m.backpack[0].name, "15 arrows");
  EXPECT_STREQ(m.backpack[0].shown_name, "15 arrows");

  // Two small stacks run dry: the backpack closes both gaps.
  m.arrows = 5;
  // The quiver has room for 15: the stacks of 4 and 6 are used up and 5 come from the 30, leaving
  // 25. With two slots emptied, the rope moves up to slot 0 and the rest of the large stack to
  // slot 1.
  m.backpack[0] = make_item("4 arrows", "4 arrows", 0);
  m.backpack[1] = make_item("Rope", "Rope", 0);
  m.backpack[2] = make_item("6 arrows", "6 arrows", 0);
  m.backpack[3] = make_item("30 arrows", "30 arrows", 0);
  refill_quiver(body);
  EXPECT_EQ(m.arrows, 20);
  EXPECT_STREQ(m.backpack[0].name, "Rope");
  EXPECT_STREQ(m.backpack[1].name, "25 arrows");
  EXPECT_TRUE(is_empty_item(m.backpack[2]));

  // A crossbow takes bolts only.
  wield("Crossbow");
  // There is room for one bolt, but the backpack holds only arrows and a rope, so nothing moves.
  m.bolts = 19;
  refill_quiver(body);
  EXPECT_EQ(m.bolts, 19);
}

TEST_F(Missiles, TheMonsterRulesShotTakesTheMissileOnlyWhenItIsMade) {
  wield("Crossbow");
  Character &m = characters[0];
  m.bolts = 1;
  BattleCreature &b = battle_creatures[body];
  int enemy = put_creature(26, 20, side_enemy);
  // So many hit points keep the target alive through the shot.
  battle_creatures[enemy].hit_points = battle_creatures[enemy].max_hit_points = 5000;
  // Quick combat hands the party member to the monster rules, so fire_missile aims at ai_target
  // and no cursor keys are needed.
  quick_combat = 1;
  b.ai_target = enemy;
  b.ammunition = 1;
  b.action_points = 3;
  fire_missile(body);
  EXPECT_EQ(m.bolts, 1) << "a shot loaded over two turns keeps its bolt";
  EXPECT_EQ(b.shot_cost, 5);
  EXPECT_EQ(b.action_points, 0);

  b.action_points = 6;
  m.backpack[0] = make_item("10 bolts", "10 bolts", 0);
  // Pays the last 5 of 6 points and shoots the only bolt. The refill then takes all ten from the
  // backpack, ammunition follows the quiver, and the cost goes back to 8 for the next shot.
  fire_missile(body);
  EXPECT_EQ(b.action_points, 1);
  EXPECT_EQ(m.bolts, 10) << "the last bolt is shot and the quiver filled again";
  EXPECT_EQ(b.ammunition, 10);
  EXPECT_EQ(b.shot_cost, 8);
}

TEST_F(Missiles, AConfusedArchersAimStaysOnTheField) {
  int archer = put_creature(5, 10, side_enemy, 15);
  BattleCreature &a = battle_creatures[archer];
  a.attack_mode = mode_missile;
  a.ammunition = 3;
  a.effects[STATUS_CONFUSED] = 3;
  // The target is in the corner, so an aim shifted up and left would be (-1, -1) unless it is held
  // on the field.
  int target = put_party_body(1, 0, 0);
  battle_creatures[target].hit_points = battle_creatures[target].max_hit_points = 5000;
  a.ai_target = target;
  a.action_points = 6;
  active_creature = archer;
  static const int up_left[] = {0, 0};
  feed_random(up_left, 2);
  fire_missile(archer);
  EXPECT_EQ(a.ammunition, 2);
  EXPECT_FALSE(battle_test::message_shown(std::string(a.name) + " misses.")) << "the aim was kept on the corner square";
}

TEST_F(Missiles, AnItemThrowsAsFarAsStrengthAndWeightAllow) {
  Character &m = characters[0];
  m.backpack[5] = make_item("Rope", "Rope", 0);
  m.attributes[ATTR_STRENGTH] = 1;
  for (Item &w : m.worn) clear_item(w);
  battle_creatures[body].action_points = 6;
  // The key has to be waiting before the call, because throw_item runs the cursor itself. The
  // range is worked out before that, so it can be checked even though the throw is given up.
  platform::script_key(0, 27);
  throw_item(5);
  EXPECT_EQ(target_range, 1) << "6 x 1 / (5 + 1)";
  EXPECT_FALSE(is_empty_item(m.backpack[5])) << "nothing thrown after ESC";
  EXPECT_EQ(battle_creatures[body].action_points, 6);

  m.attributes[ATTR_STRENGTH] = 0;
  target_range = 0;
  // Strength 0 gives 6 x 0 / 6 = 0 squares. The throw is refused before any cursor opens, so no
  // key is scripted.
  throw_item(5);
  EXPECT_TRUE(battle_test::message_shown("Rope is too heavy to throw for Member 0"));
  EXPECT_EQ(target_range, 0);
}

// The cursor starts on the thrower; it walks east and the throw is made.
void throw_east(int squares) {
  platform::script_key(0, 't');
  for (int n = 0; n < squares; ++n) platform::script_key(KEY_RIGHT, 0);
  platform::script_key(KEY_ENTER, 13);
}

TEST_F(Missiles, AThrownWeaponLandsWhereItFellUnlessItReturnsAndTheThrowEndsTheTurn) {
  Character &m = characters[0];
  m.worn[WORN_RIGHT_HAND] = make_item("Dagger", "Dagger", 0);
  // The cursor has to reach (22, 20), two squares off, so a shorter range would make the rest of
  // the test meaningless.
  ASSERT_GE(throw_range(m.worn[WORN_RIGHT_HAND]), 2);
  battle_creatures[body].action_points = 6;
  throw_east(2);
  EXPECT_EQ(play_keys(), 0);
  EXPECT_EQ(battle_creatures[body].action_points, 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 misses."));
  EXPECT_TRUE(is_empty_item(m.worn[WORN_RIGHT_HAND]));
  EXPECT_TRUE(std::any_of(std::begin(battle_ground_items), std::end(battle_ground_items), [](const Item &i) {
    return std::string(i.name) == "Dagger" && i.x == 22 && i.y == 20;
  })) << "the dagger lies where it came down";

  // A weapon of returning strikes the creature there and is back in the hand.
  int enemy = put_creature(22, 20, side_enemy);
  battle_creatures[enemy].hit_points = battle_creatures[enemy].max_hit_points = 5000;
  // The true name stays plain and only the shown name speaks of returning, so that is the one
  // checked after the throw.
  m.worn[WORN_RIGHT_HAND] = make_item("Dagger", "Dagger of returning", 0);
  battle_creatures[body].action_points = 6;
  throw_east(2);
  EXPECT_EQ(play_keys(), 0);
  EXPECT_EQ(returning_throw, 1);
  EXPECT_STREQ(m.worn[WORN_RIGHT_HAND].shown_name, "Dagger of returning");
  EXPECT_EQ(battle_creatures[body].action_points, 0);
  EXPECT_EQ(context_mode, 0) << "the thrown blow's mode does not outlive it";

  // ESC in the cursor throws nothing and costs nothing.
  battle_creatures[body].action_points = 6;
  EXPECT_EQ(play_keys("t\x1b"), -1);
  EXPECT_EQ(battle_creatures[body].action_points, 6);
  EXPECT_FALSE(is_empty_item(m.worn[WORN_RIGHT_HAND]));
}

TEST_F(Missiles, AThrowNeedsAWeaponInHand) {
  battle_creatures[body].action_points = 6;
  EXPECT_EQ(play_keys("t"), -1);
  EXPECT_TRUE(battle_test::message_shown("Member 0 doesn't have a weapon."));
  EXPECT_EQ(battle_creatures[body].action_points, 6);
}

}  // namespace
