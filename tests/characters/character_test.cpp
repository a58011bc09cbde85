// The record's own operations: burden, movement, body, damage, hands.
#include <gtest/gtest.h>

#include <cstring>

#include "character_fixture.h"
#include "characters/party_position.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "spells/spell_table.h"

namespace {

using test::CharacterTest;
using test::fresh_member;
using test::wear;

TEST_F(CharacterTest, CarryingCapacityByRaceAndItems) {
  struct Case {
    int race, st, co, weight_base;
    const char *neck, *boots;
    int expected;
  };
  // K = 6 (St + Co) - 20 + (weight_base + 2 G) / 10, Golem +200, "of carrying" 10 (N + 2).
  const Case cases[] = {
      {RACE_HUMAN, 10, 10, 10, "", "", 120 - 20 + 13},
      {RACE_HUMAN, 10, 10, 0, "Amulet of carrying", "", 100 + 12 + 20},
      {RACE_HUMAN, 10, 10, 0, "+3 Amulet of carrying", "", 100 + 12 + 50},
      {RACE_HUMAN, 10, 10, 0, "", "The boots of the fairies", 100 + 12 + 50},
      {RACE_GOLEM, 15, 15, 5, "", "", 180 - 20 + 400 + 200},
      {RACE_FAIRY, 1, 1, 0, "", "", 12 - 20 + 0},
      {RACE_TROLL, 12, 14, 29, "", "", 156 - 20 + 42},
  };
  // G is the race's weight, 60 for a Human and 2000 for a Golem. A Human with base 10 gets (10 +
  // 120) / 10 = 13, and the Golem (5 + 4000) / 10 = 400 before its extra 200. An amulet without a
  // number has N = 0 and adds 20, one of +3 adds 50, the same as the boots.
  for (const Case &c : cases) {
    Character &m = fresh_member(0, c.race);
    m.attributes[ATTR_STRENGTH] = c.st;
    m.attributes[ATTR_CONSTITUTION] = c.co;
    m.weight_base = (int16_t)c.weight_base;
    // An empty text means that the slot stays as fresh_member left it, without an item.
    if (*c.neck) wear(m, WORN_NECK, c.neck);
    if (*c.boots) wear(m, WORN_BOOTS, c.boots);
    EXPECT_EQ(m.carrying_capacity(), c.expected) << c.race << " " << c.neck << c.boots;
  }
}

TEST_F(CharacterTest, OverloadAndDoubleCapacity) {
  // A Fairy of Strength and Constitution 1 can carry less than nothing.
  Character &fairy = fresh_member(0, RACE_FAIRY);
  // The capacity is 12 - 20 + 0 = -8, so even an empty pack is too heavy. Doubling gives -16,
  // which is stricter still, and that is why the second check fails too.
  fairy.attributes[ATTR_STRENGTH] = fairy.attributes[ATTR_CONSTITUTION] = 1;
  EXPECT_EQ(fairy.is_overloaded(), 1);
  EXPECT_EQ(fairy.within_double_capacity(), 0);
  Character &human = fresh_member(1);
  // The Human carries nothing against a capacity of 100 + 12 = 112.
  EXPECT_EQ(human.is_overloaded(), 0);
  EXPECT_EQ(human.within_double_capacity(), 1);
}

TEST_F(CharacterTest, MovementPoints) {
  struct Case {
    int race, dexterity;
    double encumbrance;
    const char *ring;
    int haste, hallucination;
    int expected;
  };
  const Case cases[] = {
      {RACE_HUMAN, 6, 0, "", 0, 0, 3},
      {RACE_HUMAN, 7, 0, "", 0, 0, 4},
      {RACE_HUMAN, 25, 0, "", 0, 0, 5},
      {RACE_HUMAN, 31, 0, "", 0, 0, 6},
      {RACE_HALFLING, 31, 0, "", 0, 0, 4},
      {RACE_HUMAN, 31, 1.0, "", 0, 0, 2},
      {RACE_GOLEM, 31, 0, "", 0, 0, 2},
      {RACE_GOLEM, 10, 0, "+3 Ring of quickness", 0, 0, 4},  // (3 + 2) / 2 = 2 more
      {RACE_HUMAN, 10, 0, "+3 Ring of quickness", 0, 0, 8},  // 3 + 1 more
      {RACE_HUMAN, 10, 0, "", 1, 0, 8},
      {RACE_HUMAN, 10, 0, "", 1, 1, 16},
  };
  // Dexterity works in steps, with a rise between 6 and 7. The Golem starts from 2 whatever its
  // Dexterity, and gets half of what the ring gives others. Haste and hallucination each double
  // the result, so 4 becomes 8 and then 16.
  for (const Case &c : cases) {
    Character &m = fresh_member(0, c.race);
    m.attributes[ATTR_DEXTERITY] = c.dexterity;
    // Strength and Constitution of 20 give a capacity above 200, so being overloaded does not
    // halve the points in these rows. The burden comes from the encumbrance value alone.
    m.attributes[ATTR_STRENGTH] = m.attributes[ATTR_CONSTITUTION] = 20;
    m.values[VALUE_ENCUMBRANCE] = c.encumbrance;
    if (*c.ring) wear(m, WORN_RIGHT_RING, c.ring);
    m.status[SPELL_HASTE] = (uint16_t)c.haste;
    m.status[STATUS_HALLUCINATION] = (uint16_t)c.hallucination;
    EXPECT_EQ(movement_points(0), c.expected) << c.race << " Dx " << c.dexterity << " " << c.ring;
  }
  // Burdened and truly overloaded: 2 from the burden, halved.
  Character &fairy = fresh_member(0, RACE_FAIRY);
  // These attributes bring the capacity down to -8 again, which makes the member overloaded
  // without an item.
  fairy.attributes[ATTR_STRENGTH] = fairy.attributes[ATTR_CONSTITUTION] = 1;
  fairy.attributes[ATTR_DEXTERITY] = 30;
  fairy.values[VALUE_ENCUMBRANCE] = 1.0;
  EXPECT_EQ(movement_points(0), 1);
}

TEST_F(CharacterTest, BodyMeasures) {
  const int heights[9] = {160, 100, 170, 200, 50, 55, 140, 140, 200};
  const int weights[9] = {60, 55, 60, 2000, 15, 4, 45, 60, 200};
  for (int race = 0; race < 9; race++) {
    Character &m = fresh_member(2, race);
    m.height_base = 10;
    m.weight_base = 7;
    // The division is in whole numbers and the 30 is added before it: a Human has (10 + 30 + 160)
    // / 30 = 200 / 30 = 6.
    EXPECT_EQ(m.height_in_feet(), (10 + 30 + heights[race]) / 30) << race;
    // The race's weight counts twice, so a Human with base 7 weighs 7 + 120 = 127.
    EXPECT_EQ(body_weight(2), 7 + 2 * weights[race]) << race;
  }
  EXPECT_EQ(fresh_member(0, RACE_FAIRY).height_base, 0);
  characters[0].height_base = 10;
  // For the Fairy this is (10 + 30 + 55) / 30 = 95 / 30 = 3.
  EXPECT_EQ(characters[0].height_in_feet(), 3);
}

TEST_F(CharacterTest, DamageThroughTheManaShield) {
  struct Case {
    int shield, mp, hp, amount;
    int mp_after, hp_after, shield_after;
  };
  const Case cases[] = {
      {1, 20, 30, 5, 15, 30, 1},   // absorbed
      {1, 20, 30, 20, 0, 30, 0},   // exactly the pool: shield ends, no hit points lost
      {1, 20, 30, 25, 0, 25, 0},   // the rest hits
      {0, 20, 30, 25, 20, 5, 0},   // no shield
      {1, 5, 10, 100, 0, 0, 0},    // never below 0
  };
  for (const Case &c : cases) {
    Character &m = fresh_member(0);
    m.status[SPELL_MANA_SHIELD] = (uint16_t)c.shield;
    // The shield is kept in two places, the member's status and the party's spell state. Both are
    // set here, because take_damage has to clear both when the shield ends.
    party_spell_states[0][SPELL_MANA_SHIELD] = c.shield ? 40 : 0;
    m.magic_points = c.mp;
    m.hit_points = c.hp;
    m.take_damage(c.amount);
    EXPECT_EQ(m.magic_points, c.mp_after);
    EXPECT_EQ(m.hit_points, c.hp_after);
    EXPECT_EQ(m.status[SPELL_MANA_SHIELD], c.shield_after);
    // This covers the rows where the damage used up the pool. In the second row 20 damage meets 20
    // magic points, so the shield ends although no hit point is lost.
    if (c.shield && !c.shield_after) {
      EXPECT_EQ(party_spell_states[0][SPELL_MANA_SHIELD], 0);
    }
  }
}

TEST_F(CharacterTest, RestHealSpellByPrayer) {
  int minor = spell_table[find_spell_index(SPELL_HEAL_MINOR_WOUNDS)].level;
  int serious = spell_table[find_spell_index(SPELL_HEAL_SERIOUS_WOUNDS)].level;
  Character &m = fresh_member(0);
  for (int &a : m.attributes) a = 0;  // Prayer is then its base value
  // A spell needs a Prayer of at least its level + 171. One point less is not enough, as the next
  // step shows, and the choice falls to the lesser spell.
  m.values[12] = 100 + serious + 71;
  EXPECT_EQ(rest_heal_spell(0), SPELL_HEAL_SERIOUS_WOUNDS);
  m.values[12] = 100 + serious + 70;
  // With both spells on the same level the lesser one would be out of reach too, so the expected
  // value depends on the levels in the spell table.
  EXPECT_EQ(rest_heal_spell(0), serious + 70 > minor + 70 ? SPELL_HEAL_MINOR_WOUNDS : -1);
  m.values[12] = 100 + minor + 71;
  EXPECT_EQ(rest_heal_spell(0), SPELL_HEAL_MINOR_WOUNDS);
  m.values[12] = 100 + minor + 70;
  EXPECT_EQ(rest_heal_spell(0), -1);
}

TEST_F(CharacterTest, LevitationHungerAndWornWords) {
  Character &m = fresh_member(0);
  EXPECT_EQ(m.is_levitating(), 0);
  m.status[SPELL_LEVITATION] = 3;
  // The status holds 3, yet the answer is 1: callers get a plain yes or no and not the stored
  // value.
  EXPECT_EQ(m.is_levitating(), 1);
  // A Fairy levitates without the spell.
  EXPECT_EQ(fresh_member(1, RACE_FAIRY).is_levitating(), 1);
  m.hunger = 41.0;
  // The limit itself does not count as hungry; the value has to be below 41.
  EXPECT_EQ(m.is_hungry(), 0);
  m.hunger = 40.9;
  EXPECT_EQ(m.is_hungry(), 1);
  wear(m, WORN_BOOTS, "Boots of Water Breathing");
  wear(m, WORN_LEFT_RING, "Ring of clear mind");
  // Words are found anywhere in the name and without regard to case.
  EXPECT_EQ(m.wears_item_with("of water breathing"), 1);
  EXPECT_EQ(m.wears_left_ring_with("CLEAR MIND"), 1);
  // The ring is on the left hand, so this also shows that the slots are searched separately.
  EXPECT_EQ(m.wears_right_ring_with("clear mind"), 0);
  EXPECT_EQ(m.wears_neck_item_with("clear mind"), 0);
}

TEST_F(CharacterTest, ReceivingItems) {
  Character &m = fresh_member(0);
  // The shown name comes first and the real name second. The result 0 means success and is not the
  // slot number: the later items go to slots 1 and 2 and still return 0.
  EXPECT_EQ(m.receive_named_item("Strange potion", "Potion of haste", 3), 0);
  EXPECT_STREQ(m.backpack[0].name, "Potion of haste");
  EXPECT_STREQ(m.backpack[0].shown_name, "Strange potion");
  EXPECT_EQ(m.backpack[0].charges, 3);
  // An empty real name is refused, even though a shown name is given.
  EXPECT_EQ(m.receive_named_item("x", "", 0), -1);
  Item rope = make_item("Rope", "Rope", 9);
  // The count replaces the item's own charges in the backpack copy. The caller's rope keeps its 9,
  // which the next call hands over.
  EXPECT_EQ(m.receive_item_with_count(rope, 0), 0);
  EXPECT_EQ(m.backpack[1].charges, 0);
  EXPECT_EQ(m.receive_item(rope), 0);
  EXPECT_EQ(m.backpack[2].charges, 9);
  // With the backpack full, the item is refused with -1 and has to stay with the caller.
  for (Item &item : m.backpack) item = make_item("Rope", "Rope", 0);
  EXPECT_EQ(m.receive_item(rope), -1);
}

TEST_F(CharacterTest, DeathDropsEverythingOnTheCell) {
  // The test later takes each item on the ground as the member's, so the ground has to be empty
  // first.
  for (Item &item : ground_items) clear_item(item);
  party_x = 12;
  party_y = 34;
  Character &m = fresh_member(0);
  m.backpack[0] = make_item("Rope", "Rope", 0);
  m.backpack[5] = make_item("Bandage", "Bandage", 0);
  wear(m, WORN_NECK, "Amulet of health");
  wear(m, WORN_HELMET, "Skull cap");
  m.arrows = 17;
  m.bolts = 3;
  m.hit_points = 5;
  // Killing and dropping are separate steps: the first marks the member dead and sets the hit
  // points to 0, the second moves the belongings.
  m.kill_character();
  EXPECT_EQ(m.dead, 1);
  EXPECT_EQ(m.hit_points, 0);
  m.drop_character_belongings();
  // The backpack comes first, then the worn items with the helmet before the neck, then the
  // ammunition. Arrows and bolts become one item each, with the count written into its name.
  const char *expected[] = {"Rope", "Bandage", "Skull cap", "Amulet of health", "17 arrows", "3 bolts"};
  int n = 0;
  for (const Item &item : ground_items) {
    if (item.x == -1) continue;
    // The check stops the test before a surplus item could index past the end of the expected
    // names.
    ASSERT_LT(n, 6);
    EXPECT_STREQ(item.name, expected[n]);
    EXPECT_EQ(item.x, 12);
    EXPECT_EQ(item.y, 34);
    n++;
  }
  EXPECT_EQ(n, 6);
  for (const Item &item : m.backpack) EXPECT_STREQ(item.name, "");
  for (const Item &item : m.worn) EXPECT_STREQ(item.name, "");
  EXPECT_EQ(m.arrows, 0);
  EXPECT_EQ(m.bolts, 0);
}

TEST_F(CharacterTest, SpellcasterFlags) {
  characters[2].learn_spell(SPELL_LIGHT);
  EXPECT_EQ(characters[2].knows_spell(SPELL_LIGHT), 1);
  // A spell number outside the table is refused with -1.
  EXPECT_EQ(characters[2].learn_spell(450), -1);
  update_spellcaster_flags();
  // Knowing a single spell is enough for the flag; the members without one must read 0.
  for (int i = 0; i < 8; i++) EXPECT_EQ(spellcaster_flags[i], i == 2 ? 1u : 0u);
}

}  // namespace
