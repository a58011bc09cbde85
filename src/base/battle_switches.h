// The battle's program-wide switches that every layer reads to pick its
// battle forms; battle_flag itself is a mode word (base/mode_words.h).
#pragma once

#include <cstdint>

#include "base/mode_words.h"

// What the panel under the battle view shows, and whether the active
// creature is marked.
// battle_panel_mode (base/base_state.h).
constexpr int32_t panel_creature_status = 0;  // the active creature's status
constexpr int32_t panel_keep = 1;             // left as it is
constexpr int32_t panel_empty = 99;           // the empty panel; no arrow, low bars
constexpr int32_t panel_keep_unmarked = 100;  // left as it is; no arrow, low bars
constexpr int32_t panel_nothing = 101;        // nothing below the view; no arrow
constexpr int32_t panel_empty_marked = 102;   // the empty panel; the arrow shown
// Milliseconds after an action's sound or flash: 300, 50 in quick combat,
// 0 until the first battle; read by item use and by the spells too.
// action_pause_delay (base/base_state.h).
