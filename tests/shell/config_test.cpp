// tamv.cfg: defaults when the file or a key is missing, values as written.
#include "base/config.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "spells/spell_state.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void write_file(const char *name, const char *text) {
  FILE *f = std::fopen(name, "w");
  std::fputs(text, f);
  std::fclose(f);
}

}  // namespace

TEST(Config, DefaultsWithoutAFile) {
  test::headless();
  test::TempDir dir;
  game.read_config();
  EXPECT_EQ(game.SoundsOn, 1);
  EXPECT_EQ(game.Volume, 255);
  EXPECT_EQ(game.MessageSpeed, 1000);
  EXPECT_EQ(game.TransparentItems, 1);
  EXPECT_EQ(game.AlwaysShowEnemyFacing, 1);
  EXPECT_EQ(game.SpellView, 1);
  EXPECT_EQ(game.EnemyTurnSpeed, 15);
  EXPECT_EQ(game.GraphicsMode, 0);
  EXPECT_EQ(cheat_mode, 0);
  for (int s : spell_shortcuts) EXPECT_EQ(s, -1);
}

TEST(Config, ValuesAsWritten) {
  test::headless();
  test::TempDir dir;
  write_file("tamv.cfg",
             "[Sounds]\nSoundsOn = 7\nVolume = 300\n"
             "[Main]\nCheats = 1\nGraphicsMode = 1\n"
             "[Misc]\nSpellView = 0\nValuableItemPrice = 250\n"
             "[Battles]\nMessageSpeed = -5\nTransparentItems = 0\nEnemyTurnSpeed = 40\n"
             "AlwaysShowEnemyFacing = 0\n"
             "[SpellShortcuts]\nF1 = 3\nF8 = 999\n");
  game.read_config();
  EXPECT_EQ(game.SoundsOn, 1) << "any non-zero value turns sounds on";
  EXPECT_EQ(game.Volume, 300) << "stored as read; clamped where a sample plays";
  EXPECT_EQ(cheat_mode, 1);
  EXPECT_EQ(game.GraphicsMode, 1);
  EXPECT_EQ(game.SpellView, 0);
  EXPECT_EQ(game.MessageSpeed, -5) << "stored as read; a wait clamps it at 0";
  EXPECT_EQ(game.TransparentItems, 0);
  EXPECT_EQ(game.EnemyTurnSpeed, 40);
  EXPECT_EQ(game.AlwaysShowEnemyFacing, 0);
  EXPECT_EQ(spell_shortcuts[0], 3);
  EXPECT_EQ(spell_shortcuts[1], -1);
  EXPECT_EQ(spell_shortcuts[7], 999);
}
