// Hostile spells: the resistance roll and its messages, the immunities,
// the conditions with a rule of their own, and Blink's jump.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "base/utilities.h"
#include "battle/battlefield_objects.h"
#include "characters/character.h"
#include "magic/magic_state.h"
#include "magic/spell_conditions.h"
#include "magic/support/magic_fixture.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::message_shown;
using battle_test::put_creature;
using battle_test::recorded_messages;
using battle_test::recorded_view_calls;
using magic_test::feed;

// One party member on a plain field, who is creature 0 and the active one; the tests put their
// targets elsewhere and call the spell on them directly.
class Hostile : public magic_test::MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    battle_test::party_on_plain_field(1, 10, 10);
    active_creature = 0;
  }
  // A monster of magic resistance r.
  static int monster(int x, int y, int r, const char *codes = ",") {
    int c = put_creature(x, y, side_enemy, 20, 50, codes);
    // Slot 2 is the resistance the roll is compared with. It is set after the creature is made, so
    // r replaces whatever put_creature gave; an undead enemy still counts as 100.
    battle_creatures[c].resistances[2] = r;
    return c;
  }
  // Empties messages and view calls together, so that the next check sees only what follows.
  static void clear_log() {
    recorded_messages().clear();
    recorded_view_calls().clear();
  }
  static int draws_of_screen() {
    int n = 0;
    for (const std::string &call : recorded_view_calls()) n += call == "draw_screen";
    return n;
  }
};

// A roll of 30 against resistance 30 resists and 31 takes hold. On the party's own side the
// resistance does not count: with 90 a roll of 1 still takes hold, and only 0 resists. The quiet,
// music and spray rows resist just the same and differ only in saying nothing.
TEST_F(Hostile, ARollAtTheResistanceOrBelowResists) {
  struct Case {
    const char *what;
    int side, resistance, roll, quiet, spray;
    int held;
    bool said;
  } cases[] = {
      {"at the resistance", side_enemy, 30, 30, hostile_loud, 0, 0, true},
      {"one above", side_enemy, 30, 31, hostile_loud, 0, 1, false},
      {"a friend resists on 0", side_party, 90, 0, hostile_loud, 0, 0, true},
      {"and on nothing else", side_party, 90, 1, hostile_loud, 0, 1, false},
      {"quietly", side_enemy, 30, 10, hostile_silent, 0, 0, false},
      {"for the music", side_enemy, 30, 10, hostile_music, 0, 0, false},
      {"under the spray", side_enemy, 30, 10, hostile_loud, 1, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int target = monster(20, 20, c.resistance);
    battle_creatures[target].side = c.side;
    // Set for each row, since a counter above 0 means a spray is under way and silences the
    // message.
    prismatic_spray_counter = c.spray;
    clear_log();
    // The first value is the resistance roll; the second is there for a spell that gets past it.
    feed({c.roll, 0});
    EXPECT_EQ(apply_hostile_spell(side_party, target, SPELL_SLEEP, c.quiet), c.held);
    EXPECT_EQ(battle_creatures[target].effects[SPELL_SLEEP], c.held);
    EXPECT_EQ(message_shown("Bear resists the spell!"), c.said);
    // Marked dead so that the next row's bear has the square to itself.
    battle_creatures[target].dead = 1;
  }
  // The spray counts every spell that took hold.
  prismatic_spray_counter = 1;
  int target = monster(20, 20, 0);
  // A roll of 50 beats resistance 0, so the spell takes hold and the counter goes from 1 to 2.
  feed({50});
  apply_hostile_spell(side_party, target, SPELL_WEAKNESS, hostile_loud);
  EXPECT_EQ(prismatic_spray_counter, 2);
}

// An immune creature returns 1, unlike one that resists, because the roll was lost before the
// immunity was looked at: the result tells that the spell got through, not that a condition was
// set. The effect slot and the bleeding must stay at 0.
TEST_F(Hostile, ImmunitiesHoldAfterTheRollAndSayNothingHappens) {
  struct Case {
    const char *what;
    const char *codes;
    int spell, side, quiet;
    int slot;
    bool said;
  } cases[] = {
      {"paralysis of a DNP creature", ",DNP", SPELL_PARALYSIS, side_enemy, hostile_loud, STATUS_PARALYSED, true},
      {"paralysis of a magical being", ",UMA", SPELL_PARALYSIS, side_enemy, hostile_loud, STATUS_PARALYSED, true},
      {"no bleeding", ",DNB", SPELL_HAEMOPHILIA, side_enemy, hostile_loud, -1, true},
      {"stun of a charmed undead", ",UND", SPELL_STUN_MONSTER, side_party, hostile_loud, STATUS_STUN_MONSTER, true},
      {"confusion of a DNC creature", ",DNC", SPELL_CONFUSE_MONSTER, side_enemy, hostile_loud, SPELL_CONFUSE_MONSTER,
       true},
      {"quiet", ",DNP", SPELL_PARALYSIS, side_enemy, hostile_silent, STATUS_PARALYSED, false},
      {"a mass spell says nothing", ",DNB", SPELL_MASS_HAEMOPHILIA, side_enemy, hostile_loud, -1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int target = monster(20, 20, 0, c.codes);
    // The charmed undead is on the party's side, where its high resistance does not count; that is
    // how a spell gets as far as its immunity.
    battle_creatures[target].side = c.side;
    clear_log();
    feed({50, 3, 3});
    EXPECT_EQ(apply_hostile_spell(side_party, target, c.spell, c.quiet), 1);
    // Bleeding has a field of its own instead of an effect slot; those rows carry -1 and rely on
    // the next check.
    if (c.slot >= 0) EXPECT_EQ(battle_creatures[target].effects[c.slot], 0);
    EXPECT_EQ(battle_creatures[target].bleeding, 0);
    EXPECT_EQ(message_shown("Nothing happens!"), c.said);
    battle_creatures[target].dead = 1;
  }
  // An undead enemy is never reached: its magic resistance is 100.
  int undead = monster(20, 20, 0, ",UND");
  clear_log();
  // Even 99 is not above 100, so this ends as a resisted spell that returns 0, not as an immunity
  // that returns 1.
  feed({99});
  EXPECT_EQ(apply_hostile_spell(side_party, undead, SPELL_STUN_MONSTER, hostile_loud), 0);
  EXPECT_TRUE(message_shown("Bear resists the spell!"));
}

// The usage does not scale all conditions alike: confusion at usage 2 and draw 3 lasts 2 x (2 + 3)
// = 10 rounds, while blindness at usage 4 and draw 2 lasts only 5 + 2 = 7.
TEST_F(Hostile, ConditionsCountInRoundsScaledByTheUsage) {
  int target = monster(20, 20, 0);
  struct Case {
    int spell, slot, usage, draw, rounds;
    const char *text;
  } cases[] = {
      {SPELL_CONFUSE_MONSTER, SPELL_CONFUSE_MONSTER, 2, 3, 2 * (2 + 3), "Bear is confused!"},
      {SPELL_STUN_MONSTER, STATUS_STUN_MONSTER, 3, 1, 3 * (2 + 1), "Bear is stunned!"},
      {SPELL_FEAR, STATUS_PANICKING, 1, 3, 4 + 3, "Bear has paniced!"},
      {SPELL_PARALYSIS, STATUS_PARALYSED, 2, 4, (5 + 4) * 2, "Bear is paralysed!"},
      {SPELL_BLINDNESS, SPELL_BLINDNESS, 4, 2, 5 + 2, "Bear is blinded!"},
      {SPELL_BERSERK, SPELL_BERSERK, 1, 0, 5, "Bear's eyes glow with anger!"},
  };
  // The same bear takes each spell in turn and nothing is reset between rows; the rows use
  // different slots, so they do not disturb one another.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    mana_usage = c.usage;
    feed({50, c.draw});
    EXPECT_EQ(apply_hostile_spell(side_party, target, c.spell, hostile_loud), 1);
    EXPECT_EQ(battle_creatures[target].effects[c.slot], c.rounds);
    EXPECT_TRUE(message_shown(c.text));
  }
  // Mass Confusion: a shorter spread, and no word per creature.
  clear_log();
  mana_usage = 1;
  feed({50, 1});
  apply_hostile_spell(side_party, target, SPELL_MASS_CONFUSION, hostile_loud);
  // The 10 rounds are still there from the first row, and the mass spell adds 3 to them instead of
  // replacing them. Changing that row changes this sum.
  EXPECT_EQ(battle_creatures[target].effects[SPELL_CONFUSE_MONSTER], 10 + 3);
  EXPECT_TRUE(recorded_messages().empty());
  EXPECT_EQ(draws_of_screen(), 0);
}

TEST_F(Hostile, CharmTurnsOnlyAnotherSide) {
  // The caster is the creature whose turn it is, here a party member.
  int friend_ = put_creature(20, 20, side_party);
  feed({50, 0});
  // The side passed is the enemy's, yet the charm does nothing: what counts is that the target is
  // on the same side as the active creature, member 0.
  apply_hostile_spell(side_enemy, friend_, SPELL_CHARM, hostile_loud);
  EXPECT_EQ(battle_creatures[friend_].side, side_party);
  EXPECT_EQ(battle_creatures[friend_].effects[SPELL_CHARM], 0);
  EXPECT_FALSE(message_shown("Bear is charmed!"));

  int bear = monster(21, 20, 0);
  mana_usage = 2;
  feed({50, 1});
  apply_hostile_spell(side_party, bear, SPELL_CHARM, hostile_loud);
  // A charmed monster joins as an ally, not as a member of the party's own side. Usage 2 and a
  // draw of 1 give the 12 rounds.
  EXPECT_EQ(battle_creatures[bear].side, side_party_ally);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_CHARM], 12);
  EXPECT_TRUE(message_shown("Bear is charmed!"));
}

// The curse notes at casting time on which side the victim will rise, as an ally of the active
// creature's camp: side_party_ally when the member casts, side_enemy_ally when the bear does.
TEST_F(Hostile, TheCursedRiseOnTheCastersCamp) {
  int bear = monster(20, 20, 0);
  feed({50});
  apply_hostile_spell(side_party, bear, SPELL_DIABOLIC_AFTERLIFE, hostile_loud);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_DIABOLIC_AFTERLIFE], 1);
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_UNDEAD_SIDE], side_party_ally);

  // An enemy curses a member: it rises among the enemy's allies, and the
  // member's record keeps the curse for a while after the battle.
  active_creature = bear;
  feed({50});
  // Target 0 is the member's battle body, and the curse is also written to characters[0], with 90
  // + 10 = 100 minutes after the battle.
  apply_hostile_spell(side_enemy, 0, SPELL_DIABOLIC_AFTERLIFE, hostile_loud);
  EXPECT_EQ(battle_creatures[0].effects[STATUS_UNDEAD_SIDE], side_enemy_ally);
  EXPECT_EQ(characters[0].status[SPELL_DIABOLIC_AFTERLIFE], 1);
  EXPECT_EQ(party_spell_states[0][SPELL_DIABOLIC_AFTERLIFE], 90 + 10);
}

// The creature is parked at (-100, -100), off the field, and its square is kept in two effect
// slots for the return. Each cast adds 3 rounds plus the draw: 3 + 1 = 4, then 3 + 0 more makes 7.
TEST_F(Hostile, RealityRippleParksTheCreatureAndKeepsItsWayBack) {
  int bear = monster(20, 21, 0);
  mana_usage = 1;
  feed({50, 1});
  apply_hostile_spell(side_party, bear, SPELL_REALITY_RIPPLE, hostile_loud);
  const BattleCreature &b = battle_creatures[bear];
  EXPECT_EQ(b.effects[SPELL_REALITY_RIPPLE], 4);
  EXPECT_EQ(b.x, -100);
  EXPECT_EQ(b.y, -100);
  EXPECT_EQ(b.effects[STATUS_RETURN_X], 20);
  EXPECT_EQ(b.effects[STATUS_RETURN_Y], 21);
  EXPECT_TRUE(message_shown("Bear disappears!"));
  // A second ripple while away lengthens it and keeps the square.
  feed({50, 0});
  apply_hostile_spell(side_party, bear, SPELL_REALITY_RIPPLE, hostile_loud);
  EXPECT_EQ(b.effects[SPELL_REALITY_RIPPLE], 7);
  // Had the second cast saved the position again, it would have stored -100 and lost the way back.
  EXPECT_EQ(b.effects[STATUS_RETURN_X], 20);
  EXPECT_EQ(b.effects[STATUS_RETURN_Y], 21);
}

// The target is checked before the roll: a dead creature, -1 and an index where no creature was
// put return 0 without using up a draw.
TEST_F(Hostile, DeadAndUnknownTargetsAreLeftAlone) {
  int bear = monster(20, 20, 0);
  battle_creatures[bear].dead = 1;
  long draws = random_draw_count();
  EXPECT_EQ(apply_hostile_spell(side_party, bear, SPELL_SLEEP, hostile_loud), 0);
  EXPECT_EQ(apply_hostile_spell(side_party, -1, SPELL_SLEEP, hostile_loud), 0);
  EXPECT_EQ(apply_hostile_spell(side_party, 699, SPELL_SLEEP, hostile_loud), 0);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_SLEEP], 0);
}

class Blink : public Hostile {
 protected:
  // Every square 0..48 walled but the given ones.
  static void wall_all_but(std::initializer_list<Square> open) {
    // Each call walls the whole block again before opening its squares, so nothing opened by an
    // earlier call stays open. The creatures start at (50, 50), outside the block.
    for (int x = 0; x < 49; ++x)
      for (int y = 0; y < 49; ++y) set_battle_tile(x, y, battle_test::wall_tile);
    for (Square s : open) set_battle_tile(s.x, s.y, battle_test::ground_tile);
  }
};

// No draws are fed here, so the jump has to find the one open square whatever numbers come.
TEST_F(Blink, TheJumpEndsOnTheOnlySquareLeft) {
  int bear = monster(50, 50, 0);
  wall_all_but({{7, 9}});
  EXPECT_EQ(blink_to_random_square(bear), 1);
  EXPECT_EQ(battle_creatures[bear].x, 7);
  EXPECT_EQ(battle_creatures[bear].y, 9);
  // Nowhere left to go: it stays, and the draws stop.
  wall_all_but({});
  // The bear's own square is now a wall as well, and a failed jump returns 0 without moving it.
  EXPECT_EQ(blink_to_random_square(bear), 0);
  EXPECT_EQ(battle_creatures[bear].x, 7);
  EXPECT_EQ(battle_creatures[bear].y, 9);
}

// The position of a wide creature is its left square, and the right neighbour must be free too:
// (20, 5) works because (21, 5) is open, while (3, 3) does not.
TEST_F(Blink, ACreatureOfTwoSquaresNeedsBoth) {
  int wide = monster(50, 50, 0);
  battle_creatures[wide].size = size_wide;
  // (3, 3) is open but its right neighbour is a wall; (20, 5) has both.
  wall_all_but({{3, 3}, {20, 5}, {21, 5}});
  EXPECT_EQ(blink_to_random_square(wide), 1);
  EXPECT_EQ(battle_creatures[wide].x, 20);
  EXPECT_EQ(battle_creatures[wide].y, 5);
  // A creature on the second square keeps it from landing.
  put_creature(21, 5, side_enemy);
  // Moved back out first, so that the only thing in the way of the one open pair is the creature
  // on (21, 5).
  battle_creatures[wide].x = battle_creatures[wide].y = 50;
  EXPECT_EQ(blink_to_random_square(wide), 0);
}

TEST_F(Blink, AnImprisonedCreatureLeavesItsEmptyPrison) {
  int bear = monster(30, 30, 0);
  battle_creatures[bear].effects[SPELL_IMPRISON] = 4;
  // The 50 gets past the resistance; 5 and 6 are then the x and y of the landing square.
  feed({50, 5, 6});
  apply_hostile_spell(side_party, bear, SPELL_BLINK, hostile_loud);
  EXPECT_EQ(battle_creatures[bear].x, 5);
  EXPECT_EQ(battle_creatures[bear].y, 6);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_IMPRISON], 0);
  // The test sets only the effect and places no object, so the prison found on the old square was
  // left there by the spell.
  EXPECT_GE(find_battlefield_object(30, 30, object_prison), 0);
  EXPECT_TRUE(message_shown("Blink!"));
}

}  // namespace
