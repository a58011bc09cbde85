// The wider world's tests: the talk fixture's flat level and talk files, the
// screens, the creature table filled (and put back as it was), the random
// draws fed from a list, and a battle that only records how it was asked.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/party_state.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "ui/text_drawing.h"
#include "world/battle_entry.h"
#include "world/battle_groups.h"
#include "world/game_clock.h"
#include "world/talk_fixture.h"

namespace wider_test {

// One call of run_battle as the battle saw it.
struct BattleCall {
  int kind, side, group;
  LevelNpc record;  // the group record fought
  ItemList loot;    // work_item_list at the call
};

class WiderWorldTest : public talk_test::TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    with_screens();
    kept_creatures_.assign(reinterpret_cast<const char *>(creature_templates),
                           reinterpret_cast<const char *>(creature_templates) + sizeof creature_templates);
    game.init_creature_templates();
    kept_battle_ = battle_entry.run_battle;
    battle_entry.run_battle = &record_battle;
    battles().clear();
    during_battle() = nullptr;
    party_gold = 0;
    game_over_flag = 0;
    door_cell_count = 0;
    for (int m = 0; m < 9; ++m) characters[m].own_index = static_cast<int16_t>(m);
  }
  void TearDown() override {
    media = nullptr;
    feed_random(nullptr, 0);
    battle_entry.run_battle = kept_battle_;
    std::memcpy(creature_templates, kept_creatures_.data(), sizeof creature_templates);
    game_over_flag = 0;
    resting_flag = 0;
    TalkTest::TearDown();
  }

  // The game's own media (fonts and frames), loaded once for the process.
  void with_media() {
    static DATAFILE *loaded = load_datafile((test::game_dir() + "/media.pak").c_str());
    ASSERT_NE(loaded, nullptr);
    media = loaded;
  }
  // The next draws of `random`, in order.
  void feed(std::initializer_list<int> draws) {
    fed_.assign(draws);
    feed_random(fed_.data(), static_cast<int>(fed_.size()));
  }
  void key(int scancode, int c) { platform::script_key(scancode, c); }
  bool keys_left() const { return !platform::script().keys.empty(); }
  std::string said() const { return message_buffer; }
  // The last line the message window drew (the question of a meeting).
  std::string drawn() const { return text_line_buffer; }
  void put(int x, int y, int block) { level_map[cell_index(x, y)] = block; }

  static std::vector<BattleCall> &battles() {
    static std::vector<BattleCall> calls;
    return calls;
  }
  // What the recorded battle does besides recording (a defeat, the end of
  // a rest), or null.
  static void (*&during_battle())() {
    static void (*hook)() = nullptr;
    return hook;
  }

 private:
  static void record_battle(int kind, int side, int group) {
    BattleCall call{kind, side, group, {}, work_item_list};
    if (LevelNpc *r = battle_group_record(group)) call.record = *r;
    battles().push_back(call);
    if (during_battle()) during_battle()();
  }

  std::vector<char> kept_creatures_;
  std::vector<int> fed_;
  void (*kept_battle_)(int, int, int) = nullptr;
};

}  // namespace wider_test
