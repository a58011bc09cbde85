// The story's variables and the party's name, both saved with the game.
// Declared here for the screens that read them (the endings); defined by
// the world (src/world/pending_toolkit.cpp holds weak waiting forms).
#pragma once

#include <cstdint>

// Quest variable N is entry N; a new game clears 0..99.
extern int32_t quest_vars[1000];
// The party's name: at most 16 characters.
extern char party_name[18];
