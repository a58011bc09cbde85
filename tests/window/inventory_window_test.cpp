// The inventory screen in the real window: a new party's first member, his
// helmet taken off and put on again. Each step is played headless first; the
// real game, given the same keys, must show the same screen.
#include "base/game.h"
#include "characters/character.h"
#include "levels/level_files.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

TEST(RealWindow, TheNewPartysInventoryAndAHelmetTakenOffAndPutOn) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Pack");
  ASSERT_STRNE(characters[0].worn[WORN_HELMET].name, "") << "the first member starts without a helmet";
  const std::string helmet = characters[0].worn[WORN_HELMET].name;
  window_test::save_into_slot(0, "Pack");

  std::vector<window_test::ScreenStep> steps = {
      {"the inventory of the first member", {"i"}, {}, {}},
      {"the helmet taken off", {"Tab", "space"}, {}, {}},
      {"the helmet put on again", {"Tab", "End", "space"}, {}, {}},
  };
  // The headless game itself takes the helmet off and puts it on again.
  const std::string worn[] = {helmet, "", helmet};
  for (size_t s = 0; s < steps.size(); ++s) {
    window_test::play_steps_headless(steps, s);
    EXPECT_EQ(characters[0].worn[WORN_HELMET].name, worn[s]) << steps[s].what;
  }
  EXPECT_GT(window_test::differing(steps[0], steps[1]), 0);
  EXPECT_GT(window_test::differing(steps[1], steps[2]), 0);
  window_test::expect_play_in_window(dir.path(), steps, "inventory", 400);
}
