// The road of the story as the simulator walks it: its steps, the levels
// of each with where the party comes in and where it goes, and the isles'
// dungeons off the road.
#pragma once

#include <utility>
#include <vector>

namespace fightsim {

// Where a way over a level starts or ends.
enum SpotKind { at_cell, at_stairs_up, at_stairs_down, at_item, at_last_guard };
struct Spot {
  SpotKind kind;
  int x = -1, y = -1;
  const char *item = nullptr;
};
inline Spot cell(int x, int y) { return {at_cell, x, y}; }
inline const Spot stairs_up{at_stairs_up};
inline const Spot stairs_down{at_stairs_down};
inline const Spot last_guard{at_last_guard};
inline Spot item(const char *name) { return {at_item, -1, -1, name}; }

// A level of the road: where the party comes in and where it goes, in order;
// a level entered from the isle's world map names the entrance's cell there.
struct RoadLevel {
  int level;
  Spot from;
  std::vector<Spot> goals;
  int world_x = -1, world_y = -1;
};

// A dungeon off the road: its levels from the world map's entrance down, each
// entered where the one above lets out.
struct Dungeon {
  const char *name;
  int world_x, world_y;
  std::vector<std::pair<int, Spot>> levels;
};

struct RoadStep {
  const char *name;
  std::vector<RoadLevel> levels;
  int isle_map;       // where the party trains when a fight is lost again and again
  int gear_offered;   // the best gear step the road's shops and chests offer by now
  int reward;         // the quest giver's gold when the step is done
  const char *reward_from;
  int giver_x = -1, giver_y = -1;  // the giver's town on the world map, walked back to
  const std::vector<Dungeon> *dungeons = nullptr;  // a step that visits the isle's other dungeons
  bool off_the_road = false;  // the player's own step: no part of the shortest road
};

// The entrances of the world maps (Odrewold's gate, the towns of the givers,
// Anhsirk's port) where the walks between places start and end.
constexpr int odrewold_x = 2, odrewold_y = 1;
constexpr int gitala_x = 81, gitala_y = 32;
constexpr int buglurji_x = 27, buglurji_y = 13;
constexpr int anhsirk_port_x = 40, anhsirk_port_y = 25;
constexpr int anhsirk_town_x = 84, anhsirk_town_y = 88;

// The home isle's and Anhsirk's dungeons off the road.
const std::vector<Dungeon> &home_dungeons();
const std::vector<Dungeon> &anhsirk_dungeons();
// The road as a player walks it, step by step.
const std::vector<RoadStep> &road();

}  // namespace fightsim
