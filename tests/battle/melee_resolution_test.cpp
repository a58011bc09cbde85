// The weapon blow: the roll to hit and its terms, the damage chain, the
// report, knock-back, the hands of a party member and the second pass of
// two weapons; on exact values with fed draws.
#include "battle/melee_resolution.h"
#include "battle/sight_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "bestiary/creature_template.h"
#include "blow_test_support.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {

using blow_test::d100;
using blow_test::Draws;
using blow_test::messages;
using blow_test::operator+;
using Strings = std::vector<std::string>;

// Plays whole weapon blows through resolve_melee_attack() and checks them to the point. A test
// sets up attacker and defender, lists the draws in the order the blow makes them (the roll, the
// skill's share, the clumsy draw, damage, armour, luck and what follows a hit), and then compares
// hit points, messages, places and sounds. Most tests also check that the whole list was used, so
// a roll added, dropped or moved in the blow shows up even where the damage happens to agree.
// Rolls and damage are built from an expected term or factor, so each rule is tested at its edge.
class MeleeBlow : public blow_test::BlowTest {
 protected:
  // A wolf (skill 40, damage 20) north of a bear (defence 5, armour 6,
  // 60 hit points) that faces `facing`; the bear cries in pain.
  void wolf_and_bear(int facing, int bear_hit_points = 60) {
    // A fresh field each time lets a test call this once for every case. The wolf then gets record
    // 8 and the bear 9, the numbers the view's log uses.
    new_field();
    wolf = monster(10, 9, side_enemy, "Wolf", 40);
    bear = monster(10, 10, side_party_ally, "Bear", 60);
    battle_creatures[wolf].attack_skill = 40;
    battle_creatures[wolf].damage = 20;
    BattleCreature &b = battle_creatures[bear];
    b.defence_bonus = 5;
    b.armour_class = 6;
    b.facing = facing;
    // Changed after monster() has set the maximum of 60, because the two are judged apart: a blow
    // is critical by its share of the maximum and lethal by what is left.
    b.hit_points = bear_hit_points;
    creature_templates[20].AttackSound = 40;
    // A kind that bites would change the verb of the report from "hits" to "bites".
    creature_templates[20].Bites = 0;
  }
  // These are -1 until wolf_and_bear() has placed the two, so a test must call it before using
  // either index.
  int wolf = -1, bear = -1;
};

// A party member's blow: the draw of its weapon skill's share of the roll
// (fed 0), and what that share adds.
std::vector<int> skill_draw(int m) {
  // A quarter of the skill is the range of the draw. A skill of 50 gives 12 and one draw; a skill
  // of 3 gives 0 and no draw, and a 0 fed then would be taken by the next roll. The skill is that
  // of the weapon in hand, so ask only after arming the member.
  int s = characters[m].active_weapon_skill();
  return s / 4 > 0 ? std::vector<int>{0} : std::vector<int>{};
}
// The fixed half of the share, with the fed draw adding 0. A skill of 50 gives 50 / 4 = 12 and
// then 6; both divisions drop the remainder.
int skill_share(int m) { return (characters[m].active_weapon_skill() / 4) / 2; }

// A monster's whole blow: roll 70 (or 80) + (10 + 10) / 2 for its skill of 40,
// - 10 for the bear's defence, + the angle; damage 10 + 10, times the angle,
// less 2 x 2 + 1 for armour 6.
TEST_F(MeleeBlow, AWholeBlowFromBehindAndFromTheFront) {
  // Before the angle the roll is 70 + 10 - 10 = 70, and 80 hits: from behind it becomes 110, at
  // the side 95, from a flank 85. Damage from behind is 20 x 1.6 - 5 = 27 and leaves 33; from a
  // flank it is 20 x 1.2 - 5 = 19 and leaves 41. A third of 60 is 20, so the 27 is critical and
  // the 19 is not.
  struct Case {
    const char *what;
    // Directions lie as on a number pad. The wolf stands to the north, so 8 looks at it, 2 turns
    // the back, 1 turns away at a slant and 6 shows a flank.
    int facing, bear_hit_points;
    // The list is as long as the blow: a miss uses three draws, an ordinary hit nine, and a
    // critical one eleven, with one more for the cry of pain and the last, 15, for its extra. A
    // lethal hit has the pain but no extra, so ten.
    std::vector<int> draws;
    int hit_points_after;
    Strings said;
    std::vector<int> sounds;
  } cases[] = {
      {"from behind: +40, x 1.6, critical",
       2,
       60,
       {70, 10, 50, 0, 10, 1, 0, 2, 3, 50, 15},
       33,
       {"Wolf critically hits the bear!"},
       {0, 76}},
      {"from behind at the side: +25, x 1.4",
       1,
       60,
       {70, 10, 50, 1, 10, 1, 0, 4, 3, 50, 15},
       37,
       {"Wolf critically hits the bear!"},
       {0, 78}},
      {"from a flank: +15, x 1.2", 6, 60, {70, 10, 50, 0, 10, 1, 0, 3, 50}, 41, {"Wolf hits the bear!"}, {0}},
      {"from the front the same roll misses", 8, 60, {70, 10, 50}, 60, {"Wolf misses the bear."}, {3}},
      {"from the front a roll of 80 hits", 8, 60, {80, 10, 50, 0, 10, 1, 0, 3, 50}, 45, {"Wolf hits the bear!"}, {0}},
      // The pain, and then the dying bear's cry.
      {"the whole hit points are lethal", 8, 15, {80, 10, 50, 0, 10, 1, 0, 0, 3, 50}, 0,
       {"Wolf lethally hits the bear!", "Bear dies!"}, {0, 74, 40}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    wolf_and_bear(c.facing, c.bear_hit_points);
    blow_test::Sounds sounds;
    Draws draws(c.draws);
    resolve_melee_attack(wolf, bear, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[bear].hit_points, c.hit_points_after);
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(sounds.heard(), c.sounds);
    // Checked for the miss too: the wolf turns to the bear and spends its action points whether or
    // not the blow lands.
    EXPECT_EQ(battle_creatures[wolf].facing, 2);
    EXPECT_EQ(battle_creatures[wolf].action_points, 0);
    EXPECT_EQ(battle_panel_mode, panel_creature_status);
    EXPECT_EQ(action_pose_creature, -1);
  }
}

// Every shooter's distance terms, on the edge of the roll: the roll that
// needs exactly 80 with the term hits, one less misses, and the hit loses
// its damage times the distance factor.
TEST_F(MeleeBlow, MissileDistanceTermsForEachShooter) {
  enum Shooter { archer, crossbowman, bowman };
  // The crossbow gains more close by and loses more far off: +25 and x 1.2 at one square against
  // the others' +20 and x 1.1, but -6 and x 0.84 at eight against -2 and x 0.86. A target at (3,
  // 3) has the terms of four squares, so a diagonal is neither three nor six.
  struct Case {
    Shooter shooter;
    int dx, dy;
    int roll_term;
    double factor;
  } cases[] = {
      {archer, 1, 0, 20, 1.1},         {archer, 2, 0, 20, 1.1},      {archer, 3, 0, 10, 1.0},
      {archer, 4, 0, 5, 0.95},         {archer, 5, 0, 0, 0.95},      {archer, 6, 0, 0, 0.9},
      {archer, 8, 0, -2, 0.86},        {archer, 12, 0, -6, 0.78},    {archer, 3, 3, 5, 0.95},
      {crossbowman, 1, 0, 25, 1.2},    {crossbowman, 3, 0, 15, 1.1}, {crossbowman, 4, 0, 10, 1.0},
      {crossbowman, 5, 0, 5, 0.95},    {crossbowman, 6, 0, 0, 0.9},  {crossbowman, 8, 0, -6, 0.84},
      {crossbowman, 10, 0, -12, 0.78}, {bowman, 2, 0, 20, 1.1},      {bowman, 8, 0, -2, 0.86},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "shooter " << c.shooter << " at " << c.dx << "," << c.dy);
    // Each case is played twice, once with the exact roll and once with one less. For the archer
    // at three squares 80 - 10 = 70 must hit and 69 must miss.
    for (int short_by = 0; short_by <= 1; ++short_by) {
      new_field();
      characters[0].experience = 10;  // member 1 is the least experienced
      int shooter;
      std::vector<int> skill;
      int share = 0, range = 0, damage_draw = 0;
      if (c.shooter == archer) {
        shooter = monster(10, 10, side_enemy, "Archer", 40);
        battle_creatures[shooter].attack_mode = mode_missile;
        battle_creatures[shooter].damage = 100;
        range = 100;
        damage_draw = 50;  // 50 + 100 / 2
      } else {
        shooter = member(0, 10, 10, c.shooter == crossbowman ? "Crossbow" : "Long bow");
        skill = skill_draw(0);
        share = skill_share(0);
        range = melee_damage_range(0, -1);
        // With a range of 4 the weakest hit here is 2 x 0.78 = 1.56 and still takes a point. Below
        // one point the message would be that the target is unharmed, and the comparison would
        // fail for the wrong reason.
        ASSERT_GE(range, 4);
      }
      // A maximum of 1000 keeps the archer's 110 at most far below a third, so its hits stay
      // ordinary and need no draw for a critical extra.
      int target = monster(10 + c.dx, 10 + c.dy, c.shooter == archer ? side_party : side_enemy, "Target", 1000);
      // A miss is over after the clumsy draw of 50. A hit goes on to the damage, the lucky draw
      // and the two draws that close an ordinary hit.
      std::vector<int> tail = short_by ? std::vector<int>{50} : std::vector<int>{50, damage_draw, 0, 3, 50};
      if (!short_by && c.shooter != archer) tail.push_back(0);  // the member's experience
      // The roll is chosen so that it, the skill's share and the distance term add up to 80, or to
      // 79 when it is one short.
      Draws draws(d100(80 - c.roll_term - share - short_by) + skill + tail);
      resolve_melee_attack(shooter, target, blow_ordinary);
      EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
      // The same sum as the blow's own, a draw within the range plus half the range. The archer's
      // is 50 + 50 = 100, and at one square x 1.1 takes 110 from the target.
      int damage = damage_draw % range + range / 2;
      EXPECT_EQ(battle_creatures[target].hit_points, short_by ? 1000 : 1000 - static_cast<int>(damage * c.factor));
      std::string who = c.shooter == archer ? "Archer" : "Member 0";
      EXPECT_EQ(messages(), Strings{short_by ? who + " misses the target." : who + " hits the target!"});
    }
  }
}

// Each term of the roll on the edge: with the term, a roll of 80 - term hits
// and one less misses (the wolf has no skill, the bear no defence).
TEST_F(MeleeBlow, TheTermsOfTheRollToHit) {
  struct Case {
    const char *what;
    // A positive term helps the attacker and lowers the roll needed: 15 makes it 65, -50 makes it
    // 130. Frenzy counts 15 whichever side has it, but only with the value 1; a 2 in the same
    // effect gives nothing.
    int term;
    void (*set)(BattleCreature &wolf, BattleCreature &bear);
  } cases[] = {
      {"the defender frenzied", 15, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_RAGE] = 1; }},
      {"the attacker frenzied", 15, [](BattleCreature &w, BattleCreature &) { w.effects[STATUS_RAGE] = 1; }},
      {"a tired defender is no easier", 0, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_RAGE] = 2; }},
      {"stunned", 80, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_STUNNED] = 1; }},
      {"paralysed", 80, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_PARALYSED] = 2; }},
      {"held by Stun Monster", 80, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_STUN_MONSTER] = 1; }},
      {"asleep", 80, [](BattleCreature &, BattleCreature &b) { b.effects[SPELL_SLEEP] = 1; }},
      {"confused and small", 40, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_CONFUSED] = 2; }},
      {"confused and tall", 20,
       [](BattleCreature &, BattleCreature &b) {
         b.effects[SPELL_CONFUSE_MONSTER] = 2;
         // A confused defender is easier to hit when small, 40 against 20 for a tall one. The two
         // cases also use different effects, which shows that confusion from either one counts.
         b.size = size_tall;
       }},
      {"invisible", -50, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_INVISIBLE] = 3; }},
      {"panicking", 10, [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_PANICKING] = 3; }},
      {"the attacker on ice", -30, [](BattleCreature &w, BattleCreature &) { set_battle_tile(w.x, w.y, tile_ice); }},
      {"the attacker blind", -50, [](BattleCreature &w, BattleCreature &) { w.effects[SPELL_BLINDNESS] = 2; }},
      {"the defence bonus twice", -14, [](BattleCreature &, BattleCreature &b) { b.defence_bonus = 7; }},
  };
  for (const Case &c : cases) {
    for (int short_by = 0; short_by <= 1; ++short_by) {
      SCOPED_TRACE(testing::Message() << c.what << (short_by ? ", one short" : ""));
      // A term of 80 is met by a roll of 0, and there is no lower roll to miss with, so the second
      // half of such a case is left out.
      if (80 - c.term - short_by < 0) continue;
      wolf_and_bear(8, 1000);
      // Defence, armour and skill are cleared before set() runs, so the term under test stands
      // alone. The last case then puts a defence of 7 back, and the roll needed rises to 80 + 14 =
      // 94.
      battle_creatures[bear].defence_bonus = 0;
      battle_creatures[bear].armour_class = 0;
      battle_creatures[wolf].attack_skill = 0;
      battle_creatures[wolf].damage = 20;
      c.set(battle_creatures[wolf], battle_creatures[bear]);
      // The damage draw of 0 gives 0 + 10. Even x 1.5 against a helpless bear that is 15, not
      // above a third of its maximum of 60, so the expected word stays "hits".
      Draws draws(d100(80 - c.term - short_by) + std::vector<int>{50, 0, 0, 3, 50});
      resolve_melee_attack(wolf, bear, blow_ordinary);
      // An invisible bear is "something" to the party's eyes.
      const std::string bear_seen = is_creature_hidden(bear) ? "something" : "the bear";
      EXPECT_EQ(messages()[0], short_by ? "Wolf misses " + bear_seen + "." : "Wolf hits " + bear_seen + "!");
    }
  }
}

// The terms of a member's roll on the edge: an aimed blow scales the whole
// roll, a blow from the hand the member does not favour loses 25, two
// weapons trade the hand for the skill of two weapons.
TEST_F(MeleeBlow, TheRollOfAMember) {
  struct Case {
    const char *what;
    // An aimed roll is scaled down, so the need is scaled up: 240 / 3, 160 / 2 and 100 x 0.8 all
    // make 80. For the guts 115 x 0.7 = 80.5 hits and 114 x 0.7 = 79.8 misses. A blow from the
    // wrong hand loses 25 and so needs 105.
    int needed;  // what the draws and the skill's share must make
    void (*set)();
  } cases[] = {
      {"the brain: a third", 240, [] { battle_creatures[0].aimed_part = aim_brain; }},
      {"the heart: a half", 160, [] { battle_creatures[0].aimed_part = aim_heart; }},
      {"the guts: 7 in 10", 115, [] { battle_creatures[0].aimed_part = aim_guts; }},
      {"the lungs: 8 in 10", 100, [] { battle_creatures[0].aimed_part = aim_lungs; }},
      {"the left hand of a right-handed member", 105,
       [] {
         // Copying and then clearing moves the sword to the other hand. Left in both, it would
         // count as two weapons and the hand would not matter.
         characters[0].worn[WORN_LEFT_HAND] = characters[0].worn[WORN_RIGHT_HAND];
         clear_item(characters[0].worn[WORN_RIGHT_HAND]);
       }},
      {"the left hand of a member who uses both", 80,
       [] {
         characters[0].worn[WORN_LEFT_HAND] = characters[0].worn[WORN_RIGHT_HAND];
         clear_item(characters[0].worn[WORN_RIGHT_HAND]);
         // Handedness 2 lifts the penalty from the left hand, so the plain 80 is enough. With 1,
         // in the case after this, the right hand is the one that loses 25.
         characters[0].values[VALUE_HANDEDNESS] = 2;
       }},
      {"the right hand of a left-handed member", 105, [] { characters[0].values[VALUE_HANDEDNESS] = 1; }},
      {"two weapons", 0, [] { characters[0].worn[WORN_LEFT_HAND] = make_item("Short sword", "Short sword", 0); }},
  };
  for (const Case &c : cases) {
    for (int short_by = 0; short_by <= 1; ++short_by) {
      SCOPED_TRACE(testing::Message() << c.what << (short_by ? ", one short" : ""));
      new_field();
      battle_test::make_party(2);
      characters[0].experience = 10;
      member(0, 10, 9, "Long sword");
      int b = monster(10, 10, side_enemy, "Bear", 1000);
      battle_creatures[b].facing = 8;
      // This must follow member(), because several cases move or add to the sword that member()
      // has put in the right hand.
      c.set();
      int needed = c.needed;
      // The 0 in the table marks the two-weapon case, whose need depends on the member's skill.
      // The term is (skill - 100) / 4 - 40, so a skill of 100 needs a roll of 80 + 40 = 120.
      if (needed == 0) needed = 80 - ((characters[0].get_skill(SKILL_TWO_WEAPON) - 100) / 4 - 40);
      // The number of draws after the roll differs from case to case, most of all when a second
      // weapon strikes. Forty zeros cover that, which is why the count of used draws is not
      // compared here.
      Draws draws(d100(needed - skill_share(0) - short_by) + skill_draw(0) + std::vector<int>{50} +
                  std::vector<int>(40, 0));
      resolve_melee_attack(0, b, blow_ordinary);
      // The first message is read next and would be out of bounds if the blow had said nothing.
      ASSERT_FALSE(messages().empty());
      EXPECT_EQ(messages()[0] == "Member 0 misses the bear.", short_by == 1) << messages()[0];
    }
  }
}

// A clumsy blow of a member (code KOM, the first draw 0) and a blow with
// The Heartseeker hit whatever the roll.
TEST_F(MeleeBlow, TheClumsyBlowAndTheHeartseekerAlwaysHit) {
  member(0, 10, 9, "Long sword");
  int bear_index = monster(10, 10, side_enemy, "Bear", 1000);
  // The defence counts twice and takes 200 off, which a roll of 0 cannot make up. Whatever lands
  // below has hit without the help of the roll.
  battle_creatures[bear_index].defence_bonus = 100;
  {
    // Below 10 the clumsy member strikes itself, and it still turned to the bear.
    Draws draws(d100(0) + skill_draw(0) + std::vector<int>{0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    resolve_melee_attack(0, bear_index, blow_ordinary);
    Strings said = messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Oops!");
    EXPECT_NE(said[1].find("Member 0 hits itself"), std::string::npos) << said[1];
    EXPECT_EQ(battle_creatures[0].facing, 2);
    // The blow was turned on the member, so the bear must keep its full 1000.
    EXPECT_EQ(battle_creatures[bear_index].hit_points, 1000);
  }
  // Starts a new message list, since the next block reads its first entry as the report of the
  // second blow and not the earlier "Oops!".
  blow_test::install_logging_view();
  // The true name stays that of a plain long sword and only the shown name is changed, so it is
  // the shown name that makes this blow hit.
  characters[0].worn[WORN_RIGHT_HAND] = make_item("Long sword", "The Heartseeker", 0);
  {
    Draws draws(d100(0) + skill_draw(0) + std::vector<int>{50, 0, 0, 3, 50, 0, 0});
    resolve_melee_attack(0, bear_index, blow_ordinary);
    EXPECT_EQ(messages()[0], "Member 0 hits the bear!");
    EXPECT_LT(battle_creatures[bear_index].hit_points, 1000);
  }
}

// The damage chain of a member's blow from the front (no angle factor):
// the rolled R / 2 (draw 0) times each word or state of the chain.
TEST_F(MeleeBlow, TheDamageChainOfAMembersBlow) {
  // The expected damage is the base times the factor, less the armour. From a base of 20, Godly
  // against the undead makes 40, the heart 30, and ice under the attacker 19.
  struct Case {
    const char *what;
    const char *name;   // true name of the weapon
    const char *shown;  // "" for the true name
    const char *bear_codes;
    void (*set)(BattleCreature &member, BattleCreature &bear);
    double factor;
    // Armour 9 takes off 2 x (9 / 3) + 2 = 8. Without enough armour the blow makes no such draw,
    // so -1 leaves it out of the list and keeps the later draws in step.
    int armour_draw;  // -1 for none; the armour term is then 2 x (ac / 3) + this
    // Hector's weapon has a draw of its own: 9 is the last that gives the fourfold blow and 10 the
    // first that does not.
    int hector_draw;  // -1 for none
    // The lucky draw is made for each of these blows: 96 doubles the damage and 0 leaves it as it
    // is.
    int lucky_draw;
    // The glow is told before the hit, and only where the weapon's word works against this
    // creature: silver glows against the undead but not against a demon.
    bool glows;
  };
  auto no_set = [](BattleCreature &, BattleCreature &) {};
  Case cases[] = {
      {"Godly against the undead", "Godly sword", "", "UND", no_set, 2, -1, -1, 0, true},
      {"Holy against a demon", "Holy sword", "", "DEM", no_set, 2, -1, -1, 0, true},
      {"Godly against the living", "Godly sword", "", "", no_set, 1, -1, -1, 0, false},
      {"Silver against the undead", "Silver sword", "", "UND", no_set, 2, -1, -1, 0, true},
      {"Silver against a demon", "Silver sword", "", "DEM", no_set, 1, -1, -1, 0, false},
      {"Emerald against a magical being", "Emerald sword", "", "UMA", no_set, 2, -1, -1, 0, true},
      {"Hector's fourfold blow", "Long sword", "The Sword of Hector", "", no_set, 4, -1, 9, 0, false},
      {"Hector's ordinary blow", "Long sword", "The Sword of Hector", "", no_set, 1, -1, 10, 0, false},
      {"aimed at the brain", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) { m.aimed_part = aim_brain; }, 1.66, -1, -1, 0, false},
      {"aimed at the heart", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) { m.aimed_part = aim_heart; }, 1.5, -1, -1, 0, false},
      {"aimed at the guts", "Long sword", "", "", [](BattleCreature &m, BattleCreature &) { m.aimed_part = aim_guts; },
       1.3, -1, -1, 0, false},
      {"aimed at the lungs of a creature without them", "Long sword", "", "NAI",
       [](BattleCreature &m, BattleCreature &) { m.aimed_part = aim_lungs; }, 1, -1, -1, 0, false},
      {"armour 9", "Long sword", "", "", [](BattleCreature &, BattleCreature &b) { b.armour_class = 9; }, 1, 2, -1, 0,
       false},
      {"armour 3 and a Holy Shield", "Long sword", "", "",
       [](BattleCreature &, BattleCreature &b) {
         b.armour_class = 3;
         // The shield's share is not written out here; the expected damage reads creature_ac(), so
         // what the shield adds is counted on both sides.
         b.effects[STATUS_HOLY_SHIELD] = 1;
       },
       1, 1, -1, 0, false},
      {"a helpless defender", "Long sword", "", "",
       [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_PARALYSED] = 2; }, 1.5, -1, -1, 0, false},
      {"a small defender in a web", "Long sword", "", "",
       [](BattleCreature &, BattleCreature &b) {
         battlefield_objects[0].type = object_web;
         battlefield_objects[0].x = static_cast<int16_t>(b.x);
         battlefield_objects[0].y = static_cast<int16_t>(b.y);
         // The web lies on the bear's own square, and the count must take it in for the blow to
         // find it.
         battlefield_object_count = 1;
       },
       1.1, -1, -1, 0, false},
      {"a statue", "Long sword", "", "", [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_PETRIFIED] = 1; },
       4, -1, -1, 0, false},
      {"the lucky draw", "Long sword", "", "", no_set, 2, -1, -1, 96, false},
      {"an enchanted weapon", "Long sword", "", "",
       [](BattleCreature &, BattleCreature &) { item_add_flag(characters[0].worn[WORN_RIGHT_HAND], FLAG_ENCHANTED); },
       2, -1, -1, 0, false},
      {"an attacker at half its hit points", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) { m.hit_points = 15; }, 0.8, -1, -1, 0, false},
      {"an attacker below a quarter", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) { m.hit_points = 7; }, 0.65, -1, -1, 0, false},
      {"a wounded attacker without pain", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) {
         // With 7 of 30 left the member is below a quarter and would strike at 0.65, as in the
         // case before. The ring must bring that back to the full blow.
         m.hit_points = 7;
         characters[0].worn[WORN_RIGHT_RING] = make_item("Ring of painlessness", "Ring", 0);
       },
       1, -1, -1, 0, false},
      {"an attacker on ice", "Long sword", "", "",
       [](BattleCreature &m, BattleCreature &) { set_battle_tile(m.x, m.y, tile_ice); }, 0.95, -1, -1, 0, false},
      {"The Orcslicer against an orc", "Long sword", "The Orcslicer", "",
       [](BattleCreature &, BattleCreature &b) { b.template_ = 103; }, 3, -1, -1, 0, false},
      {"The Orcslicer against a bear", "Long sword", "The Orcslicer", "", no_set, 1, -1, -1, 0, false},
      {"an ordinary weapon against NEW", "Long sword", "", "NEW", no_set, 0, -1, -1, 0, false},
      {"a magic weapon against NEW", "Mithril sword", "", "NEW", no_set, 1, -1, -1, 0, false},
      {"an emerald against NEW", "Long sword", "Emerald long sword", "NEW", no_set, 1, -1, -1, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    characters[0].experience = 10;
    // One case puts on the ring of painlessness. The slot is emptied each time so that the ring
    // cannot hide the effect of wounds in another case.
    characters[0].worn[WORN_RIGHT_RING] = Item{};
    clear_item(characters[0].worn[WORN_RIGHT_RING]);
    member(0, 10, 9, c.name);
    characters[0].attributes[ATTR_STRENGTH] = 40;  // a blow big enough for every factor to show
    if (*c.shown) copy_text(characters[0].worn[WORN_RIGHT_HAND].shown_name, c.shown);
    int b = monster(10, 10, side_enemy, "Bear", 1000, c.bear_codes);
    battle_creatures[b].facing = 8;
    c.set(battle_creatures[0], battle_creatures[b]);
    const int range = melee_damage_range(0, -1);
    // From a base of 20 even the smallest step can be seen: x 0.95 makes 19.
    ASSERT_GE(range / 2, 20);
    // Half the range is a whole number, but after that fractions are kept until the damage is
    // taken off. Rounding after each factor could be a point out.
    double expected = (range / 2) * c.factor;
    // The order is fixed: the damage, then Hector's draw, the armour's and the lucky one. A draw
    // out of place would be read as the wrong roll.
    std::vector<int> tail = {0};
    if (c.hector_draw >= 0) tail.push_back(c.hector_draw);
    if (c.armour_draw >= 0) {
      tail.push_back(c.armour_draw);
      expected -= (creature_ac(b) / 3) * 2 + c.armour_draw;
    }
    tail.push_back(c.lucky_draw);
    // This draw is made only when some damage is left and the target is not a statue. The last two
    // close the blow, the 0 being the member's experience.
    if (expected > 0 && battle_creatures[b].effects[STATUS_PETRIFIED] == 0) tail.push_back(3);
    tail.push_back(50);
    tail.push_back(0);
    // A roll of 300 hits in every case, even one aimed at the brain, where a third is still 100.
    Draws draws(d100(300) + skill_draw(0) + std::vector<int>{50} + tail);
    resolve_melee_attack(0, b, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[b].hit_points, 1000 - static_cast<int>(expected));
    Strings said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front() == "Member 0's weapon glows!", c.glows);
    EXPECT_EQ(said.back(), expected < 1 ? "Bear is unharmed!" : "Member 0 hits the bear!");
    // An aim serves one blow and is then dropped, so the next one is not scaled by it.
    EXPECT_EQ(battle_creatures[0].aimed_part, aim_none);
  }
}

// What the message line says of a monster's hit, and the damage behind it:
// the wolf (damage 20 unless said) strikes the bear (60 at most) from the
// front; a clumsy wolf (KOM, first draw 0, then 5) strikes itself for 0.3.
TEST_F(MeleeBlow, TheReportOfAHit) {
  struct Case {
    // More than a label: the loop searches this text for "NEW", "itself" and "still bleeds" and
    // sets flag codes or adds a check by what it finds. Rewording a case can change what it tests.
    const char *what;
    void (*set)(BattleCreature &wolf, BattleCreature &bear);
    std::vector<int> draws;
    Strings said;
    // The wolf deals its draw + 10, so 10 leaves 40, while 11 leaves 39 and is above a third of
    // 60. Giant Strength makes the range 26, and 13 x 1.12 = 14.56 takes 14 and leaves 46.
    int bear_after, wolf_after;
  } cases[] = {
      {"a third of the maximum is an ordinary hit",
       [](BattleCreature &, BattleCreature &) {},
       {90, 50, 10, 0, 3, 50},
       {"Wolf hits the bear!"},
       40,
       40},
      {"one more is critical",
       [](BattleCreature &, BattleCreature &) {},
       {90, 50, 11, 0, 3, 50, 15},
       {"Wolf critically hits the bear!"},
       39,
       40},
      {"all the hit points are lethal",
       [](BattleCreature &, BattleCreature &b) { b.hit_points = 20; },
       {90, 50, 10, 0, 3, 50},
       {"Wolf lethally hits the bear!", "Bear dies!"},
       0,
       40},
      {"a Mana Shield takes a lethal blow as an ordinary one",
       [](BattleCreature &, BattleCreature &b) {
         // Twenty damage would take all that is left, but the pool of 50 swallows it. The hit
         // points stay at 20 and the report speaks of an ordinary hit.
         b.hit_points = 20;
         b.magic_points = 50;
         b.effects[SPELL_MANA_SHIELD] = 1;
       },
       {90, 50, 10, 0, 3, 50},
       {"Wolf hits the bear!"},
       20,
       40},
      {"a biting kind bites",
       [](BattleCreature &, BattleCreature &) { creature_templates[20].Bites = 1; },
       {90, 50, 10, 0, 3, 50},
       {"Wolf bites the bear!"},
       40,
       40},
      {"Giant Strength: + 6 to the range and x 1.12",
       [](BattleCreature &w, BattleCreature &) { w.effects[STATUS_GIANT_STRENGTH] = 1; },
       {90, 50, 0, 0, 3, 50},
       {"Wolf hits the bear!"},
       46,
       40},
      {"an ordinary blow against NEW",
       [](BattleCreature &, BattleCreature &) {},
       {90, 50, 10, 0, 50},
       {"Bear is unharmed!"},
       60,
       40},
      {"a creature with EAT hurts NEW",
       [](BattleCreature &w, BattleCreature &) { copy_text(w.flag_codes, "EAT"); },
       {90, 50, 10, 0, 3, 50},
       {"Wolf hits the bear!"},
       40,
       40},
      {"less than a point is unharmed and still bleeds",
       [](BattleCreature &w, BattleCreature &) {
         // A range of 2 with a draw of 0 gives 1, and the ice makes it 0.95: no whole point to
         // take, yet not nothing, so the bear still bleeds. The ice also costs 30 on the roll,
         // which is why 96 + 14 = 110 is fed.
         w.damage = 2;
         set_battle_tile(w.x, w.y, tile_ice);
       },
       {96, 14, 50, 0, 0, 3, 50},
       {"Bear is unharmed!"},
       60,
       40},
      {"itself for nothing",
       [](BattleCreature &w, BattleCreature &) { w.damage = 2; },
       {0, 0, 5, 0, 0, 3, 50},
       {"Oops!", "Wolf hits itself but is unharmed!"},
       60,
       40},
      {"itself",
       [](BattleCreature &, BattleCreature &) {},
       {0, 0, 5, 10, 0, 3, 50},
       {"Oops!", "Wolf hits itself!"},
       60,
       34},
      {"itself critically",
       [](BattleCreature &w, BattleCreature &) { w.damage = 100; },
       {0, 0, 5, 0, 0, 3, 50, 15},
       {"Oops!", "Wolf critically hits itself!"},
       60,
       25},
      {"itself lethally",
       [](BattleCreature &w, BattleCreature &) { w.hit_points = w.max_hit_points = 5; },
       {0, 0, 5, 10, 0, 3, 50},
       {"Oops!", "Wolf lethally hits itself!", "Wolf dies!"},
       60,
       0},
      {"itself behind a Mana Shield",
       [](BattleCreature &w, BattleCreature &) {
         w.hit_points = w.max_hit_points = 5;
         // No pool is set behind this shield, and 20 x 0.3 = 6 kills a wolf of 5. The message
         // still speaks of a plain hit, because with the shield up the blow is not called lethal
         // even when death follows.
         w.effects[SPELL_MANA_SHIELD] = 1;
       },
       {0, 0, 5, 10, 0, 3, 50},
       {"Oops!", "Wolf hits itself!", "Wolf dies!"},
       60,
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    wolf_and_bear(8);
    // A silent kind makes no draw for a sound of pain, so the lists of the critical and lethal
    // cases hold none.
    creature_templates[20].AttackSound = 0;
    BattleCreature &w = battle_creatures[wolf];
    BattleCreature &b = battle_creatures[bear];
    // Without skill, defence and armour their draws and terms fall away: the roll of 90 hits by
    // itself and the damage is only what the draw makes it.
    w.attack_skill = 0;
    b.defence_bonus = 0;
    b.armour_class = 0;
    if (std::strstr(c.what, "NEW")) copy_text(b.flag_codes, "NEW");
    if (std::strstr(c.what, "itself")) copy_text(w.flag_codes, "KOM");
    c.set(w, b);
    Draws draws(c.draws);
    resolve_melee_attack(wolf, bear, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(b.hit_points, c.bear_after);
    EXPECT_EQ(w.hit_points, c.wolf_after);
    if (std::strstr(c.what, "still bleeds")) {
      const Strings &log = blow_test::view_log();
      // The 9 is the bear's record, and the 0 is the 0.95 damage cut to a whole number.
      EXPECT_NE(std::find(log.begin(), log.end(), "bleed 9 0"), log.end());
    }
  }
}

// How far a hit drives the defender back: the wolf (damage 60, draw 30)
// strikes the bear (100) from the west, so the bear goes east.
TEST_F(MeleeBlow, KnockBackDistances) {
  struct Case {
    const char *what;
    void (*set)(BattleCreature &wolf, BattleCreature &bear);
    // A 30 makes 30 + 30 = 60 damage, above half of the bear's 100 and critical as well. A 0 makes
    // 30, a little under a third, which is not critical.
    int damage_draw;
    // The bear starts on 11, so 12 is one square and 11 no push at all. Sixty damage alone gives
    // one square; a tall attacker, TTL or the greater weight makes it two, and TTB or a flying
    // defender three.
    int bear_x_after;
    std::vector<int> collision_draws;
    int bear_after;
  } cases[] = {
      {"more than half its hit points", [](BattleCreature &, BattleCreature &) {}, 30, 12, {}, 40},
      {"a tall attacker", [](BattleCreature &w, BattleCreature &) { w.size = size_tall; }, 30, 13, {}, 40},
      {"TTB", [](BattleCreature &w, BattleCreature &) { copy_text(w.flag_codes, "TTB"); }, 30, 14, {}, 40},
      {"TTL", [](BattleCreature &w, BattleCreature &) { copy_text(w.flag_codes, "TTL"); }, 30, 13, {}, 40},
      {"an attacker heavier by more than 1000",
       [](BattleCreature &, BattleCreature &) { creature_templates[20].Weight = 1201; },
       30,
       13,
       {},
       40},
      {"a defender heavier by 150",
       [](BattleCreature &, BattleCreature &) { creature_templates[21].Weight = 250; },
       30,
       11,
       {},
       40},
      {"a defender heavier by 600 against TTB",
       [](BattleCreature &w, BattleCreature &) {
         copy_text(w.flag_codes, "TTB");
         // Six hundred more than the wolf's 100 is enough to cancel the whole push of three that
         // TTB would give.
         creature_templates[21].Weight = 700;
       },
       30,
       11,
       {},
       40},
      {"a flying defender",
       [](BattleCreature &, BattleCreature &b) { copy_text(b.flag_codes, "FLY"); },
       30,
       14,
       {},
       40},
      {"a defender in roots", [](BattleCreature &, BattleCreature &b) { b.effects[SPELL_ROOTS] = 1; }, 30, 11, {}, 40},
      {"a defender in slime",
       [](BattleCreature &, BattleCreature &b) { b.effects[SPELL_SLIME_BREATH] = 1; },
       30,
       11,
       {},
       40},
      {"a defender in a prison",
       [](BattleCreature &, BattleCreature &b) { b.effects[SPELL_IMPRISON] = 1; },
       30,
       11,
       {},
       40},
      {"a defender frozen solid",
       [](BattleCreature &, BattleCreature &b) { b.effects[STATUS_FROZEN_SOLID] = 1; },
       30,
       11,
       {},
       40},
      {"a defender with DNM",
       [](BattleCreature &, BattleCreature &b) { copy_text(b.flag_codes, "DNM"); },
       30,
       11,
       {},
       40},
      {"a missile", [](BattleCreature &w, BattleCreature &) { w.attack_mode = mode_missile; }, 30, 11, {}, 34},
      {"a third of its hit points with TTB",
       [](BattleCreature &w, BattleCreature &) { copy_text(w.flag_codes, "TTB"); },
       0,
       12,
       {},
       70},
      {"a web holds it back a square (and the damage x 1.1)",
       [](BattleCreature &w, BattleCreature &b) {
         copy_text(w.flag_codes, "TTB");
         battlefield_objects[0].type = object_web;
         battlefield_objects[0].x = static_cast<int16_t>(b.x);
         battlefield_objects[0].y = static_cast<int16_t>(b.y);
         // The three squares of TTB less one for the web end on 13. The web also raises the damage
         // to 60 x 1.1 = 66, which leaves 34.
         battlefield_object_count = 1;
       },
       30,
       13,
       {},
       34},
      {"three squares against a wall after one",
       [](BattleCreature &w, BattleCreature &) {
         copy_text(w.flag_codes, "TTB");
         // Pushed three squares from 11, the bear gets one before the wall on 13 stops it. The
         // collision, with its draw of 4, costs 12 more: 100 - 60 - 12 = 28.
         set_battle_tile(13, 10, battle_test::wall_tile);
       },
       30,
       12,
       {4},
       28},
      {"a wide defender struck from its right goes left",
       [](BattleCreature &w, BattleCreature &b) {
         // The wolf now stands beyond the bear's right side, so the push must turn round and take
         // it from 11 to 10.
         w.x = 13;
         b.size = size_wide;
       },
       30,
       10,
       {},
       40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    creature_templates[20].Weight = 100;
    // Copied before set(), so both kinds start at a weight of 100 and a case changes just one of
    // them. The bear needs a template of its own, or a new weight would apply to the wolf as well.
    creature_templates[21] = creature_templates[20];
    int w = monster(10, 10, side_enemy, "Wolf", 40);
    int b = monster(11, 10, side_party_ally, "Bear", 100);
    battle_creatures[w].damage = 60;
    battle_creatures[b].template_ = 21;
    battle_creatures[b].facing = 4;
    c.set(battle_creatures[w], battle_creatures[b]);
    std::vector<int> draws_list = {90, 50, c.damage_draw, 0, 3};
    // The draws of a collision stand before the closing 50: the push is settled while the blow is
    // still being worked out.
    draws_list = draws_list + c.collision_draws + std::vector<int>{50};
    if (c.damage_draw == 30) draws_list.push_back(15);  // the critical's draw
    Draws draws(draws_list);
    resolve_melee_attack(w, b, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[b].x, c.bear_x_after);
    EXPECT_EQ(battle_creatures[b].y, 10);
    EXPECT_EQ(battle_creatures[b].hit_points, c.bear_after);
  }
}

// Driven into a heavier creature, the pushed one hurts it with the weakest
// impact and takes nothing itself.
TEST_F(MeleeBlow, KnockBackIntoAnotherCreature) {
  creature_templates[21] = creature_templates[20];
  // Far heavier than the bear, so the rock stays where it is and stops the bear.
  creature_templates[21].Weight = 900;
  int w = monster(10, 10, side_enemy, "Wolf", 40, "TTB");
  int b = monster(11, 10, side_party_ally, "Bear", 100);
  int rock = monster(13, 10, side_party_ally, "Rock", 50);
  battle_creatures[rock].template_ = 21;
  battle_creatures[w].damage = 60;
  battle_creatures[b].facing = 4;
  // The second 3 is the collision's draw, fed at the same place in the order as in the distance
  // cases above.
  Draws draws({90, 50, 30, 0, 3, 3, 50, 15});
  resolve_melee_attack(w, b, blow_ordinary);
  EXPECT_EQ(draws.used(), 8);
  EXPECT_EQ(battle_creatures[b].x, 12);
  EXPECT_EQ(battle_creatures[b].hit_points, 40);
  // The weakest impact is 5 + its draw, here 8. The bear pays nothing for it and loses just the 60
  // of the blow.
  EXPECT_EQ(battle_creatures[rock].hit_points, 50 - (5 + 3));
  EXPECT_EQ(messages(), (Strings{"Wolf critically hits the bear!", "Bear collides with a rock!"}));
}

// A member's hands: the left-hand weapon strikes and goes back to the left
// hand; two weapons strike twice; a throw from the left hand.
TEST_F(MeleeBlow, TheHandsOfAMember) {
  characters[0].experience = 10;
  characters[0].attributes[ATTR_STRENGTH] = 40;
  {
    SCOPED_TRACE("a mace in the left hand only: it strikes (two squares back) and stays there");
    member(0, 10, 10);
    characters[0].worn[WORN_LEFT_HAND] = make_item("Mace", "Mace", 0);
    // With 2 hit points the damage is well above half, which lets the mace drive the bear back.
    int b = monster(11, 10, side_enemy, "Bear", 2);
    battle_creatures[b].facing = 4;
    // The roll of 300 more than covers the 25 lost for striking with the left hand.
    Draws draws(d100(300) + skill_draw(0) + std::vector<int>{50, 0, 0, 3, 50, 0});
    resolve_melee_attack(0, b, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[b].x, 13);
    EXPECT_STREQ(characters[0].worn[WORN_LEFT_HAND].name, "Mace");
    // Both hands are checked, for a mace copied to the right hand for the blow and not taken away
    // again would arm the member twice.
    EXPECT_TRUE(is_empty_item(characters[0].worn[WORN_RIGHT_HAND]));
  }
  struct Passes {
    const char *what;
    // A 300 hits and a 0 misses; the second pass is fed 300 in any case, so only the first one
    // varies.
    int first_roll, bear_hit_points;
    Strings said;
  } passes[] = {
      {"two weapons strike twice and never drive back",
       300,
       1000,
       {"Member 0 hits the bear!", "Member 0 hits the bear!"}},
      {"a miss still gives the second pass", 0, 1000, {"Member 0 misses the bear.", "Member 0 hits the bear!"}},
      {"a defender dead after the first makes no second", 300, 1, {"Member 0 lethally hits the bear!", "Bear dies!"}},
  };
  for (const Passes &p : passes) {
    SCOPED_TRACE(p.what);
    new_field();
    member(0, 10, 10, "Long sword");
    characters[0].worn[WORN_LEFT_HAND] = make_item("Short sword", "Short sword", 0);
    int b = monster(11, 10, side_enemy, "Bear", p.bear_hit_points);
    battle_creatures[b].facing = 4;
    // One skill_draw() made with the long sword in the right hand serves both passes. That holds
    // only while both swords need a draw or neither does.
    std::vector<int> first = d100(p.first_roll) + skill_draw(0) + std::vector<int>{50};
    // A miss ends with the 50, so the draws of a hit are added only where the first pass lands.
    if (p.first_roll > 0) first = first + std::vector<int>{0, 0, 3, 50, 0};
    std::vector<int> second = d100(300) + skill_draw(0) + std::vector<int>{50, 0, 0, 3, 50};
    // The experience is drawn at the first hit on the bear and not at the second. When the first
    // pass misses, that draw moves to the end of the second.
    if (p.first_roll == 0) second.push_back(0);  // the experience of the only hit
    // For the bear of one hit point only the first pass is fed, and the count below shows that no
    // second one was begun.
    Draws draws(p.bear_hit_points == 1 ? first : first + second);
    // Cleared for each case, since experience already awarded in the case before would take the
    // draw away.
    battle_creatures[0].experience_awarded = 0;
    resolve_melee_attack(0, b, blow_ordinary);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(messages(), p.said);
    // The bear does not move at all, although the single mace above drove one back two squares.
    EXPECT_EQ(battle_creatures[b].x, 11);
    EXPECT_STREQ(characters[0].worn[WORN_RIGHT_HAND].name, "Long sword");
    EXPECT_STREQ(characters[0].worn[WORN_LEFT_HAND].name, "Short sword");
  }
  {
    SCOPED_TRACE("a dagger thrown from the left hand: its throw damage, no push, the hands as they were");
    new_field();
    member(0, 10, 10, "Long sword");
    characters[0].worn[WORN_LEFT_HAND] = make_item("Dagger", "Dagger", 0);
    const int range = characters[0].ranged_damage_range(1);
    ASSERT_GT(range, 2);
    int b = monster(13, 10, side_enemy, "Bear", 3 * range);
    battle_creatures[b].facing = 4;
    // The throw starts in this mode and the blow itself must end it, as the check for context_none
    // shows.
    context_mode = context_thrown_weapon_blow;
    // The highest draw, range - 1, tells the throw's range from the sword's. With a range of 8 it
    // makes 7 + 4 = 11 of the bear's 24 and leaves 13; that is above a third, so the 15 for a
    // critical extra is fed.
    Draws draws(d100(300) + skill_draw(0) + std::vector<int>{50, range - 1, 0, 3, 50, 15, 0});
    resolve_melee_attack(0, b, blow_thrown_left);
    EXPECT_EQ(context_mode, context_none);
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[b].hit_points, 3 * range - (range - 1 + range / 2));
    EXPECT_EQ(battle_creatures[b].x, 13);
    EXPECT_STREQ(characters[0].worn[WORN_RIGHT_HAND].name, "Long sword");
    EXPECT_STREQ(characters[0].worn[WORN_LEFT_HAND].name, "Dagger");
  }
}

// A member hit hard grows tougher: always above a third of its maximum
// (30), above a fifth with 5 in 10, above a sixth with 5 in 15.
TEST_F(MeleeBlow, AMemberHitHardGrowsTougher) {
  struct Case {
    const char *what;
    // The wolf deals its draw plus half its value, against a maximum of 30. 10 + 10 = 20 is above
    // a third, 3 + 5 = 8 is above a fifth (6), 1 + 5 = 6 is above a sixth (5) only, and 0 + 5 = 5
    // is above none of them.
    int damage_value, damage_draw;
    // A 4 succeeds and a 5 fails at either chance. A hit above a fifth that fails its first draw
    // still gets the second chance, hence the lists of two.
    std::vector<int> chances;  // the toughening draws
    bool tougher;
  } cases[] = {
      {"above a third", 20, 10, {}, true},      {"above a fifth, 4", 10, 3, {4}, true},
      {"above a fifth, 5, then 4", 10, 3, {5, 4}, true}, {"above a fifth, 5, then 5", 10, 3, {5, 5}, false},
      {"above a sixth, 4", 10, 1, {4}, true},   {"above a sixth, 5", 10, 1, {5}, false},
      {"a sixth or less", 10, 0, {}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    battle_test::make_party(2);
    member(0, 10, 10);
    battle_creatures[0].facing = 8;  // towards the wolf
    int w = monster(10, 9, side_enemy, "Wolf", 40);
    battle_creatures[w].damage = c.damage_value;
    const int entry = skill_value_entry(SKILL_TOUGHNESS);
    // The entry is used as an index next, so a skill without one must stop the test here.
    ASSERT_GE(entry, 0);
    const double toughness = characters[0].values[entry];
    // Only the hit of 20 is above a third. It alone cries in pain and needs the draws for a
    // critical blow.
    const bool critical = c.damage_draw == 10;
    std::vector<int> draws = d100(200) + std::vector<int>{50, c.damage_draw, 0};
    if (critical) draws.push_back(0);  // the pain
    draws.push_back(3);
    draws = draws + c.chances + std::vector<int>{50};
    if (critical) draws = draws + std::vector<int>{15, 50};  // the critical: nothing, and no armour struck
    Draws fed(draws);
    resolve_melee_attack(w, 0, blow_ordinary);
    EXPECT_EQ(fed.used(), static_cast<long>(fed.size()));
    // The gain is 0.1 in floating point, so it is compared with a small tolerance.
    EXPECT_NEAR(characters[0].values[entry] - toughness, c.tougher ? 0.1 : 0.0, 1e-9);
  }
}

// A member who kills itself with a clumsy blow keeps no second copy of its
// weapon: its death has taken what it held, and the hands are not given back.
TEST_F(MeleeBlow, ASelfKillNeverDuplicatesTheWeapon) {
  characters[0].attributes[ATTR_STRENGTH] = 40;
  member(0, 10, 10);
  characters[0].worn[WORN_LEFT_HAND] = make_item("Mace", "Mace", 0);
  // One hit point, so that even the reduced damage of a blow against itself is enough to kill.
  battle_creatures[0].hit_points = 1;
  int b = monster(11, 10, side_enemy, "Bear", 100);
  // The 0 makes the blow clumsy and the 5 turns it on the member. The zeros after them cover the
  // draws of the hit and the death, whose number is not under test.
  Draws draws(d100(0) + skill_draw(0) + std::vector<int>{0, 5} + std::vector<int>(12, 0));
  resolve_melee_attack(0, b, blow_ordinary);
  ASSERT_EQ(battle_creatures[0].dead, 1);
  int maces = 0;
  // Worn items and items on the ground are counted together: 2 would mean a copy and 0 a lost
  // weapon, wherever the mace has ended up.
  for (const Item &held : characters[0].worn) maces += std::strcmp(held.name, "Mace") == 0;
  for (const Item &lying : battle_ground_items) maces += std::strcmp(lying.name, "Mace") == 0;
  EXPECT_EQ(maces, 1);
  EXPECT_TRUE(is_empty_item(characters[0].worn[WORN_LEFT_HAND]));
}

// A member with two weapons who misses with the right one and then kills
// itself with a clumsy blow of the left one leaves each weapon exactly once.
TEST_F(MeleeBlow, ASelfKillInTheSecondPassKeepsEachWeaponOnce) {
  characters[0].attributes[ATTR_STRENGTH] = 120;
  member(0, 10, 10, "Long sword");
  characters[0].worn[WORN_LEFT_HAND] = make_item("Mace", "Mace", 0);
  battle_creatures[0].hit_points = 1;
  int b = monster(11, 10, side_enemy, "Bear", 100);
  // Twice 100 comes off the roll, so the first pass with a 0 is sure to miss.
  battle_creatures[b].defence_bonus = 100;
  const std::vector<int> right_skill = skill_draw(0);
  // The skill follows the weapon in hand, so the mace goes to the right hand for a moment to learn
  // what the second pass will draw. The swap back must come before the blow, or the weapons would
  // strike in the wrong order.
  std::swap(characters[0].worn[WORN_RIGHT_HAND], characters[0].worn[WORN_LEFT_HAND]);
  const std::vector<int> left_skill = skill_draw(0);
  std::swap(characters[0].worn[WORN_RIGHT_HAND], characters[0].worn[WORN_LEFT_HAND]);
  // Pass 1 misses (no clumsy draw); pass 2 is clumsy and strikes itself.
  Draws draws(d100(0) + right_skill + std::vector<int>{50} + d100(0) + left_skill + std::vector<int>{0, 5} +
              std::vector<int>(40, 0));
  resolve_melee_attack(0, b, blow_ordinary);
  ASSERT_EQ(battle_creatures[0].dead, 1);
  ASSERT_GE(messages().size(), 2u);
  EXPECT_EQ(messages()[0], "Member 0 misses the bear.");
  EXPECT_EQ(battle_creatures[b].hit_points, 100);
  for (const char *weapon : {"Long sword", "Mace"}) {
    int copies = 0;
    for (const Item &held : characters[0].worn) copies += std::strcmp(held.name, weapon) == 0;
    for (const Item &lying : battle_ground_items) copies += std::strcmp(lying.name, weapon) == 0;
    // A weapon put back into a dead member's hands would count 2 here, and one overwritten when
    // the hands change would count 0.
    EXPECT_EQ(copies, 1) << weapon;
  }
}

// The ball lightning's touch is the Ball Lightning spell's damage and costs
// three points; it makes no roll.
TEST_F(MeleeBlow, TheBallLightningTouches) {
  int ball = monster(10, 10, side_party_ally, "Ball lightning", 50);
  // This kind is what takes the blow away from the ordinary path. A single draw is made, with none
  // for a roll, a clumsy blow or luck, and a 5 gives 30 damage.
  battle_creatures[ball].template_ = kind_ball_lightning;
  int b = monster(11, 10, side_enemy, "Bear", 100);
  blow_test::Sounds sounds;
  Draws draws({5});
  resolve_melee_attack(ball, b, blow_ordinary);
  EXPECT_EQ(draws.used(), 1);
  EXPECT_EQ(battle_creatures[b].hit_points, 100 - 30);
  // The touch takes three of ten points, while the wolf's weapon blow in the first test leaves it
  // with none.
  EXPECT_EQ(battle_creatures[ball].action_points, 7);
  EXPECT_EQ(messages(), Strings{"Bear is shocked!"});
  EXPECT_EQ(sounds.heard(), std::vector<int>{13});
}

}  // namespace
