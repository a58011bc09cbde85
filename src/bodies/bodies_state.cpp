// The bodies' part of the game's state. Neither table is saved: both live
// for one battle.
#include "bodies/bodies_state.h"

#include <cstring>

#include "base/base_state.h"

constinit bodies_state_record bodies_state;

void reset_bodies_state() {
  constexpr int pictures_per_creature = 4;
  static_assert(sizeof(BattleCreature::sprites) == pictures_per_creature * sizeof(BITMAP *));
  // Some 20 kilobytes of pointers; the record itself is built in place (it
  // holds the 700 creatures).
  BITMAP *pictures[battle_creature_capacity][pictures_per_creature];
  for (int i = 0; i < battle_creature_capacity; ++i)
    std::memcpy(pictures[i], battle_creatures[i].sprites, sizeof pictures[i]);
  renew_record(bodies_state);
  for (int i = 0; i < battle_creature_capacity; ++i) {
    clear_battle_creature(i);
    std::memcpy(battle_creatures[i].sprites, pictures[i], sizeof pictures[i]);
  }
}
