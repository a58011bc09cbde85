// What a player waits for or leaves running: the save of a changed game by
// the way Ctrl+S takes it, beside the floor of the disk's synced writes of
// the same files; a load from the load menu with the menu's own registry
// write; and the real game left idle at its title menu in a window.
#pragma once

#include <string>

#include "game_figures/spread.h"

namespace figures {


struct PlayerWaits {
  Spread save;        // Ctrl+S on a changed game: the "Please wait" box, the level copies, the commit
  Spread save_floor;  // its files, of their sizes, each written, synced and renamed, the directory synced once
  Spread load;        // Enter on the load menu's slot to the game loaded
  Spread idle;        // the title menu's share of a core, each window of a few seconds' watch
  int files_synced = 0;  // the files of one save that the floor writes
  bool idle_at_title = false;  // the game quit from its title menu after the watch
};

// The save and the load, in the current directory (a scratch copy of the
// game on the disk the build is on). `prepare_game` fills every table and
// stores the visited levels; false when it or a save or load fails.
bool time_save_and_load_as_played(bool (*prepare_game)(), int calls, PlayerWaits &out);

// The real game binary started on an Xvfb display of its own in the current
// directory, the splash passed, then watched at its title menu for `windows`
// windows of `window_seconds` each.
void time_title_idle(int windows, double window_seconds, PlayerWaits &out);

// The rows of these figures in the table's own format; `row` prints a
// duration as the table does.
void print_player_waits(const PlayerWaits &w, const char *table_format,
                        void (*row)(const std::string &figure, double ours, double goal, std::string note));

}  // namespace figures
