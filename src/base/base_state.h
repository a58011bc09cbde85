// Each layer that holds part of the game's state keeps it in one record,
// L_state, whose default member initialisers are what a fresh process has;
// its reset assigns a fresh record, so no initial value is written twice.
// reset_game_state (front/game_state.h) runs every layer's reset. What lives
// for the whole process (options, tables built at start-up, caches, working
// bitmaps) is in the layer's L_process record instead, which the reset leaves.
// The old names stay in reach as references into the record.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/context_modes.h"

// The mode words (base/mode_words.h) and the battle's program-wide switches
// (base/battle_switches.h).
struct base_state_record {
  int new_game_setup = 0;
  int context_mode = context_none;
  // Non-zero while a battle runs; shared routines switch to their battle forms by it.
  int battle_flag = 0;
  int32_t battle_panel_mode = 0;
  int32_t action_pause_delay = 0;
};
extern base_state_record base_state;

inline constexpr auto &new_game_setup = base_state.new_game_setup;
inline constexpr auto &context_mode = base_state.context_mode;
inline constexpr auto &battle_flag = base_state.battle_flag;
inline constexpr auto &battle_panel_mode = base_state.battle_panel_mode;
inline constexpr auto &action_pause_delay = base_state.action_pause_delay;

// The mode words as a fresh process has them.
void reset_base_state();

// A table of plain records back to the zero bytes a fresh process starts it with.
template <class T>
void zero_fill(T &table) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(&table, 0, sizeof table);
}

// A record back to its default member initialisers, built in place: a record
// of hundreds of kilobytes assigned from a temporary puts the temporary on
// the stack under the sanitizers.
template <class Record>
void renew_record(Record &record) {
  static_assert(std::is_trivially_destructible_v<Record>);
  ::new (static_cast<void *>(&record)) Record{};
}
