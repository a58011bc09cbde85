// The fight simulator's run: what the battle under way and the road's walk
// keep between calls, in one record.
#pragma once

#include <chrono>
#include <vector>

namespace fightsim {

struct Fight;

// Where the party stands on its isle's world map between places.
struct WorldSpot {
  int map = -1, x = 0, y = 0;
};

// The meetings the party lost since it last gained a level: a player
// evades one it lost twice until it has grown.
struct Evaded {
  std::vector<const Fight *> lost;
  int at_level = 0;
};

struct SimRun {
  // The battle under way: the member fighting an arena bout alone (-1 when
  // the whole party fights), whether its messages are printed, when it
  // began; the last fight is won into the victory ending, which ends the
  // game as a defeat does: the simulator tells the two apart by
  // victory_ending.
  int lone_fighter = -1;
  bool print_messages = false;
  std::chrono::steady_clock::time_point battle_start;
  bool victory_ending = false;
  // The keys the battle's player has sent, and his step through the quick
  // combat's questions.
  int battle_keys = 0;
  int quick_combat_step = 0;
  // The road's walk: told step by step, or only the groups near the
  // shortest way; where the party stands on the world map; the meetings
  // it evades.
  bool verbose_road = false;
  bool shortest_road = false;
  WorldSpot world_spot;
  Evaded evaded;
};
extern SimRun sim_run;

}  // namespace fightsim
