// The story moments of the level people: sight lines, Pako and the farmer,
// the guards' arrest, arrival conversations and the goal walks that leave.
#include <gtest/gtest.h>

#include "characters/party_state.h"
#include "items/ground_items.h"
#include "map_turn/npc_events.h"
#include "map_turn/npc_turn.h"
#include "world/talk_fixture.h"
#include "world_data/quest_variables.h"

namespace {

using talk_test::TalkTest;

// The value 666 in the quest variable records that he has spoken. The message buffer is emptied
// before the second call, so any repeated speech would show in it.
TEST_F(TalkTest, TheBaronSpeaksOnlyTheFirstTimeHeIsSeen) {
  person(0, 123, 45, 40, NPC_PEACEFUL, 0);
  visible_cells[cell_index(45, 40)] = 1;
  space();
  npc_sight_events(0);
  EXPECT_EQ(quest_vars[quest_baron_shouted], 666);
  message_buffer[0] = '\0';
  npc_sight_events(0);  // no key is waited for a second time
  EXPECT_STREQ(message_buffer, "");
}

// Being seen both raises the alarm and starts a goal walk: mode 1 makes (38, 39) the cell to walk
// to.
TEST_F(TalkTest, ABanditOnLevel66RaisesTheAlarmAndRunsToItsPost) {
  current_level = 66;
  person(0, 23, 30, 30, NPC_PEACEFUL);
  space();
  npc_sight_events(0);
  EXPECT_EQ(quest_vars[quest_bandit_alarm], 1);
  EXPECT_EQ(npc_goals[0].mode, 1);
  EXPECT_EQ(npc_goals[0].x, 38);
  EXPECT_EQ(npc_goals[0].y, 39);
}

// The fine is 3000, as the paying test shows, so 100 gold is too little. The guard turns hostile,
// the alarm drops from 2 to 1 and no gold is taken.
TEST_F(TalkTest, ArrestWithoutEnoughGoldEndsInABattleThatTurn) {
  current_level = 4;
  level_alarm[4] = 2;
  party_gold = 100;
  write_talk("Thievery", 1, 666);
  person(0, 9, 41, 40, NPC_COMING_TO_TALK);
  // The battle step copies this list into the work list, so a count going from 0 to 3 is the trace
  // that a battle was set up.
  item_lists[0].count = 3;
  work_item_list.count = 0;
  enter();  // the answer
  space();  // "You don't have enough money."
  world_test::win_the_next_battle();
  level_npcs_turn();
  EXPECT_EQ(level_npcs[0].state, NPC_HOSTILE);
  EXPECT_EQ(level_alarm[4], 1);
  EXPECT_EQ(party_gold, 100);
  EXPECT_EQ(work_item_list.count, 3);  // the battle step ran
}

// 5000 less the fine of 3000 leaves 2000. The second person stands far from the party and is
// hostile and unaware, so its change shows that the peace reaches beyond the guard who was paid.
TEST_F(TalkTest, PayingTheGuardsCalmsTheTown) {
  current_level = 4;
  level_alarm[4] = 2;
  party_gold = 5000;
  write_talk("Thievery", 1, 666);
  person(0, 9, 41, 40, NPC_COMING_TO_TALK);
  person(1, 320, 20, 20, NPC_HOSTILE, 0);
  enter();
  npc_arrival_conversations(0);
  EXPECT_EQ(party_gold, 2000);
  EXPECT_EQ(level_alarm[4], 0);
  EXPECT_EQ(level_npcs[0].state, NPC_PEACEFUL);
  EXPECT_EQ(level_npcs[1].state, NPC_PEACEFUL);
  EXPECT_EQ(level_npcs[1].aware, 1);
}

// He starts off the map at (-99, -99), so ending within one cell of the party on both axes means
// that he was placed there and did not walk.
TEST_F(TalkTest, PakoAppearsNextToThePartyFromAfar) {
  person(0, 36, -99, -99, NPC_HOSTILE, 0);
  space();
  npc_person_events(0);
  EXPECT_LE(std::abs(level_npcs[0].x - party_x), 1);
  EXPECT_LE(std::abs(level_npcs[0].y - party_y), 1);
  EXPECT_EQ(level_npcs[0].aware, 1);
}

// The reward lies on the ground at the farmer's own cell and not in the party's purse. The same
// event gives him the goal that the steps below follow.
TEST_F(TalkTest, TheFarmerPaysAtSafetyAndWalksOffTheMap) {
  current_level = 76;
  person(0, 71, 20, 80, NPC_FOLLOWING);
  space();
  npc_person_events(0);
  EXPECT_EQ(level_npcs[0].state, NPC_PEACEFUL);
  int found = 0;
  for (int i = 0; i < ground_item_capacity; ++i)
    if (std::strcmp(ground_items[i].name, "1200 coins") == 0 && ground_items[i].x == 20 && ground_items[i].y == 80)
      found = 1;
  EXPECT_EQ(found, 1);
  // On to (10, 95), then one more goal off the map, then gone.
  level_npcs[0].x = 10;
  // Put one cell short of the first goal, he reaches y 95 on the first step and gets the goal at y
  // 96. The second step takes him there and frees his slot.
  level_npcs[0].y = 94;
  creature_step_toward(0);
  EXPECT_EQ(npc_goals[0].y, 96);
  creature_step_toward(0);
  EXPECT_EQ(level_npcs[0].template_, 0);
}

// The list count of 5 would reach the work list if a battle began. It stays 0, the arrival returns
// 0 and her slot is freed, so the talk alone ends the meeting.
TEST_F(TalkTest, ScotiaVanishesOnLevel40InsteadOfFighting) {
  current_level = 40;
  quest_vars[quest_scotia_trap] = 1;
  write_talk("Scotia", 70, -2);
  person(0, 214, 41, 41, NPC_HOSTILE);
  work_item_list.count = 0;
  item_lists[0].count = 5;
  enter();
  EXPECT_EQ(npc_hostile_arrival(0), 0);
  EXPECT_EQ(level_npcs[0].template_, 0);
  EXPECT_EQ(work_item_list.count, 0);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);  // node 70 was shown
}

// The first talk sets quest_krolh_guards to 1, and from then on the conversation starts at node
// 60.
TEST_F(TalkTest, KrolhsGuardsGreetOnceThenFromNode60) {
  current_level = 107;
  write_talk("KrolhGuard", 1, 668);
  person(0, 300, 41, 40, NPC_COMING_TO_TALK);
  enter();
  npc_arrival_conversations(0);
  EXPECT_EQ(quest_vars[quest_krolh_guards], 1);
  EXPECT_EQ(quest_vars[quest_krolh_countdown], 15);
  EXPECT_EQ(level_npcs[0].state, NPC_PEACEFUL);

  write_talk("KrolhGuard", 60, -2);
  // The first talk left both variables set. Clearing them makes the 1 and the 15 below proof of
  // the second talk.
  quest_vars[quest_bank_account] = 0;
  quest_vars[quest_krolh_countdown] = 0;
  level_npcs[0].state = NPC_COMING_TO_TALK;
  enter();
  npc_arrival_conversations(0);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(quest_vars[quest_krolh_countdown], 15);
  EXPECT_EQ(level_npcs[0].state, NPC_PEACEFUL);
}

// The first step reaches (10, 39), which sets the second goal at (12, 37). Two diagonal steps
// later he is there, his slot is freed and the quest variable becomes 2.
TEST_F(TalkTest, BaronTanthalasWalksHisTwoGoalsAndLeaves) {
  person(0, 122, 10, 38, NPC_PEACEFUL, 0);
  npc_goals[0] = {1, 10, 39};
  creature_step_toward(0);
  EXPECT_EQ(npc_goals[0].x, 12);
  EXPECT_EQ(npc_goals[0].y, 37);
  creature_step_toward(0);  // (11, 38)
  creature_step_toward(0);  // (12, 37)
  EXPECT_EQ(level_npcs[0].template_, 0);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 2);
}

}  // namespace
