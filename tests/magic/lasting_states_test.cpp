// The party's lasting states outside battle, the heals and poison cures,
// resurrection and Dispel in and out of battle.
#include <gtest/gtest.h>

#include <cstring>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "magic/lasting_states.h"
#include "magic/spell_durations.h"
#include "party_magic_fixture.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;

// Shared ground for the tests of lasting states: Ann is the caster and the others receive. Every
// test works on the global party records, so what it leaves in a plain global, such as
// context_mode, has to be put back by hand.
class LastingStates : public PartyMagicTest {
 protected:
  // A reference into the global party array, so writes through it change the very record that the
  // magic reads.
  static Character &member(int m) { return characters[m]; }
  // Ann casts with Magic and Prayer both at this skill.
  static void caster_skill(int skill) {
    // Both schools get the same skill because the tables mix them: Haste is measured by Magic,
    // Holy Shield by Prayer.
    set_skill(ann, SKILL_MAGIC, skill);
    set_skill(ann, SKILL_PRAYER, skill);
  }
};

// The expected minutes are worked out from outside_battle_duration, so this test holds the rule
// for each state, while the next one holds fixed numbers.
TEST_F(LastingStates, EachStateLastsByItsRule) {
  // The minutes follow from the duration the caster gives the spell.
  enum Lasts { plus_ten, plus_forty, factor_only, one_minute };
  // The slot is listed apart from the spell because many states lie in a STATUS_ slot and not
  // under the number of their spell.
  struct Case {
    const char *what;
    int spell, slot;
    Lasts lasts;
  } cases[] = {
      {"Haste", SPELL_HASTE, SPELL_HASTE, plus_ten},
      {"Mana Shield", SPELL_MANA_SHIELD, SPELL_MANA_SHIELD, plus_ten},
      {"Levitation", SPELL_LEVITATION, SPELL_LEVITATION, plus_ten},
      {"Precision", SPELL_PRECISION, SPELL_PRECISION, plus_ten},
      {"Bless", SPELL_BLESS, SPELL_BLESS, plus_ten},
      {"Magic Armour on slot 1", SPELL_MAGIC_ARMOUR, STATUS_MAGIC_ARMOUR, plus_ten},
      {"Holy Shield on slot 0", SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, plus_ten},
      {"Giant Strength on slot 2", SPELL_GIANT_STRENGTH, STATUS_GIANT_STRENGTH, plus_ten},
      {"Regeneration on slot 3", SPELL_REGENERATION, STATUS_REGENERATION, plus_ten},
      {"Fire Shield on slot 11", SPELL_FIRE_SHIELD, STATUS_FIRE_SHIELD, plus_ten},
      {"Cold Shield on slot 12", SPELL_COLD_SHIELD, STATUS_COLD_SHIELD, plus_ten},
      {"Shock Shield on slot 13", SPELL_SHOCK_SHIELD, STATUS_SHOCK_SHIELD, plus_ten},
      {"Heroism", SPELL_HEROISM, SPELL_HEROISM, plus_ten},
      {"Diabolic Afterlife", SPELL_DIABOLIC_AFTERLIFE, SPELL_DIABOLIC_AFTERLIFE, plus_ten},
      {"Anesthesia on slot 14", SPELL_ANESTHESIA, STATUS_ANESTHESIA, plus_ten},
      {"Great Anesthesia", SPELL_GREAT_ANESTHESIA, SPELL_GREAT_ANESTHESIA, plus_ten},
      {"Light has 40 more", SPELL_LIGHT, SPELL_LIGHT, plus_forty},
      {"Invisibility on slot 16 lasts the factor alone", SPELL_INVISIBILITY, STATUS_INVISIBLE, factor_only},
      {"Aural Perception", SPELL_AURAL_PERCEPTION, SPELL_AURAL_PERCEPTION, factor_only},
      {"Detect Invisible", SPELL_DETECT_INVISIBLE, SPELL_DETECT_INVISIBLE, factor_only},
      {"Repel Undead", SPELL_REPEL_UNDEAD, SPELL_REPEL_UNDEAD, factor_only},
      {"the rage of a potion on slot 6, a minute", rage_potion_state, STATUS_RAGE, one_minute},
  };
  // Each state is tried with both factors. This shows that the amulet multiplies the whole sum,
  // extra minutes included, and that it leaves the rage at one minute.
  for (bool amulet : {false, true}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(amulet ? "with an amulet of duration" : "without");
      // The party is made before the skill and the amulet are set, and again for each case, so
      // that no state or amulet is carried over from the case before.
      battle_test::make_party(4);
      caster_skill(85);
      // The amulet hangs on Ann, the caster, although Bob receives the spell: the factor comes
      // from the one who casts.
      if (amulet) member(ann).worn[WORN_NECK] = make_item("Amulet of duration", "Amulet of duration", 0);
      // Read after the skill and the amulet are in place, since both enter the result and
      // apply_spell_status must find the same caster.
      const SpellDuration d = outside_battle_duration(c.spell);
      // With skill 85 the base is 85 / 5 = 17. Haste then lasts 17 + 10 = 27 minutes and Light 17
      // + 40 = 57; the amulet's factor of 2 makes them 54 and 114. Invisibility lasts 1 or 2.
      const int minutes = c.lasts == plus_ten      ? (d.base + 10) * d.factor
                          : c.lasts == plus_forty  ? (d.base + 40) * d.factor
                          : c.lasts == factor_only ? d.factor
                                                   : 1;
      apply_spell_status(bob, c.spell);
      // A state is kept in two places: status says that it is on, party_spell_states how many
      // minutes are left. Both must be written in the same slot.
      EXPECT_EQ(member(bob).status[c.slot], 1);
      EXPECT_EQ(party_spell_states[bob][c.slot], minutes);
    }
  }
}

// Here the minutes are plain numbers, so a change in the duration rule itself shows up, which the
// test above would follow without complaint.
TEST_F(LastingStates, TheMinutesOfACastAPotionAndAScroll) {
  // The source decides three settings below: the amulet on Ann, the item context and the automatic
  // target.
  enum Source { cast, cast_with_duration_amulet, potion, scroll };
  struct Case {
    const char *what;
    int spell, slot, skill;
    Source source;
    // A cast starts from a fifth of the skill, an item from 90. Haste by potion is 90 + 10 = 100
    // even at Magic 85, and Light by potion 90 + 40 = 130, against 50 / 5 + 40 = 50 when cast at
    // skill 50.
    int minutes;
  } cases[] = {
      {"Haste with Magic 85 and an amulet of duration", SPELL_HASTE, SPELL_HASTE, 85, cast_with_duration_amulet, 54},
      {"a potion of Haste whatever the skill", SPELL_HASTE, SPELL_HASTE, 85, potion, 100},
      {"a scroll of Haste starts from 90 too", SPELL_HASTE, SPELL_HASTE, 85, scroll, 100},
      {"Mana Shield by a fifth of Magic 50", SPELL_MANA_SHIELD, SPELL_MANA_SHIELD, 50, cast, 20},
      {"Holy Shield by a fifth of Prayer 50", SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, 50, cast, 20},
      {"Light has 40 more", SPELL_LIGHT, SPELL_LIGHT, 50, cast, 50},
      {"Light from a potion", SPELL_LIGHT, SPELL_LIGHT, 50, potion, 130},
      {"Invisibility lasts a minute", SPELL_INVISIBILITY, STATUS_INVISIBLE, 300, cast, 1},
      {"or two with an amulet of duration", SPELL_INVISIBILITY, STATUS_INVISIBLE, 300, cast_with_duration_amulet, 2},
      {"Repel Undead from a potion", SPELL_REPEL_UNDEAD, SPELL_REPEL_UNDEAD, 300, potion, 1},
      {"the rage of a potion", rage_potion_state, STATUS_RAGE, 300, potion, 1},
      {"the rage lasts a minute whoever brings it", rage_potion_state, STATUS_RAGE, 300, cast_with_duration_amulet, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    battle_test::make_party(4);
    caster_skill(c.skill);
    // A potion has its drinker as the target from the start; -1 stands for no such target, as with
    // a cast or a scroll.
    spell_auto_target = c.source == potion ? bob : -1;
    // The item context is what makes the base 90. The scroll row differs from a plain cast in
    // nothing else, yet expects 100 minutes where skill 85 alone would give 27.
    context_mode = c.source == scroll || c.source == potion ? context_item_effect : context_none;
    if (c.source == cast_with_duration_amulet)
      member(ann).worn[WORN_NECK] = make_item("Amulet of duration", "Amulet of duration", 0);
    apply_spell_status(bob, c.spell);
    EXPECT_EQ(member(bob).status[c.slot], 1);
    EXPECT_EQ(party_spell_states[bob][c.slot], c.minutes);
  }
  // Both are globals that outlive the test. Left as the last row set them, they could change the
  // durations in whatever runs next.
  context_mode = context_none;
  spell_auto_target = -1;
}

TEST_F(LastingStates, TheStatesThatChangeMoreThanTheirSlot) {
  caster_skill(50);
  // The afterlife raises the body on the party's side.
  apply_spell_status(bob, SPELL_DIABOLIC_AFTERLIFE);
  // This slot holds a side and not a plain 1, so it must be compared with the side's value.
  EXPECT_EQ(member(bob).status[STATUS_UNDEAD_SIDE], side_party_ally);

  // Heroism counts in the maxima (through Toughness) at once.
  recompute_max_hp_mp(cid);
  // The maximum is recomputed before it is noted, so that both sides of the comparison come from
  // the same formula and the difference is Heroism's alone.
  const int before = member(cid).max_hit_points;
  apply_spell_status(cid, SPELL_HEROISM);
  EXPECT_GT(member(cid).max_hit_points, before);

  // Cure Disease takes the disease off and the maxima follow.
  member(dee).status[STATUS_DISEASED] = 1;
  // The flag and the minutes are both set, because the cure has to clear both: minutes left behind
  // would belong to a state that is off.
  party_spell_states[dee][STATUS_DISEASED] = 900;
  apply_spell_status(dee, SPELL_CURE_DISEASE);
  EXPECT_EQ(member(dee).status[STATUS_DISEASED], 0);
  EXPECT_EQ(party_spell_states[dee][STATUS_DISEASED], 0);

  // A spell with no lasting state changes nothing.
  Character kept = member(ann);
  apply_spell_status(ann, SPELL_FIREBALL);
  // The record is compared byte by byte, so a change in any field is caught, not just one in the
  // status slots.
  EXPECT_EQ(std::memcmp(&kept, &member(ann), sizeof kept), 0);
}

// Each of the two pushes the other out, whichever comes first, so the test goes from the lesser to
// the greater and back.
TEST_F(LastingStates, TheTwoAnesthesiasAreNeverOnTogether) {
  caster_skill(50);
  recompute_max_hp_mp(bob);
  const int plain = member(bob).max_hit_points;
  apply_spell_status(bob, SPELL_ANESTHESIA);
  // The cast drops the fraction: a plain maximum of 45 gives 56.25, which counts as 56.
  EXPECT_EQ(member(bob).max_hit_points, static_cast<int>(plain * 1.25));
  apply_spell_status(bob, SPELL_GREAT_ANESTHESIA);
  EXPECT_EQ(member(bob).status[STATUS_ANESTHESIA], 0);
  EXPECT_EQ(party_spell_states[bob][STATUS_ANESTHESIA], 0);
  EXPECT_EQ(member(bob).status[SPELL_GREAT_ANESTHESIA], 1);
  // Half as much again of the plain maximum, not of the raised one. From 40 the result is 60; if
  // the first state still counted, 50 * 1.5 would give 75.
  EXPECT_EQ(member(bob).max_hit_points, static_cast<int>(plain * 1.5));
  // The weaker one also replaces the stronger: the last one applied wins, and the maximum falls
  // back to a quarter above plain.
  apply_spell_status(bob, SPELL_ANESTHESIA);
  EXPECT_EQ(member(bob).status[SPELL_GREAT_ANESTHESIA], 0);
  EXPECT_EQ(party_spell_states[bob][SPELL_GREAT_ANESTHESIA], 0);
  EXPECT_EQ(member(bob).status[STATUS_ANESTHESIA], 1);
  EXPECT_EQ(member(bob).max_hit_points, static_cast<int>(plain * 1.25));
}

TEST_F(LastingStates, HealsRaiseToTheMaximumAndNeverWakeTheDead) {
  struct Case {
    // The heal is usage * (base + draw), with bases of 15, 50 and 100, and stops at the maximum.
    // Minor at usage 2 with a draw of 3 gives 2 * 18 = 36, so 10 becomes 46; critical would bring
    // 10 to 110 and is cut to 100.
    int kind, usage, draw, hit_points, healed_to;
  } cases[] = {
      {heal_minor, 2, 3, 10, 10 + 2 * (15 + 3)},
      {heal_serious, 1, 19, 10, 10 + 50 + 19},
      {heal_critical, 1, 0, 10, 100},  // 100 healed: exactly full
      {heal_critical, 3, 99, 90, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    member(bob).hit_points = c.hit_points;
    member(bob).max_hit_points = 100;
    mana_usage = c.usage;
    // One draw serves the whole heal: at usage 2 the 3 is counted twice and not rolled a second
    // time.
    feed({c.draw});
    // In spite of its name, cure_poison does the heals as well; its second argument picks the heal
    // or the cure.
    cure_poison(bob, c.kind);
    EXPECT_EQ(member(bob).hit_points, c.healed_to);
  }
  member(cid).dead = 1;
  member(cid).hit_points = 0;
  cure_poison(cid, heal_critical);
  EXPECT_EQ(member(cid).hit_points, 0);
  // The whole text is compared and was not emptied after the loop, so this also shows that the
  // heals of the living wrote nothing.
  EXPECT_EQ(messages(), "This character is dead. You can't heal him/her! ");
}

TEST_F(LastingStates, PoisonIsWeakenedOrNeutralised) {
  // Weakening moves a poison to its milder value: 1 to 3, 2 to 4 and 30 to 31. A 3 is weakened
  // already and is refused, as is 0, no poison at all. Neutralising brings even the weakened 31 to
  // 0. Death is tested before either, and the poison stays.
  struct Case {
    int kind, dead, poison, after;
    const char *message;
  } cases[] = {
      {SPELL_WEAKEN_POISON, 0, 1, 3, "Bob's poisoning is weakened. "},
      {SPELL_WEAKEN_POISON, 0, 2, 4, "Bob's poisoning is weakened. "},
      {SPELL_WEAKEN_POISON, 0, 30, 31, "Bob's poisoning is weakened. "},
      {SPELL_WEAKEN_POISON, 0, 3, 3, "You can't weaken Bob's poisoning. "},
      {SPELL_WEAKEN_POISON, 0, 0, 0, "You can't weaken Bob's poisoning. "},
      {SPELL_WEAKEN_POISON, 1, 1, 1, "This character is dead! "},
      {SPELL_NEUTRALISE_POISON, 0, 31, 0, "Bob's poisoning is neutralised. "},
      {SPELL_NEUTRALISE_POISON, 0, 0, 0, "Bob is not poisoned. "},
      {SPELL_NEUTRALISE_POISON, 1, 2, 2, "This character is dead! "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    // The text is compared whole, so what the row before wrote has to go first.
    message_buffer[0] = '\0';
    // Set in every row, living or dead, because the same Bob serves them all and a dead row is
    // followed by a living one.
    member(bob).dead = c.dead;
    member(bob).status[STATUS_POISONED] = static_cast<uint16_t>(c.poison);
    cure_poison(bob, c.kind);
    EXPECT_EQ(member(bob).status[STATUS_POISONED], c.after);
    EXPECT_EQ(messages(), c.message);
  }
}

TEST_F(LastingStates, ResurrectionBringsTheDeadBackWhole) {
  Character &bob_ = member(bob);
  bob_.dead = 1;
  bob_.hit_points = 0;
  // The two maxima differ, 44 and 17, so that points filled from the wrong one would show.
  bob_.max_hit_points = 44;
  bob_.magic_points = 2;
  bob_.max_magic_points = 17;
  bob_.death_cause = DEATH_BY_CREATURE;
  resurrect_character(bob);
  EXPECT_EQ(bob_.dead, 0);
  EXPECT_EQ(bob_.hit_points, 44);
  EXPECT_EQ(bob_.magic_points, 17);
  EXPECT_EQ(bob_.death_cause, DEATH_NONE);
  EXPECT_EQ(messages(), "Bob is resurrected! ");

  // The living stay as they are, unspoken of.
  message_buffer[0] = '\0';
  // Cid is alive with a mere 3 points, so a refill given to the living by mistake would be seen.
  member(cid).hit_points = 3;
  resurrect_character(cid);
  EXPECT_EQ(member(cid).hit_points, 3);
  EXPECT_EQ(messages(), "");
}

TEST_F(LastingStates, DispelOutsideBattleTakesOffWhatSpellsGaveAndKeepsWhatItemsGive) {
  caster_skill(50);
  Character &bob_ = member(bob);
  // These three come through apply_spell_status and so carry minutes, which marks them as given by
  // a spell.
  apply_spell_status(bob, SPELL_HASTE);
  apply_spell_status(bob, SPELL_REGENERATION);
  apply_spell_status(bob, SPELL_NALLEMORPH);
  bob_.status[SPELL_BLESS] = 1;
  // The mark in place of the minutes tells an item's state from a spell's. The status flag is 1 in
  // both cases, so dispelling has to look here.
  party_spell_states[bob][SPELL_BLESS] = spell_state_from_item;
  bob_.status[STATUS_POISONED] = 1;
  dispel_character(bob, SPELL_DISPEL);
  EXPECT_EQ(bob_.status[SPELL_HASTE], 0);
  EXPECT_EQ(bob_.status[STATUS_REGENERATION], 0);
  EXPECT_EQ(bob_.status[SPELL_BLESS], 1) << "an item's Bless stays";
  EXPECT_EQ(bob_.status[STATUS_POISONED], 1) << "poison is no spell";
  EXPECT_EQ(bob_.status[SPELL_NALLEMORPH], 1) << "nor is the shape change dispelled";
  EXPECT_EQ(messages(), "Bob is being dispelled! ");

  // Mass Dispel says nothing.
  message_buffer[0] = '\0';
  apply_spell_status(cid, SPELL_BLESS);
  // The second argument changes only what is said in this test: the spell's Bless goes just as
  // under Dispel, but without a message.
  dispel_character(cid, SPELL_MASS_DISPEL);
  EXPECT_EQ(member(cid).status[SPELL_BLESS], 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(LastingStates, DispellingAStateOfTheMaximaBringsThemBack) {
  caster_skill(50);
  for (int spell : {SPELL_HEROISM, SPELL_GREAT_ANESTHESIA, SPELL_ANESTHESIA}) {
    SCOPED_TRACE(spell);
    // A new party for each spell, so that the plain maximum is measured with none of the three
    // states on.
    battle_test::make_party(4);
    caster_skill(50);
    recompute_max_hp_mp(bob);
    const int plain = member(bob).max_hit_points;
    // Bob starts at full, so the right end is easy to name: after the raise and the fall his
    // points must equal the plain maximum again, neither above it nor cut below.
    member(bob).hit_points = plain;
    apply_spell_status(bob, spell);
    // An ASSERT, because without a raised maximum the checks after the dispel would pass and prove
    // nothing.
    ASSERT_GT(member(bob).max_hit_points, plain);
    dispel_character(bob, SPELL_DISPEL);
    EXPECT_EQ(member(bob).max_hit_points, plain);
    EXPECT_EQ(member(bob).hit_points, plain) << "the points kept in proportion";
  }
}

class DispelInBattle : public LastingStates {
 protected:
  void SetUp() override {
    // The base class comes first: the field is laid out for the party that it prepares.
    LastingStates::SetUp();
    battle_test::party_on_plain_field(2, 10, 10);
  }
};

TEST_F(DispelInBattle, ACharmedCreatureGoesBackToItsSideAndMayEndTheBattle) {
  // The party's summoned ally, charmed by the enemy: the only one against the party.
  const int ally = battle_test::put_creature(14, 10, side_party_ally, 20);
  // The charm is set by hand: the side changes while the creature was put down as the party's
  // ally, and the dispel has to find that first side again.
  battle_creatures[ally].side = side_enemy_ally;
  battle_creatures[ally].effects[SPELL_CHARM] = 7;
  battle_creatures[ally].effects[SPELL_SLOW_MONSTER] = 3;
  battle_creatures[ally].effects[STATUS_POISONED] = 2;
  // In battle the first argument is an index into battle_creatures, not only a party member;
  // members use the same number in both arrays.
  dispel_character(ally, SPELL_DISPEL);
  EXPECT_EQ(battle_creatures[ally].side, side_party_ally);
  EXPECT_EQ(battle_creatures[ally].effects[SPELL_CHARM], 0);
  EXPECT_EQ(battle_creatures[ally].effects[SPELL_SLOW_MONSTER], 0);
  EXPECT_EQ(battle_creatures[ally].effects[STATUS_POISONED], 2);
  EXPECT_TRUE(battle_test::message_shown("Bear is being dispelled!"));
  // The change of side must be followed by a check for the end of battle, since no creature died
  // to bring one about.
  EXPECT_EQ(victory_flag, 1) << "nobody is left against the party";
}

TEST_F(DispelInBattle, InnateStatesComeBackFromTheCodes) {
  // The last argument holds the codes that the creature was born with; here they stand for
  // Regeneration and Mana Shield.
  const int troll = battle_test::put_creature(20, 10, side_enemy, 20, 50, "REG,MSI");
  battle_creatures[troll].effects[STATUS_REGENERATION] = 1;
  battle_creatures[troll].effects[SPELL_MANA_SHIELD] = 1;
  battle_creatures[troll].effects[SPELL_HASTE] = 4;
  // Emptied here so that the check for silence below covers the dispel alone.
  battle_test::recorded_messages().clear();
  dispel_character(troll, SPELL_MASS_DISPEL);
  EXPECT_EQ(battle_creatures[troll].effects[SPELL_HASTE], 0);
  // Haste at 4 goes, while these two are at 1 afterwards: the codes decide this, not the number in
  // the slot.
  EXPECT_EQ(battle_creatures[troll].effects[STATUS_REGENERATION], 1);
  EXPECT_EQ(battle_creatures[troll].effects[SPELL_MANA_SHIELD], 1);
  EXPECT_TRUE(battle_test::recorded_messages().empty()) << "Mass Dispel says nothing";
  // The troll is still an enemy, so this time the dispel must not end the battle.
  EXPECT_EQ(victory_flag, 0);
}

TEST_F(DispelInBattle, AMemberLosesTheStateOnBodyAndRecordAndItsRaisedMaximum) {
  Character &ann_ = member(ann);
  BattleCreature &body = battle_creatures[ann];
  recompute_max_hp_mp(ann);
  const int plain = ann_.max_hit_points;
  // In battle a member's state lives twice, in the record's status and in the body's effects, and
  // the body has its own copy of the maximum. The test sets all of them by hand, as they would
  // stand in the middle of a fight.
  ann_.status[SPELL_HEROISM] = 1;
  recompute_max_hp_mp(ann);
  ASSERT_GT(ann_.max_hit_points, plain);
  body.effects[SPELL_HEROISM] = 1;
  body.max_hit_points = ann_.max_hit_points;
  body.hit_points = ann_.max_hit_points;
  body.effects[SPELL_BLESS] = 5;
  ann_.status[SPELL_BLESS] = 1;
  // The mark is kept only with the party's states, so a dispel in battle has to consult it for a
  // member's body as well.
  party_spell_states[ann][SPELL_BLESS] = spell_state_from_item;
  dispel_character(ann, SPELL_DISPEL);
  EXPECT_EQ(body.effects[SPELL_HEROISM], 0);
  EXPECT_EQ(ann_.status[SPELL_HEROISM], 0);
  EXPECT_EQ(body.max_hit_points, plain);
  // The body was at its raised maximum, so it must come down with it and end exactly full.
  EXPECT_EQ(body.hit_points, plain);
  EXPECT_EQ(ann_.max_hit_points, plain);
  EXPECT_EQ(body.effects[SPELL_BLESS], 5) << "the item's Bless stays in battle too";
}

}  // namespace
