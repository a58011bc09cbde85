// The level people's own turn: noticing the party, the goal walk, the
// approach and the wander, the towns' day and night, and their speech.
#pragma once

#include "map_turn/level_people_turn.h"

// Town levels that keep a day and a night.
int is_schedule_town(int level);
// One step of the goal walk of the person in that slot.
void creature_step_toward(int slot);
// One approach step toward (tx, ty) for the person in current_npc's slot.
// Returns 1 when it moved or opened a door.
int npc_approach(int slot, int tx, int ty);
// The battle step against the person in that slot. Returns 1 when the
// party was defeated (the turn must end).
int npc_battle(int slot);
