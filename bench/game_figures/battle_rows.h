// The battle's turn rows: a monster's choice of target and its whole turn, a
// round of 58 and a quick-combat battle of 8 against 50 to its end, drawn by
// the battle's own view into the memory screen or by one that draws nothing;
// the battle frame timed in interleaved rounds; the five battles' outcomes
// and the checksum of their frames.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "battle/battle_view.h"
#include "characters/game_over_page.h"
#include "game_figures/frame_rounds.h"

namespace figures {

constexpr int enemy_group = 10;
constexpr int enemies = 50;
constexpr int melee_kinds[] = {103, 104, 20, 32, 17, 228};
constexpr int archer_kinds[] = {15, 105, 37, 97, 231};
constexpr int mixed_kinds[] = {103, 15, 20, 105, 17, 32, 104, 97};
constexpr int round_bound = 1000;

struct BattleKinds {
  const int *kinds;
  int count;
};
extern const BattleKinds melee_battle, archer_battle, mixed_battle;

// The pages that end a lost battle swapped for ones that wait for no key
// while the battle rows run; the battle's view the game's own, drawing into
// the memory screen, or (drawn false) one that draws nothing, for the
// rules' own share.
struct QuietBattle {
  BattleView view = battle_view;
  GameOverPage pages = game_over_page;
  explicit QuietBattle(bool drawn);
  ~QuietBattle();
};

// 8 against 50 of the kinds on the current level where the party stands, set
// up as the world sets a battle up, the whole party under the monster rules.
void set_up_group_battle(BattleKinds k, uint32_t seed);
// The town around its middle, the ground cleared of things.
bool prepare_battle_ground();
// Plays turns until the battle ends; the rounds it took.
int fight_to_the_end();

void monster_target_choice(benchmark::State &state, BattleKinds k);
void monster_turn(benchmark::State &state, BattleKinds k);
void battle_round(benchmark::State &state, BattleKinds k);
void whole_battle(benchmark::State &state, bool drawn);

// The battle frame beside one whole 640x480 copy: [0] the frame, [1] the copy.
FrameRounds time_battle_frames(int rounds);

// What each of the five battles came to, lit and then dark: its rounds,
// whether the party won and its random draws; drawn, the screen after every
// turn checksummed into `frames_checksum`.
std::string battle_outcomes(bool drawn, uint32_t &frames_checksum);

}  // namespace figures
