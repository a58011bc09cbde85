// The three kinds of level files: the level map a designer drew
// (Levels/<name>.al2), the state of a level the party has left
// (Saved/Level%d.g%d) and the copy of that state kept with a saved game
// (Saved/Saved%d.g%d). All are Allegro packed files; sizes are unpacked.
#pragma once

#include <cstdint>

#include "base/file_replace.h"

constexpr long level_map_file_size = 172836;
constexpr long level_state_file_size = 601454;
constexpr long light_map_file_size = 37636;

// The saved-game slot of the running game, saved_game_slot, names the level
// files (levels/world_state.h).
#include "levels/world_state.h"

// "Saved/Level%d.g%d" / "Saved/Saved%d.g%d" for the level and saved_game_slot.
void level_state_path(int level, char *target, int size);
void saved_level_copy_path(int level, char *target, int size);

// Writes the current level's state file for `level`. 0, or -1 when the file
// could not be written whole (the previous file then stays as it was).
int write_level_state_file(int level);

// Reads a whole packed file of exactly `expected` unpacked bytes into the
// target. 0, or -1 when it is missing, shorter or longer.
int read_packed_exactly(const char *path, void *target, long expected);

// Load a level map file / a level state file into a scratch image and check
// it; nothing in the level tables changes. 0, or -1 when missing or damaged
// (a person off the map who is not parked counts as damage).
int stage_level_map_file(int level);
int stage_level_state_file(int level);
// 1 when every live person of a raw people block (100 LevelNpc records, as a
// level file or a saved game holds them) stands on a cell 0..95 or is parked.
int people_positions_sound(const unsigned char *people);
// Copies the staged image into the level tables (Block ids >= 1500 and
// creature kinds >= 550 read as 0, texts end inside their arrays).
void apply_staged_level_map();
void apply_staged_level_state();

// Copies the saved level copy of the level back to its state file, bytes as
// they are. 0, or -1 when the copy is missing or the write failed.
int restore_level_from_save(int level);
// Removes the level state files of the current game (levels 0..149 visited).
void delete_level_files();

// Bounds the ids and kinds of the loaded tables and ends their texts; run
// on everything read from a level file or a saved game.
void sanitize_level_tables();
