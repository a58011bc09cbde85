// Talking in Gitala with the built game data: Ratchyr shows the bandit camp
// on the map in the middle of his talk, and the talk goes on under his name.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "quests/talking.h"
#include "support/built_world.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr int kind_ratchyr = 317;
// The portrait and the speaker's name; the node's text starts below them.
constexpr int header_rows = 40;
constexpr int header_width = 360;

// The keys of the talk, handed over one at a time as the game asks for
// them, with the top of the screen as it stood at each.
std::vector<int> keys_to_come;
std::vector<std::vector<unsigned char>> headers;
void next_key(bool) {
  if (keys_to_come.empty()) return;
  BITMAP *screen = platform::script().screen;
  std::vector<unsigned char> rows(header_width * header_rows);
  for (int y = 0; y < header_rows; ++y) std::memcpy(&rows[y * header_width], screen->line[y], header_width);
  headers.push_back(rows);
  const int key = keys_to_come.front();
  keys_to_come.erase(keys_to_come.begin());
  platform::script_key(key >> 8, key & 0xff);
}

class GitalaTalk : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    ASSERT_TRUE(test::open_built_world(dir_));
    std::strcpy(characters[0].name, "Ann");
    for (int m = 1; m < 8; ++m) std::strcpy(characters[m].name, "#NOTHING");
    game_clock = {12, 0, 0, 1, 0, 753};
    context_mode = context_quiet_level_change;
    clear_level_state();
    current_level = 7;
    ASSERT_EQ(change_level(level_gitala), 0);
    context_mode = context_none;
  }
  void TearDown() override {
    platform::script().refill = nullptr;
    keys_to_come.clear();
    headers.clear();
    FreshGame::TearDown();
  }
  test::TempDir dir_;
};

TEST_F(GitalaTalk, RatchyrKeepsHisNameAfterMarkingTheCampOnTheMap) {
  const int slot = find_creature_of_type(kind_ratchyr);
  ASSERT_GE(slot, 0) << "Ratchyr is not in Gitala";
  const int x = level_npcs[slot].x, y = level_npcs[slot].y;
  party_x = x + 1;
  party_y = y;
  // "We will destroy the gang."; the map of the camp; "We will deal with them."
  keys_to_come = {KEY_ENTER << 8 | 13, KEY_SPACE << 8 | ' ', KEY_ENTER << 8 | 13};
  platform::script().refill = next_key;
  clear_to_color(back_buffer, 0);  // no picture of an earlier screen under the talk
  talk_to_npc(x, y);
  EXPECT_TRUE(keys_to_come.empty());
  EXPECT_EQ(quest_vars[quest_bandit_camp], 1);
  EXPECT_EQ(current_level, level_gitala);
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_NE(headers[0], headers[1]) << "the map was not shown";
  int name_ink = 0;  // the name is written from (40, 8)
  for (int row = 8; row < 20; ++row)
    for (int col = 40; col < header_width; ++col) name_ink += headers[0][row * header_width + col] != 0;
  EXPECT_GT(name_ink, 50) << "the first talk shows no name";
  EXPECT_TRUE(headers[2] == headers[0]) << "the talk after the map has another header than before it";
}

}  // namespace
