// The spell menu in the real window: the mage of a new party opens it (the
// table view, as a fresh tamv.cfg has it) and switches to the list. Each
// step is played headless first; the real game, given the same keys, must
// show the same screen.
#include "base/game.h"
#include "characters/character.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world/level_files.h"
#include "world/save_game.h"
#include "world/saved_games.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Step {
  const char *what;
  std::vector<std::string> keys;  // X key names, typed after the previous step's
  window_test::HeadlessScreen screen;
};

// New game with a party whose first member is a mage, the others as the
// creation screens offer them, up to the first key of the exploration loop.
void new_party_with_a_mage() {
  platform::script_key(KEY_SPACE, ' ');
  platform::script_key(KEY_ENTER, 13);
  platform::script_text("Magi\r");
  for (int m = 0; m < 8; ++m) {
    platform::script_key(KEY_ENTER, 13);               // race
    if (m == 0) platform::script_key(KEY_DOWN, 0);     // the class after Fighter
    platform::script_key(KEY_ENTER, 13);               // class
    platform::script_key(KEY_ENTER, 13);               // attributes
    platform::script_text(m == 0 ? "Merla\r" : "Hero\r");
    platform::script_key(KEY_ENTER, 13);               // portrait
    platform::script_key(KEY_ENTER, 13);               // accept
  }
  for (int page = 0; page < 5; ++page) platform::script_key(KEY_SPACE, ' ');
  try {
    run_startup();
    run_title_menu();
  } catch (const platform::ScriptExhausted &) {
  }
}

int scancode_of(const std::string &name) { return name == "Tab" ? KEY_TAB : name == "m" ? KEY_M : 0; }
int character_of(const std::string &name) { return name == "Tab" ? 9 : name[0]; }

void play_headless(const std::vector<Step> &steps, size_t upto, Step &out) {
  saved_game_slot = 0;
  load_game();
  platform::reset_script();
  int typed = 0;
  for (size_t s = 0; s <= upto; ++s)
    for (const std::string &k : steps[s].keys) {
      platform::script_key(scancode_of(k), character_of(k));
      ++typed;
    }
  platform::script().snapshot_at_read = typed;
  platform::script_key(KEY_Q, 'Q');  // a key the menu ignores, so the picture is kept
  try {
    game.exploration_loop();
  } catch (const platform::ScriptExhausted &) {
  }
  out.screen = window_test::kept_headless_screen();
}

}  // namespace

TEST(RealWindow, TheSpellMenuOfANewPartysMage) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  new_party_with_a_mage();
  ASSERT_EQ(characters[0].class_index, CLASS_MAGE);
  ASSERT_STREQ(characters[0].name, "Merla");
  int known = 0;
  for (int id = 0; id < 135; ++id) known += characters[0].knows_spell(id);
  ASSERT_GT(known, 0) << "a new mage knows spells";
  window_test::save_into_slot(0, "Magi");

  std::vector<Step> steps = {
      {"the table view", {"m"}, {}},
      {"the list view", {"Tab"}, {}},
  };
  for (size_t s = 0; s < steps.size(); ++s) play_headless(steps, s, steps[s]);
  EXPECT_GT(window_test::differing_pixels(steps[0].screen, steps[1].screen), 1000);
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &) {
  }
  // The headless run switched the view in tamv.cfg; the real game starts as a fresh one.
  window_test::write_window_options();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  win.load_saved_game(0, true);
  for (size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(steps[s].what);
    for (const std::string &k : steps[s].keys) {
      win.key(k);
      usleep(400 * 1000);
    }
    usleep(800 * 1000);
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/spell_menu_" + std::to_string(s) + ".png";
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(window_test::match_percent(steps[s].screen, shot), 95) << "the screen differs; see " << png;
  }
  // The view the player chose is kept for the next start.
  EXPECT_NE(test::read_file(dir.path() + "/tamv.cfg").find("SpellView = 0"), std::string::npos);
  win.key("Escape");
  usleep(600 * 1000);
  win.key("ctrl+q");
  usleep(600 * 1000);
  win.key("y");
  usleep(900 * 1000);
  // The title menu keeps Load game chosen: up past New game to Quit.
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
