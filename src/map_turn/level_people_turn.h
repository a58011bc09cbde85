// What the rest of the world calls of the level people's own turn (their
// walking, the town's day and night, their speech).
#pragma once

// The people's turn; nothing on the world maps.
void level_npcs_turn();
// 1 the walker in slot current_npc may step onto the cell, 0 not, 2 it
// opened a closed door there instead; kind -1 when no walker applies.
int creature_can_enter(int x, int y, int kind);
// The instant day and night schedule of a town, run after arriving.
void town_npc_schedule();
// Appends "<name> shouts/says/whispers: <text>" (manner 0/1/2) to the messages.
void npc_speak(int slot, int manner, const char *text);
