// The bars of the road's fights: each fight won as often as its bar asks by
// the party the road (tamv_fightsim --road) brings to the step it lies on.
#pragma once

#include <string>
#include <vector>

#include "fightsim/fights.h"

namespace fightsim {

struct RoadBar {
  const char *fights;  // the start of the names of the fights it holds for
  const char *step;    // the start of the name of the road's step whose party fights them
  int percent;         // the share of the battles that party must win
};

// The bars in the road's order; a fight takes the first whose start its
// name begins with, and one that begins with none has no bar.
const std::vector<RoadBar> &road_bars();
const RoadBar *bar_of(const Fight &fight);

struct BarFigures {
  const Fight *fight;
  const RoadBar *bar;
  int step;  // the index of the bar's step on the player's road
  Figures figures;
};

// Every fight that has a bar, played for each seed by the party the road
// brings to the start of the bar's step: each seed's road walked quietly in
// a process of its own, up to `workers` at a time, and each fight played in
// a copy of the walking process as it enters the step. With `only`, just
// the fights whose names begin with it, and the road walked no further
// than their steps.
std::vector<BarFigures> run_road_bars(int seeds, unsigned first_seed, int workers, const std::string &only = "");

}  // namespace fightsim
