// What follows a blow that hit: the riders of the attacker's codes, the
// touches, a member's weapon by its name, death and division, the axes and
// the experience of a hit.
#include "battle/blow_riders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_run_state.h"
#include "battle/melee_resolution.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "blow_test_support.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_state.h"
#include "items/item_operations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using blow_test::Draws;
using blow_test::messages;
using blow_test::operator+;
using blow_test::spell_log;
using Strings = std::vector<std::string>;

// Runs the riders on their own, without a hit roll before them. Spells that a rider casts go to a
// log instead of taking effect, so a test can compare them as text, and the log has to be cleared
// between cases.
class BlowRiders : public blow_test::BlowTest {
 protected:
  void SetUp() override {
    BlowTest::SetUp();
    blow_test::install_recording_spell_links();
    // With member 0 ahead of the others a hit earns one award and so takes one experience draw,
    // which the scripted draws below rely on.
    characters[0].experience = 10;  // member 1 is the least experienced
  }
  // The riders of a hit of `damage` by the attacker on the defender.
  int ride(int attacker, int defender, double damage) {
    BlowOutcome blow{};
    blow.attacker = attacker;
    blow.defender = defender;
    blow.damage = damage;
    // Where the defender stood before the riders, kept apart from its record because a rider may
    // move or remove it while a later one still needs the place.
    blow.defender_start_x = battle_creatures[defender].x;
    blow.defender_start_y = battle_creatures[defender].y;
    copy_text(blow.attacker_message_name, battle_creatures[attacker].name);
    copy_text(blow.defender_message_name, battle_creatures[defender].name);
    return apply_blow_riders(blow);
  }
};

// A monster's codes on a bear of 100 hit points hit for 10.
TEST_F(BlowRiders, TheRidersOfTheAttackersCodes) {
  struct Case {
    const char *what;
    // The codes given to the wolf, separated by spaces; one blow can carry several.
    const char *codes;
    // At 0 the coded riders such as poison are skipped but the touches still work. Half a point
    // already counts as harm and carries poison.
    double damage;
    // The numbers the generator hands out, in order. "POA POK" takes two rolls of 50 and ends at
    // 30, not 31, so the doses do not add up. SCA takes 1 as its roll and then 2, giving 5 + 2 =
    // 7.
    std::vector<int> draws;
    void (*check)(const BattleCreature &bear);
    Strings said;
    // What the riders cast, in order. The bear is creature 9 in this test: the wolf, as the first
    // monster, got 8.
    Strings spells;
  } cases[] = {
      {"POA",
       "POA",
       10,
       {50},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 1); },
       {"Bear is poisoned."},
       {}},
      {"POB",
       "POB",
       10,
       {50},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 2); },
       {"Bear is poisoned."},
       {}},
      {"POA then POK",
       "POA POK",
       10,
       {50, 50},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 30); },
       {"Bear is poisoned.", "Bear is poisoned."},
       {}},
      {"nothing rides a blow that did no harm",
       "POA SCA STU",
       0,
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 0); },
       {},
       {}},
      {"less than a point still carries poison",
       "POA",
       0.5,
       {50},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 1); },
       {"Bear is poisoned."},
       {}},
      {"DIS",
       "DIS",
       10,
       {1},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_DISEASED], 1); },
       {"Bear is diseased."},
       {}},
      {"SCA",
       "SCA",
       10,
       {1, 2},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_PANICKING], 7); },
       {"Bear has paniced!"},
       {}},
      {"SBR", "SBR", 10, {}, [](const BattleCreature &b) { EXPECT_EQ(b.effects[SPELL_SLIME_BREATH], 1); }, {}, {}},
      {"CHA", "CHA", 10, {}, [](const BattleCreature &) {}, {}, {"spell 92 on 9 side 1 quiet 0 usage 1 context 45"}},
      {"STU",
       "STU",
       10,
       {51, 1},
       [](const BattleCreature &b) {
         // The roll has to be above 50, so 51 stuns and the 50 of the next row does not. The
         // second draw sets the length, 2 + 1 = 3, and the action points are lost at once.
         EXPECT_EQ(b.effects[STATUS_STUNNED], 3);
         EXPECT_EQ(b.action_points, 0);
       },
       {"Bear is stunned by the attack!"},
       {}},
      {"STU fails at 50",
       "STU",
       10,
       {50},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_STUNNED], 0); },
       {},
       {}},
      {"STO",
       "STO",
       10,
       {},
       [](const BattleCreature &b) {
         // No roll and no damage count: the bear is dead with 0 hit points whatever it had, and
         // the petrified message takes the place of the usual one about dying.
         EXPECT_EQ(b.dead, 1);
         EXPECT_EQ(b.hit_points, 0);
       },
       {"Bear is petrified!"},
       {}},
      {"the touches come after",
       "FH1 SH2",
       10,
       {5, 0},
       [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 100 - 55 - 200 < 0 ? 0 : 100 - 55 - 200); },
       {"Bear is burned!", "Bear is shocked!", "Bear dies!"},
       {}},
      {"a touch also when the weapon did nothing (NEW)",
       "FH2",
       0,
       {10},
       [](const BattleCreature &b) { EXPECT_EQ(b.dead, 1); },
       {"Bear is burned!", "Bear dies!"},
       {}},
  };
  // In the row with two touches FH1 does 50 + 5 = 55 and SH2 does 200 + 0, more than the bear has.
  // Its hit points stop at 0, and its death is told once, after both touches.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    spell_log().clear();
    int wolf = monster(10, 9, side_enemy, "Wolf", 40, c.codes);
    int bear = monster(10, 10, side_party_ally, "Bear", 100);
    Draws draws(c.draws);
    EXPECT_EQ(ride(wolf, bear, c.damage), 0);
    // Every scripted number must be taken. A rider that stops rolling fails here even if its
    // result looks right.
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    c.check(battle_creatures[bear]);
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(spell_log(), c.spells);
    // The riders cast under a context of their own, 45 in the log, and have to put the mode back
    // for whatever acts next.
    EXPECT_EQ(context_mode, context_none);
  }
}

// A member diseased by a blow: its record too, with a time, and the body
// takes the record's hit points back.
TEST_F(BlowRiders, DiseaseReachesTheMembersRecord) {
  int rat = monster(10, 9, side_enemy, "Rat", 40, "DIS");
  member(1, 10, 10);
  // Set apart from the record on purpose: the test below passes only if the body is brought back
  // to the record's hit points.
  battle_creatures[1].hit_points = 20;
  // A monster needs one draw for disease, a member two. The second is for the time in the record:
  // 1000 + 200 = 1200.
  Draws draws({99, 200});
  ride(rat, 1, 5);
  EXPECT_EQ(battle_creatures[1].effects[STATUS_DISEASED], 1);
  EXPECT_EQ(characters[1].status[STATUS_DISEASED], 1);
  EXPECT_EQ(party_spell_states[1][STATUS_DISEASED], 1200);
  EXPECT_EQ(battle_creatures[1].hit_points, characters[1].hit_points);
  EXPECT_EQ(battle_creatures[1].max_hit_points, characters[1].max_hit_points);
  EXPECT_EQ(messages(), Strings{"Member 1 is diseased."});
  // Once diseased, no second roll.
  Draws none({});
  ride(rat, 1, 5);
  EXPECT_EQ(none.used(), 0);
}

// A petrifying strike that decides the battle ends the blow at once: no
// touch, no experience.
TEST_F(BlowRiders, APetrifyingStrikeThatDecidesTheBattleEndsTheBlow) {
  member(0, 10, 9, "Long sword");
  // The codes are put on the member's battle record, so a member can carry a monster's riders. FH1
  // is there to show that it is not reached.
  copy_text(battle_creatures[0].flag_codes, "STO FH1");
  int bear = monster(10, 10, side_enemy, "Bear", 100);
  // Set beforehand, so that the battle counts as decided when the riders look after the
  // petrifying.
  victory_flag = 1;
  const int experience = characters[0].experience;
  Draws none({});
  EXPECT_EQ(ride(0, bear, 10), 1);
  // No number was taken: neither the fire touch nor the experience award was rolled.
  EXPECT_EQ(none.used(), 0);
  EXPECT_EQ(characters[0].experience, experience);
  EXPECT_EQ(messages(), Strings{"Bear is petrified!"});
  // A member turned to stone by a blow names its killer.
  victory_flag = 0;
  int basilisk = monster(11, 10, side_enemy, "Basilisk", 100, "STO");
  member(1, 12, 10);
  ride(basilisk, 1, 10);
  EXPECT_EQ(battle_creatures[1].dead, 1);
  // The name is stored ready for a sentence, in small letters and with its article.
  EXPECT_STREQ(characters[1].killer_name, "a basilisk");
}

// A member's weapon by its shown name, on a bear of 100 hit for 10; the
// member's experience draw (0) comes last.
TEST_F(BlowRiders, TheWeaponsByName) {
  // A row is a weapon name and what it must do. "Deadly poisonous dagger" sets off two poisons,
  // hence two rolls and two messages, and ends at 30 as POK does.
  struct Case {
    const char *weapon;
    // Most amounts are a base plus the draw: flaming does 10 + 5 = 15, the Elemental Axe 10, 11
    // and 12, drain life 20 + 5 = 25, and bleeding is 3 + 4 = 7. For chances the draw must be low:
    // 49 stuns and 50 does not, 39 charms and 40 does not. The STU code is the other way round and
    // needs a high one.
    std::vector<int> draws;
    Strings said;
    Strings spells;
    // Empty for rows whose effect is only a spell, as the log already tells all there is to see.
    void (*check)(const BattleCreature &bear);
  } cases[] = {
      {"Flaming long sword",
       {5, 0},
       {"Bear is burned!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 85); }},
      {"The Elemental Axe",
       {0, 1, 2, 0},
       {"Bear is burned!", "Bear is frozen!", "Bear is shocked!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 100 - 10 - 11 - 12); }},
      {"The Freezer", {0, 0}, {"Bear is frozen!"}, {}, [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 50); }},
      {"Sword of bloodthirst",
       {4, 0},
       {"Bear starts to greatly bleed!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.bleeding, 7); }},
      {"Mace of stunning",
       {49, 0, 0},
       {"Bear is stunned by the attack!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_STUNNED], 2); }},
      {"Mace of stunning", {50, 0}, {}, {}, [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_STUNNED], 0); }},
      {"Phasing dagger", {0}, {}, {"spell 17 on 8 side 0 quiet 2 usage 1 context 45"}, [](const BattleCreature &) {}},
      {"The Mystery Bow", {0}, {}, {"prismatic spray 10 10 0"}, [](const BattleCreature &) {}},
      {"Paralysing sword",
       {39, 0},
       {},
       {"spell 40 on 8 side 0 quiet 2 usage 1 context 45"},
       [](const BattleCreature &) {}},
      {"Sword of roots",
       {0},
       {"Roots rise from the ground!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[SPELL_ROOTS], 1); }},
      {"Deadly poisonous dagger",
       {50, 50, 0},
       {"Bear is poisoned.", "Bear is poisoned."},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 30); }},
      {"The Snakeaxe",
       {50, 0},
       {"Bear is poisoned."},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_POISONED], 2); }},
      {"Sword of drain life",
       {5, 0},
       {"Member 0 drains life from the bear!"},
       {"spell 73 on 8 side 0 quiet 0 usage 1 context 45"},
       [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 75); }},
      {"The Deathbringer",
       {0},
       {"Bear's soul is destroyed.", "Bear dies!"},
       {"spell 107 on 8 side 0 quiet 0 usage 1 context 45"},
       [](const BattleCreature &b) { EXPECT_EQ(b.dead, 1); }},
      {"The Exhauster",
       {5, 0},
       {"Member 0 drains life from the bear!"},
       {"spell 57 on 8 side 0 quiet 0 usage 1 context 45", "spell 73 on 8 side 0 quiet 0 usage 1 context 45"},
       [](const BattleCreature &) {}},
      {"Sword of charm",
       {39, 0},
       {},
       {"spell 92 on 8 side 0 quiet 2 usage 1 context 45"},
       [](const BattleCreature &) {}},
      {"Sword of charm", {40, 0}, {}, {}, [](const BattleCreature &) {}},
      {"Sword of weakness",
       {0},
       {},
       {"spell 57 on 8 side 0 quiet 2 usage 1 context 45"},
       [](const BattleCreature &) {}},
      {"Sword of fear",
       {1, 0, 0},
       {"Bear has paniced!"},
       {},
       [](const BattleCreature &b) { EXPECT_EQ(b.effects[STATUS_PANICKING], 5); }},
      {"Long sword", {0}, {}, {}, [](const BattleCreature &b) { EXPECT_EQ(b.hit_points, 100); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.weapon);
    new_field();
    spell_log().clear();
    member(0, 10, 9, c.weapon);
    int bear = monster(10, 10, side_enemy, "Bear", 100);
    // The member strikes in its own turn here, unlike the guard further down.
    active_creature = 0;
    Draws draws(c.draws);
    ride(0, bear, 10);
    // Also shows that "Long sword" rolls for experience and nothing else, the baseline for the
    // other names.
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(spell_log(), c.spells);
    c.check(battle_creatures[bear]);
    EXPECT_EQ(context_mode, context_none);
  }
  // Flags of the item: an icy sword.
  new_field();
  member(0, 10, 9, "Long sword");
  // The name stays plain, so the cold can only come from the item's flag. It does the same 10 + 5
  // as a flaming weapon.
  item_add_flag(characters[0].worn[WORN_RIGHT_HAND], FLAG_ICY);
  int bear = monster(10, 10, side_enemy, "Bear", 100);
  Draws draws({5, 0});
  ride(0, bear, 10);
  EXPECT_EQ(messages(), Strings{"Bear is frozen!"});
  EXPECT_EQ(battle_creatures[bear].hit_points, 85);
}

// A guard's Kalmasword striking a creature in that creature's own turn:
// Drain Life heals the guard, then Weakness, fear and poison in order.
TEST_F(BlowRiders, TheKalmaswordOfAGuardHealsTheGuard) {
  // Strong enough that the damage range, halved, is still at least 1, which the assertion below
  // confirms before the scripted blow depends on it.
  characters[0].attributes[ATTR_STRENGTH] = 40;
  member(0, 10, 9, "The Kalmasword");
  // Low, so that the healing is easy to see and is not cut off by the member's maximum.
  battle_creatures[0].hit_points = 2;
  // Enough hit points to outlive the blow and the drain, so that all the riders get their turn.
  int bear = monster(10, 10, side_enemy, "Bear", 1000);
  battle_creatures[bear].facing = 8;
  active_creature = bear;  // the mover the guard strikes
  ASSERT_GE(melee_damage_range(0, -1) / 2, 1);
  // The blow takes a draw for skill only when a quarter of the skill, rounded down, is above 0.
  // The script therefore has one number more or none, depending on the member.
  std::vector<int> skill = characters[0].active_weapon_skill() / 4 > 0 ? std::vector<int>{0} : std::vector<int>{};
  std::vector<int> blow = blow_test::d100(300) + skill + std::vector<int>{50, 0, 0, 3, 50};
  std::vector<int> riders = {0, 99, 5, 1, 3, 50, 0};  // bleed, no stun, drain, fear, its rounds, poison, experience
  Draws draws(blow + riders);
  // The whole blow this time, from the roll to hit down to the riders, so the script begins with
  // the blow's own draws.
  resolve_melee_attack(0, bear, blow_ordinary);
  EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
  // 2 + 20 + 5: the drained points go to the one who struck, even though the active creature is
  // the bear.
  EXPECT_EQ(battle_creatures[0].hit_points, 27);
  EXPECT_EQ(battle_creatures[bear].bleeding, 3);
  // 5 + 3, from the draws 1 and 3; the bleeding above is 3 + 0.
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_PANICKING], 8);
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_POISONED], 1);
  // Drain Life is cast before Weakness, the reverse of The Exhauster, which logs 57 first.
  EXPECT_EQ(spell_log(), (Strings{"spell 73 on 8 side 0 quiet 0 usage 1 context 45",
                                  "spell 57 on 8 side 0 quiet 0 usage 1 context 45"}));
  // The source of damage is shared state and must be back at -1 once the blow is over.
  EXPECT_EQ(damage_source, -1);
}

TEST_F(BlowRiders, DeathAndDivision) {
  member(0, 10, 9, "Long sword");
  member(1, 12, 12);
  characters[0].kills = 2;
  int wolf = monster(11, 12, side_enemy, "Wolf", 40);
  int ooze = monster(10, 10, side_enemy, "Ooze", 40, "DIV");
  {
    Draws draws({0});
    // The wolf and the ooze are creatures 8 and 9, so the table counts 10 and the new half makes
    // it 11.
    ride(0, ooze, 10);  // it lives: it divides
  }
  EXPECT_EQ(battle_creature_count, 11);
  EXPECT_EQ(messages(), Strings{"Ooze divides!"});
  blow_test::install_logging_view();
  // Set by hand, since ride takes no damage off. The riders are what turn 0 hit points into a
  // death, with the message and the kill.
  battle_creatures[ooze].hit_points = 0;
  {
    Draws draws({0});
    ride(0, ooze, 10);
  }
  EXPECT_EQ(battle_creatures[ooze].dead, 1);
  EXPECT_EQ(characters[0].kills, 3);
  // Still 11: an ooze that dies of the blow does not divide, though it carries the same code.
  EXPECT_EQ(battle_creature_count, 11);
  EXPECT_EQ(messages(), Strings{"Ooze dies!"});
  // A member killed by a monster's blow names it.
  battle_creatures[1].hit_points = 0;
  // The wolf has no codes, so this death is handled for any blow and not only for one with riders.
  ride(wolf, 1, 10);
  EXPECT_EQ(battle_creatures[1].dead, 1);
  EXPECT_EQ(characters[1].death_cause, DEATH_BY_CREATURE);
  EXPECT_STREQ(characters[1].killer_name, "a wolf");
}

// The Rataxe calls a giant rat near where the defender stood; with no
// record left, nothing comes.
TEST_F(BlowRiders, TheSummoningAxes) {
  member(0, 10, 9, "The Rataxe");
  int bear = monster(10, 10, side_enemy, "Bear", 100);
  blow_test::Sounds sounds;
  // The count before the blow is also the index the new creature will have.
  int count = battle_creature_count;
  // More zeros than the blow should need. How many are used depends on finding a square, so the
  // test does not check it.
  Draws draws(std::vector<int>(60, 0));
  ride(0, bear, 10);
  ASSERT_EQ(battle_creature_count, count + 1);
  const BattleCreature &rat = battle_creatures[count];
  EXPECT_EQ(rat.template_, kind_giant_rat);
  EXPECT_EQ(rat.side, side_party_ally);
  // Steps along x and y added together, at most 4 from the bear's square.
  EXPECT_LE(std::abs(rat.x - 10) + std::abs(rat.y - 10), 4);  // near where the bear stood
  const Strings &log = blow_test::view_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "materialise 80 " + std::to_string(rat.x) + " " + std::to_string(rat.y)),
            log.end());
  std::string appears = std::string(creature_templates[kind_giant_rat].AName) + " appears!";
  // The template's name begins with a small article; as the start of a message it is capitalised.
  appears[0] = 'A';
  const Strings said = messages();
  // Searched for, not compared with the whole list, since the blow has other messages too.
  EXPECT_NE(std::find(said.begin(), said.end(), appears), said.end());
  const std::vector<int> heard = sounds.heard();
  EXPECT_NE(std::find(heard.begin(), heard.end(), 89), heard.end());

  new_field();
  member(0, 10, 9, "The Demonaxe");
  bear = monster(10, 10, side_enemy, "Bear", 100);
  while (battle_creature_count < battle_creature_capacity) monster(1, 1, side_enemy, "Crowd", 5);
  Draws more(std::vector<int>(60, 0));
  ride(0, bear, 10);
  // The table was filled up before the blow, so the axe finds no record and the count must stay
  // where it was.
  EXPECT_EQ(battle_creature_count, battle_creature_capacity);
  for (const std::string &line : blow_test::view_log()) EXPECT_EQ(line.find("appears"), std::string::npos);
}

// The experience of a hit: 20 + damage / 10 + random(15), again (a new
// draw) when the member is still the least experienced after the first
// award, 10 more in Apprentice's boots, once a turn. The attacker starts
// with 10 experience, the other member with `other`.
TEST_F(BlowRiders, TheExperienceOfAHit) {
  struct Case {
    const char *what;
    // Decides how often the award is given. With 37 the attacker rises from 10 to 10 + 27 = 37, a
    // tie, and is paid again; with 36 it is then ahead and is paid once.
    int other;
    bool boots, awarded;
    // A tenth of it, rounded down, goes into the award: 37 gives 3, and 0.5 gives nothing but
    // still earns the basic 20.
    double damage;
    // One number for each award, so two where the attacker is paid twice and none where it has
    // already been paid this turn.
    std::vector<int> draws;
    // The whole gain. The boots add their 10 to the single award: 27 + 10 = 37.
    int gained;
  } cases[] = {
      {"a hit", 5, false, false, 37, {4}, 20 + 3 + 4},
      {"the least experienced twice", 1000, false, false, 37, {4, 9}, 2 * 23 + 4 + 9},
      // The first award (27) lifts the attacker to 37: equal to the other,
      // and the first of equals is still the least.
      {"still the least when the award ties", 37, false, false, 37, {4, 9}, 2 * 23 + 4 + 9},
      // The first award lifts the attacker above the other: once only.
      {"lifted above the other by the award", 36, false, false, 37, {4}, 27},
      {"in Apprentice's boots", 5, true, false, 37, {4}, 27 + 10},
      {"less than a point is an ordinary hit", 5, false, false, 0.5, {0}, 20},
      {"once a turn", 5, true, true, 37, {}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    // Only two members, so the other one's experience alone decides who is the least experienced.
    battle_test::make_party(2);
    member(0, 10, 9, "Long sword");
    characters[0].experience = 10;
    characters[1].experience = c.other;
    if (c.boots) characters[0].worn[WORN_BOOTS] = make_item("Apprentice's boots", "Boots", 0);
    // Setting the mark stands for an earlier hit in the same turn; the last row must then gain
    // nothing, boots or not.
    battle_creatures[0].experience_awarded = c.awarded ? 1 : 0;
    int bear = monster(10, 10, side_enemy, "Bear", 100);
    const int before = characters[0].experience;
    Draws draws(c.draws);
    ride(0, bear, c.damage);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(characters[0].experience - before, c.gained);
    // The mark is set after the award and stays set where it was before.
    EXPECT_EQ(battle_creatures[0].experience_awarded, 1);
  }
}

}  // namespace
