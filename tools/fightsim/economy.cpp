#include "fightsim/economy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "fightsim/fights.h"
#include "fightsim/party_profiles.h"
#include "items/ground_items.h"
#include "map_turn/level_change.h"
#include "world_data/level_numbers.h"

namespace fightsim {

namespace {

// The levels of the first errands: the four goblin caves of the mayor's
// errand and Ratchyr's bandit camp.
const int errand_levels[] = {2, 26, 38, 20, level_bandit_camp};

// The pay of the errand givers' tables: the mayor for the goblin leader
// (unhaggled) and Ratchyr for the bandit camp.
constexpr int mayor_reward = 1500;
constexpr int ratchyr_reward = 12000;

// What must be paid before the second town: one raising at a healer, and
// food for the party: eight members, ten days, the dearest plain food (a
// cake, 3 gold) each day.
constexpr int raising_price = 500;
constexpr int food_cost = 8 * 10 * 3;

int coins_lying() {
  int sum = 0;
  for (const Item &item : ground_items)
    if (item.name[0] && std::strstr(item.name, " coins")) sum += std::atoi(item.name);
  return sum;
}

}  // namespace

Economy measure_economy(int seeds, unsigned first_seed) {
  Economy out;
  const PartyProfile &fresh = *find_profile("new");
  bool first = true;
  for (int s = 0; s < seeds; ++s) {
    make_party(fresh, first_seed + static_cast<unsigned>(s));
    const int start = party_gold;
    int lying = 0;
    for (int level : errand_levels) {
      go_to_level(level);
      lying += coins_lying();
    }
    out.start_gold += start;
    out.errand_levels += lying;
    const double left = start + lying + mayor_reward + ratchyr_reward - raising_price - food_cost;
    if (first || left < out.least_left) out.least_left = left;
    first = false;
  }
  out.start_gold /= seeds;
  out.errand_levels /= seeds;
  out.rewards = mayor_reward + ratchyr_reward;
  out.costs = raising_price + food_cost;
  return out;
}

}  // namespace fightsim
