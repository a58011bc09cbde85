// The actions fill every member of the table the inventory and the world use
// items through.
#include "actions/actions_links.h"

#include <gtest/gtest.h>

#include "inventory/item_use_links.h"
#include "support/headless.h"
#include "support/links.h"

namespace {

TEST(ActionsLinks, TheInstallerFillsEveryMemberOfTheItemUseTable) {
  test::headless();
  install_item_use();
  EXPECT_EQ(test::empty_link_members(item_use_links), 0);
}

}  // namespace
