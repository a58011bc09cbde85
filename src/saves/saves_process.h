// What saving and loading keep for the whole process, not reset with the
// game: the unpacked image of a saved game, the files of the save being
// written, the load menu's thumbnails and the step hook of the tests.
#pragma once

#include "levels/level_table.h"  // level_file_limit
#include "saves/save_game.h"     // saved_game_size
#include "saves/saved_games.h"   // saved_game_slot_count

struct BITMAP;  // the library's, named without including it

// The files of one save, each written beside its final name first.
constexpr int pending_file_capacity = level_file_limit + 2;
constexpr int save_path_size = 48;

struct saves_process_record {
  // The unpacked file, built whole before anything is written and read
  // whole before anything is applied.
  unsigned char image[saved_game_size + 1]{};
  // The final names of the files written so far under their temporary names.
  char pending_final[pending_file_capacity][save_path_size]{};
  int pending_count = 0;
  // Made when the load menu opens, freed when it closes.
  BITMAP *saved_game_thumbnails[saved_game_slot_count]{};
  // Tests only: called at each step of writing and committing a save, so a
  // test can end the process there. Null in the game.
  void (*save_step_hook)() = nullptr;
};
extern saves_process_record saves_process;

inline constexpr auto &save_step_hook = saves_process.save_step_hook;
