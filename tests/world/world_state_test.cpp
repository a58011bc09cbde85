// The world's layers keep their game state in records that a reset of the
// game renews whole: a layer whose reset is missed would carry one game's
// conversation, followers or load menu into the next.
#include <gtest/gtest.h>

#include "levels/world_state.h"
#include "map_turn/map_turn_state.h"
#include "saves/saves_state.h"
#include "support/fresh_game.h"
#include "talk/talk_state.h"

namespace {

using WorldState = test::FreshGame;

TEST_F(WorldState, TheResetOfTheGameRenewsEveryWorldLayersRecord) {
  level_npcs[3].template_ = 7;
  level_alarm[12] = 2;
  hired_mercenaries[0].LightRadius = 9;
  saved_game_slot = 5;
  conversation_node = 4321;
  talk_state.speaker[0] = 'x';
  random_talk_variant = 3;
  follower_count = 2;
  last_chosen_member = 4;
  selected_saved_game = 7;
  saved_game_names[1][0] = 'x';

  reset_game_state();

  EXPECT_EQ(level_npcs[3].template_, 0);
  EXPECT_EQ(level_alarm[12], 0);
  EXPECT_EQ(hired_mercenaries[0].LightRadius, 0);
  EXPECT_EQ(saved_game_slot, 0);
  EXPECT_EQ(conversation_node, first_conversation_node);
  EXPECT_EQ(talk_state.speaker[0], 0);
  EXPECT_EQ(random_talk_variant, 0);
  EXPECT_EQ(follower_count, 0);
  EXPECT_EQ(last_chosen_member, 0);
  EXPECT_EQ(selected_saved_game, 0);
  EXPECT_EQ(saved_game_names[1][0], 0);
}

}  // namespace
