// The battle screen in the real window: a battle in the town of Odrewold,
// one on the main world map and one at night on Anhsirk's plains, each
// screenshot held pixel by pixel against the picture the game draws of the
// same scene on its headless memory screen.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "front/startup.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/battle_scene.h"
#include "window/window_support.h"

namespace {

// The picture is stored row by row, pixel (x, y) at y * 640 + x. The indices need the palette
// saved with them to be turned into colours.
struct Expected {
  std::vector<int> pixels;  // palette indices, 640 x 480
  PALETTE palette;
};

// What a scene changes of the game, put back when the headless drawing is done.
struct KeptWorld {
  Character members[9];
  uint32_t casters[8];
  uint32_t map[level_grid_cells];
  uint16_t explored[level_grid_cells];
  uint16_t visible[97 * 97];
  int32_t light[97 * 97];
  int32_t level;
  int x, y;
  GameClock clock;
  void take() {
    std::memcpy(members, characters, sizeof members);
    std::memcpy(casters, spellcaster_flags, sizeof casters);
    std::memcpy(map, level_map, sizeof map);
    std::memcpy(explored, explored_cells, sizeof explored);
    std::memcpy(visible, visible_cells, sizeof visible);
    std::memcpy(light, level_light_map, sizeof light);
    level = current_level;
    x = party_x;
    y = party_y;
    clock = game_clock;
  }
  // Sprites are released before the battle state is reset, and the saved values are copied back
  // last, so nothing the reset writes to them survives.
  void restore() const {
    for (int i = 0; i < battle_creature_capacity; ++i) battle_view.release_creature_sprites(i);
    reset_battle_state();
    std::memcpy(characters, members, sizeof members);
    std::memcpy(spellcaster_flags, casters, sizeof casters);
    std::memcpy(level_map, map, sizeof map);
    std::memcpy(explored_cells, explored, sizeof explored);
    std::memcpy(visible_cells, visible, sizeof visible);
    std::memcpy(level_light_map, light, sizeof light);
    current_level = level;
    party_x = x;
    party_y = y;
    game_clock = clock;
  }
};

// Runs the start-up and the scene in this process, copies the screen out, then puts the globals
// back. A ProcessExit or a scene that fails to load gives false, with out left untouched.
bool draw_headless(const battle_scene::Scene &scene, Expected &out) {
  // Static because the tables are large for a stack: light alone takes 97 * 97 * 4 = 37636 bytes.
  // take() refills it on every call.
  static KeptWorld kept;
  kept.take();
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  platform::script_key(KEY_SPACE, ' ');
  bool drawn = false;
  try {
    run_startup();
    drawn = battle_scene::show_scene(scene) == 0;
  } catch (const platform::ProcessExit &) {
  }
  BITMAP *scr = platform::screen_bitmap();
  if (drawn && scr) {
    out.pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) out.pixels[y * 640 + x] = getpixel(scr, x, y);
    std::memcpy(out.palette, platform::script().palette, sizeof(PALETTE));
  }
  // Reached after a ProcessExit as well, so the next scene starts from the kept values. The pixels
  // and palette have been copied out by now.
  kept.restore();
  window_test::end_headless_game();
  return drawn && scr;
}

// Draws the expected picture first, then starts the window program with the same scene name and
// compares. A failed ASSERT leaves only this function, so the caller goes on to its next scene.
void check_battle_window(const char *name) {
  SCOPED_TRACE(name);
  const battle_scene::Scene *scene = battle_scene::find_scene(name);
  ASSERT_NE(scene, nullptr);
  Expected want;
  ASSERT_TRUE(draw_headless(*scene, want));

  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::GameWindow win(dir.path(), {std::string(TAMV_BINARY_DIR) + "/tamv_battle_screen_entry", name});
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();

  window_test::Screenshot shot;
  const std::string png = std::string(TAMV_BINARY_DIR) + "/battle_" + name + ".png";
  int close = 0, lit = 0;
  // Up to 12 looks, ended early by a match. If the drawn line never comes, close and lit stay 0
  // and both checks below fail.
  for (int look = 0; look < 12; ++look) {
    if (!win.wait_for_output("Battle drawn.\n", 1)) {
      if (look == 5) win.key("space");  // the first key may have been lost
      continue;
    }
    // The drawn battle reaches the window: the shot like the headless picture.
    win.wait_until_shown(shot, 3, [&](const window_test::Screenshot &s) {
      // Other sizes are turned away before any pixel is read, since the loops assume 640 x 480.
      if (s.width != 640 || s.height != 480) return false;
      int same = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const RGB &c = want.palette[want.pixels[y * 640 + x]];
          const window_test::Rgb &p = s.at(x, y);
          // Palette parts run from 0 to 63 and are scaled to 0 to 255: 32 becomes 129, so a
          // screenshot value from 117 to 141 passes.
          same += std::abs(p.r - c.r * 255 / 63) <= 12 && std::abs(p.g - c.g * 255 / 63) <= 12 &&
                  std::abs(p.b - c.b * 255 / 63) <= 12;
        }
      // At least 99.5 percent must match: 305664 of 307200 pixels, so 1536 may differ.
      return same * 1000 >= 640 * 480 * 995;
    });
    // Taken even when the wait ran out, so a mismatch leaves its png to look at. Each look
    // overwrites the one before.
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    close = lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const RGB &c = want.palette[want.pixels[y * 640 + x]];
        const window_test::Rgb &s = shot.at(x, y);
        close += std::abs(s.r - c.r * 255 / 63) <= 12 && std::abs(s.g - c.g * 255 / 63) <= 12 &&
                 std::abs(s.b - c.b * 255 / 63) <= 12;
        // A sum of 60, such as 20, 20, 20, still counts as dark.
        lit += (s.r + s.g + s.b) > 60;
      }
    if (close * 1000 >= 640 * 480 * 995) break;
  }
  if (close * 1000 < 640 * 480 * 995) {
    // The headless picture beside the screenshot, to see where they differ.
    BITMAP *expected = create_bitmap_ex(8, 640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) putpixel(expected, x, y, want.pixels[y * 640 + x]);
    const std::string pcx = std::string(TAMV_BINARY_DIR) + "/battle_" + name + "_headless.pcx";
    save_pcx(pcx.c_str(), expected, want.palette);
    destroy_bitmap(expected);
    // Cutting three characters leaves the dot, so .pcx becomes .png. A failed convert is ignored,
    // and the pcx remains.
    std::system(("convert " + pcx + " " + pcx.substr(0, pcx.size() - 3) + "png 2>/dev/null").c_str());
  }
  EXPECT_GE(close * 1000, 640 * 480 * 995) << close << " of " << 640 * 480 << " pixels match; see " << png
                                           << " and the headless picture beside it";
  EXPECT_GE(lit * 2, 640 * 480) << "the battle screen is mostly dark; see " << png;

  int code = -1;
  // wait_exit gives -1 while the program still runs, so space is sent up to four times until an
  // exit code comes.
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key("space");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0) << win.output();
}

}  // namespace

TEST(RealWindow, ABattleInTheTownAndOnTheWorldMapShowWhatTheGameDraws) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  check_battle_window("town");
  check_battle_window("world");
}

// A night on Anhsirk's plains: the elephants, the rhino and the lion in
// their own pictures (build/battle_anhsirk.png).
TEST(RealWindow, ANightBattleWithElephantsShowsWhatTheGameDraws) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  check_battle_window("anhsirk");
}
