// Spells in battle in the real window: the mage of the battle scene casts
// Lightning at an enemy and Inferno at another with the target cursor, and
// after each cast the screenshot is held against the picture the game draws
// of the same cast on its headless memory screen.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/game.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "front/startup.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "support/headless.h"
#include "window/battle_scene.h"
#include "window/battle_spell_scene.h"
#include "window/window_support.h"

namespace {

struct Picture {
  std::vector<int> pixels;  // palette indices, 640 x 480
  PALETTE palette;
};

// The cursor keys from one square to another, then ENTER, as X key names.
std::vector<std::string> cursor_keys(int x0, int y0, int x1, int y1) {
  std::vector<std::string> keys;
  for (int x = x0; x != x1; x += x1 > x0 ? 1 : -1) keys.push_back(x1 > x0 ? "Right" : "Left");
  for (int y = y0; y != y1; y += y1 > y0 ? 1 : -1) keys.push_back(y1 > y0 ? "Down" : "Up");
  keys.push_back("Return");
  return keys;
}

void script_x_keys(const std::vector<std::string> &keys) {
  for (const std::string &k : keys) {
    if (k == "Right") platform::script_key(KEY_RIGHT, 0);
    if (k == "Left") platform::script_key(KEY_LEFT, 0);
    if (k == "Down") platform::script_key(KEY_DOWN, 0);
    if (k == "Up") platform::script_key(KEY_UP, 0);
    if (k == "Return") platform::script_key(KEY_ENTER, 13);
  }
}

void take_picture(Picture &out) {
  BITMAP *scr = platform::screen_bitmap();
  out.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.pixels[y * 640 + x] = scr ? getpixel(scr, x, y) : -1;
  std::memcpy(out.palette, platform::script().palette, sizeof(PALETTE));
}

// What the headless casts change of the game, put back afterwards.
struct KeptWorld {
  std::unique_ptr<Character[]> members{new Character[9]};
  std::unique_ptr<uint32_t[]> map{new uint32_t[level_grid_cells]};
  std::unique_ptr<uint16_t[]> explored{new uint16_t[level_grid_cells]};
  std::unique_ptr<uint16_t[]> visible{new uint16_t[97 * 97]};
  std::unique_ptr<int32_t[]> light{new int32_t[97 * 97]};
  uint32_t casters[8];
  int32_t level;
  int x, y;
  GameClock clock;
  KeptWorld() {
    std::memcpy(members.get(), characters, sizeof(Character) * 9);
    std::memcpy(casters, spellcaster_flags, sizeof casters);
    std::memcpy(map.get(), level_map, sizeof level_map);
    std::memcpy(explored.get(), explored_cells, sizeof explored_cells);
    std::memcpy(visible.get(), visible_cells, sizeof visible_cells);
    std::memcpy(light.get(), level_light_map, sizeof level_light_map);
    level = current_level, x = party_x, y = party_y, clock = game_clock;
  }
  ~KeptWorld() {
    for (int i = 0; i < battle_creature_capacity; ++i) battle_view.release_creature_sprites(i);
    reset_battle_state();
    std::memcpy(characters, members.get(), sizeof(Character) * 9);
    std::memcpy(spellcaster_flags, casters, sizeof casters);
    std::memcpy(level_map, map.get(), sizeof level_map);
    std::memcpy(explored_cells, explored.get(), sizeof explored_cells);
    std::memcpy(visible_cells, visible.get(), sizeof visible_cells);
    std::memcpy(level_light_map, light.get(), sizeof level_light_map);
    current_level = level, party_x = x, party_y = y, game_clock = clock;
  }
};

// The scene drawn headless; the mage casts at the first two enemies. The
// keys each cast takes and the pictures after each come back.
bool cast_headless(std::vector<std::string> keys[2], Picture pictures[2], int *inferno_fires) {
  KeptWorld kept;
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  platform::script_key(KEY_SPACE, ' ');
  bool drawn = false;
  try {
    run_startup();
    const battle_scene::Scene *scene = battle_scene::find_scene("town");
    drawn = scene && battle_scene::show_scene(*scene) == 0;
    if (drawn) {
      const BattleCreature &mage = battle_creatures[battle_spell_scene::mage];
      const int spells[2] = {SPELL_LIGHTNING, SPELL_INFERNO};
      for (int k = 0; k < 2; ++k) {
        const BattleCreature &enemy = battle_creatures[first_monster_record + k];
        keys[k] = cursor_keys(mage.x, mage.y, enemy.x, enemy.y);
        script_x_keys(keys[k]);
        battle_spell_scene::cast(spells[k]);
        take_picture(pictures[k]);
      }
      *inferno_fires = 0;
      for (const BattlefieldObject &o : battlefield_objects) *inferno_fires += o.type == object_fire;
    }
  } catch (const platform::ProcessExit &) {
    drawn = false;
  }
  window_test::end_headless_game();
  return drawn;
}

// Pixels of the screenshot within a small step of the picture's colours.
int matching(const window_test::Screenshot &shot, const Picture &want) {
  int close = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const RGB &c = want.palette[want.pixels[y * 640 + x]];
      const window_test::Rgb &s = shot.at(x, y);
      close += std::abs(s.r - c.r * 255 / 63) <= 12 && std::abs(s.g - c.g * 255 / 63) <= 12 &&
               std::abs(s.b - c.b * 255 / 63) <= 12;
    }
  return close;
}

TEST(RealWindow, AMageCastsLightningAndInfernoInABattle) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  std::vector<std::string> keys[2];
  Picture want[2];
  int fires = 0;
  ASSERT_TRUE(cast_headless(keys, want, &fires));
  // Inferno lays its fires on the free squares it covers.
  EXPECT_GT(fires, 20);
  EXPECT_NE(std::memcmp(want[0].pixels.data(), want[1].pixels.data(), want[0].pixels.size() * sizeof(int)), 0);

  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::GameWindow win(dir.path(), {std::string(TAMV_BINARY_DIR) + "/tamv_battle_spell_entry"});
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  ASSERT_TRUE(win.wait_for_output("Battle drawn.\n", 20)) << win.output();
  window_test::Screenshot drawn;
  ASSERT_TRUE(win.wait_for_new_screen(drawn, 10)) << "the battle never showed";
  win.key("space");

  const char *const announced[2] = {"Lightning cast.\n", "Inferno cast.\n"};
  const char *const names[2] = {"lightning", "inferno"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(names[k]);
    // Each key opens a menu, moves its highlight or the cursor, or casts:
    // the next goes once the screen shows what it did.
    for (const std::string &key : keys[k]) win.key_for_new_screen(key, 5);
    ASSERT_TRUE(win.wait_for_output(announced[k], 30)) << win.output();
    window_test::Screenshot shot;
    const std::string png = std::string(TAMV_BINARY_DIR) + "/battle_spell_" + names[k] + ".png";
    win.wait_until_shown(shot, 5, [&](const window_test::Screenshot &s) {
      return s.width == 640 && s.height == 480 && matching(s, want[k]) * 1000 >= 640 * 480 * 995;
    });
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const int close = matching(shot, want[k]);
    EXPECT_GE(close * 1000, 640 * 480 * 995) << close << " of " << 640 * 480 << " pixels match; see " << png;
    win.key("space");
  }
  EXPECT_EQ(win.wait_exit(10), 0) << win.output();
}

}  // namespace
