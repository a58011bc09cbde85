// The options screen: the rows' steps and limits, the drawing of its bars,
// the six values written to tamv.cfg and the change of graphics mode.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/game.h"
#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/options_screen.h"
#include "ui/palette_colours.h"

using platform::script_key;
using toolkit_test::ToolkitScreen;

// Drives the options screen with queued keys and checks three results: the fields of the global
// game, the values in tamv.cfg and the recorded graphics mode and palette changes. Keys must be
// queued before options_screen is called, and the last one must leave the screen. Each opening
// starts at row 0, so a number of KEY_DOWN presses equals the row reached. SetUp saves game and
// gives it known values, and TearDown restores it.
class OptionsScreen : public ToolkitScreen {
 protected:
  void SetUp() override {
    ToolkitScreen::SetUp();
    kept_ = game;
    game.SoundsOn = 1;
    game.Volume = 200;
    game.MessageSpeed = 1000;
    game.TransparentItems = 1;
    game.GraphicsMode = 1;
    game.AlwaysShowEnemyFacing = 1;
  }
  void TearDown() override {
    game = kept_;
    ToolkitScreen::TearDown();
  }
  void key(int scancode, int times = 1) {
    for (int i = 0; i < times; ++i) script_key(scancode, 0);
  }
  void leave() { script_key(KEY_ENTER, 13); }
  int stored(const char *section, const char *name) {
    set_config_file("tamv.cfg");
    // A missing key reads as -999, a value no check expects, so it cannot pass for a stored 0.
    return get_config_int(section, name, -999);
  }

  test::TempDir dir_;
  Game kept_;
};

TEST_F(OptionsScreen, StepsStopAtTheirLimits) {
  struct Case {
    int row;
    int start;
    int scancode;
    int result;
  };
  // Volume moves by 5 within 0 to 255, so 3 goes left to 0. Message speed moves by 100 within 200
  // to 3000: 150 goes left to 200, the lower limit, but right to 250. The other rows are switches
  // that either arrow flips, and odd values such as 2 or 7 become 1.
  const Case cases[] = {
      {1, 255, KEY_RIGHT, 255}, {1, 0, KEY_LEFT, 0},      {1, 3, KEY_LEFT, 0},      {1, 100, KEY_RIGHT, 105},
      {2, 3000, KEY_RIGHT, 3000}, {2, 200, KEY_LEFT, 200}, {2, 150, KEY_LEFT, 200}, {2, 150, KEY_RIGHT, 250},
      {0, 1, KEY_LEFT, 0},      {0, 0, KEY_RIGHT, 1},     {3, 2, KEY_LEFT, 1},      {4, 1, KEY_RIGHT, 0},
      {5, 0, KEY_LEFT, 1},      {5, 7, KEY_RIGHT, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " from " + std::to_string(c.start));
    // Row 0 has no pointer because SoundsOn is a uint8_t while the other five fields are int32_t;
    // it is set and read by name.
    int32_t *fields[] = {nullptr, &game.Volume, &game.MessageSpeed, &game.TransparentItems, &game.GraphicsMode,
                         &game.AlwaysShowEnemyFacing};
    if (c.row == 0)
      game.SoundsOn = static_cast<uint8_t>(c.start);
    else
      *fields[c.row] = c.start;
    key(KEY_DOWN, c.row);
    key(c.scancode);
    leave();
    options_screen();
    EXPECT_EQ(c.row == 0 ? game.SoundsOn : *fields[c.row], c.result);
    EXPECT_EQ(options_row, c.row);
    // The case on row 4 leaves the mode at 0; the next case has to start from 1 again.
    game.GraphicsMode = 1;
  }
}

TEST_F(OptionsScreen, UpFromTheFirstRowSelectsTheLast) {
  key(KEY_UP);
  key(KEY_RIGHT);
  script_key(KEY_ESC, 27);
  options_screen();
  EXPECT_EQ(options_row, 5);
  EXPECT_EQ(game.AlwaysShowEnemyFacing, 0);
  // Six downs over six rows come back to row 0 only if the screen opened at row 0; had it kept row
  // 5, they would end at 5.
  key(KEY_DOWN, 6);
  script_key(KEY_SPACE, ' ');
  options_screen();
  EXPECT_EQ(options_row, 0);
}

TEST_F(OptionsScreen, LeavingWritesTheSixValuesEvenWithEsc) {
  set_config_file("tamv.cfg");
  set_config_int("Misc", "SpellView", 0);  // a key of another screen stays
  flush_config_file();
  game.SoundsOn = 3;  // shown as nothing, written as 0
  // Two downs reach the message speed, three steps take it from 1000 to 1300, and one more down
  // reaches the transparent items, which go from 1 to 0.
  key(KEY_DOWN, 2);
  key(KEY_RIGHT, 3);
  key(KEY_DOWN);
  key(KEY_LEFT);
  script_key(KEY_ESC, 27);
  options_screen();
  EXPECT_EQ(stored("Sounds", "SoundsOn"), 0);
  EXPECT_EQ(stored("Sounds", "Volume"), 200);
  EXPECT_EQ(stored("Battles", "MessageSpeed"), 1300);
  EXPECT_EQ(stored("Battles", "TransparentItems"), 0);
  EXPECT_EQ(stored("Battles", "AlwaysShowEnemyFacing"), 1);
  EXPECT_EQ(stored("Main", "GraphicsMode"), 1);
  EXPECT_EQ(stored("Misc", "SpellView"), 0);
}

// The old file is never rewritten in place: a kill leaves it or the new one.
TEST_F(OptionsScreen, LeavingReplacesTheOptionsFileWhole) {
  const std::string old = "[Misc]\nSpellView = 0\n";
  FILE *f = std::fopen("tamv.cfg", "w");
  std::fputs(old.c_str(), f);
  std::fclose(f);
  // The hard link is a second name for the same file. Writing into tamv.cfg in place would change
  // old.cfg too, while putting a new file under the name leaves the old contents readable here.
  ASSERT_EQ(link("tamv.cfg", "old.cfg"), 0);
  leave();
  options_screen();
  EXPECT_EQ(test::read_file("old.cfg"), old);
  EXPECT_EQ(stored("Sounds", "Volume"), 200);
  EXPECT_EQ(stored("Misc", "SpellView"), 0);
  EXPECT_FALSE(test::file_exists("tamv.cfg.tmp"));
}

TEST_F(OptionsScreen, GraphicsModeIsSetOnlyWhenChanged) {
  leave();
  options_screen();
  EXPECT_EQ(platform::script().graphics_mode, 1);
  size_t sets = platform::script().palette_sets.size();
  EXPECT_EQ(sets, 1u);  // palette 33 when the screen opens, nothing after

  key(KEY_DOWN, 4);
  key(KEY_LEFT);
  leave();
  options_screen();
  EXPECT_EQ(platform::script().graphics_mode, 0);
  EXPECT_EQ(game.GraphicsMode, 0);
  EXPECT_EQ(stored("Main", "GraphicsMode"), 0);
  EXPECT_EQ(platform::script().palette_sets.size(), sets + 2);  // opening, then the kept one
}

TEST_F(OptionsScreen, AModeThatCannotBeSetGoesBackToTheOldOne) {
  // With both modes failing there is no screen to go back to, so the call ends the process.
  platform::script().graphics_fails = true;  // the old mode fails as well
  key(KEY_DOWN, 4);
  key(KEY_RIGHT);
  leave();
  EXPECT_THROW(options_screen(), platform::ProcessExit);
  EXPECT_EQ(game.GraphicsMode, 1);
  // The old mode is in the file by the time the process exits, so the next start does not try the
  // mode that failed.
  EXPECT_EQ(stored("Main", "GraphicsMode"), 1);
}

TEST_F(OptionsScreen, DrawsTheSelectedRowsBarAndTheVolumeBar) {
  game.Volume = 255;
  // The row is set directly and the screen drawn without its key loop. Rows are 22 pixels high
  // from y 56, so row 2 starts at 56 + 2 * 22 = 100.
  options_row = 2;
  draw_options_screen();
  // The selection bar: rows 100..121, the whole width.
  EXPECT_EQ(count_colour(screen(), 0, 100, 469, 121, colour_highlight_bar) +
                count_colour(screen(), 0, 100, 469, 121, colour_highlighted_text),
            470 * 22);
  EXPECT_NE(getpixel(screen(), 0, 99), colour_highlight_bar);
  EXPECT_NE(getpixel(screen(), 0, 122), colour_highlight_bar);
  EXPECT_GT(count_colour(screen(), 2, 100, 300, 121, colour_highlighted_text), 0);  // the selected label
  EXPECT_GT(count_colour(screen(), 2, 56, 300, 77, colour_text), 0);  // another label
  // The volume bar: outline 470..570 x 78..99, fill 471..569 at full volume.
  EXPECT_EQ(getpixel(screen(), 470, 78), 0);
  EXPECT_EQ(getpixel(screen(), 570, 99), 0);
  EXPECT_EQ(count_colour(screen(), 471, 79, 569, 98, colour_highlighted_text), 99 * 20);

  game.Volume = 128;  // 128 * 98 / 255 = 49
  draw_options_screen();
  // The fill runs from 471 to 471 + 49 = 520 with both ends included, hence 50 columns, and 521 is
  // the first unfilled one.
  EXPECT_EQ(count_colour(screen(), 471, 79, 569, 79, colour_highlighted_text), 50);
  EXPECT_EQ(getpixel(screen(), 521, 79), colour_highlight_bar);
  // The same sum gives 0 here, which would still fill column 471; at volume 0 nothing may be
  // filled at all.
  game.Volume = 0;
  draw_options_screen();
  EXPECT_EQ(count_colour(screen(), 471, 79, 569, 98, colour_highlighted_text), 0);
}
