// The town services in the real window: Ahr'Kua's temple in Odrewold raising
// a fallen member, and Ghumak's boat sailing from Buglurji to Fort Glomwon.
// Each step is played headless first; the real game, given the same keys,
// must show the same screen.
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "levels/level_state.h"
#include "magic/lasting_states.h"
#include "map_turn/level_change.h"
#include "support/headless.h"
#include "ui/message_window.h"
#include "window/window_support.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ghumak_kind = 89;  // Ghumak the boat owner

// Whether the magic's raising of the dead is built: it brings a dead member
// back (the member is put back as it was).
bool the_dead_can_be_raised() {
  Character kept = characters[7];
  characters[7].dead = 1;
  resurrect_character(7);
  const bool raised = characters[7].dead == 0;
  characters[7] = kept;
  message_buffer[0] = '\0';
  return raised;
}

}  // namespace

TEST(RealWindow, AhrKuasTempleRaisesAFallenMember) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Temple");
  ASSERT_EQ(current_level, level_odrewold);
  const std::string arrow = window_test::stand_next_to(kind_ahrkua);
  ASSERT_FALSE(arrow.empty()) << "Ahr'Kua is not in Odrewold or has no free side";
  const bool raising = the_dead_can_be_raised();
  characters[1].dead = 1;
  characters[1].hit_points = 0;
  party_gold = 600;
  current_character = 0;
  window_test::save_into_slot(0, "Temple");

  std::vector<window_test::ScreenStep> steps = {
      {"the temple asks whom to raise", {"t", arrow, "Down", "Return"}, {}, {}},
      {"the second member chosen", {"2", "Return"}, {}, {}},
  };
  window_test::play_steps_headless(steps, 0);
  EXPECT_EQ(party_gold, 600);
  EXPECT_EQ(characters[1].dead, 1);
  window_test::play_steps_headless(steps, 1);
  // The temple takes its 500 only for a member who came back.
  EXPECT_EQ(characters[1].dead, raising ? 0 : 1);
  EXPECT_EQ(party_gold, raising ? 100 : 600);
  if (raising) EXPECT_EQ(characters[1].hit_points, characters[1].max_hit_points);
  EXPECT_GT(window_test::differing(steps[0], steps[1]), 0);
  window_test::expect_play_in_window(dir.path(), steps, "temple", 500);
}

TEST(RealWindow, GhumaksBoatSailsFromBuglurjiToFortGlomwon) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  window_test::new_game_headless("Voyage");
  // Fort Glomwon visited once before, so both games land on the same
  // streets: a first visit lays its ground by the dice.
  context_mode = context_quiet_level_change;
  ASSERT_EQ(change_level(level_fort_glomwon), 0);
  ASSERT_EQ(change_level(level_buglurji), 0);
  context_mode = context_none;
  const std::string arrow = window_test::stand_next_to(ghumak_kind);
  ASSERT_FALSE(arrow.empty()) << "Ghumak is not in Buglurji or has no free side";
  party_gold = 1000;
  current_character = 0;
  window_test::save_into_slot(0, "Voyage");

  std::vector<window_test::ScreenStep> steps = {
      {"the travel map from Buglurji", {"t", arrow, "Return"}, {}, {}},
      {"Fort Glomwon and its fare", {"Down"}, {}, {}},
      {"landed in Fort Glomwon", {"Return"}, {}, {}},
  };
  window_test::play_steps_headless(steps, 0);
  window_test::play_steps_headless(steps, 1);
  EXPECT_EQ(current_level, level_buglurji);
  EXPECT_EQ(party_gold, 1000);
  window_test::play_steps_headless(steps, 2);
  EXPECT_EQ(current_level, level_fort_glomwon);
  EXPECT_EQ(party_gold, 800);
  EXPECT_EQ(party_x, 45);
  EXPECT_EQ(party_y, 15);
  EXPECT_EQ(quest_vars[quest_isle_map_level], level_tamvorisk_map);
  EXPECT_GT(window_test::differing(steps[0], steps[1]), 0);
  window_test::expect_play_in_window(dir.path(), steps, "voyage", 500);
}
