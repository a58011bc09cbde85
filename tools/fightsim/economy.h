// The early economy: the gold a new party holds once it has fought the
// first errands, against what it must pay before the second town.
#pragma once

namespace fightsim {

struct Economy {
  double start_gold = 0;      // what party creation hands the party
  double errand_levels = 0;   // the coins lying on the errand's levels
  double rewards = 0;         // the errand givers' pay
  double costs = 0;           // the first raising and the food to the second town
  double least_left = 0;      // the poorest seed's gold after the costs
};

// Over the seeds first_seed .. first_seed + seeds - 1, averaged.
Economy measure_economy(int seeds, unsigned first_seed);

}  // namespace fightsim
