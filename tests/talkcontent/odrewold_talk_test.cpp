// Talking in Odrewold with the built game data: a townsperson's gossip comes
// from the citizens' file with the person's own variant, and a guard of the
// town answers from the guards' file.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "quests/talking.h"
#include "support/built_tiles.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "talk/conversation.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

int is_townsfolk(int kind) {
  static const int kinds[] = {1, 2, 3, 4, 5, 6, 43, 44, 45, 46, 47, 55, 62, 63, 64, 69, 70, 72, 73, 74, 75, 78, 79};
  for (int k : kinds)
    if (k == kind) return 1;
  return 0;
}

class OdrewoldTalk : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    dir_.link_all_game_files();
    ASSERT_EQ(test::read_built_tile_table(), 0);
    game.init_creature_templates();
    game_clock = {12, 0, 0, 1, 0, 753};
    context_mode = context_quiet_level_change;
    clear_level_state();
    current_level = 7;
    party_x = 36;
    party_y = 27;
    ASSERT_EQ(change_level(1), 0);
    context_mode = context_none;
  }
  // Puts the party next to the first person of a kind the test wants and
  // returns the slot, or -1.
  int stand_next_to(int (*wanted)(int)) {
    for (int i = 0; i < level_npc_capacity; ++i) {
      const LevelNpc &n = level_npcs[i];
      if (n.template_ == 0 || !wanted(n.template_) || !cell_in_bounds(n.x, n.y)) continue;
      party_x = n.x + 1;
      party_y = n.y;
      return i;
    }
    return -1;
  }
  test::TempDir dir_;
};

TEST_F(OdrewoldTalk, ATownspersonGossipsWithTheirOwnVariant) {
  int slot = stand_next_to(is_townsfolk);
  ASSERT_GE(slot, 0) << "no townsperson in Odrewold";
  platform::script_key(KEY_ENTER, 13);  // "What news is there?"
  platform::script_key(KEY_ENTER, 13);  // the gossip's answer
  talk_to_npc(level_npcs[slot].x, level_npcs[slot].y);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(conversation_node, conversation_random_node);
  EXPECT_EQ(random_talk_variant, level_npcs[slot].talk_variant);
  char key[40], line[400];
  std::snprintf(key, sizeof key, "Random%dLine1", random_talk_variant);
  EXPECT_STRNE(read_talk_value(key, line, sizeof line), "");
}

TEST_F(OdrewoldTalk, AGuardOfTheTownAnswersFromNodeOne) {
  int slot = stand_next_to([](int kind) { return kind == 9 ? 1 : 0; });
  ASSERT_GE(slot, 0) << "no guard in Odrewold";
  platform::script_key(KEY_ENTER, 13);  // "Where is the mayor?"
  platform::script_key(KEY_ENTER, 13);
  talk_to_npc(level_npcs[slot].x, level_npcs[slot].y);
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(conversation_node, 20);
  EXPECT_EQ(conversation_number, 0);
}

}  // namespace
