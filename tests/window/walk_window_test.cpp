// A walk in the real window: the party leaves Odrewold by its gate onto the
// world map of Tamvorisk Isle and walks into the dwarves' halls; from a second
// save on the world map it walks into the goblins' caves. The keys of each
// walk are planned and played headless first; the real game, given the same
// keys, must show the same map view.
#include "base/game.h"
#include "characters/party_position.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world_data/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Walk {
  std::vector<std::string> keys;  // X key names for the real window
  int final_level = -1;
  std::vector<int> view;          // the map view the headless game drew
  PALETTE palette;
};

int block_at_cell(int x, int y) { return checked_block_id(level_map[cell_index(x, y)]); }

// Cells of the world map the party may step on.
bool walkable(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  int b = block_at_cell(x, y);
  if (b == 2 || b == 37 || b == 83) return true;
  return b != 14 && !blocks[b].impassable;
}

// Arrow keys from the party's cell to (tx, ty) on the current level.
std::vector<std::string> path_to(int tx, int ty) {
  std::vector<int> from(96 * 96, -1);
  std::deque<int> open{party_x * 96 + party_y};
  from[party_x * 96 + party_y] = party_x * 96 + party_y;
  const int dx[] = {0, 0, -1, 1}, dy[] = {-1, 1, 0, 0};
  while (!open.empty()) {
    int c = open.front();
    open.pop_front();
    for (int d = 0; d < 4; ++d) {
      int x = c / 96 + dx[d], y = c % 96 + dy[d];
      if (!walkable(x, y) || from[x * 96 + y] != -1) continue;
      from[x * 96 + y] = c;
      open.push_back(x * 96 + y);
    }
  }
  std::vector<std::string> keys;
  int c = tx * 96 + ty;
  if (from[c] == -1) return keys;
  while (c != party_x * 96 + party_y) {
    int p = from[c];
    int ddx = c / 96 - p / 96, ddy = c % 96 - p % 96;
    keys.insert(keys.begin(), ddx < 0 ? "Left" : ddx > 0 ? "Right" : ddy < 0 ? "Up" : "Down");
    c = p;
  }
  return keys;
}

int scancode_of(const std::string &name) {
  if (name == "Left") return KEY_LEFT;
  if (name == "Right") return KEY_RIGHT;
  if (name == "Up") return KEY_UP;
  if (name == "Down") return KEY_DOWN;
  return 0;
}

void script_named(const std::string &name) {
  if (name == "y") platform::script_key(KEY_Y, 'y');
  else if (name == "E") platform::script_key(KEY_E, 'E');
  else if (name == "e") platform::script_key(KEY_E, 'e');
  else if (name == "space") platform::script_key(KEY_SPACE, ' ');
  else platform::script_key(scancode_of(name), 0);
}

// The real game draws its dice from the clock, so a step on the world map
// may meet a group the headless walk did not meet. After every step 'e'
// evades a meeting (or, with none, asks the party to eat: nobody is hungry),
// and a space passes a turn (or answers "You fail to get away!").
std::vector<std::string> with_meetings_evaded(const std::vector<std::string> &steps) {
  std::vector<std::string> keys;
  for (const std::string &k : steps) {
    keys.push_back(k);
    keys.push_back("e");
    keys.push_back("space");
  }
  return keys;
}

// Plays the walk headless to its end and keeps the map view drawn then; the
// loop is left with Ctrl+Q so that it ends as a player would end it.
void play(Walk &w) {
  platform::reset_script();
  for (const std::string &k : w.keys) script_named(k);
  platform::script().snapshot_at_read = static_cast<int>(w.keys.size());
  platform::script_key(KEY_Q, 17);
  platform::script_key(KEY_Y, 'y');
  game.exploration_loop();
  w.final_level = current_level;
  BITMAP *drawn = platform::script().snapshot;
  w.view.assign(352 * 352, 0);
  for (int y = 0; y < 352; ++y)
    for (int x = 0; x < 352; ++x) w.view[y * 352 + x] = drawn ? getpixel(drawn, 10 + x, 10 + y) : -1;
  std::memcpy(w.palette, platform::script().palette, sizeof(PALETTE));
}

// Each key of a walk changes the screen (a step moves the view, a question
// opens or is answered, a level is entered): the next key goes once the
// game has drawn what this one did, as a key sent while a level loads is
// lost with the key queue the new level empties.
void press(window_test::GameWindow &w, const std::string &name) { w.key_for_new_screen(name, 20); }

}  // namespace

TEST(RealWindow, ThePartyWalksOutOfOdrewoldAndIntoTwoPlaces) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  // A new game headless, up to the first key the exploration loop waits for.
  window_test::new_game_headless("Walk");
  ASSERT_EQ(current_level, 1);
  game_clock.hour = 12;  // Odrewold's gate opens by day

  // Walk 1, saved in slot 0: through the gate at (22, 0), then on the world
  // map to the dwarves' halls at (4, 2).
  game.set_party_position(22, 0);
  window_test::save_into_slot(0, "Walk");
  Walk to_dwarves, to_goblins;
  platform::reset_script();
  platform::script_key(KEY_UP, 0);
  platform::script_key(KEY_Y, 'y');
  platform::script().snapshot_at_read = 2;
  platform::script_key(KEY_Q, 17);
  platform::script_key(KEY_Y, 'y');
  game.exploration_loop();
  ASSERT_EQ(current_level, 0) << "the gate did not lead onto the world map";
  std::vector<std::string> on_world = with_meetings_evaded(path_to(4, 2));
  ASSERT_FALSE(on_world.empty()) << "no way from (" << party_x << "," << party_y << ") to (4,2)";
  // Start again from the save and play the whole walk.
  saved_game_slot = 0;
  load_game();
  to_dwarves.keys = {"Up", "y"};
  to_dwarves.keys.insert(to_dwarves.keys.end(), on_world.begin(), on_world.end());
  to_dwarves.keys.push_back("E");
  play(to_dwarves);
  ASSERT_EQ(to_dwarves.final_level, 3) << "the walk did not end in the dwarves' halls";

  // Walk 2, saved in slot 1: from the world map cell below Odrewold's
  // entrance to the goblins' caves at (5, 1).
  saved_game_slot = 0;
  load_game();
  platform::reset_script();
  platform::script_key(KEY_UP, 0);
  platform::script_key(KEY_Y, 'y');
  platform::script_key(KEY_Q, 17);
  platform::script_key(KEY_Y, 'y');
  game.exploration_loop();
  ASSERT_EQ(current_level, 0);
  window_test::save_into_slot(1, "Walk");
  to_goblins.keys = with_meetings_evaded(path_to(5, 1));
  ASSERT_FALSE(to_goblins.keys.empty());
  to_goblins.keys.push_back("E");
  saved_game_slot = 1;
  load_game();
  play(to_goblins);
  ASSERT_EQ(to_goblins.final_level, 2) << "the walk did not end in the goblins' caves";
  window_test::end_headless_game();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();

  Walk *walks[] = {&to_dwarves, &to_goblins};
  for (int i = 0; i < 2; ++i) {
    Walk &w = *walks[i];
    SCOPED_TRACE(i == 0 ? "to the dwarves" : "to the goblins");
    win.load_saved_game(i, i == 0);
    for (const std::string &k : w.keys) press(win, k);
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/walk_" + std::to_string(i) + ".png";
    win.wait_until_shown(shot, 10, [&](const window_test::Screenshot &s) {
      return s.width >= 362 && s.height >= 362 && window_test::map_view_match_percent(w.view, w.palette, s) >= 90;
    });
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(window_test::map_view_match_percent(w.view, w.palette, shot), 90) << "the map view differs; see " << png;
    win.key_for_new_screen("ctrl+q");  // the question
    win.key_for_new_screen("y");       // the title menu
  }
  EXPECT_EQ(win.quit_from_title(), 0) << win.output();
}
