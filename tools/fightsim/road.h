// The road of the story walked by one party from its making to the last
// fight: the groups on the way over each level fought in turn, the party
// raised by the experience its own blows and spells earn.
#pragma once

#include <functional>
#include <vector>

namespace fightsim {

// What the road gave one seed's party at the start of each step.
struct RoadRun {
  std::vector<double> mean_level_before;  // by step, and one more where the walk stopped
  int battles_lost = 0;                   // of the road's own way's groups, after every retry
  bool reached_end = false;               // the last fight won
};

// The steps where the late profiles stand: the index of the step the
// party enters at that point, on the player's road or the shortest one.
int road_step_of_profile(const char *profile, bool shortest = false);

// The index of the first step of the player's road whose name starts so;
// -1 when none does.
int road_step_named(const char *start);
// The number of steps of the player's road.
int road_step_count();

// Called at the start of each step, once the party has bought its gear,
// rested and raised its dead: the step's index and the seed.
using AtStep = std::function<void(int step, unsigned seed)>;

// Walks the road for each seed, up to and with the step last_step (-1: to
// its end): as a player walks it (every group the party reaches, the isles'
// other dungeons, the world maps' meetings) or only the shortest way's
// groups; prints each step's line, the levels at the road's milestones and
// the profiles' levels against the road's (quiet: nothing) and returns the runs.
std::vector<RoadRun> walk_road(int seeds, unsigned first_seed, bool verbose, bool quiet, bool shortest,
                               int last_step = -1, const AtStep &at_step = {});

}  // namespace fightsim
