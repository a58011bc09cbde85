// The toolkit's screens drawn with the built media.pak and tamgraph.dat:
// every entry they pick is of the kind they expect, and text shows.
#include <allegro.h>

#include <fstream>
#include <string>

#include "base/game.h"
#include "front/endings.h"
#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/help_viewer.h"
#include "ui/list_chooser.h"
#include "ui/list_chooser_panels.h"
#include "ui/media_access.h"
#include "ui/message_window.h"
#include "ui/options_screen.h"
#include "ui/palette_colours.h"

using platform::script_key;
using toolkit_test::ToolkitScreen;

class BuiltMedia : public ToolkitScreen {
 protected:
  void SetUp() override {
    ToolkitScreen::SetUp();
    std::string dir = test::game_dir();
    data_ = load_datafile((dir + "/media.pak").c_str());
    PALETTE pal;
    sheet_ = load_pcx((dir + "/tamgraph.dat").c_str(), pal);
    // The skip leaves SetUp here but TearDown still runs, so a file that did load is freed there
    // even when the other is missing.
    if (!data_ || !sheet_) GTEST_SKIP() << "the game's data is not built in " << dir;
    media = data_;
    destroy_bitmap(graphics_sheet);
    graphics_sheet = sheet_;
    // graphics_sheet owns the bitmap from here on; clearing sheet_ keeps TearDown from destroying
    // it a second time.
    sheet_ = nullptr;
    font = media_font(83);
  }
  void TearDown() override {
    // The font came from entry 83 of the datafile, so it has to be replaced before unload_datafile
    // frees it.
    font = toolkit_test::builtin_font;
    if (data_) {
      media = nullptr;
      unload_datafile(data_);
    }
    if (sheet_) destroy_bitmap(sheet_);
    ToolkitScreen::TearDown();
  }
  int text_pixels(BITMAP *b) { return count_colour(b, 0, 0, 639, 479, colour_text); }

  DATAFILE *data_ = nullptr;
  BITMAP *sheet_ = nullptr;
  test::TempDir dir_;
};

TEST_F(BuiltMedia, EntriesTheToolkitPicksHaveTheirKinds) {
  for (int entry : {32, 34, 83, 92}) EXPECT_NE(media_object(entry, DAT_FONT), nullptr) << entry;
  for (int entry : {27, 33, 54, 58}) EXPECT_NE(media_palette(entry), nullptr) << entry;
  for (int entry : {11, 55, 57, 62, 65, 66, 68, 79}) EXPECT_NE(media_bitmap(entry), nullptr) << entry;
  EXPECT_GE(graphics_sheet->w, 2432);
  EXPECT_GE(graphics_sheet->h, 598);
}

TEST_F(BuiltMedia, ScreensDrawTheirTexts) {
  message_box("The door is locked.");
  EXPECT_GT(count_colour(screen(), 200, 166, 439, 183, colour_text), 0);

  add_message("You find nothing interesting there.");
  show_messages();
  EXPECT_GT(count_colour(screen(), 14, 373, 633, 389, colour_text), 0);

  clear_bitmap(back_buffer);
  for (int i = 0; i < 2; ++i) script_key(KEY_DOWN, 0);
  script_key(KEY_ENTER, 13);
  EXPECT_EQ(choose_from_list(race_list_text, 2, 68, 5000), 2);
  EXPECT_GT(count_colour(screen(), 280, 230, 639, 479, colour_text), 0);

  // The options screen works on the global game, so its values are put back afterwards for the
  // tests that follow.
  Game kept = game;
  game.Volume = 100;
  game.GraphicsMode = 1;
  script_key(KEY_ESC, 27);
  options_screen();
  EXPECT_GT(text_pixels(screen()), 0);
  game = kept;

  std::ifstream source(std::string(TAMV_SOURCE_DIR) + "/content/plain/help.tam", std::ios::binary);
  // The unnamed stream closes at the end of this statement, so help.tam is complete on disk before
  // show_help opens it.
  std::ofstream("help.tam", std::ios::binary) << source.rdbuf();
  script_key(KEY_ESC, 27);
  show_help(0);
  EXPECT_GT(count_colour(screen(), 240, 4, 639, 479, colour_text), 0);

  script_key(KEY_SPACE, ' ');
  show_credits();
  EXPECT_GT(count_colour(screen(), 2, 56, 300, 70, colour_text), 0);
}
