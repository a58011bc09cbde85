// A small entry for the tests of a save cut short by a kill: the game's own
// start-up headless, a game loaded through the title menu and the load menu,
// and a save that ends the process with SIGKILL at a chosen step.
//   tamv_save_entry new         a new party "Keep", saved in slot 0 on the
//                               world map with a copy of Odrewold's state
//   tamv_save_entry resave N    loads slot 0, changes the party, the clock,
//                               Odrewold and the screen, and saves again;
//                               dies at step N of the save (0: never)
//   tamv_save_entry report N    starts (dying at step N of finishing a save
//                               a kill left, 0: never), loads slot 0 and
//                               prints what the load menu listed and what
//                               the load gave
// Exit codes: 0 done, 2 bad arguments, 3 the game was not where it should be.
#include "base/game.h"
#include "base/mode_words.h"
#include "characters/party_state.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/media_check.h"
#include "window/window_support.h"

#include <allegro.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The thumbnails are 64 pixels each way; the load menu reads no larger one.
constexpr int saved_thumbnail_limit = 64;

// The cell of Odrewold that the second save changes.
constexpr int marked_x = 5, marked_y = 5;

int kill_at_step = 0;
int steps_seen = 0;

void die_at_chosen_step() {
  if (++steps_seen == kill_at_step) std::raise(SIGKILL);
}

// Start-up, then Load game and the slot the load menu opens on (slot 0).
void load_through_title_menu() {
  platform::script_key(KEY_SPACE, ' ');  // the splash picture
  platform::script_key(KEY_DOWN, 0);
  platform::script_key(KEY_ENTER, 13);
  platform::script_key(KEY_ENTER, 13);
  try {
    run_startup();
    run_title_menu();
  } catch (const platform::ScriptExhausted &) {
    // the exploration loop of the loaded game waits for a key
  }
}

int make_first_save() {
  window_test::write_window_options();
  window_test::new_game_headless("Keep");
  if (current_level != 1 || change_level(0) != 0) return 3;
  party_gold = 1111;
  game_clock.year = 760;
  game_clock.day = 100;
  clear_to_color(platform::screen_bitmap(), 3);
  saved_game_slot = 0;
  return write_saved_game() == 0 ? 0 : 3;
}

int save_again(int step) {
  load_through_title_menu();
  if (saved_game_slot != 0 || current_level != 0 || change_level(1) != 0) return 3;
  uint32_t &cell = level_map[cell_index(marked_x, marked_y)];
  cell = cell == 9 ? 10 : 9;
  if (change_level(0) != 0) return 3;
  party_gold = 2222;
  game_clock.year = 761;
  game_clock.day = 101;
  clear_to_color(platform::screen_bitmap(), 7);
  kill_at_step = step;
  save_step_hook = die_at_chosen_step;
  // A test that kills the process from outside starts its clock here.
  std::fputs("saving\n", stderr);
  std::fflush(stderr);
  save_game();
  return 0;
}

int report(int step) {
  kill_at_step = step;
  save_step_hook = die_at_chosen_step;
  load_through_title_menu();
  save_step_hook = nullptr;
  const SavedGameInfo &listed = saved_game_info[0];
  std::printf("listed=%s level=%d year=%d day=%d", saved_game_names[0], listed.level, listed.year, listed.day);
  if (saved_game_slot != 0) {
    std::printf(" loaded=none\n");
    return 0;
  }
  std::printf(" gold=%d loaded_year=%d loaded_day=%d", party_gold, game_clock.year, game_clock.day);
  unsigned marked = change_level(1) == 0 ? level_map[cell_index(marked_x, marked_y)] : 99999u;
  // The game's own reader: a thumbnail a kill left damaged reads as none.
  PALETTE unused;
  BITMAP *thumb = load_checked_pcx("Saved/Saved0.pcx", unused, saved_thumbnail_limit);
  std::printf(" odrewold=%u thumbnail=%d\n", marked, thumb ? getpixel(thumb, 10, 10) : -1);
  if (thumb) destroy_bitmap(thumb);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  test::headless();
  const int step = argc > 2 ? std::atoi(argv[2]) : 0;
  if (std::strcmp(argv[1], "new") == 0) return make_first_save();
  if (std::strcmp(argv[1], "resave") == 0) return save_again(step);
  if (std::strcmp(argv[1], "report") == 0) return report(step);
  return 2;
}
END_OF_MAIN()
