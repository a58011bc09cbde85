// The characters' part of the game's state: the party's records and their
// shape-change backups, who acts, where the party stands, its purse, name
// and fate, and the working values of party creation, the upgrade screen
// and the inventory's figures. The races and class names are rule tables
// built at start-up (characters/characters_process.h); the reset leaves
// them, and the links the higher layers fill.
#include "characters/character_state.h"

#include "base/base_state.h"

constinit characters_state_record characters_state;

// Built in place: the record holds the seventeen characters, some 770 kilobytes.
void reset_character_state() { renew_record(characters_state); }
