// The magic fills every member of every interface it installs.
#include "magic/magic_links.h"

#include <gtest/gtest.h>

#include "battle/monster_magic_links.h"
#include "battle/spell_effect_links.h"
#include "levels/magic_entry.h"
#include "support/headless.h"
#include "support/links.h"

namespace {

TEST(MagicLinks, TheInstallerFillsEveryMemberOfEveryInterface) {
  test::headless();
  install_magic_links();
  EXPECT_EQ(test::empty_link_members(magic_entry), 0);
  EXPECT_EQ(test::empty_link_members(monster_magic_links), 0);
  EXPECT_EQ(test::empty_link_members(spell_effect_links), 0);
}

}  // namespace
