// The spell menu in the real window: the mage of a new party opens it (the
// table view, as a fresh tamv.cfg has it) and switches to the list. Each
// step is played headless first; the real game, given the same keys, must
// show the same screen.
#include "characters/character.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "platform/device.h"
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

namespace {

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

  std::vector<window_test::ScreenStep> steps = {
      {"the table view", {"m"}, {}, {}},
      {"the list view", {"Tab"}, {}, {}},
  };
  for (size_t s = 0; s < steps.size(); ++s) window_test::play_steps_headless(steps, s);
  EXPECT_GT(window_test::differing(steps[0], steps[1]), 1000);
  // The headless game switched the view in its tamv.cfg; the real game starts from a fresh one.
  window_test::write_window_options();
  window_test::expect_play_in_window(dir.path(), steps, "spell_menu", 400);
  // The view the player chose is kept for the next start.
  EXPECT_NE(test::read_file(dir.path() + "/tamv.cfg").find("SpellView = 0"), std::string::npos);
}
