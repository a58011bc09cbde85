// Buying in an Odrewold shop in the real window: a new party stands next to
// Rolf with a long sword among his wares, talks to him, and buys the sword.
// Each step is played headless first; the real game, given the same keys,
// must show the same screen.
#include "base/game.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world/level_files.h"
#include "world/level_state.h"
#include "world/save_game.h"
#include "world/saved_games.h"
#include "world/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rolf = 10;

struct Step {
  const char *what;
  std::vector<std::string> keys;  // X key names, typed after the previous step's
  std::vector<int> screen;        // what the headless game showed then
  PALETTE palette;
  int gold = 0;
  bool sword = false;  // the first member carries the bought sword
};

struct Key {
  int scancode, character;
};

Key key_of(const std::string &name) {
  if (name == "Right") return {KEY_RIGHT, 0};
  if (name == "Left") return {KEY_LEFT, 0};
  if (name == "Up") return {KEY_UP, 0};
  if (name == "Down") return {KEY_DOWN, 0};
  if (name == "Return") return {KEY_ENTER, 13};
  if (name == "space") return {KEY_SPACE, ' '};
  return {0, name[0]};
}

bool carries_sword() {
  for (const Item &item : characters[0].backpack)
    if (std::strcmp(item.name, "Long sword") == 0) return true;
  return false;
}

// Plays the keys of every step up to this one from the saved game and keeps
// the screen as it stood when the game waited for the next key.
void play_headless(const std::vector<Step> &steps, size_t upto, Step &out) {
  saved_game_slot = 0;
  load_game();
  platform::reset_script();
  int typed = 0;
  for (size_t s = 0; s <= upto; ++s)
    for (const std::string &k : steps[s].keys) {
      const Key key = key_of(k);
      platform::script_key(key.scancode, key.character);
      ++typed;
    }
  platform::script().snapshot_at_read = typed;
  platform::script_key(KEY_Q, 'q');  // a key neither the loop nor the shop takes, so the picture is kept
  try {
    game.exploration_loop();
  } catch (const platform::ScriptExhausted &) {
  }
  BITMAP *shown = platform::script().snapshot;
  out.screen.assign(640 * 480, -1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.screen[y * 640 + x] = shown ? getpixel(shown, x, y) : -1;
  std::memcpy(out.palette, platform::script().palette, sizeof(PALETTE));
  out.gold = party_gold;
  out.sword = carries_sword();
}

int match_percent(const Step &step, const window_test::Screenshot &s) {
  int close = 0, total = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const RGB &c = step.palette[step.screen[y * 640 + x] & 255];
      const window_test::Rgb &p = s.at(x, y);
      ++total;
      close += std::abs(p.r - c.r * 255 / 63) <= 12 && std::abs(p.g - c.g * 255 / 63) <= 12 &&
               std::abs(p.b - c.b * 255 / 63) <= 12;
    }
  return close * 100 / total;
}

// The arrow from a free cell next to Rolf towards him; the party stands there.
std::string stand_next_to_rolf() {
  for (const LevelNpc &n : level_npcs) {
    if (n.template_ != rolf) continue;
    const struct {
      int dx, dy;
      const char *arrow;
    } sides[] = {{-1, 0, "Right"}, {1, 0, "Left"}, {0, -1, "Down"}, {0, 1, "Up"}};
    for (const auto &s : sides) {
      const int x = n.x + s.dx, y = n.y + s.dy;
      if (!cell_in_bounds(x, y) || blocks[checked_block_id(level_map[cell_index(x, y)])].impassable) continue;
      bool taken = false;
      for (const LevelNpc &o : level_npcs) taken = taken || (o.template_ != 0 && o.x == x && o.y == y);
      if (taken) continue;
      game.set_party_position(x, y);
      return s.arrow;
    }
  }
  return "";
}

}  // namespace

TEST(RealWindow, ThePartyBuysALongSwordAtRolfsInOdrewold) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Shop");
  ASSERT_EQ(current_level, 1);
  const std::string arrow = stand_next_to_rolf();
  ASSERT_FALSE(arrow.empty()) << "Rolf is not in Odrewold or has no free side";
  // His wares: a long sword first, the rest as the new game stocked them.
  shop_stock[0] = make_item("Long sword", "Long sword", 0);
  clear_all_backpack_slots(characters[0]);
  party_gold = 2000;
  transfer_target = 0;
  current_character = 0;
  window_test::save_into_slot(0, "Shop");

  std::vector<Step> steps = {
      {"Rolf's wares on the trade screen", {"t", arrow, "Return"}, {}, {}},
      {"the long sword bought", {"space", "y"}, {}, {}},
  };
  for (size_t s = 0; s < steps.size(); ++s) play_headless(steps, s, steps[s]);
  // The headless game itself bought the sword, at its price.
  EXPECT_EQ(steps[0].gold, 2000);
  EXPECT_FALSE(steps[0].sword);
  EXPECT_LT(steps[1].gold, 2000);
  EXPECT_TRUE(steps[1].sword);
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &) {
  }

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  win.load_saved_game(0, true);
  for (size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(steps[s].what);
    for (const std::string &k : steps[s].keys) {
      win.key(k);
      usleep(500 * 1000);
    }
    usleep(900 * 1000);
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/shop_" + std::to_string(s) + ".png";
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(match_percent(steps[s], shot), 95) << "the screen differs; see " << png;
  }
  // Out of the shop, the talk is over: quit to the title menu, then Quit.
  win.key("Escape");
  usleep(800 * 1000);
  win.key("ctrl+q");
  usleep(600 * 1000);
  win.key("y");
  usleep(900 * 1000);
  win.key("Up");
  usleep(300 * 1000);
  int code = -1;
  for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
    win.key("Up");
    usleep(300 * 1000);
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}
