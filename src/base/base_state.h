// Each layer that holds part of the game's state defines it in its own state
// unit with one reset that gives every value what a fresh process has;
// reset_game_state (front/game_state.h) runs them all.
#pragma once

#include <cstring>
#include <type_traits>

// The mode words (base/mode_words.h) as a fresh process has them.
void reset_base_state();

// A table of plain records back to the zero bytes a fresh process starts it with.
template <class T>
void zero_fill(T &table) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(&table, 0, sizeof table);
}
