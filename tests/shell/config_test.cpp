// tamv.cfg: defaults when the file or a key is missing, values as written;
// a change to a configuration file replaces it whole.
#include "base/config.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "spells/spell_state.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

namespace {

void write_bytes(const char *name, const std::string &bytes) {
  FILE *f = std::fopen(name, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

// The library's reader once looped for ever on these bytes and wrote past its
// line buffer on long lines of several-byte characters: it now reads every
// file as 8-bit text, and the byte check tells the damaged ones.
TEST(Config, TheReaderTakesAnyBytesAsEightBitText) {
  test::headless();
  test::TempDir dir;
  write_bytes("odd.cfg", "[A]\nx=\xfd\x80\x80\x80\x80\x80\ny=7\nz=\xff\xa9\xa9\xa9\xa9\xa9\xa9\xa9\nw=8\n");
  set_config_file("odd.cfg");
  EXPECT_EQ(get_config_int("A", "y", 0), 7);
  EXPECT_EQ(get_config_int("A", "w", 0), 8);
  // One 8-bit character a byte, also past the 255th byte of a line.
  std::string line(254, 'a');
  write_bytes("long.cfg", "[A]\nv=" + line + "\xc3\xa9\xc3\xa9" + std::string(100, 'b') + "\n");
  set_config_file("long.cfg");
  EXPECT_EQ(std::string(get_config_string("A", "v", "")), line + "\xe9\xe9" + std::string(100, 'b'));
  use_options_file();
}

TEST(Config, FilesOutsideTheUtf8FormOfEightBitTextAreDamaged) {
  test::headless();
  test::TempDir dir;
  struct Case {
    std::string bytes;
    ConfigText verdict;
  } cases[] = {
      {"[Main]\nGraphicsMode = 1\n", ConfigText::sound},
      {"", ConfigText::sound},
      {"[Games]\n0 = Caf\xc3\xa9\n", ConfigText::sound},
      {"\xfd\x80\x80\x80\x80\x80", ConfigText::damaged},
      {"\xff\xa9\xa9\xa9\xa9\xa9\xa9\xa9", ConfigText::damaged},
      {"[A]\nx = caf\xe9\n", ConfigText::damaged},          // a bare 8-bit byte
      {"[A]\nx = \xe2\x82\xac\n", ConfigText::damaged},     // beyond character 255
      {"[A]\nx = \xc3", ConfigText::damaged},               // cut in a character
      {std::string("[A]\nx = 1\0\n", 10), ConfigText::damaged},
  };
  for (const Case &c : cases) {
    write_bytes("file.cfg", c.bytes);
    EXPECT_EQ(check_config_text("file.cfg"), c.verdict) << c.bytes;
  }
  EXPECT_EQ(check_config_text("none.cfg"), ConfigText::missing);
}

// A change reaches the disk as a new file renamed over the old one: the old
// file is never opened for writing, so a kill cannot leave it empty or cut.
TEST(ConfigChange, ReplacesTheFileWholeWithTheBytesTheLibraryWrites) {
  test::headless();
  test::TempDir dir;
  const char *text = "# the player's own note\n[Main]\nGraphicsMode=1\n\n[Sounds]\n  Volume = 90\n";
  write_file("tamv.cfg", text);
  write_file("reference.cfg", text);
  chmod("tamv.cfg", 0600);
  ASSERT_EQ(link("tamv.cfg", "old.cfg"), 0);  // a second name for the old file

  set_config_file("reference.cfg");  // what the library writes in place
  set_config_int("Sounds", "Volume", 120);
  set_config_int("Battles", "MessageSpeed", 700);
  flush_config_file();

  ASSERT_EQ(begin_config_change("tamv.cfg"), 0);
  set_config_int("Sounds", "Volume", 120);
  set_config_int("Battles", "MessageSpeed", 700);
  EXPECT_EQ(finish_config_change("tamv.cfg"), 0);

  EXPECT_EQ(test::read_file("tamv.cfg"), test::read_file("reference.cfg"));
  EXPECT_EQ(test::read_file("old.cfg"), text);
  EXPECT_FALSE(test::file_exists("tamv.cfg.tmp"));
  struct stat st;
  ASSERT_EQ(stat("tamv.cfg", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The file itself is current again, not its copy.
  set_config_int("Main", "Cheats", 1);
  flush_config_file();
  EXPECT_NE(test::read_file("tamv.cfg").find("Cheats = 1"), std::string::npos);
  EXPECT_FALSE(test::file_exists("tamv.cfg.tmp"));

  // A file that is not there yet is made by the change.
  ASSERT_EQ(begin_config_change("sgames.cfg"), 0);
  set_config_string("Games", "0", "Party");
  EXPECT_EQ(finish_config_change("sgames.cfg"), 0);
  EXPECT_EQ(test::read_file("sgames.cfg"), "[Games]\n0 = Party\n");

  // A key set on the current file without a change of its own is kept.
  set_config_string("Games", "1", "Other");
  ASSERT_EQ(begin_config_change("sgames.cfg"), 0);
  set_config_int("Year", "1", 760);
  EXPECT_EQ(finish_config_change("sgames.cfg"), 0);
  EXPECT_EQ(test::read_file("sgames.cfg"), "[Games]\n0 = Party\n1 = Other\n\n[Year]\n1 = 760\n");
}

TEST(ConfigChange, AChangeThatCannotBeWrittenLeavesTheFileAsItWas) {
  test::headless();
  test::TempDir dir;
  write_file("tamv.cfg", "[Sounds]\nVolume = 90\n");
  std::filesystem::create_directories("tamv.cfg.tmp/blocked");  // no copy can be made there
  EXPECT_EQ(begin_config_change("tamv.cfg"), -1);
  set_config_int("Sounds", "Volume", 10);
  EXPECT_EQ(finish_config_change("tamv.cfg"), -1);
  EXPECT_EQ(test::read_file("tamv.cfg"), "[Sounds]\nVolume = 90\n");
  EXPECT_EQ(get_config_int("Sounds", "Volume", 0), 90);  // the file is current again
  std::filesystem::remove_all("tamv.cfg.tmp");
}
