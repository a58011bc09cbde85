// The notes the party reads on arriving. The Enter command says the note on
// the cell it leaves the party on, as it stands, and removes it; the '+' that
// keeps a note for every step onto its cell would be read out with it. Every
// way in of the built world is taken: no note read on arrival ends in '+'.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "support/battle_spy.h"
#include "support/built_world.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "travel/enter_places.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

// The cells of the entry table, and what each needs before it lets the party in.
struct EntryCell {
  int level, x, y;
  int block;         // the Block the cell must hold, or -1
  const char *keys;  // the answer to its question, or null
};
const EntryCell entry_cells[] = {
    {0, 70, 7, 51, nullptr},  {0, 24, 12, -1, nullptr}, {0, 24, 65, -1, nullptr}, {0, 90, 81, -1, nullptr},
    {0, 50, 16, -1, nullptr}, {0, 23, 37, -1, nullptr}, {0, 58, 28, -1, nullptr}, {0, 58, 55, -1, nullptr},
    {0, 58, 18, -1, nullptr}, {0, 77, 64, -1, nullptr}, {0, 34, 54, -1, nullptr}, {0, 34, 85, -1, nullptr},
    {0, 7, 52, -1, nullptr},  {0, 7, 71, -1, nullptr},  {0, 35, 43, -1, nullptr}, {0, 18, 58, -1, nullptr},
    {0, 18, 61, -1, nullptr}, {0, 40, 43, -1, nullptr}, {0, 57, 50, -1, nullptr}, {0, 20, 80, -1, nullptr},
    {0, 20, 2, -1, nullptr},  {0, 88, 29, -1, nullptr}, {0, 88, 90, -1, nullptr}, {0, 65, 36, -1, nullptr},
    {0, 65, 2, -1, nullptr},  {0, 80, 17, -1, nullptr}, {0, 81, 32, -1, nullptr}, {0, 2, 1, -1, nullptr},
    {0, 51, 46, -1, nullptr}, {0, 32, 16, -1, nullptr}, {0, 27, 13, -1, nullptr}, {0, 14, 26, -1, nullptr},
    {0, 5, 1, -1, nullptr},   {0, 4, 2, -1, nullptr},   {3, 23, 23, -1, nullptr}, {5, 45, 45, -1, nullptr},
    {32, 45, 13, -1, nullptr}, {32, 24, 27, -1, nullptr}, {32, 42, 57, -1, nullptr}, {32, 6, 33, 1073, "y"},
    {32, 56, 75, -1, nullptr}, {32, 23, 59, -1, nullptr}, {32, 41, 15, -1, nullptr}, {32, 82, 14, -1, nullptr},
    {32, 44, 77, -1, nullptr}, {32, 76, 51, -1, nullptr}, {32, 48, 53, -1, nullptr}, {32, 22, 85, -1, nullptr},
    {32, 84, 88, -1, nullptr}, {33, 50, 45, -1, nullptr}, {33, 31, 27, -1, nullptr}, {33, 21, 56, -1, nullptr},
    {42, 21, 35, -1, nullptr}, {88, 63, 55, -1, nullptr}, {93, 63, 55, -1, nullptr}, {94, 47, 47, 983, "y"},
    {116, 42, 57, -1, "QUORN\r"},
};

// Whatever else an arrival brings (a greeting, a question) is answered with
// ESC, a few hundred times at most.
int refills = 0;
void answer_with_esc(bool blocking) {
  if (!blocking) return;
  if (++refills > 300) throw platform::ScriptExhausted{};
  platform::script_key(KEY_ESC, 27);
}

class ArrivalNotes : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    ASSERT_TRUE(test::open_built_world(dir_));
    for (int m = 0; m < 8; ++m) {
      std::strcpy(characters[m].name, m == 0 ? "Ann" : "#NOTHING");
      characters[m].dead = m == 0 ? 0 : 1;
      characters[m].hit_points = characters[m].max_hit_points = 40;
      characters[m].hunger = characters[m].hunger_limit = 150.0;
    }
    platform::script().refill = answer_with_esc;
  }
  void TearDown() override {
    platform::script().refill = nullptr;
    platform::script().keys.clear();
    FreshGame::TearDown();
  }

  // The level as a first visit finds it, the party on (x, y) at noon with
  // the ways the story opens open.
  bool stand_on(int level, int x, int y) {
    std::memset(level_visited, 0, sizeof level_visited);
    quest_vars[quest_elven_orb] = 1;
    quest_vars[quest_bandit_camp] = 1;
    game_clock.hour = 12;
    clear_level_state();
    current_level = level == 7 ? 8 : 7;
    context_mode = context_quiet_level_change;
    const bool entered = change_level(level) == 0;
    context_mode = context_none;
    party_x = x;
    party_y = y;
    return entered;
  }
  // E on the party's cell: what it said, and where it left the party.
  std::string enter(const char *keys) {
    refills = 0;
    platform::script().keys.clear();
    if (keys) platform::script_text(keys);
    message_buffer[0] = 0;
    try {
      enter_command();
    } catch (const platform::ScriptExhausted &) {
      ADD_FAILURE() << "the arrival waited for keys without end";
    }
    return message_buffer;
  }

  test::TempDir dir_;
  test::BattleSpy spy_;
};

TEST_F(ArrivalNotes, NoNoteReadOnArrivalShowsItsPlusSign) {
  struct Start {
    int level, x, y, block;
    const char *keys;
  };
  std::vector<Start> starts;
  for (const EntryCell &e : entry_cells) starts.push_back({e.level, e.x, e.y, e.block, e.keys});
  // Every stairs cell of every level.
  for (int n = 0; n < level_table_size; ++n) {
    if (!level_is_enterable(n) || !stand_on(n, 0, 0)) continue;
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        const int kind = blocks[cell_block(x, y)].kind;
        if (kind == BLOCK_STAIRS_DOWN || kind == BLOCK_STAIRS_UP) starts.push_back({n, x, y, -1, nullptr});
      }
  }
  ASSERT_GT(starts.size(), 100u);
  int arrivals = 0, notes_read = 0;
  for (const Start &s : starts) {
    ASSERT_TRUE(stand_on(s.level, s.x, s.y)) << s.level;
    if (s.block >= 0) level_map[cell_index(s.x, s.y)] = static_cast<uint32_t>(s.block);
    const std::string said = enter(s.keys);
    if (current_level == s.level) continue;  // a way that leads nowhere yet
    ++arrivals;
    notes_read += said.find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(said.find("+ "), std::string::npos)
        << "E on " << s.x << "," << s.y << " of level " << s.level << " to " << party_x << "," << party_y
        << " of level " << current_level << " says: " << said;
  }
  EXPECT_GT(arrivals, 150);
  EXPECT_GT(notes_read, 5);
}

}  // namespace
