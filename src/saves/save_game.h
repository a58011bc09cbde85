// The saved game: one packed file per slot holding the raw image of every
// table that makes up a game, its thumbnail, and the saved copies of the
// level state files. The block layout is a file format.
#pragma once

#include <cstdint>

// Unpacked sizes of a saved-game file: with the people's homes (31 blocks)
// and the older form without them (30 blocks).
constexpr long saved_game_size = 1838278;
constexpr long saved_game_size_without_homes = 1837478;
constexpr long saved_party_block_size = 17828;

// Saves the current game into slot saved_game_slot. context_first_save (the
// first save of a new game) blanks the thumbnail; new_game_setup 1 keeps it
// silent. Says "Saved." only when every file was written whole; otherwise
// says why and leaves the previous save as it was.
void save_game();
// Loads slot saved_game_slot. The whole file is read and checked before any
// table changes; a missing, short or long file is refused with a message,
// the tables stay as they were and saved_game_slot becomes -1, so the caller
// must not start the exploration loop then.
void load_game();

// The two halves, for callers that need the outcome: 0, or -1 on failure
// (the previous save kept); saving may also give save_unfinished: the save
// is made but not all its files could be put in place yet.
constexpr int save_unfinished = 1;
int write_saved_game();
int read_saved_game();

// Finishes a save whose commit a kill cut short (its commit record is still
// in Saved/): renames the rest of its files into place, writes its registry
// summary and removes the record; then removes the temporary files any
// unfinished save or level change left. Start-up, every load and every save
// run it first. 0, or -1 when the commit could not be finished (no load may
// go on then: the slot's files may be half old, half new).
int finish_save_commit();

// Tests only: save_step_hook, called at each step of a save, is in the
// saves' process record (included at the end).

// "Saved/Savegame.g%d" and "Saved/Saved%d.pcx" of saved_game_slot.
void saved_game_path(char *target, int size);
void saved_thumbnail_path(char *target, int size);

// The average level as the registry keeps it (halves up; member 0 alone in a
// one-character game).
int party_average_level();

#include "saves/saves_process.h"  // save_step_hook
