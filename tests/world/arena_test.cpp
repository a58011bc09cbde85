// The arena: the fighter's choice, the solo fight on the scratch group with
// the rest of the party kept out of it, Levror's ladder fought to its top
// prize and Xatato's gladiators up to the champion and past him. The battle
// is the spy's, which reports the fighter's fate as the battle does: the
// dead flag of his body, written back to his record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "arena/arena_gladiator.h"
#include "base/mode_words.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "support/battle_spy.h"
#include "world/service_fixture.h"

namespace {

using service_test::ServiceTest;

// The members who were not dead when each fight began.
std::vector<std::vector<int>> fighters;
int fighter_dies = 0;

void report_the_fighters_fate() {
  std::vector<int> alive;
  battle_flag = 1;
  for (int m = 0; m < 8; ++m) {
    if (characters[m].dead == 0) alive.push_back(m);
    battle_creatures[m].dead = characters[m].dead == 0 ? fighter_dies : 1;
    characters[m].dead = battle_creatures[m].dead;
  }
  fighters.push_back(alive);
}

const std::vector<test::BattleCall> &fights = test::BattleSpy::calls();

class Arena : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    test::BattleSpy::during() = report_the_fighters_fate;
    kept_gladiator_ = creature_templates[kind_arena_special];
    fighters.clear();
    fighter_dies = 0;
    member(1, "Bea", 0);
  }
  void TearDown() override {
    creature_templates[kind_arena_special] = kept_gladiator_;
    battle_flag = 0;
    game_over_flag = 0;
    ServiceTest::TearDown();
  }
  // One talk: the lord's answer, Ann chosen, and the talk after the fight.
  void fight_once(int lord) {
    server(lord);
    enter();
    enter();
    enter();
    quest_vars[quest_bank_account] = 0;
    talk();
    EXPECT_TRUE(all_keys_read());
  }
  test::BattleSpy spy_;
  CreatureTemplate kept_gladiator_;
};

TEST_F(Arena, LevrorsLadderIsFoughtToItsTopPrize) {
  write_nodes("Levror", {{1, 5010}});
  write_nodes("Levror2", {{1, 5010}});
  write_nodes("Levror4", {{1, 5010}});
  write_nodes("Levror5", {{1, 5010}});
  write_nodes("Levror3", {{1, 5010}});
  write_nodes("Levror6", {{1, -2, 1}});
  write_nodes("Levror8", {{20, -2, 1}, {30, 5010}});
  const int kinds[] = {49, 50, 52, 53, 51};
  const int gold[] = {250, 500, 750, 1000, 4000};
  for (int rung = 0; rung < 5; ++rung) {
    SCOPED_TRACE(rung);
    fight_once(kind_levror);
    ASSERT_EQ(fights.size(), static_cast<size_t>(rung + 1));
    const test::BattleCall &f = fights.back();
    EXPECT_EQ(f.kind, kinds[rung]);
    EXPECT_EQ(f.side, arena_enemy_side);
    EXPECT_EQ(f.group, group_scratch);
    EXPECT_EQ(fighters.back(), std::vector<int>{0});  // Ann alone
    EXPECT_EQ(quest_vars[quest_arena_ladder], rung + 1);
    EXPECT_EQ(party_gold, gold[rung]);
    EXPECT_EQ(quest_vars[quest_bank_account], 1);  // Levror6, or Levror8 from node 20 at the top
    EXPECT_EQ(characters[0].dead, 0);
    EXPECT_EQ(characters[1].dead, 0);  // Bea is back
    EXPECT_EQ(characters[2].dead, 0);
    EXPECT_EQ(battle_flag, 0);
  }
  // Past the top there is nobody left: his answer starts no fight.
  server(kind_levror);
  enter();
  talk();
  EXPECT_EQ(fights.size(), 5u);
  EXPECT_EQ(party_gold, 4000);
}

TEST_F(Arena, ALostFightLeavesTheFighterDeadAndTheOthersAsTheyWere) {
  write_nodes("Levror", {{1, 5010}});
  write_nodes("Levror8", {{1, -2, 1}});
  fighter_dies = 1;
  fight_once(kind_levror);
  EXPECT_EQ(fights.size(), 1u);
  EXPECT_EQ(characters[0].dead, 1);
  EXPECT_EQ(characters[1].dead, 0);
  EXPECT_EQ(characters[2].dead, 0);
  EXPECT_EQ(quest_vars[quest_arena_ladder], 0);
  EXPECT_EQ(party_gold, 0);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);  // Levror8 from node 1
  EXPECT_EQ(game_over_flag, 0);
}

TEST_F(Arena, AFighterAloneWhoFallsEndsTheGame) {
  member(1, "Bea", 1);
  member(2, "Cid", 1);
  write_nodes("Levror", {{1, 5010}});
  fighter_dies = 1;
  server(kind_levror);
  enter();
  enter();
  talk();
  EXPECT_TRUE(all_keys_read());  // no talk after the fight
  EXPECT_EQ(game_over_flag, 1);
}

TEST_F(Arena, AGolemMayNotFightAndTheQuestionComesBack) {
  characters[0].race = RACE_GOLEM;
  write_nodes("Xatato", {{1, 5010}, {20, 5010}});
  server(kind_xatato);
  enter();  // fight
  enter();  // Ann the golem: node 20
  enter();  // its answer asks again
  esc();    // nobody fights
  talk();
  EXPECT_TRUE(all_keys_read());
  EXPECT_TRUE(fights.empty());
  characters[0].race = RACE_HUMAN;
  EXPECT_EQ(current_character, 0);
}

TEST_F(Arena, XatatosTwentiethWinBringsTheChampionAndHisSword) {
  write_nodes("Xatato", {{1, 5010}, {30, 5010}, {40, -2, 1}, {70, -2, 1}, {80, 5010}});
  quest_vars[quest_gladiator_wins] = 19;
  create_gladiator();

  fight_once(kind_xatato);  // the nineteenth gladiator
  EXPECT_EQ(fights.back().kind, battle_kind_gladiator);
  EXPECT_EQ(quest_vars[quest_gladiator_wins], 20);
  EXPECT_EQ(party_gold, 500);
  EXPECT_EQ(creature_templates[kind_arena_special].HitPoints, 700);  // made for the twentieth

  fight_once(kind_xatato);  // from node 30: the champion
  EXPECT_EQ(fights.back().kind, battle_kind_champion);
  EXPECT_EQ(quest_vars[quest_gladiator_wins], 21);
  EXPECT_EQ(party_gold, 5000);
  const int sword = find_backpack_item(0, "+3 Elven iron broadsword");
  ASSERT_GE(sword, 0);
  EXPECT_STREQ(characters[0].backpack[sword].shown_name, "Strange broadsword");
  EXPECT_EQ(creature_templates[kind_arena_special].HitPoints, 700);

  fight_once(kind_xatato);  // from node 80: the gladiator made after the twentieth win
  EXPECT_EQ(fights.back().kind, battle_kind_gladiator);
  EXPECT_EQ(fights.back().group, group_scratch);
  EXPECT_EQ(quest_vars[quest_gladiator_wins], 22);
  EXPECT_EQ(party_gold, 5500);
  EXPECT_EQ(creature_templates[kind_arena_special].HitPoints, 30 * 22 + 100);
}

TEST_F(Arena, AGladiatorWithAPictureOffTheSheetIsMadeAfresh) {
  write_nodes("Xatato", {{1, 5010}, {50, -2, 1}});
  creature_templates[kind_arena_special].ImageY = 7000;
  creature_templates[kind_arena_special].HitPoints = 1;
  fighter_dies = 1;
  fight_once(kind_xatato);
  EXPECT_EQ(creature_templates[kind_arena_special].HitPoints, 100);
  EXPECT_LE(creature_templates[kind_arena_special].ImageY, 288);
  EXPECT_EQ(quest_vars[quest_gladiator_wins], 0);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);  // node 50 after the loss
}

}  // namespace
