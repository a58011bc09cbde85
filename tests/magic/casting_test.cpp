// Casting a spell: the chance, the cost, the roll, the failure and the
// experience, outside battle and in it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/character.h"
#include "items/item_operations.h"
#include "magic/casting.h"
#include "magic/magic_state.h"
#include "magic/support/magic_fixture.h"
#include "map_turn/game_clock.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using battle_test::message_shown;
using battle_test::recorded_view_calls;
using magic_test::feed;
using magic_test::position_of;
using magic_test::set_casting_skills;

class Casting : public magic_test::MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    battle_test::make_party(1);
    current_character = 0;
    std::strcpy(characters[0].name, "Ann");
  }
  static Character &ann() { return characters[0]; }
  static void give(int slot, const char *name) { ann().backpack[slot] = make_item(name, name, 0); }
};

TEST_F(Casting, TheChanceComesFromSkillLevelUsageAndTheOrb) {
  struct Case {
    const char *what;
    int spell, magic, prayer, usage, orb_slot, chance;
  } cases[] = {
      {"Magic 100, Fire Dart at usage 1", SPELL_FIRE_DART, 100, 0, 1, -1, 14},
      {"the same at usage 3", SPELL_FIRE_DART, 100, 0, 3, -1, -38},
      {"above 100 it is 100", SPELL_FIRE_DART, 300, 0, 1, -1, 100},
      {"a prayer spell casts with Prayer", SPELL_HEAL_MINOR_WOUNDS, 300, 100, 1, -1, 19},
      {"the orb in slot 0 helps a summoning", SPELL_SUMMON_MINOR_ANIMAL, 0, 150, 1, 0, 50},
      {"and in slot 59", SPELL_SUMMON_MINOR_ANIMAL, 0, 150, 1, 59, 50},
      {"not in slot 60", SPELL_SUMMON_MINOR_ANIMAL, 0, 150, 1, 60, 20},
      {"nor in slot 61", SPELL_SUMMON_MINOR_ANIMAL, 0, 150, 1, 61, 20},
      {"nor any other spell", SPELL_FIRE_DART, 100, 0, 1, 0, 14},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    battle_test::make_party(1);
    set_casting_skills(0, c.magic, c.prayer);
    if (c.orb_slot >= 0) give(c.orb_slot, "Summoner's Orb");
    EXPECT_EQ(casting_chance(0, position_of(c.spell), c.usage), c.chance);
  }
  // Only the true name counts.
  battle_test::make_party(1);
  set_casting_skills(0, 0, 150);
  ann().backpack[3] = make_item("Orb", "Summoner's Orb", 0);
  EXPECT_EQ(summoner_orb_bonus(position_of(SPELL_SUMMON_DEMON)), 0);
}

TEST_F(Casting, OutsideBattleTheCostIsCheckedPaidAndTheUsageReset) {
  set_casting_skills(0, 300, 0);
  const int fire_dart = position_of(SPELL_FIRE_DART);  // 4 points

  // Too few points: the message and nothing else, not even a roll.
  ann().magic_points = 7;
  mana_usage = 2;
  long draws = random_draw_count();
  cast_spell(fire_dart);
  EXPECT_EQ(ann().magic_points, 7);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_STREQ(message_buffer, "Not enough magic points. ");
  EXPECT_EQ(mana_usage, 2);

  // Exactly enough is enough; success puts the usage back to 1.
  ann().magic_points = 8;
  feed({99});
  cast_spell(fire_dart);
  EXPECT_EQ(ann().magic_points, 0);
  EXPECT_EQ(mana_usage, 1);
}

TEST_F(Casting, AFailedCastOutsideBattleCostsItsPointsAndATurnAndKeepsTheUsage) {
  set_casting_skills(0, 100, 0);
  ann().magic_points = 40;
  mana_usage = 4;  // chance 14 - 78: always fails
  const GameClock before = game_clock;
  feed({0});
  cast_spell(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(ann().magic_points, 40 - 16);
  EXPECT_EQ(mana_usage, 4);
  EXPECT_NE(std::string(message_buffer).find("Ann failed to cast the spell! "), std::string::npos);
  EXPECT_NE(std::memcmp(&game_clock, &before, sizeof before), 0) << "the failure takes an exploration turn";
  // The next cast is at the usage the failure left.
  mana_usage = 4;
  ann().magic_points = 40;
  cast_spell(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(ann().magic_points, 40 - 16);
}

TEST_F(Casting, APartyCastPaysForTheLivingAndRollsForEach) {
  battle_test::make_party(8);
  for (int m : {1, 4, 6}) characters[m].dead = 1;
  set_casting_skills(0, 124, 0);  // Fire Shield (level 5) at usage 1: chance 18
  ann().magic_points = 100;
  party_cast_flag = 1;
  // One roll for each of the five living members, in party order.
  feed({17, 18, 0, 60, 5});
  cast_spell(position_of(SPELL_FIRE_SHIELD));
  EXPECT_EQ(ann().magic_points, 100 - 3 * 5);
  const int expected[8] = {1, 0, 0, 1, 0, 0, 0, 1};
  for (int m = 0; m < 8; ++m) EXPECT_EQ(party_cast_success[m], expected[m]) << m;
  EXPECT_EQ(party_cast_flag, 0);
  EXPECT_EQ(mana_usage, 1);

  // Nobody took it: a failure, and still five times the cost.
  ann().magic_points = 100;
  party_cast_flag = 1;
  mana_usage = 2;
  feed({18, 18, 18, 18, 18});
  cast_spell(position_of(SPELL_FIRE_SHIELD));
  EXPECT_EQ(ann().magic_points, 100 - 6 * 5);
  EXPECT_EQ(mana_usage, 2);
  EXPECT_EQ(party_cast_flag, 0);
  for (int m = 0; m < 8; ++m) EXPECT_EQ(party_cast_success[m], 0) << m;
}

class CastingInBattle : public Casting {
 protected:
  void SetUp() override {
    Casting::SetUp();
    battle_test::party_on_plain_field(1, 10, 10);
    std::strcpy(characters[0].name, "Ann");
    active_creature = 0;
    battle_creatures[0].action_points = 12;
    ann().magic_points = 100;
  }
};

TEST_F(CastingInBattle, ASuccessEndsTheTurnAndEarnsExperience) {
  // Bert is a second member; the less experienced of the two gets the award twice.
  std::strcpy(characters[1].name, "Bert");
  characters[1].dead = 0;
  struct Case {
    const char *what;
    int magic, bert;
    bool boots;
    std::initializer_list<int> award_draws;
    int experience;
  } cases[] = {
      // chance 100: 18 + draw.
      {"a sure cast", 300, 10, false, {3}, 50 + 21},
      // chance 1 (Magic 87): 18 + draw + 99 / 4.
      {"the least chance", 87, 10, false, {0}, 50 + 42},
      {"with the apprentice's boots", 87, 10, true, {4}, 50 + 46 + 10},
      {"the least experienced twice, two draws", 300, 1000, false, {2, 4}, 50 + 20 + 22},
      // The first award lifts Ann (50) above Bert (60): once only.
      {"lifted above the least by the award", 300, 60, false, {3}, 50 + 21},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    set_casting_skills(0, c.magic, 0);
    ann().experience = 50;
    characters[1].experience = c.bert;
    ann().worn[WORN_BOOTS] = make_item(c.boots ? "Apprentice's boots" : "", "Strange boots", 0);
    battle_creatures[0].action_points = 12;
    mana_usage = 1;
    std::vector<int> draws = {0};
    draws.insert(draws.end(), c.award_draws.begin(), c.award_draws.end());
    feed(draws);
    // The dart goes two squares east, where nobody stands: its flight draws nothing.
    platform::script_key(KEY_RIGHT, 0);
    platform::script_key(KEY_RIGHT, 0);
    platform::script_key(KEY_ENTER, 13);
    cast_spell_in_battle(position_of(SPELL_FIRE_DART));
    EXPECT_TRUE(platform::script().keys.empty()) << "the cursor took the square";
    EXPECT_EQ(battle_creatures[0].action_points, 0);
    EXPECT_EQ(ann().experience, c.experience);
    EXPECT_EQ(mana_usage, 1);
  }
}

TEST_F(CastingInBattle, AFailureCostsOnePointAndTellsItOnTheLine) {
  set_casting_skills(0, 100, 0);
  mana_usage = 3;  // chance -38
  // The roll; then the backlash, sure at such a chance: confusion (0) rather than a stun.
  feed({0, 79, 0});
  cast_spell_in_battle(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(battle_creatures[0].action_points, 11);
  EXPECT_EQ(ann().magic_points, 100 - 12);
  EXPECT_EQ(mana_usage, 3);
  EXPECT_EQ(ann().experience, 0);
  EXPECT_TRUE(message_shown("Ann failed to cast the spell!"));
  EXPECT_EQ(battle_creatures[0].effects[STATUS_CONFUSED], 2);

  // Too few points: said on the line, and no point spent.
  ann().magic_points = 11;
  cast_spell_in_battle(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(battle_creatures[0].action_points, 11);
  EXPECT_TRUE(message_shown("Not enough magic points."));
}

// The map's cast is the map's wherever it is called: it spends no action
// point of the acting creature, says its words among the map's messages and
// earns no battle experience.
TEST_F(CastingInBattle, TheMapsCastDoesTheMapsWorkAlsoDuringABattle) {
  set_casting_skills(0, 300, 0);  // a sure cast
  feed({0});
  cast_spell(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(battle_creatures[0].action_points, 12);
  EXPECT_EQ(ann().magic_points, 100 - 4);
  EXPECT_EQ(ann().experience, 0);
  EXPECT_EQ(mana_usage, 1);
  EXPECT_NE(std::string(message_buffer).find("This spell has no use outside battles."), std::string::npos);

  ann().magic_points = 3;
  message_buffer[0] = 0;
  cast_spell(position_of(SPELL_FIRE_DART));
  EXPECT_EQ(battle_creatures[0].action_points, 12);
  EXPECT_STREQ(message_buffer, "Not enough magic points. ");
  EXPECT_FALSE(message_shown("Not enough magic points."));
}

TEST_F(CastingInBattle, TheFlashGivesBackTheActiveCreatureAndThePanel) {
  battle_panel_mode = panel_keep;
  active_creature = 0;
  viewpoint_creature = -1;
  recorded_view_calls().clear();
  flash_active_creature();
  EXPECT_EQ(active_creature, 0);
  EXPECT_EQ(battle_panel_mode, panel_keep);
  EXPECT_EQ(action_pose_creature, -1);
  EXPECT_EQ(viewpoint_creature, 0);
  int drawn = 0;
  for (const std::string &call : recorded_view_calls()) drawn += call == "draw_screen";
  EXPECT_EQ(drawn, 2);
}

}  // namespace
