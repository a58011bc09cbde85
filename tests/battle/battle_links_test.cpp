// The battle fills every member of every interface it installs, and the
// view table is whole after install_battle_view.
#include "battle/battle_links.h"

#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_view.h"
#include "levels/battle_entry.h"
#include "support/headless.h"
#include "support/links.h"
#include "ui/battle_message_line.h"

namespace {

TEST(BattleLinks, TheInstallerFillsEveryMemberOfEveryInterface) {
  test::headless();
  install_battle_links();
  EXPECT_EQ(test::empty_link_members(battle_entry), 0);
  EXPECT_EQ(test::empty_link_members(battle_message_line), 0);
  EXPECT_EQ(test::empty_link_members(battle_view), 0);
}

TEST(BattleLinks, TheViewFillersLeaveNoMemberOfTheTableEmpty) {
  BattleView view;
  std::memset(&view, 0, sizeof view);
  fill_screen_view(view);
  fill_menu_view(view);
  fill_effect_view(view);
  EXPECT_EQ(test::empty_link_members(view), 0);
}

}  // namespace
