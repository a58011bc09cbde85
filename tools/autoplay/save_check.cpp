/*
 * Compares stat results of the current slot's file to detect a new save, and snapshots day and
 * position from globals.
 */
#include "autoplay/save_check.h"

#include "characters/character_state.h"
#include "saves/save_game.h"
#include "world_data/world_data_state.h"

namespace autoplay {

SlotMark slot_mark() {
  char path[48];
  saved_game_path(path, sizeof path);
  SlotMark m;
  m.there = ::stat(path, &m.file) == 0;
  return m;
}

bool slot_rewritten(const SlotMark &before) {
  const SlotMark now = slot_mark();
  if (!now.there) return false;
  if (!before.there) return true;
  // Either difference suffices: a new file may reuse a freed inode number, and two files may share
  // a modification time.
  return now.file.st_ino != before.file.st_ino || now.file.st_mtim.tv_sec != before.file.st_mtim.tv_sec ||
         now.file.st_mtim.tv_nsec != before.file.st_mtim.tv_nsec;
}

GamePlace game_place() { return {game_clock.total_days, current_level, party_x, party_y}; }

}  // namespace autoplay
