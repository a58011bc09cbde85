// Battles in the real window. Three games are set up headless beside a man
// of Odrewold and saved: the whole party, to attack him and fight it out in
// quick combat; one member alone, to walk off the field and flee; and one
// member alone and deadly poisoned, whose first turn ends the game. The
// real game loads each save and is played by its keys; the screenshots
// show the battlefield while the fight lasts, the town again after the
// victory and after the flight, and the game-over page after the defeat.
#include "base/game.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world_data/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int man_of_odrewold = 2;  // the creature kind "Man"
constexpr int deadly_poison = 30;

bool free_cell(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  if (blocks[checked_block_id(level_map[cell_index(x, y)])].impassable) return false;
  for (const LevelNpc &n : level_npcs)
    if (n.template_ != 0 && n.x == x && n.y == y) return false;
  return true;
}

// The map view's corner of the man's cell: the party stands in the middle
// of the view's 11 x 11 cells of 32 pixels, from (10, 10).
struct Pixel {
  int x, y;
};
Pixel man_on_screen(const char *arrow) {
  const int party = 10 + 5 * 32;
  if (std::strcmp(arrow, "Up") == 0) return {party, party - 32};
  if (std::strcmp(arrow, "Down") == 0) return {party, party + 32};
  if (std::strcmp(arrow, "Left") == 0) return {party - 32, party};
  return {party + 32, party};
}

// The party beside the first man of the town with a free side; the arrow
// that attacks him.
const char *stand_beside_a_man() {
  for (const LevelNpc &n : level_npcs) {
    if (n.template_ != man_of_odrewold) continue;
    struct Side {
      int dx, dy;
      const char *arrow;
    } sides[] = {{0, 1, "Up"}, {0, -1, "Down"}, {1, 0, "Left"}, {-1, 0, "Right"}};
    for (const Side &s : sides)
      if (free_cell(n.x + s.dx, n.y + s.dy)) {
        game.set_party_position(n.x + s.dx, n.y + s.dy);
        return s.arrow;
      }
  }
  return nullptr;
}

// Members 1 to 7 dead: member 0 fights alone.
void leave_one_member() {
  for (int m = 1; m < 8; ++m) {
    characters[m].dead = 1;
    characters[m].hit_points = 0;
  }
}

// The page as the headless game draws it, in colours.
std::vector<window_test::Rgb> drawn_in_colours(BITMAP *drawn, const PALETTE palette) {
  std::vector<window_test::Rgb> out(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const RGB &c = palette[getpixel(drawn, x, y) & 255];
      out[y * 640 + x] = {c.r * 255 / 63, c.g * 255 / 63, c.b * 255 / 63};
    }
  return out;
}

// Percent of the sampled pixels of the rectangle that are alike in both.
int match_percent(const std::vector<window_test::Rgb> &a, const window_test::Screenshot &b, int x0, int y0, int w,
                  int h) {
  int close = 0, total = 0;
  for (int y = y0; y < y0 + h; y += 2)
    for (int x = x0; x < x0 + w; x += 2) {
      const window_test::Rgb &p = a[y * 640 + x], &q = b.at(x, y);
      ++total;
      close += std::abs(p.r - q.r) <= 12 && std::abs(p.g - q.g) <= 12 && std::abs(p.b - q.b) <= 12;
    }
  return total ? close * 100 / total : 0;
}

std::vector<window_test::Rgb> colours_of(const window_test::Screenshot &s) {
  std::vector<window_test::Rgb> out(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out[y * 640 + x] = s.at(x, y);
  return out;
}

// A key whose screen is awaited: the next key goes once it stands.
void press_for_screen(window_test::GameWindow &w, const char *name, int seconds = 10) {
  w.key_for_new_screen(name, seconds);
}

// Waits until the whole window is like `want` in that many of every 100
// pixels, for up to the seconds.
void wait_like(window_test::GameWindow &w, const std::vector<window_test::Rgb> &want, int percent, int seconds) {
  window_test::Screenshot s;
  w.wait_until_shown(s, seconds, [&](const window_test::Screenshot &now) {
    return now.width >= 640 && now.height >= 480 && match_percent(want, now, 0, 0, 640, 480) >= percent;
  });
}

// From the title menu, with Load game chosen: the load menu opens on the
// game loaded last, and the next game is one row below it.
void load_next_game(window_test::GameWindow &w) {
  press_for_screen(w, "Return");
  press_for_screen(w, "Down");
  press_for_screen(w, "Return", 20);
}

bool shot(window_test::GameWindow &w, window_test::Screenshot &s, const char *name) {
  return w.screenshot(s, std::string(TAMV_BINARY_DIR) + "/battle_" + name + ".png");
}

}  // namespace

TEST(RealWindow, ABattleIsWonFledAndLost) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  {
    FILE *cfg = std::fopen("tamv.cfg", "a");
    std::fputs("[Battles]\nMessageSpeed = 200\nEnemyTurnSpeed = 0\n", cfg);
    std::fclose(cfg);
  }
  window_test::new_game_headless("Battle");
  ASSERT_EQ(current_level, 1);
  const char *arrow = stand_beside_a_man();
  ASSERT_NE(arrow, nullptr) << "no man with a free side in Odrewold";
  static Character party[8];
  std::memcpy(party, characters, sizeof party);

  window_test::save_into_slot(0, "Battle");
  leave_one_member();
  window_test::save_into_slot(1, "Battle");
  characters[0].hit_points = 1;
  characters[0].status[STATUS_POISONED] = deadly_poison;
  window_test::save_into_slot(2, "Battle");

  // The game-over page the headless game shows for that party once the
  // poison has killed its last member.
  characters[0].dead = 1;
  characters[0].hit_points = 0;
  characters[0].death_cause = DEATH_POISON;
  platform::reset_script();
  platform::script().snapshot_at_read = 0;
  platform::script_key(KEY_SPACE, ' ');
  try {
    game_over_page.show_party_defeated();
  } catch (const platform::ScriptExhausted &) {
  }
  ASSERT_NE(platform::script().snapshot, nullptr);
  const std::vector<window_test::Rgb> game_over =
      drawn_in_colours(platform::script().snapshot, platform::script().palette);
  std::memcpy(characters, party, sizeof party);
  window_test::end_headless_game();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  window_test::Screenshot before, during, after;

  {
    SCOPED_TRACE("won");
    win.load_saved_game(0, true);
    ASSERT_TRUE(shot(win, before, "town"));
    const std::vector<window_test::Rgb> town = colours_of(before);
    press_for_screen(win, "a");      // which way
    press_for_screen(win, arrow);    // his cry for help
    press_for_screen(win, "space");  // the placement  // his cry for help
    press_for_screen(win, "Return");  // the placement is left as it stands
    ASSERT_TRUE(shot(win, during, "fight"));
    EXPECT_LT(match_percent(town, during, 0, 0, 640, 384), 50) << "the battlefield replaces the town";
    press_for_screen(win, "q");
    press_for_screen(win, "y");
    win.key("o");  // quick combat, offensive, to the end
    wait_like(win, town, 80, 30);
    ASSERT_TRUE(shot(win, after, "won"));
    EXPECT_GE(match_percent(town, after, 0, 0, 640, 480), 80) << "the town is back after the victory";
    const Pixel man = man_on_screen(arrow);
    EXPECT_LT(match_percent(town, after, man.x, man.y, 32, 32), 70) << "and the man is gone";
    press_for_screen(win, "ctrl+q");  // the question
    press_for_screen(win, "y");       // the title menu
  }
  {
    SCOPED_TRACE("fled");
    load_next_game(win);
    ASSERT_TRUE(shot(win, before, "town_alone"));
    const std::vector<window_test::Rgb> town = colours_of(before);
    press_for_screen(win, "a");      // which way
    press_for_screen(win, arrow);    // his cry for help
    press_for_screen(win, "space");  // the placement
    press_for_screen(win, "Return");
    ASSERT_TRUE(shot(win, during, "walk"));
    EXPECT_LT(match_percent(town, during, 0, 0, 640, 384), 50);
    // Left until the edge, each step once the last is drawn; the question
    // that comes there waits for y or n, and a Left changes nothing more.
    for (int k = 0; k < 70; ++k)
      if (!win.key_for_new_screen("Left", 3)) break;
    win.key("y");
    wait_like(win, town, 80, 20);
    ASSERT_TRUE(shot(win, after, "fled"));
    EXPECT_GE(match_percent(town, after, 0, 0, 640, 480), 80) << "the town is back after the flight";
    press_for_screen(win, "ctrl+q");  // the question
    press_for_screen(win, "y");       // the title menu
  }
  {
    SCOPED_TRACE("lost");
    load_next_game(win);
    ASSERT_TRUE(shot(win, before, "town_poisoned"));
    press_for_screen(win, "a");      // which way
    press_for_screen(win, arrow);    // his cry for help
    press_for_screen(win, "space");  // the placement
    win.key("Return");  // the poison's work, the defeat and its page
    wait_like(win, game_over, 90, 30);
    ASSERT_TRUE(shot(win, after, "lost"));
    EXPECT_GE(match_percent(game_over, after, 0, 0, 640, 480), 90) << "the game-over page";
    press_for_screen(win, "space");  // the page leads back to the title menu
  }
  EXPECT_EQ(win.quit_from_title(), 0) << win.output();
}
