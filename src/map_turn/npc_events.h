// The story moments tied to particular level people, run at fixed points of
// the people's turn.
#pragma once

// Starts a conversation for the person (its name as speaker, its portrait)
// from that node and returns the runner's result.
int npc_conversation(int slot, const char *talk_name, int node);
// Events of a person standing in the party's sight.
void npc_sight_events(int slot);
// Events that do not depend on sight (Pako appearing, the farmer's reward).
void npc_person_events(int slot);
// Conversations of a state-4 person who reached the party.
void npc_arrival_conversations(int slot);
// What a hostile person next to the party does; usually a battle. Returns 1
// when the party was defeated.
int npc_hostile_arrival(int slot);
// Before a goal step: 1 when the person left the level (removed).
int npc_goal_leaving(int slot);
// After a goal step on the goal: 1 when a rule took the person over.
int npc_goal_arrival(int slot);
