// The wider world's tests: the talk fixture's flat level and talk files, the
// screens, the creature table filled (and put back as it was), the random
// draws fed from a list, and the battle spy.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/party_state.h"
#include "map_turn/game_clock.h"
#include "support/battle_spy.h"
#include "support/dice.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "ui/text_drawing.h"
#include "world/talk_fixture.h"

namespace wider_test {

class WiderWorldTest : public talk_test::TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    with_screens();
    kept_creatures_.assign(reinterpret_cast<const char *>(creature_templates),
                           reinterpret_cast<const char *>(creature_templates) + sizeof creature_templates);
    game.init_creature_templates();
    battle_spy_ = std::make_unique<test::BattleSpy>();
    party_gold = 0;
    game_over_flag = 0;
    door_cell_count = 0;
    for (int m = 0; m < 9; ++m) characters[m].own_index = static_cast<int16_t>(m);
  }
  void TearDown() override {
    media = nullptr;
    feed_random(nullptr, 0);
    battle_spy_.reset();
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
  // The draws that make roll_open_d100 give v, then the others.
  void feed_roll(int v, std::initializer_list<int> after = {}) {
    fed_ = test::open_roll_draws(v);
    fed_.insert(fed_.end(), after.begin(), after.end());
    feed_random(fed_.data(), static_cast<int>(fed_.size()));
  }
  void key(int scancode, int c) { platform::script_key(scancode, c); }
  bool keys_left() const { return !platform::script().keys.empty(); }
  std::string said() const { return message_buffer; }
  // The last line the message window drew (the question of a meeting).
  std::string drawn() const { return text_line_buffer; }
  void put(int x, int y, int block) { level_map[cell_index(x, y)] = block; }

  static std::vector<test::BattleCall> &battles() { return test::BattleSpy::calls(); }
  static void (*&during_battle())() { return test::BattleSpy::during(); }

 private:
  std::unique_ptr<test::BattleSpy> battle_spy_;
  std::vector<char> kept_creatures_;
  std::vector<int> fed_;
};

}  // namespace wider_test
