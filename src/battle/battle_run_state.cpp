// The state of the battle being fought, and the one reset of every battle
// table (the bodies' too, which the title menu and the tests rely on).
#include "battle/battle_run_state.h"

#include <new>
#include <type_traits>

#include "base/battle_switches.h"
#include "battle/battle_bodies.h"
#include "bodies/bodies_state.h"

constinit battle_state_record battle_state;

void note_fighting() { fought_this_round = 1; }

void reset_battle_state() {
  // Built in place: the record is some 46 kilobytes, which an unoptimised
  // build would otherwise make on the stack first and then copy.
  static_assert(std::is_trivially_destructible_v<battle_state_record>);
  ::new (static_cast<void *>(&battle_state)) battle_state_record{};
  release_creature_pictures();
  reset_bodies_state();
  forget_kept_sight();
  battle_flag = 0;
  battle_panel_mode = panel_creature_status;
  action_pause_delay = 0;
}
