#include <allegro.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/config.h"
#include "base/game.h"
#include "levels/level_files.h"
#include "saves/saved_games.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"

namespace {

using platform::script_key;

class LoadMenu : public test::FreshGame {
 protected:
  // Slots with a party name; the others stay free.
  void registry(std::initializer_list<int> used, const char *extra = "") {
    FILE *f = std::fopen("sgames.cfg", "w");
    std::fprintf(f, "[Games]\n");
    for (int s : used) std::fprintf(f, "%d = Party%d\n%dVersion = 1\n", s, s, s);
    std::fprintf(f, "[Levels]\n");
    for (int s : used) std::fprintf(f, "%d = %d\n", s, s + 1);
    std::fprintf(f, "%s", extra);
    std::fclose(f);
  }
  std::string games_value(int slot) {
    use_saved_games_file();
    char key[8];
    std::snprintf(key, sizeof key, "%d", slot);
    return get_config_string("Games", key, "");
  }
  test::TempDir dir_;
};

TEST_F(LoadMenu, ArrowsMoveInsideTheTwoColumnsAndEnterLoadsAUsedSlot) {
  registry({0, 7, 11}, "[Other]\nLastLoad = 99\n");
  // LastLoad outside 0..11 starts on slot 0. Up at 0, Left in the left
  // column and Right in the right one stay; Enter on a free slot does nothing.
  script_key(KEY_UP, 0);
  script_key(KEY_LEFT, 0);
  script_key(KEY_DOWN, 0);
  script_key(KEY_ENTER, 13);  // slot 1 is free
  script_key(KEY_RIGHT, 0);   // 7
  script_key(KEY_RIGHT, 0);
  script_key(KEY_ENTER, 13);
  EXPECT_EQ(game.choose_saved_game(), 7);
  EXPECT_EQ(saved_game_slot, 7);
  EXPECT_EQ(get_config_int("Other", "LastLoad", -5), 7);  // sgames.cfg stays current
  EXPECT_STREQ(saved_game_names[7], "Party7");
  EXPECT_EQ(saved_game_info[7].level, 8);
  EXPECT_EQ(saved_game_info[7].year, 666);
  EXPECT_STREQ(saved_game_names[2], "[None]");

  // The menu opens on the slot chosen last; Down stops at 11.
  for (int i = 0; i < 6; ++i) script_key(KEY_DOWN, 0);
  script_key(KEY_SPACE, ' ');
  EXPECT_EQ(game.choose_saved_game(), 11);
}

TEST_F(LoadMenu, EscapeChoosesNothingAndMakesTheOptionsFileCurrent) {
  registry({3});
  FILE *f = std::fopen(options_file_name, "w");
  std::fprintf(f, "[Main]\nMarker = 5\n");
  std::fclose(f);
  script_key(KEY_ESC, 27);
  saved_game_slot = 3;
  EXPECT_EQ(game.choose_saved_game(), -1);
  EXPECT_EQ(saved_game_slot, -1);
  EXPECT_EQ(get_config_int("Main", "Marker", 0), 5);
}

TEST_F(LoadMenu, DeleteAsksAndOnlyALowerCaseYRemovesTheGame) {
  registry({0, 1});
  script_key(KEY_DEL, 0);
  script_key(KEY_N, 'n');
  script_key(KEY_DEL, 0);
  script_key(KEY_SPACE, ' ');
  script_key(KEY_DEL, 0);
  script_key(KEY_ESC, 27);
  script_key(KEY_DEL, 0);
  script_key(KEY_Y, 'y');
  script_key(KEY_ENTER, 13);  // slot 0 is free now
  script_key(KEY_DOWN, 0);
  script_key(KEY_ENTER, 13);
  EXPECT_EQ(game.choose_saved_game(), 1);
  EXPECT_EQ(games_value(0), "");
  EXPECT_EQ(games_value(1), "Party1");
  EXPECT_EQ(find_free_game_slot(), 0);
}

TEST_F(LoadMenu, FreeSlotsAreFoundInOrderAndTwelveUsedGiveNone) {
  EXPECT_EQ(find_free_game_slot(), 0);  // no registry at all
  registry({0, 1, 2, 4});
  EXPECT_EQ(find_free_game_slot(), 3);
  registry({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(find_free_game_slot(), -1);
}

// A kill while the registry is written must not leave it empty: every
// change replaces the file by a new one, the old one is never rewritten.
TEST_F(LoadMenu, EveryChangeReplacesTheRegistryWhole) {
  struct Case {
    const char *what;
    void (*change)();
    const char *section, *key, *value;
  };
  const Case cases[] = {
      {"the slot chosen last",
       [] {
         script_key(KEY_DOWN, 0);
         script_key(KEY_ENTER, 13);
         game.choose_saved_game();
       },
       "Other", "LastLoad", "1"},
      {"a deleted game",
       [] {
         script_key(KEY_DEL, 0);
         script_key(KEY_Y, 'y');
         script_key(KEY_ESC, 27);
         game.choose_saved_game();
       },
       "Games", "0", ""},
      {"the summary of a save", [] { write_registry_summary(1, 5, 761, 9); }, "Year", "1", "761"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("old.cfg");
    registry({0, 1});
    ASSERT_EQ(link("sgames.cfg", "old.cfg"), 0);
    const std::string old = test::read_file("old.cfg");
    c.change();
    EXPECT_EQ(test::read_file("old.cfg"), old);
    use_saved_games_file();
    EXPECT_STREQ(get_config_string(c.section, c.key, ""), c.value);
    EXPECT_FALSE(test::file_exists("sgames.cfg.tmp"));
  }
}

TEST_F(LoadMenu, AHandEditedNameIsCutTo44Characters) {
  std::string long_name(80, 'x');
  FILE *f = std::fopen("sgames.cfg", "w");
  std::fprintf(f, "[Games]\n2 = %s\n", long_name.c_str());
  std::fclose(f);
  read_saved_game_registry();
  EXPECT_EQ(std::string(saved_game_names[2]), std::string(44, 'x'));
}

TEST_F(LoadMenu, TheListShowsTheBarThumbnailsAndTexts) {
  registry({0, 6});
  BITMAP *keep = back_buffer;
  back_buffer = create_bitmap(640, 480);
  clear_to_color(back_buffer, 1);
  read_saved_game_registry();
  script_key(KEY_RIGHT, 0);
  script_key(KEY_ESC, 27);
  game.choose_saved_game();  // leaves the last drawing: slot 6 selected
  EXPECT_EQ(getpixel(back_buffer, 320 + 300, 20 + 50), colour_highlight_bar);  // the bar of slot 6
  EXPECT_EQ(getpixel(back_buffer, 320 + 10, 20 + 10), 6);     // no picture: the slot's colour
  clear_to_color(back_buffer, 1);
  game.draw_saved_game_list(6);
  EXPECT_EQ(getpixel(back_buffer, 320 + 300, 20 + 50), colour_highlight_bar);
  EXPECT_NE(getpixel(back_buffer, 300, 20 + 50), colour_highlight_bar);
  destroy_bitmap(back_buffer);
  back_buffer = keep;
}

// A registry the game did not write hides the saves or hands out a used
// slot: the load menu and New game refuse it with a box and leave it alone.
TEST_F(LoadMenu, ADamagedRegistryIsRefusedWithItsBoxAndLeftAsItIs) {
  // As the game writes it, through the library.
  use_saved_games_file();
  set_config_string("Games", "0", "The = Party");
  set_config_int("Games", "0Version", 1);
  write_registry_summary(0, 3, 753, 12);
  use_saved_games_file();
  set_config_int("Other", "LastLoad", 0);
  use_options_file();
  EXPECT_EQ(find_free_game_slot(), 1);
  EXPECT_TRUE(platform::script().keys.empty());

  const std::string cases[] = {
      "\xfd\x80\x80\x80\x80\x80",
      "",
      "[Games]\n0 = Party0\nParty1\n",
      "[Gmaes]\n0 = Party0\n",
      "[Levels]\n0 = 3\n",
      "[Games]\n12 = Party12\n",
      "[Games]\n0 = Party0\n[Year]\n0 = 7x3\n",
      "[Games]\n0 = Party0\n[Year]\n0 = 75",  // cut inside its last line
  };
  for (const std::string &bytes : cases) {
    SCOPED_TRACE(bytes);
    FILE *f = std::fopen("sgames.cfg", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    platform::reset_script();
    script_key(KEY_SPACE, ' ');
    EXPECT_EQ(game.choose_saved_game(), -1);
    EXPECT_EQ(saved_game_slot, -1);
    script_key(KEY_SPACE, ' ');
    EXPECT_EQ(find_free_game_slot(), -1);
    EXPECT_TRUE(platform::script().keys.empty()) << "each refusal waits for its key";
    EXPECT_EQ(test::read_file("sgames.cfg"), bytes);
  }
}

TEST_F(LoadMenu, AThumbnailWithItsCornersOutOfOrderGivesThePlainSquare) {
  registry({0});
  std::filesystem::create_directories("Saved");
  BITMAP *picture = create_bitmap_ex(8, 64, 64);
  clear_to_color(picture, 77);
  PALETTE pal;
  get_palette(pal);
  save_pcx("Saved/Saved0.pcx", picture, pal);
  destroy_bitmap(picture);
  BITMAP *keep = back_buffer;
  back_buffer = create_bitmap_ex(8, 640, 480);
  script_key(KEY_ESC, 27);
  game.choose_saved_game();
  EXPECT_EQ(getpixel(back_buffer, 10, 30), 77);
  std::string bytes = test::read_file("Saved/Saved0.pcx");
  bytes[4] = 63;  // xmin 63, xmax 0
  bytes[8] = 0;
  FILE *f = std::fopen("Saved/Saved0.pcx", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  script_key(KEY_ESC, 27);
  game.choose_saved_game();
  EXPECT_EQ(getpixel(back_buffer, 10, 30), 0);  // the slot's own colour
  destroy_bitmap(back_buffer);
  back_buffer = keep;
}

}  // namespace
