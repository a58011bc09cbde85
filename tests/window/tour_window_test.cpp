// A tour of the world in the real window: every town seen from the road
// gate and from its market square, and a dungeon seen from its stairs. Each
// place is saved headless with the map view the headless game drew there;
// the real game, loading the save, must show the same view. The screenshots
// stay in the build directory as tour_<place>.png.
#include "base/game.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_table.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world_data/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The towns with their road gate, as a visitor from the isle arrives, and
// a cell of their market square (by its fountain or well).
struct Town {
  int level;
  const char *name;
  int gate_x, gate_y;
  int market_x, market_y;
};
constexpr Town towns[] = {
    {1, "odrewold", 22, 0, 48, 52},  {4, "buglurji", 22, 0, 34, 49},    {30, "dukhada", 12, 0, 39, 36},
    {31, "anhsirk", 0, 15, 48, 49},  {34, "glomwon", 0, 24, 45, 59},    {57, "halftown", 30, 59, 41, 47},
    {64, "gitala", 0, 41, 44, 39},   {67, "galatako", 0, 49, 48, 51},
};
// The dungeon of the tour: the dark castle's first floor.
constexpr int tour_dungeon = 94;
constexpr int stairs_down_block = 55, stairs_up_block = 56;

struct Place {
  std::string name;
  int level = -1, x = -1, y = -1;
  std::vector<int> view;  // the map view the headless game drew
  PALETTE palette;
};

int block_at(int x, int y) { return checked_block_id(level_map[cell_index(x, y)]); }

// The first stairs of the level that open onto a floor the party can stand on.
bool stairs_of_level(int &x, int &y) {
  for (int cy = 1; cy < 95; ++cy)
    for (int cx = 1; cx < 95; ++cx) {
      const int b = block_at(cx, cy);
      if (b != stairs_up_block && b != stairs_down_block) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = cx + (d == 0) - (d == 1), ny = cy + (d == 2) - (d == 3);
        if (!blocks[block_at(nx, ny)].impassable) {
          x = cx;
          y = cy;
          return true;
        }
      }
    }
  return false;
}

// Puts the party on the cell, saves the game into the slot and keeps the
// map view drawn when the exploration loop first waits for a key.
void save_place(Place &p, int slot) {
  game.set_party_position(p.x, p.y);
  game_clock.hour = 12;
  window_test::save_into_slot(slot, "Tour");
  platform::reset_script();
  platform::script().snapshot_at_read = 0;
  platform::script_key(KEY_Q, 17);
  platform::script_key(KEY_Y, 'y');
  game.exploration_loop();
  BITMAP *drawn = platform::script().snapshot;
  p.view.assign(352 * 352, -1);
  for (int y = 0; y < 352 && drawn; ++y)
    for (int x = 0; x < 352; ++x) p.view[y * 352 + x] = getpixel(drawn, 10 + x, 10 + y);
  std::memcpy(p.palette, platform::script().palette, sizeof(PALETTE));
  // Quitting ended the game: the save brings it back for the next place.
  saved_game_slot = slot;
  load_game();
}

// How many different palette indices the view holds: a real place is more
// than a blank or one-colour screen.
int colours_in(const Place &p) {
  std::vector<char> seen(256, 0);
  int n = 0;
  for (int v : p.view)
    if (v >= 0 && !seen[v & 255]) {
      seen[v & 255] = 1;
      ++n;
    }
  return n;
}

}  // namespace

TEST(RealWindow, ATourOfEveryTownsGateAndMarketAndOfADungeon) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Tour");
  ASSERT_EQ(current_level, 1);

  std::vector<Place> places;
  for (const Town &t : towns) {
    if (current_level != t.level) ASSERT_EQ(change_level(t.level), 0) << t.name;
    Place gate, market;
    gate.name = std::string(t.name) + "_gate";
    gate.level = t.level;
    gate.x = t.gate_x;
    gate.y = t.gate_y;
    market.name = std::string(t.name) + "_market";
    market.level = t.level;
    market.x = t.market_x;
    market.y = t.market_y;
    ASSERT_FALSE(blocks[block_at(market.x, market.y)].impassable) << t.name << "'s market cell is a wall";
    places.push_back(gate);
    places.push_back(market);
  }
  Place dungeon;
  dungeon.name = "dungeon";
  dungeon.level = tour_dungeon;
  places.push_back(dungeon);

  // One slot per place; the load menu's first column holds twelve.
  ASSERT_LE(places.size(), 2u * saved_game_slot_count);
  for (size_t i = 0; i < places.size(); ++i) {
    Place &p = places[i];
    SCOPED_TRACE(p.name);
    if (current_level != p.level) ASSERT_EQ(change_level(p.level), 0);
    if (p.x < 0) {
      ASSERT_TRUE(stairs_of_level(p.x, p.y)) << "no open stairs on level " << p.level;
      // Underground the party goes with a light, as a player would.
      characters[0].status[SPELL_LIGHT] = 1;
    }
    save_place(p, static_cast<int>(i % saved_game_slot_count));
    EXPECT_GE(colours_in(p), 8) << "the headless view of " << p.name << " is nearly blank";
    if (i % saved_game_slot_count == saved_game_slot_count - 1 || i + 1 == places.size()) {
      // The slots are full: show this batch in the real window.
      window_test::end_headless_game();
      window_test::GameWindow win(dir.path());
      ASSERT_TRUE(win.started()) << win.error();
      ASSERT_TRUE(win.pass_splash()) << win.output();
      const size_t first = i - i % saved_game_slot_count;
      for (size_t k = first; k <= i; ++k) {
        const Place &shown = places[k];
        SCOPED_TRACE(shown.name);
        // The load menu keeps the last slot chosen: the next is one step down.
        win.load_saved_game(k == first ? 0 : 1, k == first);
        window_test::Screenshot shot;
        const std::string png = std::string(TAMV_BINARY_DIR) + "/tour_" + shown.name + ".png";
        win.wait_until_shown(shot, 10, [&](const window_test::Screenshot &s) {
          return s.width >= 362 && s.height >= 362 &&
                 window_test::map_view_match_percent(shown.view, shown.palette, s) >= 90;
        });
        ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
        std::printf("tour: %s (level %d at %d,%d): %s\n", shown.name.c_str(), shown.level, shown.x, shown.y,
                    png.c_str());
        EXPECT_GE(window_test::map_view_match_percent(shown.view, shown.palette, shot), 90) << "the map view differs; see " << png;
        win.key_for_new_screen("ctrl+q");  // the question
        win.key_for_new_screen("y");       // the title menu
      }
      EXPECT_EQ(win.quit_from_title(), 0) << win.output();
      // The next batch starts a game of its own, with no saves of this one.
      if (i + 1 < places.size()) {
        std::filesystem::remove_all("Saved");
        std::filesystem::remove("sgames.cfg");
        window_test::write_window_options();
        test::headless();
        window_test::new_game_headless("Tour");
      }
    }
  }
}
