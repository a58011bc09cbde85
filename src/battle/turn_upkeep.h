// What happens to the active creature at the start of its turn, before it acts.
#pragma once

enum UpkeepResult {
  upkeep_creature_acts = 0,
  upkeep_turn_skipped = 1,  // out of the world this turn; the round goes on
  upkeep_battle_over = 2,   // a game over (or a victory) ended the battle here
};

UpkeepResult run_turn_upkeep(int battle_kind);
