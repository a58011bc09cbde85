// The values of context_mode the battle and the spells set around shared
// routines; whoever sets one sets context_none (base/context_modes.h)
// afterwards.
#pragma once

#include "base/context_modes.h"

constexpr int context_look_cursor = 67;
constexpr int context_fire_cursor = 68;
constexpr int context_throw_cursor = 69;
constexpr int context_compose_only = 234;      // the battle view is composed in back_buffer, not shown
constexpr int context_plain_step = 321;        // a step that neither attacks nor turns
// The poison spore's cloud. Outside a battle the same value is a level change
// without its box (context_quiet_level_change, as Gate Travel's).
constexpr int context_wide_area = 666;
constexpr int context_walk_ignores_creatures = 5342;
constexpr int context_walk_magical_being = 5343;
constexpr int context_thrown_weapon_blow = 21212;
// After a Fire Wall cursor, 0..3: the wall's direction (read at once, then cleared).
