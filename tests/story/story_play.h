// Scripted games of the quests on the built world: a new game whose party
// is made by the New game keys as a player makes one, the commands of the
// exploration loop with the keys they read, and the conversations of the
// quests' givers. The autoplayer (tools/autoplay) plays the roads between
// them by the game's own keys and fights their battles; these tests start
// where a quest's own detail is, set directly: a jump to another level
// (go) is the set-up of a detail, each with the autoplayer's road and step
// that walks there named beside it, and the state a quest's fight leaves is
// set the same way. A battle that begins in a test fails it.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "levels/level_state.h"
#include "support/fresh_game.h"
#include "support/headless.h"

namespace story_test {

// One step of a conversation or of what follows it: pick answer n (0 is the
// first), or press a key that a screen waits for.
struct Say {
  int answer;
  int key = 0;   // when not 0: this typed key instead of an answer
  int scan = 0;  // when not 0: this key without a character (an arrow)
};
constexpr Say any_key{0, 27};
constexpr Say arrow_down{0, 0, KEY_DOWN};
constexpr Say enter_key{0, 13};

class StoryPlay : public test::FreshGame {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Set-up of a detail on another level: the level changes as the road
  // would change it and the party stands on the cell.
  void go(int level, int x, int y);
  // The same with the people who follow the party.
  void go_with_followers(int level, int x, int y);
  // The party walks there step by step through the exploration loop, the
  // shortest way over cells it may enter; false when it did not get there.
  bool walk_to(int x, int y);
  // One step of the party through the exploration loop.
  void step(int dx, int dy, std::initializer_list<int> keys = {});
  // Exploration turns of the loop (the space bar), each with the keys given.
  void turns(int n, std::initializer_list<int> keys = {});
  // Some quest of the quest log is shown.
  bool logged();
  // The party is placed next to the first person of the kind on the level;
  // returns the person's slot (-1 when there is none).
  int stand_by(int kind);
  // Talks to the person of the kind, giving the answers in order.
  void talk_to(int kind, std::initializer_list<Say> answers);
  // Stands on the cell of the first item of that true name on the level
  // and takes it; false when there is none or it was not taken.
  bool take(const char *name);
  // A command of the loop with the keys it reads first.
  void command(int code, std::initializer_list<int> keys = {});
  // A command aimed at the party's neighbour (dx, dy), then the keys.
  void command_toward(int code, int dx, int dy, std::initializer_list<int> keys = {});
  // The first member carrying the item uses it toward the neighbour (dx, dy)
  // (a key in a lock or a hole); false when nobody carries it.
  bool use_toward(const char *name, int dx, int dy);
  // Stands on the first stairs of the kind (BLOCK_STAIRS_DOWN or _UP) and
  // takes them; false when the level has none.
  bool take_stairs(int kind);
  // The first cell of the level holding the Block, in column order.
  bool find_block(int block, int &x, int &y) const;
  // A free cell next to (x, y) the party may stand on.
  bool free_neighbour(int x, int y, int &nx, int &ny) const;
  int carried(const char *name) const;
  void script_direction(int dx, int dy);
  int block(int x, int y) const { return static_cast<int>(level_map[cell_index(x, y)]); }

 private:
  test::TempDir dir_;
  void (*kept_battle_)(int, int, int) = nullptr;
  void script_keys(std::initializer_list<int> keys);
  void script_says(std::initializer_list<Say> says);
};

}  // namespace story_test
