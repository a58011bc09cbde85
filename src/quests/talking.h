// Talking to a person next to the party: finding them, choosing what is said
// by their creature kind and acting on the answer.
#pragma once

// The talk command's target cell; says why nobody answers when nobody can.
void talk_to_npc(int x, int y);
// Says that the person in that slot greets the party.
void greet_party(int slot);
// Runs the conversation, ignores its result and redraws the screen.
void talk_only(const char *talk_name, int slot);
// Shows a place on a world map (tile -1 for none) and comes back home.
void reveal_place_on_map(int world_level, int cx, int cy, int tile, int home_level);
// Marks the cell and its four neighbours explored on the current level and
// shows the map with the party's mark there.
void mark_place_on_map(int cx, int cy);
// Takes one item whose true name contains the text from every member.
// Returns 1 when anything was taken.
int take_item_from_members(const char *text);
// 1 when the person in that slot stands next to the party.
int npc_next_to_party(int slot);

// Handlers of other families, entered with conversation_node 1 and the
// speaker set; each ends the talk itself (talk_to_npc adds no redraw).
// Shops, smiths, taverns, healers, the bank, trainers, dealers, boats.
void talk_to_service(int slot, int kind);
// The wand-recharging service of the inventory screen.
void open_recharge_service();
// The two arena lords.
void talk_to_arena_lord(int slot, int kind);
// The quest givers of either quest range.
void talk_to_quest_giver(int slot, int kind);
