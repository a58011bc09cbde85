// Buying in an Odrewold shop in the real window: a new party stands next to
// Rolf with a long sword among his wares, talks to him, and buys the sword.
// Each step is played headless first; the real game, given the same keys,
// must show the same screen.
#include "base/game.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "items/item_operations.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world_data/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool carries_sword() {
  for (const Item &item : characters[0].backpack)
    if (std::strcmp(item.name, "Long sword") == 0) return true;
  return false;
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
  const std::string arrow = window_test::stand_next_to(kind_rolf);
  ASSERT_FALSE(arrow.empty()) << "Rolf is not in Odrewold or has no free side";
  // His wares: a long sword first, the rest as the new game stocked them.
  shop_stock[0] = make_item("Long sword", "Long sword", 0);
  clear_all_backpack_slots(characters[0]);
  party_gold = 2000;
  transfer_target = 0;
  current_character = 0;
  window_test::save_into_slot(0, "Shop");

  std::vector<window_test::ScreenStep> steps = {
      {"Rolf's wares on the trade screen", {"t", arrow, "Return"}, {}, {}},
      {"the long sword bought", {"space", "y"}, {}, {}},
  };
  // The headless game itself opened the shop, then bought the sword for gold.
  window_test::play_steps_headless(steps, 0);
  EXPECT_EQ(party_gold, 2000);
  EXPECT_FALSE(carries_sword());
  window_test::play_steps_headless(steps, 1);
  EXPECT_LT(party_gold, 2000);
  EXPECT_TRUE(carries_sword());
  EXPECT_GT(window_test::differing(steps[0], steps[1]), 0);
  window_test::expect_play_in_window(dir.path(), steps, "shop", 500);
}
