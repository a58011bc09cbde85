// Spell and special damage: the kinds through protection, concentration and
// resistance, with their words and pictures; freezing, division, the riders
// that never kill, deaths, and Apocalypse.
#include "battle/spell_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/spell_missile.h"
#include "blow_test_support.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/item_operations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using blow_test::Draws;
using blow_test::messages;
using Strings = std::vector<std::string>;

// These tests set up a small battle, feed the random draws, cast one damage kind at a creature and
// compare its hit points, the messages and the lines logged by a recording view. The damage is
// credited to `damage_source` when that is set and otherwise to `active_creature`, so a test has
// to set these before the call. The fixture's helper builds a mage and a bear afresh, and tests
// that run several cases call it for each one. Most expected numbers can be followed from the fed
// draw through usage, shields and resistance. Apocalypse, which picks its own targets, is cast
// through a separate call.
class SpellDamage : public blow_test::BlowTest {
 protected:
  // A mage (the active creature) and a bear of 500 hit points on (5, 5),
  // the camera at (0, 0).
  void mage_and_bear(const char *bear_codes = "") {
    // The order fixes the record numbers: on a new field the mage becomes 8 and the bear 9.
    // Expected log lines such as "fading_death 9" and the final 9 0 of a blood spray rely on it.
    new_field();
    mage = monster(2, 2, side_enemy, "Mage", 50);
    bear = monster(5, 5, side_party_ally, "Bear", 500, bear_codes);
    active_creature = mage;
  }
  int mage = -1, bear = -1;
};

// One hit of each kind on the bear, by the fed draws: its hit points after,
// what is said and what is shown (the last picture).
TEST_F(SpellDamage, TheKindsThroughProtectionAndResistance) {
  // `resist_kind` indexes the bear's resistances: fire at 0, cold at 1, shock at 3. For the
  // firebolt a draw of 10 makes 45 damage. At 50 percent 22 of it is resisted and 23 gets through,
  // leaving 477. With shields 45 - 5 = 40 is halved to 20, leaving 480; resisting first would
  // leave 482. The cold bolt's two usages make 90, of which a quarter, 22, is resisted, leaving
  // 432.
  struct Case {
    const char *what;
    int kind, usage;
    const char *codes;
    int resist_kind, resist;
    bool shields;
    std::vector<int> draws;
    int hit_points;
    Strings said;
    const char *picture;
  } cases[] = {
      {"a firebolt",
       SPELL_FIREBOLT,
       1,
       "",
       0,
       0,
       false,
       {10},
       455,
       {"The bolt hits the bear!"},
       "missile_spell 160 192 3"},
      {"half resisted",
       SPELL_FIREBOLT,
       1,
       "",
       0,
       50,
       false,
       {10},
       477,
       {"The bolt hits the bear!"},
       "missile_spell 160 192 3"},
      {"wholly resisted, the bolt still flies",
       SPELL_FIREBOLT,
       1,
       "",
       0,
       100,
       false,
       {10},
       500,
       {"Bear is unharmed."},
       "missile_spell 160 192 3"},
      {"Holy Shield and Magic Armour take 5 before the resistance",
       SPELL_FIREBOLT,
       1,
       "",
       0,
       50,
       true,
       {10},
       480,
       {"The bolt hits the bear!"},
       "missile_spell 160 192 3"},
      {"a cold bolt of two usages, a quarter resisted",
       SPELL_COLD_BOLT,
       2,
       "",
       1,
       25,
       false,
       {10},
       432,
       {"The bolt hits the bear!"},
       "missile_spell 160 192 9"},
      {"a shock dart",
       SPELL_SHOCK_DART,
       1,
       "",
       3,
       10,
       false,
       {5},
       487,
       {"The dart hits the bear!"},
       "missile_spell 160 192 11"},
      {"fire resistance does nothing against shock",
       SPELL_LIGHTNING,
       1,
       "",
       0,
       100,
       false,
       {25},
       400,
       {"Lightning hits the bear!"},
       nullptr},
      {"a fireball hurts in silence", SPELL_FIREBALL, 1, "", 0, 20, false, {10}, 452, {}, nullptr},
      {"burning hands",
       SPELL_BURNING_HANDS,
       1,
       "",
       0,
       0,
       false,
       {5},
       465,
       {"Bear is burned!"},
       "hand_burst 176 176 56"},
      {"a shock touch", damage_shock_touch, 1, "", 3, 0, false, {10}, 440, {"Bear is shocked!"}, "sparks 160 160 40"},
      {"a strong ice touch",
       damage_ice_touch + 1,
       1,
       "",
       1,
       50,
       false,
       {100},
       350,
       {"Bear is frozen!"},
       "weapon_hit 5 5 803"},
      {"a fire weapon's rider",
       SPELL_FIRE_WEAPON,
       1,
       "",
       0,
       0,
       false,
       {5},
       485,
       {"Bear is burned!"},
       "weapon_hit 5 5 64"},
      {"Death against the undead", SPELL_DEATH, 1, "UND", 0, 0, false, {}, 500, {"Nothing happens!"}, nullptr},
      {"Death", SPELL_DEATH, 1, "", 0, 0, false, {}, 0, {"Bear's soul is destroyed.", "Bear dies!"}, nullptr},
      {"Turn Undead against the living",
       SPELL_TURN_UNDEAD,
       1,
       "",
       0,
       0,
       false,
       {},
       500,
       {"Bear is unharmed."},
       nullptr},
      {"Turn Undead against NTU",
       SPELL_TURN_UNDEAD,
       1,
       "UND NTU",
       0,
       0,
       false,
       {},
       500,
       {"Bear laughs evilly!"},
       nullptr},
      {"Turn Undead", SPELL_TURN_UNDEAD, 1, "UND", 0, 0, false, {5}, 460, {"Bear is wounded!"}, nullptr},
      {"Blood Boil against DNB", SPELL_BLOOD_BOIL, 1, "DNB", 0, 0, false, {50}, 500, {"Bear is unharmed."}, nullptr},
      {"Blood Boil",
       SPELL_BLOOD_BOIL,
       1,
       "",
       0,
       0,
       false,
       {50},
       250,
       {"Bear's blood boils!"},
       "blood_spray 160 192 250 9 0"},
      {"a hit without damage", damage_none, 1, "", 0, 0, false, {}, 500, {"Bear is unharmed."}, nullptr},
      {"the weakest impact", damage_impact_weakest, 1, "", 0, 0, false, {3}, 492, {}, "blood_spray 160 192 8 9 0"},
      {"a boulder ignores the usage",
       thrown_boulder,
       3,
       "",
       0,
       0,
       false,
       {10},
       440,
       {"Boulder hits the bear!"},
       "blood_spray 160 192 60 9 0"},
      {"a kind without a row", SPELL_FEAR, 1, "", 0, 0, false, {}, 500, {}, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    mage_and_bear(c.codes);
    // The usage multiplies a spell's damage, and as a global it would carry over from the case
    // before; the boulder is given 3 to show that it takes no notice.
    mana_usage = c.usage;
    BattleCreature &b = battle_creatures[bear];
    // Only one resistance is set per case, which lets the lightning case show that full fire
    // resistance saves nothing from its 100 damage.
    b.resistances[c.resist_kind] = c.resist;
    if (c.shields) b.effects[STATUS_HOLY_SHIELD] = b.effects[STATUS_MAGIC_ARMOUR] = 1;
    Draws draws(c.draws);
    inflict_spell_damage(c.kind, bear);
    // The draws must be used up exactly. A case can reach the right hit points and still fail here
    // if the code skips a draw or asks for a further one.
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(b.hit_points, c.hit_points);
    EXPECT_EQ(messages(), c.said);
    const Strings &log = blow_test::view_log();
    std::string last_picture;
    // Lines starting with "message " are the words already compared above; the last of the
    // remaining lines is the picture. Positions are in pixels for most pictures: the bear's column
    // 5 appears as 160, 32 to a square, with the camera at the origin.
    for (const std::string &line : log)
      if (line.rfind("message ", 0) != 0) last_picture = line;
    // A null picture means that none may be shown. It has to become an empty string here, as a
    // null pointer can't be compared with a std::string.
    EXPECT_EQ(last_picture, c.picture ? c.picture : "");
  }
}

// A member's concentration jewellery: the right ring doubles every kind, the
// amulet and the left ring only what is not an area spell; an evil caster
// wounds more.
TEST_F(SpellDamage, ConcentrationAndAnEvilCaster) {
  // The first draw is the damage, the second the jewel's chance: 10 still glows and 11 fails. A
  // firebolt's 45 doubles to 90, leaving 410, and a fireball's 60 to 120, leaving 380. The amulet
  // leaves the fireball at 440 even on a draw of 0, yet that draw is used up, whereas a collision
  // makes no second draw at all.
  struct Case {
    const char *what;
    int worn_slot;
    int kind;
    std::vector<int> draws;
    int hit_points;
    Strings said;
  } cases[] = {
      {"the right ring glows",
       WORN_RIGHT_RING,
       SPELL_FIREBOLT,
       {10, 10},
       410,
       {"Member 0's ring glows!", "The bolt hits the bear!"}},
      {"the right ring fails", WORN_RIGHT_RING, SPELL_FIREBOLT, {10, 11}, 455, {"The bolt hits the bear!"}},
      {"the right ring doubles a fireball silently", WORN_RIGHT_RING, SPELL_FIREBALL, {10, 0}, 380, {}},
      {"the amulet glows",
       WORN_NECK,
       SPELL_FIREBOLT,
       {10, 0},
       410,
       {"Member 0's amulet glows!", "The bolt hits the bear!"}},
      {"the amulet leaves a fireball alone", WORN_NECK, SPELL_FIREBALL, {10, 0}, 440, {}},
      {"the left ring glows",
       WORN_LEFT_RING,
       SPELL_FIREBOLT,
       {10, 0},
       410,
       {"Member 0's ring glows!", "The bolt hits the bear!"}},
      {"no jewellery for a collision", WORN_RIGHT_RING, damage_impact_weakest, {3}, 492, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    mage_and_bear();
    member(0, 2, 5);
    active_creature = 0;
    // Everything worn is cleared so that the one jewel put on next is the only possible cause of a
    // doubling.
    for (Item &worn : characters[0].worn) clear_item(worn);
    characters[0].worn[c.worn_slot] =
        make_item(c.worn_slot == WORN_NECK ? "Amulet of concentration" : "Ring of concentration", "Jewel", 0);
    Draws draws(c.draws);
    inflict_spell_damage(c.kind, bear);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[bear].hit_points, c.hit_points);
    EXPECT_EQ(messages(), c.said);
  }
  // Cause Serious Wound: 30 + random(25), + 10 for an evil member.
  for (int alignment : {0, 1}) {
    mage_and_bear();
    member(0, 2, 5);
    active_creature = 0;
    characters[0].alignment = alignment;
    Draws draws({4});
    inflict_spell_damage(damage_cause_serious_wound, bear);
    EXPECT_EQ(battle_creatures[bear].hit_points, 500 - 34 - (alignment == 0 ? 10 : 0));
    EXPECT_EQ(messages(), Strings{"Bear is wounded!"});
  }
}

TEST_F(SpellDamage, SmallCreaturesFreezeInsteadOfDying) {
  struct Case {
    int kind, size;
    bool frozen;
  } cases[] = {{SPELL_ICE_STORM, size_normal, true}, {SPELL_BLIZZARD, size_normal, true},
               {SPELL_COLD_BALL, size_normal, true}, {SPELL_COLD_BOLT, size_normal, true},
               {SPELL_ICE_STORM, size_tall, false},  {SPELL_COLD_BOLT, size_big, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.size);
    mage_and_bear();
    BattleCreature &b = battle_creatures[bear];
    // With 20 hit points the lowest draw, 0, is already deadly, as the tall and big cases show. A
    // bear of normal size is left with 1 hit point and frozen solid instead.
    b.hit_points = 20;
    b.size = static_cast<int16_t>(c.size);
    Draws draws({0});
    inflict_spell_damage(c.kind, bear);
    EXPECT_EQ(b.dead, c.frozen ? 0 : 1);
    EXPECT_EQ(b.hit_points, c.frozen ? 1 : 0);
    EXPECT_EQ(b.effects[STATUS_FROZEN_SOLID], c.frozen ? 1 : 0);
  }
}

// Drain Life heals whoever the damage is credited to: a blow's attacker (a
// guard striking in another creature's turn), not the creature whose turn it is.
TEST_F(SpellDamage, DrainLifeHealsTheCreditedCreature) {
  mage_and_bear();
  int guard = monster(6, 5, side_party_ally, "Guard", 100);
  battle_creatures[guard].hit_points = 40;
  battle_creatures[mage].hit_points = 10;
  battle_creatures[bear].magic_points = 1000;
  battle_creatures[bear].effects[SPELL_MANA_SHIELD] = 1;  // the shield's pool pays: the drain still heals
  // Naming a source overrides the active creature, here the mage, who must stay at 10. The draw of
  // 5 drains 25: the guard rises from 40 to 65, while the bear's magic points fall from 1000 to
  // 975 and its hit points stay at 500.
  damage_source = guard;
  Draws draws({5});
  inflict_spell_damage(SPELL_DRAIN_LIFE, bear);
  // Back to -1, which means no separate source. The second drain below relies on this, for its
  // healing has to go to the active mage.
  damage_source = -1;
  EXPECT_EQ(battle_creatures[guard].hit_points, 65);
  EXPECT_EQ(battle_creatures[mage].hit_points, 10);
  EXPECT_EQ(battle_creatures[bear].hit_points, 500);
  EXPECT_EQ(battle_creatures[bear].magic_points, 975);
  EXPECT_EQ(messages(), Strings{"Guard drains life from the bear!"});
  // Never above the maximum.
  battle_creatures[mage].hit_points = 45;
  Draws more({19});
  inflict_spell_damage(SPELL_DRAIN_LIFE, bear);
  EXPECT_EQ(battle_creatures[mage].hit_points, 50);
}

TEST_F(SpellDamage, DivisionDeathAndTheRidersThatNeverKill) {
  // A Firebolt divides a DIV monster that lives; a Fireball does not.
  for (int kind : {SPELL_FIREBOLT, SPELL_FIREBALL}) {
    mage_and_bear("DIV");
    int count = battle_creature_count;
    Draws draws({0});
    inflict_spell_damage(kind, bear);
    // The bear's 500 hit points let it outlive either spell, so the kind of damage alone decides
    // whether a second bear appears.
    EXPECT_EQ(battle_creature_count, kind == SPELL_FIREBOLT ? count + 1 : count);
  }
  // A weapon's rider brings the bear to 0 and leaves it to the blow.
  mage_and_bear("DIV");
  battle_creatures[bear].hit_points = 5;
  {
    // The inner block ends this feed of draws before the next one is set up further down.
    Draws draws({5});
    inflict_spell_damage(SPELL_SHOCK_WEAPON, bear);
  }
  EXPECT_EQ(battle_creatures[bear].hit_points, 0);
  EXPECT_EQ(battle_creatures[bear].dead, 0);
  // Records 0 to 9 and no more: though the bear has DIV, a rider that brings it to 0 must not
  // divide it.
  EXPECT_EQ(battle_creature_count, 10);
  EXPECT_EQ(messages(), Strings{"Bear is shocked!"});
  // A dead creature is not hurt again: no word, no draw, no second death.
  battle_creatures[bear].dead = 1;
  // A new log, since the old one still holds the shock's message and the test wants it empty after
  // both calls.
  blow_test::install_logging_view();
  Draws none({});
  inflict_spell_damage(SPELL_FIREBOLT, bear);
  // An index of -1 stands for no target and must be let through without a draw, a word or a
  // picture.
  inflict_spell_damage(SPELL_FIREBOLT, -1);
  EXPECT_EQ(none.used(), 0);
  EXPECT_TRUE(blow_test::view_log().empty());
}

// A member killed by a spell: the caster's kill, the killer's name, the
// death message; the fading of FAD comes before it.
TEST_F(SpellDamage, ADeathBySpell) {
  mage_and_bear();
  member(1, 2, 5);
  active_creature = 1;
  battle_creatures[bear].hit_points = 10;
  // The code goes straight into the bear's own record, after it was made, so the shared helper
  // needs no other argument.
  copy_text(battle_creatures[bear].flag_codes, "FAD");
  characters[1].kills = 4;
  {
    Draws draws({10});
    inflict_spell_damage(SPELL_FIREBOLT, bear);
  }
  EXPECT_EQ(battle_creatures[bear].dead, 1);
  EXPECT_EQ(characters[1].kills, 5);
  EXPECT_EQ(messages(), (Strings{"The bolt hits the bear!", "Bear dies!"}));
  const Strings &log = blow_test::view_log();
  // The 9 is the bear's record. The search only proves that the fading was shown, not at which
  // point of the log.
  EXPECT_NE(std::find(log.begin(), log.end(), "fading_death 9"), log.end());

  mage_and_bear();
  member(0, 7, 7);
  active_creature = mage;
  // The fireball's draw of 10 makes 60 damage, far more than the 5 hit points the member has left.
  battle_creatures[0].hit_points = 5;
  Draws draws({10});
  inflict_spell_damage(SPELL_FIREBALL, 0);
  EXPECT_EQ(battle_creatures[0].dead, 1);
  EXPECT_EQ(characters[0].death_cause, DEATH_BY_CREATURE);
  // The killer is stored by its indefinite name, in lower case with the article, unlike the
  // messages, which begin with "Bear".
  EXPECT_STREQ(characters[0].killer_name, "a mage");
  EXPECT_TRUE(messages().empty());  // an area spell's deaths go unsaid
}

// Apocalypse strikes each hostile creature present with 8 chances in 10 and
// marks those it killed.
TEST_F(SpellDamage, ApocalypseStrikesEightInTenAndMarksTheDead) {
  new_field();
  int caster = monster(1, 1, side_enemy, "Demon", 500);
  int friend_ = monster(2, 1, side_enemy, "Imp", 5);
  int near_dead = monster(10, 10, side_party_ally, "Rat", 5);
  int lucky = monster(11, 10, side_party_ally, "Cat", 5);
  int sturdy = monster(12, 10, side_party_ally, "Ox", 1000);
  int rippled = monster(13, 10, side_party_ally, "Ghost", 5);
  // A creature under Reality Ripple does not count as present: it is neither hurt nor given a
  // draw, as the number of draws used confirms.
  battle_creatures[rippled].effects[SPELL_REALITY_RIPPLE] = 2;
  active_creature = caster;
  mana_usage = 1;
  apocalypse_marks[friend_] = 1;  // cleared by the cast
  blow_test::Sounds sounds;
  // The bystander (member 1) is spared, the last draw is the hit sound's, with sounds on.
  Draws draws({8, 7, 0, 8, 7, 0, 0});
  cast_apocalypse(caster, SPELL_APOCALYPSE);
  EXPECT_EQ(draws.used(), 7);
  EXPECT_EQ(battle_creatures[near_dead].dead, 1);
  EXPECT_EQ(battle_creatures[lucky].hit_points, 5);
  EXPECT_EQ(battle_creatures[sturdy].hit_points, 960);
  EXPECT_EQ(battle_creatures[rippled].hit_points, 5);
  // Every record is checked, not just the targets: the friend's old mark must be gone, and the ox,
  // struck but alive at 960, must have none.
  for (int k = 0; k < battle_creature_count; ++k) EXPECT_EQ(apocalypse_marks[k], k == near_dead ? 1 : 0) << k;
  EXPECT_EQ(messages(), Strings{"Earth shakes!"});
  const Strings &log = blow_test::view_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "flash 15"), log.end());
  EXPECT_EQ(log.back(), "earthquake " + std::to_string(near_dead) + " 42");
  EXPECT_EQ(sounds.heard(), (std::vector<int>{14, 0}));
}

}  // namespace
