// The battle creature record's operations and the table's slots.
#include "bodies/battle_creatures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_template.h"
#include "bodies/body_values.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "front/game_state.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

// Every test starts with a party of two in a plain battle and puts its own bodies on the field.
// Members' bodies use the record of their own number, while the first monster gets record 8, so a
// test can change a member through characters[] and its body through battle_creatures[].
class Creatures : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(2);
    battle_test::start_plain_battle();
  }
};

// Sides are compared by being odd or even: 0 and 2 stand together, as do 1 and 3, and an even side
// is hostile to an odd one. The answer must be the same from both ends, and nobody is hostile to
// itself.
TEST_F(Creatures, SidesAreHostileByTheirCurrentSideOnly) {
  struct Case {
    int a, b, hostile;
  };
  const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 0}, {0, 3, 1}, {1, 3, 0}, {2, 3, 1}, {2, 1, 1}, {1, 1, 0}};
  for (const Case &k : cases) {
    int a = battle_test::put_creature(10, 10, k.a);
    int b = battle_test::put_creature(12, 10, k.b);
    EXPECT_EQ(are_hostile(a, b), k.hostile) << k.a << " against " << k.b;
    EXPECT_EQ(are_hostile(b, a), k.hostile);
    EXPECT_EQ(are_hostile(a, a), 0);
    // initial_side is never read.
    battle_creatures[a].initial_side = 1 - (k.a & 1);
    // The initial side was just set to the opposite parity, 0 becoming 1 and 3 becoming 0, so any
    // use of it would change the answer.
    EXPECT_EQ(are_hostile(a, b), k.hostile);
  }
  // A negative number stands for nobody and is hostile to none.
  EXPECT_EQ(are_hostile(-1, 0), 0);
}

TEST_F(Creatures, FlyingMudAndSwimmingFollowCodesRaceAndLevitation) {
  int bird = battle_test::put_creature(5, 5, side_enemy, 20, 10, "NLI,fly");
  EXPECT_EQ(is_flying(battle_creatures[bird]), 1);  // the flying test ignores case
  EXPECT_EQ(test_creature_flag(bird, "FLY"), 0);     // the code tests do not
  int walker = battle_test::put_creature(6, 5, side_enemy, 20, 10, "NLI");
  EXPECT_EQ(is_flying(battle_creatures[walker]), 0);
  // Effects are indexed by spell or status number, and a value above zero means the effect is
  // running. Levitation alone makes a walker fly.
  battle_creatures[walker].effects[SPELL_LEVITATION] = 3;
  EXPECT_EQ(is_flying(battle_creatures[walker]), 1);

  // A Fairy flies though its codes say nothing; its body's codes are not read.
  characters[0].race = RACE_FAIRY;
  battle_test::put_party_body(0, 7, 5);
  EXPECT_EQ(is_flying(battle_creatures[0]), 1);

  // The Fairy already stands on the first tile; the other two wait for the bodies put there below.
  set_battle_tile(7, 5, tile_mud);
  set_battle_tile(8, 5, tile_mud);
  set_battle_tile(9, 5, tile_water);
  EXPECT_EQ(stands_on_mud(battle_creatures[0]), 0);  // a Fairy on mud
  int mired = battle_test::put_creature(8, 5, side_enemy, 20, 10, "NLI");
  EXPECT_EQ(stands_on_mud(battle_creatures[mired]), 1);
  battle_creatures[mired].effects[SPELL_LEVITATION] = 1;
  // The tile is still mud; only the levitation changed. Whoever flies is not held by the ground
  // beneath.
  EXPECT_EQ(stands_on_mud(battle_creatures[mired]), 0);
  int swimmer = battle_test::put_creature(9, 5, side_enemy, 20, 10, "NLI");
  EXPECT_EQ(is_swimming(battle_creatures[swimmer]), 1);
  battle_creatures[swimmer].flag_codes[0] = '\0';
  std::strcpy(battle_creatures[swimmer].flag_codes, "FLY");
  // The same holds for water: the body hasn't moved, but with a flying code it no longer swims.
  EXPECT_EQ(is_swimming(battle_creatures[swimmer]), 0);
}

TEST_F(Creatures, ActingConfusionPointsAndBlood) {
  int c = battle_test::put_creature(5, 5, side_enemy, 20, 10, "NLI");
  BattleCreature &r = battle_creatures[c];
  EXPECT_EQ(r.can_act(), 1);
  // Each of the three effects must stop a creature by itself, so the slot is cleared before the
  // next one is tried.
  for (int slot : {STATUS_STUNNED, STATUS_PARALYSED, STATUS_STUN_MONSTER}) {
    r.effects[slot] = 1;
    EXPECT_EQ(r.can_act(), 0) << slot;
    r.effects[slot] = 0;
  }
  EXPECT_EQ(r.is_confused(), 0);
  r.effects[SPELL_CONFUSE_MONSTER] = 2;
  EXPECT_EQ(r.is_confused(), 1);
  // Confusion is kept in two slots, the spell's and the status. The first is cleared so that the
  // second has to answer alone.
  r.effects[SPELL_CONFUSE_MONSTER] = 0;
  r.effects[STATUS_CONFUSED] = 1;
  EXPECT_EQ(r.is_confused(), 1);

  r.action_points = 3;
  // Spending 5 of 3 points stops at 0 and doesn't go below.
  r.spend_action_points(5);
  EXPECT_EQ(r.action_points, 0);

  struct Blood {
    const char *codes;
    int colour;
  };
  // The pairs fix which code wins when a creature has two: YBC loses to BBC and PBC but beats VBC,
  // and VBC also loses to GBC. Violet therefore appears only where VBC stands alone, and red where
  // there is no blood code.
  const Blood bloods[] = {{"NLI", blood_red},        {"VBC,GBC", blood_green},  {"YBC,BBC", blood_blue},
                          {"PBC,YBC", blood_purple}, {"VBC,YBC", blood_yellow}, {"VBC", blood_violet}};
  for (const Blood &b : bloods) {
    std::strcpy(r.flag_codes, b.codes);
    EXPECT_EQ(r.blood_colour(), b.colour) << b.codes;
  }
}

TEST_F(Creatures, ShotCostMissileBonusAndMeleeFollowTheWeaponHand) {
  battle_test::put_party_body(0, 5, 5);
  BattleCreature &body = battle_creatures[0];
  Character &m = characters[0];
  struct Case {
    const char *weapon;
    int shot_cost;
    int prefers_melee;
  };
  const Case cases[] = {
      {"Short bow", 4, 0}, {"Light crossbow", 8, 0}, {"Long sword", 7, 1}, {"Ghaner's crossbow", 2, 0}};
  for (const Case &k : cases) {
    m.worn[WORN_RIGHT_HAND] = make_item(k.weapon, k.weapon, 0);
    // 7 is none of the costs the missile weapons set, and it is put back for every weapon. The
    // long sword must leave it at 7, which shows that the function writes nothing for a melee
    // weapon.
    body.shot_cost = 7;
    set_missile_shot_cost(body);
    EXPECT_EQ(body.shot_cost, k.shot_cost) << k.weapon;
    EXPECT_EQ(prefers_melee(body), k.prefers_melee) << k.weapon;
  }
  // A monster has no weapon hand to look at: its liking for missiles and its bonus come from its
  // kind, here kind 15.
  int archer = battle_test::put_creature(8, 8, side_enemy, 15);
  EXPECT_EQ(prefers_melee(battle_creatures[archer]), 0);
  EXPECT_EQ(creature_missile_bonus(battle_creatures[archer]), creature_template(15).MissileRange);
}

// The reason is found in two places: a member's race is in its character, while a monster is
// judged by the UMA code in its own record.
TEST_F(Creatures, GolemsAndMagicalBeingsCannotBePetrified) {
  battle_test::put_party_body(0, 5, 5);
  EXPECT_EQ(can_be_petrified(battle_creatures[0]), 1);
  characters[0].race = RACE_GOLEM;
  EXPECT_EQ(can_be_petrified(battle_creatures[0]), 0);
  int spirit = battle_test::put_creature(8, 8, side_enemy, 20, 10, "NLI,UMA");
  EXPECT_EQ(can_be_petrified(battle_creatures[spirit]), 0);
}

TEST_F(Creatures, ASlotIsTheLowestDeadRecordOrANewOneWithItsTurn) {
  int a = battle_test::put_creature(5, 5, side_enemy);
  int b = battle_test::put_creature(6, 5, side_enemy);
  int c = battle_test::put_creature(7, 5, side_enemy);
  ASSERT_EQ(battle_creature_count, 11);
  // Records 9 and 10 are both dead, and the later one is marked first, so the lowest number must
  // win whatever the order of dying. Reuse leaves the count at 11.
  battle_creatures[c].dead = 1;
  battle_creatures[b].dead = 1;
  initiative_list[b - first_monster_record] = {3, b};
  EXPECT_EQ(alloc_creature_slot(), b);  // reused: keeps its place in the order
  EXPECT_EQ(battle_creature_count, 11);
  EXPECT_EQ(a, 8);

  // With no dead monster left, the next slot has to be appended: it gets the old count, 11, as its
  // number, the count becomes 12, and a turn entry with value 20 is added for it. The new record
  // is still marked dead, so whoever asked for it must bring it to life.
  battle_creatures[b].dead = 0;
  battle_creatures[c].dead = 0;
  int appended = alloc_creature_slot();
  EXPECT_EQ(appended, 11);
  EXPECT_EQ(battle_creature_count, 12);
  EXPECT_EQ(initiative_list[11].value, 20);
  EXPECT_EQ(initiative_list[11].creature, 11);
  // An appended record holds nothing of an earlier battle.
  EXPECT_EQ(battle_creatures[appended].dead, 1);

  // A full table with every monster alive gives -1 and leaves the count alone, so callers must
  // check the result before using it as an index.
  battle_creature_count = battle_creature_capacity;
  for (int i = first_monster_record; i < battle_creature_capacity; ++i) battle_creatures[i].dead = 0;
  EXPECT_EQ(alloc_creature_slot(), -1);
  EXPECT_EQ(battle_creature_count, battle_creature_capacity);
}

TEST_F(Creatures, TheNextPartyBodyIsChosenCyclicallyAndTheActiveOneLast) {
  battle_test::make_party(4);
  for (int m = 0; m < 4; ++m) battle_test::put_party_body(m, 5 + m, 5);
  battle_creatures[2].dead = 1;
  // The search starts after the active body and stores its choice in active_creature, so each call
  // goes on from the last: from 1 it passes the dead 2 and takes 3, then wraps round to 0.
  active_creature = 1;
  EXPECT_EQ(select_next_party_creature(), 3);
  EXPECT_EQ(active_creature, 3);
  EXPECT_EQ(select_next_party_creature(), 0);
  for (int m = 0; m < 4; ++m) battle_creatures[m].dead = m != 1;
  active_creature = 1;
  // Bodies 2, 3 and 0 are dead, so the search comes back to the active one. Once that is dead too,
  // the result is -1.
  EXPECT_EQ(select_next_party_creature(), 1);
  battle_creatures[1].dead = 1;
  EXPECT_EQ(select_next_party_creature(), -1);
}

TEST_F(Creatures, ABodysValuesByNumberFollowItsRecordAndStopAtTheTable) {
  int m = battle_test::put_creature(10, 10, side_enemy);
  BattleCreature &c = battle_creatures[m];
  c.damage = 9;
  c.attack_mode = 1;
  c.bleeding = 3;
  c.resistances[4] = 55;
  // The current hit points come first and the maximum second; swapped, they would read back as 20
  // of 7.
  set_battle_creature_hit_points(m, 7, 20);
  set_battle_creature_effect(m, STATUS_CONFUSED, 2);
  EXPECT_EQ(battle_creature_hit_points(m), 7);
  EXPECT_EQ(battle_creature_max_hit_points(m), 20);
  EXPECT_EQ(battle_creature_bleeding(m), 3);
  EXPECT_EQ(battle_creature_effect(m, STATUS_CONFUSED), 2);
  EXPECT_EQ(battle_creature_is_confused(m), 1);
  EXPECT_EQ(battle_creature_damage(m), 9);
  EXPECT_EQ(battle_creature_attack_mode(m), 1);
  EXPECT_EQ(battle_creature_resistance(m, 4), 55);
  // The weight is not kept in the record but looked up in the creature's template.
  EXPECT_EQ(battle_creature_body_weight(m), creature_template(c.template_).Weight);
  // A slot or a harm kind outside the record reads 0 and takes no write.
  set_battle_creature_effect(m, status_count, 5);
  EXPECT_EQ(battle_creature_effect(m, status_count), 0);
  EXPECT_EQ(battle_creature_effect(m, -1), 0);
  // There are five resistances, 0 to 4, so 5 is the first number outside.
  EXPECT_EQ(battle_creature_resistance(m, 5), 0);

  // A number outside the table is a body that holds nobody.
  for (int outside : {-1, battle_creature_capacity}) {
    set_battle_creature_hit_points(outside, 5, 5);
    set_battle_creature_effect(outside, STATUS_CONFUSED, 1);
    EXPECT_EQ(battle_creature_hit_points(outside), 0) << outside;
    EXPECT_EQ(battle_creature_max_hit_points(outside), 0);
    // A number outside the table reads as not dead, so a dead value of 0 alone doesn't prove that
    // a body exists.
    EXPECT_EQ(battle_creature_dead(outside), 0);
    EXPECT_EQ(battle_creature_effect(outside, STATUS_CONFUSED), 0);
    EXPECT_EQ(battle_creature_is_confused(outside), 0);
    EXPECT_EQ(battle_creature_is_swimming(outside), 0);
    EXPECT_EQ(battle_creature_body_weight(outside), 0);
  }
}

// The pictures are the view's: a reset of the game asks it to let go of
// those a record still holds, though the bodies' reset runs first.
TEST_F(Creatures, TheResetsLetTheViewReleaseARecordsPictures) {
  // The lambda below captures nothing, so what it records must be static. Statics outlive the test
  // body, which is why they are set by assignment before use.
  static int released_record;
  static int releases;
  released_record = -1;
  releases = 0;
  battle_view.release_creature_sprites = [](int creature) {
    released_record = creature;
    ++releases;
    for (BITMAP *&sprite : battle_creatures[creature].sprites) sprite = nullptr;
  };
  int m = battle_test::put_creature(10, 10, side_enemy);
  static char picture;
  battle_creatures[m].sprites[sprite_standing] = reinterpret_cast<BITMAP *>(&picture);
  reset_game_state();
  // One release in all: the view is asked about the one record holding a picture, and only once,
  // though more than one reset runs.
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(released_record, m);
  EXPECT_EQ(battle_creatures[m].sprites[sprite_standing], nullptr);
  EXPECT_EQ(battle_creatures[m].dead, 1);
  EXPECT_EQ(battle_creature_count, 0);
}

}  // namespace
