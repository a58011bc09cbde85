// The tables each file of a game holds, in file order: the saved game's 31
// blocks, the level state file's 8 and the level map file's 4. It is the one
// list that the writers, the readers and their tests walk, so a table added
// here is saved, loaded and checked at once. Order and sizes are the file
// formats; the files are raw little-endian images of the tables.
#pragma once

#include <span>
#include <string_view>

enum class Stored {
  table,         // the bytes as they lie in memory, both ways
  text,          // a NUL-terminated text: written up to its end and padded
                 // with 0, read back ending inside its field
  written_only,  // written for the file's sake, never read back
  reserved,      // no table: written as 0, skipped when read
};

struct PersistentTable {
  const char *name;
  void *table;  // null for reserved bytes
  long size;
  Stored stored;
  int block;          // the saved game's block number (1..31); 0 in the level files
  int progress_step;  // the saving bar's step after this part, -1 for none
};

// The saved game (Saved/Savegame.g%d). Block 30, the party block, is several
// parts; the older form of the file ends after it, without block 31.
std::span<const PersistentTable> saved_game_tables();
constexpr int saved_game_older_form_last_block = 30;

// The level state file (Saved/Level%d.g%d) and the level map file
// (Levels/<name>.al2).
std::span<const PersistentTable> level_state_file_tables();
std::span<const PersistentTable> level_map_file_tables();

// Where the part of that name begins in the file's unpacked image (-1: none).
constexpr long part_offset(std::span<const PersistentTable> file, std::string_view name) {
  long offset = 0;
  for (const PersistentTable &part : file) {
    if (name == part.name) return offset;
    offset += part.size;
  }
  return -1;
}

// Copies one part into the file image at `to` / out of the image at `from`.
void store_table(const PersistentTable &part, unsigned char *to);
void restore_table(const PersistentTable &part, const unsigned char *from);
