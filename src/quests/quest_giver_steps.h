// What the quest givers' handlers share: running a giver's conversation from
// a node, gifts, and the people of a kind on the level. Used by quest_givers.cpp and
// quest_giver_stories.cpp only.
#pragma once

// Runs the conversation from the node with the person's portrait, under the
// person's name or under the speaker given.
int giver_talk(int slot, const char *talk_name, int node);
int giver_talk_as(int slot, const char *speaker, const char *talk_name, int node);
// The item goes to the current character's backpack; lost when it is full.
void give_gift(const char *true_name, const char *shown_name, int charges);
// 1 when the last person of the kind on the level, in slot order, stands
// next to the party; 0 when none does or there is none.
int kind_next_to_party(int kind);
// Frees every slot of a person of the kind.
void remove_people_of_kind(int kind);

// Handlers of the givers whose talks do more than follow their quest
// variables; each returns after its own ending.
void talk_to_loran(int slot);
void talk_to_genthar(int slot);
void talk_to_thui(int slot);
void talk_to_baron(int slot);
void talk_to_scotia(int slot);
void talk_to_vosker(int slot);
void talk_to_venla(int slot);
void talk_to_ganesha(int slot);
void talk_to_galori(int slot);
void talk_to_calma(int slot);
// Ckarbol and Alisa first take back what they lost; 1 when they did and the
// talk is over.
int ckarbol_takes_dagger(int slot);
int alisa_takes_ring(int slot);
