// The list chooser: taking, wrapping, ESC, the bar's width and its panels.
#include <string>

#include "base/utilities.h"
#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/list_chooser.h"
#include "ui/list_chooser_panels.h"
#include "ui/palette_colours.h"

using platform::script_key;
using toolkit_test::ToolkitScreen;

// Each test queues its keys first and then calls choose_from_list, which works through the queue
// until a key takes an entry or gives up. The tests then check the returned index, the entry's
// text in text_line_buffer and the pixels left on the screen. The back buffer holds the caller's
// picture under the list, so tests that compare pixels after several runs clear it in between.
// Rows are 16 pixels high and glyphs 8 wide, which gives the coordinates used below.
class ListChooser : public ToolkitScreen {
 protected:
  void up() { script_key(KEY_UP, 0); }
  void down() { script_key(KEY_DOWN, 0); }
  void enter() { script_key(KEY_ENTER, 13); }
};

TEST_F(ListChooser, TakesTheHighlightedEntry) {
  down();
  // The keypad's 2 moves like the down arrow: the highlight goes 0, 1, 2 and Enter takes "Shield".
  script_key(KEY_2_PAD, 0);
  enter();
  EXPECT_EQ(choose_from_list("Weapon|Armour|Shield|Helmet|", 2, 64, 120), 2);
  EXPECT_STREQ(text_line_buffer, "Shield");

  // Space takes an entry as Enter does. The highlight starts at entry 0 in every call, so the 2 of
  // the call before has no effect here.
  script_key(KEY_SPACE, ' ');
  EXPECT_EQ(choose_from_list("Weapon|Armour|Shield|Helmet|trailing", 2, 64, 120), 0);
  EXPECT_STREQ(text_line_buffer, "Weapon");
}

TEST_F(ListChooser, HighlightWrapsAtBothEnds) {
  up();
  enter();
  EXPECT_EQ(choose_from_list("Weapon|Armour|Shield|Helmet|", 2, 64, 120), 3);
  // From 0 up wraps to 3, keypad 8 goes to 2, and the two downs go to 3 and over the end to 0.
  up();
  script_key(KEY_8_PAD, 0);
  down();
  down();
  enter();
  EXPECT_EQ(choose_from_list("Weapon|Armour|Shield|Helmet|", 2, 64, 120), 0);
}

TEST_F(ListChooser, EscTakesNothingUnlessEnterIsSeenInTheSameLook) {
  script_key(KEY_A, 'a');
  down();
  script_key(KEY_ESC, 27);
  EXPECT_EQ(choose_from_list("Weapon|Armour|", 2, 64, 120), -1);

  // Setting the held state adds nothing to the key queue, so ESC is down without a press of its
  // own that would be read before Enter.
  platform::script().held[KEY_ESC] = 1;
  enter();  // the look that sees ENTER also sees ESC held: the entry wins
  EXPECT_EQ(choose_from_list("Weapon|Armour|", 2, 64, 120), 0);
  EXPECT_STREQ(text_line_buffer, "Weapon");
}

TEST_F(ListChooser, BarEndsThreeColumnsPastTheWidestEntryThatRaisedIt) {
  // Entries of 48 and then 56 pixels raise the end to 51, then 59;
  // 56 and then 48 leave it at 59.
  for (const char *list : {"aaaaaa|bbbbbbb|", "bbbbbbb|aaaaaa|"}) {
    // An empty buffer makes sure that a 0 just past the bar comes from this run and not from what
    // the earlier list left behind.
    clear_bitmap(back_buffer);
    enter();
    choose_from_list(list, 2, 64, 120);
    EXPECT_EQ(getpixel(screen(), 59, 64), colour_highlight_bar) << list;
    EXPECT_EQ(getpixel(screen(), 60, 64), 0) << list;
    EXPECT_EQ(getpixel(screen(), 59, 79), colour_highlight_bar) << list;
    EXPECT_EQ(getpixel(screen(), 59, 80), 0) << list;
  }
  clear_bitmap(back_buffer);
  down();
  enter();
  choose_from_list("a|aaaa|", 2, 64, 120);
  // Highlight on the second row; "a" is 8 pixels wide (end 11), "aaaa" 32 (end 35).
  EXPECT_EQ(getpixel(screen(), 35, 80), colour_highlight_bar);
  EXPECT_EQ(getpixel(screen(), 36, 80), 0);
  EXPECT_GT(count_colour(screen(), 2, 80, 35, 95, colour_highlighted_text), 0);  // the highlighted entry
  EXPECT_EQ(count_colour(screen(), 2, 80, 35, 95, colour_text), 0);
  EXPECT_GT(count_colour(screen(), 2, 64, 35, 79, colour_text), 0);
}

TEST_F(ListChooser, RestoresTheCallersPictureOnEveryRedraw) {
  clear_to_color(back_buffer, 9);
  down();
  enter();
  choose_from_list("one|two|", 2, 64, 120);
  EXPECT_EQ(getpixel(screen(), 600, 400), 9);
  // The whole copy must still be colour 9: it is taken before any bar or text is drawn, so
  // redrawing from it brings back the bare picture.
  EXPECT_EQ(count_colour(clean_view_bitmap, 0, 0, 639, 479, 9), 640 * 480);
  EXPECT_EQ(getpixel(screen(), 40, 64), 9);  // the first row's bar is gone again
}

TEST_F(ListChooser, RaceListShowsTheRacePanel) {
  for (int i = 0; i < 5; ++i) down();  // Fairy
  enter();
  EXPECT_EQ(choose_from_list(race_list_text, 2, 68, 5000), 5);
  EXPECT_EQ(getpixel(screen(), 494, 84), 179);  // the race picture
  EXPECT_GT(count_colour(screen(), 280, 50, 330, 57, colour_text), 0);  // "Fairy"
  EXPECT_GT(count_colour(screen(), 400, 86, 420, 93, colour_text), 0);  // "+0" on the Constitution row
  EXPECT_GT(count_colour(screen(), 280, 230, 639, 237, colour_text), 0);  // limitations
  EXPECT_STREQ(race_panels[5].modifiers[1], "+0");
  EXPECT_STREQ(race_panels[1].modifiers[3], "0");

  // The same last argument, 5000, is passed with another list: the number alone must not bring up
  // a race panel. The clearing removes the Fairy panel, which would otherwise be counted.
  clear_bitmap(back_buffer);
  enter();
  choose_from_list("Human|Dwarf|", 2, 68, 5000);  // not the race list
  EXPECT_EQ(count_colour(screen(), 280, 40, 639, 479, colour_text), 0);
}

TEST_F(ListChooser, ClassPanelFollowsTheEntrysName) {
  down();
  enter();
  EXPECT_EQ(choose_from_list("Thief|Mage|Cook|", 2, 64, chooser_class_list_kind), 1);
  EXPECT_EQ(getpixel(screen(), 280, 86), 111);                   // the class picture
  EXPECT_GT(count_colour(screen(), 280, 158, 639, 173, colour_text), 0);  // the description
  clear_bitmap(back_buffer);
  down();
  down();
  enter();
  EXPECT_EQ(choose_from_list("Thief|Mage|Cook|", 2, 64, chooser_class_list_kind), 2);
  EXPECT_EQ(count_colour(screen(), 280, 40, 639, 479, colour_text), 0);  // "Cook" is no class
  EXPECT_EQ(getpixel(screen(), 280, 86), 0);
}

TEST_F(ListChooser, ALongListKeepsItsFirstFortyEntries) {
  std::string list;
  for (int i = 0; i < 45; ++i) list += "e" + std::to_string(i) + "|";
  list += std::string(300, 'w') + "|";
  // Up from entry 0 lands on the last entry kept, so the result 39 proves that 40 were kept; "e40"
  // to "e44" and the 300-letter entry are dropped.
  up();
  enter();
  EXPECT_EQ(choose_from_list(list.c_str(), 2, 0, 120), 39);
  EXPECT_STREQ(text_line_buffer, "e39");
}
