// Talking to a person: finding the speaker, the refusals and the townsfolk
// and chatting people's conversations, and the answers that change a state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/backpack.h"
#include "quests/talking.h"
#include "talk/conversation.h"
#include "ui/palette_colours.h"
#include "world/talk_fixture.h"
#include "world_data/quest_variables.h"

namespace {

using talk_test::TalkTest;

TEST_F(TalkTest, NobodyOnTheCellOrOnlyAFreeSlot) {
  talk_to_npc(41, 40);
  EXPECT_STREQ(message_buffer, "There is nobody to talk with. ");
  message_buffer[0] = '\0';
  // The cell matches, but a kind of 0 marks the slot as free, so nobody is found.
  person(0, 0, 41, 40, NPC_PEACEFUL);
  talk_to_npc(41, 40);
  EXPECT_STREQ(message_buffer, "There is nobody to talk with. ");
}

TEST_F(TalkTest, AHostilePersonOnlyRoarsAndTheWorldMovesOn) {
  person(0, 200, 41, 40, NPC_HOSTILE);
  const int second = game_clock.second, minute = game_clock.minute;
  platform::script_key(KEY_X, 'x');
  world_test::win_the_next_battle();
  talk_to_npc(41, 40);
  // The X was read during the call, so the roar did not pass without a key.
  EXPECT_EQ(platform::script().keys.size(), 0u);
  // The seconds can wrap round to the same value, so a change of the minute counts too.
  EXPECT_TRUE(game_clock.second != second || game_clock.minute != minute);
}

// The answer is shown at once; the longer plural text lights more pixels
// of the message window than the singular one.
int shown_pixels() {
  int lit = 0;
  for (int y = 0; y < message_panel_bitmap->h; ++y)
    for (int x = 0; x < message_panel_bitmap->w; ++x) lit += getpixel(message_panel_bitmap, x, y) == colour_text;
  return lit;
}

TEST_F(TalkTest, CreaturesThatCannotSpeak) {
  BITMAP *kept = message_panel_bitmap;
  // An 8-bit bitmap holds palette indexes, which shown_pixels compares with colour_text. The
  // checks below are EXPECTs, so a failure still reaches the lines that put the old bitmap back.
  message_panel_bitmap = create_bitmap_ex(8, 640, 480);
  clear_to_color(message_panel_bitmap, 0);
  person(0, 200, 41, 40, NPC_PEACEFUL);
  talk_to_npc(41, 40);
  EXPECT_STREQ(message_buffer, "");
  const int single = shown_pixels();
  // The same creature now counts as a group, which selects the plural text.
  level_npcs[0].group_size = 4;
  talk_to_npc(41, 40);
  const int group = shown_pixels();
  EXPECT_GT(single, 0);
  EXPECT_GT(group, single);
  destroy_bitmap(message_panel_bitmap);
  message_panel_bitmap = kept;
}

TEST_F(TalkTest, TownsfolkTalkByLevel) {
  // The file's tag sets quest variable 32, read below as quest_bank_account, so a 1 there proves
  // that the conversation ran.
  write_talk("Citizen", 1, -2);
  person(0, 1, 41, 40, NPC_PEACEFUL).talk_variant = 7;
  struct Case {
    int level;
    int ran;
    const char *message;
  } cases[] = {
      {2, 0, ""},
      {35, 1, ""},
      {1, 1, ""},
  };
  for (const Case &c : cases) {
    current_level = c.level;
    quest_vars[quest_bank_account] = 0;
    // ENTER is queued only where a conversation is expected. On level 2 nothing would read it, and
    // the check for an empty queue would fail.
    if (c.ran) enter();
    talk_to_npc(41, 40);
    EXPECT_EQ(quest_vars[quest_bank_account], c.ran) << c.level;
    EXPECT_TRUE(platform::script().keys.empty());
  }
  // The talk hands on the person's own variant, the 7 given above.
  EXPECT_EQ(random_talk_variant, 7);
  current_level = 25;
  talk_to_npc(41, 40);  // the shocked answer is shown at once
  EXPECT_STREQ(message_buffer, "");
}

TEST_F(TalkTest, DwarvesTalkOnlyInTheirHall) {
  person(0, 21, 41, 40, NPC_PEACEFUL).talk_variant = 3;
  write_talk("Dwarf", 1, -2);
  talk_to_npc(41, 40);  // elsewhere, as in Buglurji, a dwarf only greets
  EXPECT_STREQ(message_buffer, "Bob greets you. ");
  message_buffer[0] = '\0';
  current_level = 72;
  enter();
  talk_to_npc(41, 40);
  // The talk began this time: ENTER was taken and the node is the random one, where the greeting
  // before needed no key.
  EXPECT_EQ(conversation_node, conversation_random_node);
  EXPECT_TRUE(platform::script().keys.empty());
}

TEST_F(TalkTest, GuardsAwayFromOdrewoldStartAtNode40) {
  person(0, 9, 41, 40, NPC_PEACEFUL);
  // Node 40 is the only one in the file, so its tag is set only if the talk gets there.
  write_talk("Guard", 40, -2);
  current_level = 4;
  enter();
  talk_to_npc(41, 40);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  quest_vars[quest_bank_account] = 0;
  current_level = 1;  // in Odrewold from node 1: the tag of node 40 stays off
  enter();
  talk_to_npc(41, 40);
  EXPECT_EQ(quest_vars[quest_bank_account], 0);
}

TEST_F(TalkTest, BlostokFollowsOnlyOnTheRightAnswer) {
  current_level = 76;
  LevelNpc &b = person(0, 71, 41, 40, NPC_PEACEFUL);
  write_talk("Blostok", 1, 666);
  enter();
  talk_to_npc(41, 40);
  EXPECT_EQ(b.state, NPC_FOLLOWING);

  write_talk("Blostok", 1, -2);
  // The first talk left him following, so he is set back before the other answer is tried.
  b.state = NPC_PEACEFUL;
  enter();
  talk_to_npc(41, 40);
  EXPECT_EQ(b.state, NPC_PEACEFUL);

  write_talk("Blostok", 50, 666);
  // With a goal stored for slot 0 the talk starts at node 50. The tag shows that it ran, yet the
  // result 666 no longer makes him follow.
  npc_goals[0] = {1, 10, 95};
  quest_vars[quest_bank_account] = 0;
  enter();
  talk_to_npc(41, 40);
  EXPECT_EQ(quest_vars[quest_bank_account], 1);
  EXPECT_EQ(b.state, NPC_PEACEFUL);
}

TEST_F(TalkTest, ACavemanAnsweredBadlyTurnsHostile) {
  LevelNpc &c = person(0, 101, 41, 40, NPC_PEACEFUL);
  talk_to_npc(41, 40);  // variant 0: he does not speak
  EXPECT_STREQ(message_buffer, "");
  // The variant is also the starting node: 20 opens the talk at node 20 of the file, while 0 meant
  // no talk at all.
  c.talk_variant = 20;
  write_talk("Cavemen", 20, 667);
  enter();
  // Turning hostile leads to a fight within the same call, so its outcome is arranged first.
  world_test::win_the_next_battle();
  talk_to_npc(41, 40);
  EXPECT_EQ(c.state, NPC_HOSTILE);
}

TEST_F(TalkTest, TakingAnItemFromEveryMember) {
  std::strcpy(characters[1].name, "Bea");
  characters[1].dead = 0;
  add_item_by_names(0, "Yellow Dagger", "Dagger");
  add_item_by_names(1, "Yellow Dagger", "Dagger");
  add_item_by_names(1, "Yellow Dagger", "Dagger");
  // Upper and lower case don't matter in the name. One dagger goes from each member, two in all,
  // yet the result is 1: it tells whether something was taken, not how many.
  EXPECT_EQ(take_item_from_members("yellow dagger"), 1);
  EXPECT_EQ(find_backpack_item(0, "Yellow Dagger"), -1);
  EXPECT_GE(find_backpack_item(1, "Yellow Dagger"), 0);  // one from each member
  // Bea's second dagger goes here, so the call after this finds none and returns 0.
  EXPECT_EQ(take_item_from_members("yellow dagger"), 1);
  EXPECT_EQ(take_item_from_members("yellow dagger"), 0);
}

}  // namespace
