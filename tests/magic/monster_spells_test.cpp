// The monsters' choice of spells and their casting: the chance, the cost,
// the scripted acts and the bounds on every pass.
#include "magic/monster_spell_casting.h"
#include "magic/monster_spell_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "battle/target_cursor.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "magic/support/spell_battle.h"
#include "spells/spell_table.h"

namespace {

using magic_test::SpellBattle;

// A spell's number is not its row in the table, hence the search. Costs expected below are read
// from the table, so they follow it when it is changed.
const SpellRecord &record_of(int spell) { return spell_table[find_spell_index(spell)]; }

// The tests feed the dice and then read the choice off the magic points spent: cost times usage
// tells which spell was cast and how strongly.
class MonsterSpells : public SpellBattle {
 protected:
  // A caster of the kind far from the party, its target member 0.
  int caster(int kind, int points = 1000) {
    // Square (30, 30) leaves no party member adjacent, so the touch attack stays out of play
    // unless a test moves somebody there. The empty codes keep the creature free of special
    // traits.
    const int c = battle_test::put_creature(30, 30, side_enemy, kind, 1000, "");
    battle_creatures[c].magic_points = battle_creatures[c].max_magic_points = points;
    battle_creatures[c].ai_target = 0;
    battle_creatures[c].action_points = 5;
    active_creature = c;
    return c;
  }
  // The generator reads the draws where they lie: they are kept here.
  void feed(const std::vector<int> &draws) {
    // The copy is made before its address is handed over, because assigning to the vector may move
    // its storage.
    fed_ = draws;
    feed_random(fed_.data(), static_cast<int>(fed_.size()));
  }
  void TearDown() override {
    // The generator is taken off the fed draws first, since they belong to this object and die
    // with it.
    feed_random(nullptr, 0);
    SpellBattle::TearDown();
  }

 private:
  std::vector<int> fed_;
};

// A roll of 49 against 50 succeeds by the narrowest margin, so any lowering of the chance turns it
// into a failure.
TEST_F(MonsterSpells, TheChanceFallsUnderAntiMagicOnlyForTheMagicSchool) {
  struct Case {
    int spell;
    int anti_magic;
    bool succeeds;  // with a roll of 49 against a plain chance of 50
  } cases[] = {{SPELL_HASTE, 0, true},
               {SPELL_HASTE, 1, false},
               {SPELL_HASTE, 2, true},  // only a slot of exactly 1 weakens
               {SPELL_HEAL_MINOR_WOUNDS, 1, true}};
  // The cases mean something only if the two spells are of different schools in this respect, so
  // that is made sure first.
  ASSERT_EQ(record_of(SPELL_HASTE).school, SCHOOL_MAGIC);
  ASSERT_NE(record_of(SPELL_HEAL_MINOR_WOUNDS).school, SCHOOL_MAGIC);
  for (const Case &k : cases) {
    const int c = caster(20);
    battle_creatures[c].effects[SPELL_ANTI_MAGIC] = k.anti_magic;
    const SpellRecord &r = record_of(k.spell);
    mana_usage = 2;
    // The first draw is the casting roll; the zeros after it serve whatever a success or a failure
    // rolls next.
    feed({49, 0, 0, 0, 0});
    // The skill is worked backwards: at usage 2 the casting takes off the spell's level, 85 and
    // 32, which leaves a chance of 50 for each spell.
    cast_monster_spell(c, k.spell, 50 + r.level + 85 + 32);
    feed_random(nullptr, 0);
    // The points are paid at usage 2 whether the spell succeeds or not.
    EXPECT_EQ(battle_creatures[c].magic_points, 1000 - 2 * r.mp_cost) << k.spell;
    // A success ends the turn, while a failure costs one action point of the five and leaves 4.
    // Later tests tell the two apart in the same way.
    EXPECT_EQ(battle_creatures[c].action_points, k.succeeds ? 0 : 4) << k.spell << " " << k.anti_magic;
    EXPECT_EQ(mana_usage, 2);
    EXPECT_EQ(battle_panel_mode, panel_creature_status);
    // The next case puts its caster on the same square, so this one has to leave the fight.
    battle_creatures[c].dead = 1;
  }
  // All the casters are of one kind and share a name, so the count covers all four cases: only
  // Haste under a slot of 1 failed.
  EXPECT_EQ(count_shown(std::string(battle_creatures[active_creature].name) + " failed to cast the spell."), 1);
}

TEST_F(MonsterSpells, AFailureUnseenHasNoBacklashAndNoMessage) {
  const int c = caster(20);
  battle_creatures[c].effects[SPELL_REALITY_RIPPLE] = 1;  // out of this world: hidden
  // A single draw, the casting roll; 99 with skill 0 is a sure failure.
  feed({99});
  cast_monster_spell(c, SPELL_HASTE, 0);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[c].action_points, 4);
  EXPECT_TRUE(battle_test::recorded_messages().empty());
  EXPECT_EQ(battle_creatures[c].effects[STATUS_STUNNED], 0);
  EXPECT_EQ(battle_creatures[c].effects[STATUS_CONFUSED], 0);
}

TEST_F(MonsterSpells, VanishingRemovesTheCasterSeenOrNotAndCostsNothing) {
  for (int hidden : {0, 1}) {
    battle_test::recorded_messages().clear();
    const int c = caster(20, 7);
    battle_creatures[c].effects[SPELL_REALITY_RIPPLE] = hidden;
    // Counting the draws shows that vanishing is no spell with a chance: it takes no roll, just as
    // it takes no points.
    const long draws = random_draw_count();
    cast_monster_spell(c, scripted_vanish, scripted_casting_skill);
    EXPECT_EQ(battle_creatures[c].dead, 1);
    EXPECT_EQ(battle_creatures[c].magic_points, 7);
    EXPECT_EQ(random_draw_count(), draws);
    EXPECT_EQ(count_shown(std::string(battle_creatures[c].name) + " suddenly disappears!"), hidden ? 0 : 1);
  }
}

TEST_F(MonsterSpells, ScotiaBecomesAnIronGolemWithATurnOfItsOwnOrStaysWhenTheTableIsFull) {
  const int scotia = caster(kind_scotia);
  const char *name = battle_creatures[scotia].name;
  // Put together before the cast, while the record still describes her as she was.
  const std::string said = std::string(name) + " morphes!";
  cast_monster_spell(scotia, scripted_scotia_morph, scripted_casting_skill);
  const int golem = battle_creature_count - 1;
  // If no creature had been added, the last index would still be Scotia's own and the checks below
  // would look at her.
  ASSERT_NE(golem, scotia);
  EXPECT_EQ(battle_creatures[scotia].dead, 1);
  EXPECT_EQ(battle_creatures[golem].template_, kind_iron_golem);
  EXPECT_EQ(battle_creatures[golem].side, side_enemy);
  // The new creature is a golem by template_, yet kill_template and the name remain Scotia's.
  EXPECT_EQ(battle_creatures[golem].kill_template, kind_scotia);
  EXPECT_STREQ(battle_creatures[golem].name, "Scotia the witch");
  EXPECT_EQ(battle_creatures[golem].x, 30);
  EXPECT_EQ(initiative_list[golem].creature, golem);
  EXPECT_EQ(count_shown(said), 1);

  // With every record in use she stays as she is.
  const int again = caster(kind_scotia);
  // The morph needs a free record for the golem, so every remaining one is filled.
  for (int i = battle_creature_count; i < battle_creature_capacity; ++i)
    battle_test::put_creature(i % 50, 50, side_enemy, 20, 10, "");
  ASSERT_EQ(battle_creature_count, battle_creature_capacity);
  cast_monster_spell(again, scripted_scotia_morph, scripted_casting_skill);
  EXPECT_EQ(battle_creatures[again].dead, 0);
  EXPECT_EQ(battle_creature_count, battle_creature_capacity);
}

TEST_F(MonsterSpells, MassImprisonHoldsEveryFoeAndEndsTheTurnAfterOneCast) {
  // Ze'Ziri casts nothing else: with the turn left open he would cast it until his points ran out.
  const int zeziri = caster(430, 30000);
  battle_creatures[zeziri].action_points = 10;
  // A creature on the caster's own side, which the spell must pass over.
  const int ally = battle_test::put_creature(31, 30, side_enemy, 20, 100, "");
  choose_monster_spell(zeziri);
  EXPECT_EQ(battle_creatures[zeziri].magic_points, 30000 - record_of(SPELL_MASS_IMPRISON).mp_cost);
  EXPECT_EQ(battle_creatures[zeziri].action_points, 0);
  EXPECT_EQ(battle_creatures[0].effects[SPELL_IMPRISON], 1);
  EXPECT_EQ(battle_creatures[1].effects[SPELL_IMPRISON], 1);
  EXPECT_EQ(battle_creatures[ally].effects[SPELL_IMPRISON], 0);
}

TEST_F(MonsterSpells, EachKindDrawsFromItsOwnRepertoireAtItsOwnUsage) {
  // Draws: the touch roll (no foe is adjacent), then the row's own draws,
  // then the casting roll 0.
  struct Case {
    int kind;
    // For the Frogman mage {50, 2, 0} reads: 50 for the touch, 2 for the option, 0 for a cast that
    // succeeds. Rows that draw again, like the spellbook's 3 and then 2, hold one number more.
    std::vector<int> draws;
    int spell, usage;
  } cases[] = {
      {198, {50, 2, 0}, SPELL_STUN_MONSTER, 2},         // Frogman mage, option 2
      {198, {50, 1, 0}, SPELL_FROZEN_LEGS, 1},          // option 1
      {42, {50, 2, 0}, SPELL_SUMMON_MINOR_ANIMAL, 3},  // Cult leader: usage random(3) + 1
      {475, {50, 3, 2, 0}, SPELL_CHARM, 1},             // Haunted spellbook: 3 draws again
      {266, {50, 0, 1, 0}, SPELL_MASS_WOUND, 1},        // Cannibal Chief: nobody dazed, drawn again
      {11, {50, 0}, SPELL_FIREBOLT, 4},                 // Abal the shopkeeper
      {493, {50, 1, 0}, SPELL_CAUSE_MINOR_WOUND, 2},    // Silpoja, not pressed
      {434, {50, 2, 0}, SPELL_BERSERK, 1},              // Kal-Rah
      {183, {50, 0}, SPELL_CAUSE_SERIOUS_WOUND, 1},     // Mokkula, nobody wounded
  };
  for (const Case &k : cases) {
    const int c = caster(k.kind);
    feed(k.draws);
    choose_monster_spell(c);
    feed_random(nullptr, 0);
    // For the Cult leader a draw of 2 means usage 3, so three times the cost is gone.
    EXPECT_EQ(battle_creatures[c].magic_points, 1000 - record_of(k.spell).mp_cost * k.usage) << k.kind;
    EXPECT_EQ(battle_creatures[c].action_points, 0) << k.kind;
    // The usage a monster picks is put back after its cast, even Abal's 4.
    EXPECT_EQ(mana_usage, 1) << k.kind;
    battle_creatures[c].dead = 1;
  }
}

TEST_F(MonsterSpells, APressedCasterTouchesWithItsCodeOrStrikesUnlessItHasOsp) {
  battle_creatures[0].x = 31, battle_creatures[0].y = 30;  // beside the caster
  const int touch = caster(198);
  std::strcpy(battle_creatures[touch].flag_codes, "IT3");
  // The 10 is the touch roll, low enough here to set off the touch now that a foe is adjacent.
  feed({10, 0, 0, 0, 0});
  choose_monster_spell(touch);
  feed_random(nullptr, 0);
  // The code IT3 makes the touch cost three times its price.
  EXPECT_EQ(battle_creatures[touch].magic_points, 1000 - record_of(SPELL_INJURIOUS_TOUCH).mp_cost * 3);
  battle_creatures[touch].dead = 1;

  // With OSP it casts from its repertoire: option 1, Frozen Legs.
  const int calm = caster(198);
  std::strcpy(battle_creatures[calm].flag_codes, "IT3,OSP");
  // The same touch roll of 10, but the next draw now picks from the repertoire, because OSP keeps
  // the caster from being pressed.
  feed({10, 1, 0, 0, 0});
  choose_monster_spell(calm);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[calm].magic_points, 1000 - record_of(SPELL_FROZEN_LEGS).mp_cost);
}

TEST_F(MonsterSpells, APassThatSpendsNothingEndsTheTurnInTime) {
  // A dragon that keeps drawing its heal with nobody wounded casts nothing.
  const int dragon = caster(257);
  // Every draw is 1, so each pass picks the heal again and finds nobody to heal. The long supply
  // shows that the passes stop by their own bound.
  std::vector<int> heal(600, 1);
  feed(heal);
  choose_monster_spell(dragon);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[dragon].action_points, 0);
  EXPECT_EQ(battle_creatures[dragon].magic_points, 1000);
}

TEST_F(MonsterSpells, NoPointsOrNoRepertoireEndTheTurnInMelee) {
  const int empty = caster(198, 0);
  // Set to something other than 0, so that the return to melee can be seen.
  battle_creatures[empty].attack_mode = 2;
  choose_monster_spell(empty);
  EXPECT_EQ(battle_creatures[empty].action_points, 0);
  EXPECT_EQ(battle_creatures[empty].attack_mode, 0);
  battle_creatures[empty].dead = 1;

  const int plain = caster(20);  // a bear knows no spell
  choose_monster_spell(plain);
  EXPECT_EQ(battle_creatures[plain].action_points, 0);
  EXPECT_EQ(battle_creatures[plain].magic_points, 1000);
}

TEST_F(MonsterSpells, TheMonstersUsageNeverReachesTheNextCastOfTheParty) {
  mana_usage = 1;
  const int abal = caster(11);
  feed({50, 0});
  choose_monster_spell(abal);
  feed_random(nullptr, 0);
  EXPECT_EQ(mana_usage, 1);
  // The second half calls the casting directly with a failure, so the party's usage must survive
  // that way too, not just a choice that succeeds.
  mana_usage = 5;
  feed({99});
  cast_monster_spell(abal, SPELL_HASTE, 0);
  feed_random(nullptr, 0);
  EXPECT_EQ(mana_usage, 5);
}

// The member's effective Magic and Prayer are exactly these.
void casting_skills(int member, int magic, int prayer) {
  Character &m = characters[member];
  // Both attributes are cleared so that they add nothing to the skills set below; the assertions
  // confirm it.
  m.attributes[ATTR_INTELLIGENCE] = m.attributes[ATTR_WISDOM] = 0;
  m.values[skill_value_entry(SKILL_MAGIC)] = magic;
  m.values[skill_value_entry(SKILL_PRAYER)] = prayer;
  ASSERT_EQ(m.get_skill(SKILL_MAGIC), magic);
  ASSERT_EQ(m.get_skill(SKILL_PRAYER), prayer);
}

TEST_F(MonsterSpells, AMageOfThePartyInQuickCombatThrowsDartsAtItsSkillsUsage) {
  struct Case {
    int magic, usage;
  } cases[] = {{251, 3}, {250, 2}, {201, 2}, {200, 1}};
  const int enemy = foe(25, 20);
  for (const Case &k : cases) {
    casting_skills(0, k.magic, 0);
    BattleCreature &member = battle_creatures[0];
    member.magic_points = 1000;
    member.action_points = 1;  // one pass, whether the cast fails or not
    member.ai_target = enemy;
    active_creature = 0;
    feed({1, 0});  // Cold Dart; the roll
    choose_monster_spell(0);
    feed_random(nullptr, 0);
    EXPECT_EQ(member.magic_points, 1000 - record_of(SPELL_COLD_DART).mp_cost * k.usage) << k.magic;
    EXPECT_EQ(mana_usage, 1);
  }
}

TEST_F(MonsterSpells, APriestOfThePartyInQuickCombatCastsTheWoundsItKnows) {
  const int enemy = foe(25, 20);
  struct Case {
    std::vector<int> known;
    int wounded_member_hp;  // member 1's hit points of 30
    // The priest takes the heaviest wound he knows; Cause Minor Wound is cast even when neither of
    // the others is known. In the last row member 1 has 20 of 30 points, and the heal goes before
    // the critical wound.
    int spell;
  } cases[] = {{{SPELL_CAUSE_CRITICAL_WOUND, SPELL_CAUSE_SERIOUS_WOUND}, 30, SPELL_CAUSE_CRITICAL_WOUND},
               {{SPELL_CAUSE_SERIOUS_WOUND}, 30, SPELL_CAUSE_SERIOUS_WOUND},
               {{}, 30, SPELL_CAUSE_MINOR_WOUND},
               {{SPELL_CAUSE_CRITICAL_WOUND}, 20, SPELL_HEAL_MINOR_WOUNDS}};
  for (const Case &k : cases) {
    // Prayer alone is high, which sets this member apart from the mage of the test before.
    casting_skills(0, 0, 400);
    Character &priest = characters[0];
    // Spells learnt in an earlier row would still be known, so both are forgotten before the row's
    // own are learnt.
    for (int id : {SPELL_CAUSE_CRITICAL_WOUND, SPELL_CAUSE_SERIOUS_WOUND}) priest.known_spells[id] = 0;
    for (int id : k.known) priest.learn_spell(id);
    battle_creatures[1].hit_points = k.wounded_member_hp;
    BattleCreature &member = battle_creatures[0];
    member.magic_points = 1000;
    member.action_points = 1;
    member.ai_target = enemy;
    active_creature = 0;
    feed({0, 0});  // with somebody wounded, the heal; the roll
    choose_monster_spell(0);
    feed_random(nullptr, 0);
    EXPECT_EQ(member.magic_points, 1000 - record_of(k.spell).mp_cost) << k.spell;
  }
}

TEST_F(MonsterSpells, VarstasRealityRippleIsCastAndEndsTheTurn) {
  const int varsta = caster(463);
  // No draws are fed, so the skill is set far beyond what the casting takes off and the outcome
  // does not hang on the dice.
  cast_monster_spell(varsta, SPELL_REALITY_RIPPLE, 32000);
  // Zero means that the cast went through; a failure would have left 4 of the 5 points.
  EXPECT_EQ(battle_creatures[varsta].action_points, 0);
}

TEST_F(MonsterSpells, AStormAtTheFieldsCornerKeepsTheCameraOnTheField) {
  const int c = caster(461);  // Etchi
  // Enough hit points to outlast the first storm, since the second is aimed at the same member.
  battle_creatures[0].hit_points = battle_creatures[0].max_hit_points = 5000;
  // Centred on a target this close to the edge the camera would go below 0, so it has to be held
  // at the border.
  battle_creatures[0].x = battle_creatures[0].y = 1;
  cast_monster_spell(c, SPELL_FIRE_STORM, 32000);
  EXPECT_EQ(battle_camera.x, 0);
  EXPECT_EQ(battle_camera.y, 0);
  battle_creatures[0].x = battle_creatures[0].y = 53;
  // The first storm used up the turn, so the caster gets its points back for the second.
  battle_creatures[c].action_points = 5;
  cast_monster_spell(c, SPELL_ICE_STORM, 32000);
  // At the opposite corner the upper limits apply in the same way, on both axes.
  EXPECT_EQ(battle_camera.x, camera_max_x);
  EXPECT_EQ(battle_camera.y, camera_max_y);
}

}  // namespace
