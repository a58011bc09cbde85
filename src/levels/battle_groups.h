// The group record a battle is fought against: a person of the level
// (0..99) or the scratch record the arena and Thai's fight use.
#pragma once

#include "levels/level_records.h"

// The group number of the scratch record.
constexpr int group_scratch = 100;
// The arena's and Thai's group, battle_scratch_group (levels/world_state.h):
// not a person of the level, never saved.
#include "levels/world_state.h"

// The record of group; null for a group number that names none (the
// battle then fields nobody and writes nothing back to a group).
LevelNpc *battle_group_record(int group);
