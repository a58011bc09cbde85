// Key codes, the waits and their answer rules, ask_direction and input_text.
#include <string>

#include "base/utilities.h"
#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/keys.h"
#include "ui/palette_colours.h"

using platform::script_key;
using platform::script_text;
using toolkit_test::ToolkitScreen;

namespace {

// Queues one scripted key for a later wait to read. A character of 0 stands for keys that give
// none, such as the arrows and F1.
void press(int scancode, int character = 0) { script_key(scancode, character); }
void esc() { press(KEY_ESC, 27); }
void enter() { press(KEY_ENTER, 13); }
void space() { press(KEY_SPACE, ' '); }

}  // namespace

// Checks each pair twice: straight through translate_key, and through read_key from the script, so
// both ways must agree.
TEST(KeyCodes, KeysTranslateToTheProgramsCodes) {
  struct Case {
    int scancode;
    int character;
    int code;
  };
  // Navigation keys give the same code from the main block and the keypad, whatever character
  // comes with them: Home and keypad 7 with '7' both give 327. Keypad 5 is the exception and gives
  // its character, 53. F1 and F8 give 801 and 808, while F9 and Insert give 0.
  const Case cases[] = {
      {KEY_HOME, 0, 327},   {KEY_7_PAD, '7', 327}, {KEY_UP, 0, 328},     {KEY_8_PAD, 0, 328},
      {KEY_PGUP, 0, 329},   {KEY_9_PAD, '9', 329}, {KEY_LEFT, 0, 331},   {KEY_4_PAD, '4', 331},
      {KEY_RIGHT, 0, 333},  {KEY_6_PAD, 0, 333},   {KEY_END, 0, 335},    {KEY_1_PAD, '1', 335},
      {KEY_DOWN, 0, 336},   {KEY_2_PAD, '2', 336}, {KEY_PGDN, 0, 337},   {KEY_3_PAD, 0, 337},
      {KEY_F1, 0, 801},     {KEY_F8, 0, 808},      {KEY_DEL, 127, 809},  {KEY_F9, 0, 0},
      {KEY_INSERT, 0, 0},   {KEY_5, '5', 53},      {KEY_5_PAD, '5', 53}, {KEY_A, 'A', 'A'},
      {KEY_H, 8, 8},        {KEY_ESC, 27, 27},     {KEY_ENTER, 13, 13},  {KEY_TAB, 9, 9},
  };
  test::headless();
  for (const Case &c : cases) {
    // The scancode goes in the bits above the low byte and the character in the low byte, the form
    // a raw key has.
    EXPECT_EQ(translate_key((c.scancode << 8) | c.character), c.code) << "scancode " << c.scancode;
    press(c.scancode, c.character);
    EXPECT_EQ(read_key(), c.code) << "scancode " << c.scancode;
  }
}

TEST(WaitKey, EachModeAcceptsItsKeysAndIgnoresTheRest) {
  struct Case {
    int mode;
    std::string keys;  // the script, in characters
    int result;
  };
  // Letter case counts in mode 0: in "Yx" then Esc, the capital Y and the x are passed over and
  // Esc answers 'n'. Mode 2 passes over Enter and Space, so "\r \x1b" ends only at Esc with 27.
  // Mode 3 passes over 'r' and takes Enter.
  const Case cases[] = {
      {0, "Yx\x1b", 'n'}, {0, "NY ", ' '},    {0, "\r", 13},    {0, "qy", 'y'},    {0, "n", 'n'},
      {1, "yn\x1b", 27},  {1, "a ", ' '},     {1, "\r", 13},    {2, "\r \x1b", 27}, {2, "xr", 'r'},
      {2, "l", 'l'},      {3, "r\r", 13},     {3, "\x1b", 27},  {9, "Q", 'Q'},     {-1, "\r", 13},
  };
  for (const Case &c : cases) {
    test::headless();
    script_text(c.keys.c_str());
    EXPECT_EQ(wait_key(c.mode), c.result) << "mode " << c.mode << " keys " << c.keys;
    // An empty queue shows that the last key gave the answer and the ones before it were read and
    // dropped.
    EXPECT_TRUE(platform::script().keys.empty());
  }
  test::headless();
  press(KEY_F1);
  space();
  EXPECT_EQ(wait_key(0), 32);  // F1 ignored
}

TEST(WaitKey, SpaceOrEnterIgnoresEsc) {
  test::headless();
  esc();
  press(KEY_A, 'a');
  enter();
  // This key stays unread: Esc and 'a' are ignored, Enter ends the wait, and one key is left in
  // the queue.
  press(KEY_B, 'b');
  wait_space_or_enter();
  EXPECT_EQ(platform::script().keys.size(), 1u);
}

// A key already down before the page counts as a repeat until another key comes, so leaning on
// Enter cannot skip pages.
TEST(WaitKey, ANewPressEndsAPageAndAHeldKeyDoesNot) {
  struct Case {
    int held;      // down since before the page, or 0
    int scancode;  // the keys that come, in order
    int character;
    int scancode2;
    int character2;
    int result;
  };
  const Case cases[] = {
      {0, KEY_ENTER, 13, KEY_Q, 'q', 13},
      {KEY_ENTER, KEY_ENTER, 13, KEY_Q, 'q', 'q'},          // Enter repeats until Q comes
      {KEY_DOWN, KEY_DOWN, 0, KEY_DOWN, 0, -1},             // only repeats: still waiting
      {KEY_LSHIFT, KEY_SPACE, ' ', KEY_Q, 'q', ' '},        // a held Shift stops no other key
  };
  for (const Case &c : cases) {
    test::headless();
    // The key must be marked as held before the wait starts, for the wait to tell its repeats from
    // a new press.
    if (c.held) platform::script().held[c.held] = 1;
    press(c.scancode, c.character);
    press(c.scancode2, c.character2);
    // A result of -1 marks a wait that goes on past the script. It shows as ScriptExhausted, since
    // a script cannot wait for ever.
    if (c.result < 0)
      EXPECT_THROW(wait_new_key_press(), platform::ScriptExhausted);
    else
      EXPECT_EQ(wait_new_key_press(), c.result) << c.held;
  }
}

class AskDirection : public ToolkitScreen {};

// Space and Enter come first and are passed over, so the answer 7 comes from Home.
TEST_F(AskDirection, GivesKeypadDigitsAndMinusOneOnEsc) {
  space();
  enter();
  press(KEY_HOME);
  EXPECT_EQ(ask_direction("Which direction? (Open)"), 7);
  EXPECT_GT(count_colour(screen(), 14, 373, 633, 380, colour_text), 0);  // the prompt in the window

  // Digits follow the keypad layout, with 8 for up and 2 for down. Page Up and keypad 9 both give
  // 9.
  const int scancodes[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_PGUP, KEY_END, KEY_PGDN, KEY_9_PAD};
  const int digits[] = {8, 2, 4, 6, 9, 1, 3, 9};
  for (int i = 0; i < 8; ++i) {
    press(scancodes[i]);
    EXPECT_EQ(ask_direction("Which direction? (Kick)"), digits[i]);
  }
  press(KEY_F1);
  esc();
  EXPECT_EQ(ask_direction("Which direction? (Talk)"), -1);
}

class InputText : public ToolkitScreen {};

// The fifth and sixth letters are dropped, yet Enter still ends the entry with 1.
TEST_F(InputText, KeepsAtMostMaxLenCharacters) {
  script_text("abcdef\r");
  EXPECT_EQ(input_text(10, 100, 129, 4, 0), 1);
  EXPECT_STREQ(text_line_buffer, "abcd");
}

// With the last argument 0, Enter on an empty text is refused and the entry goes on, so 'z' and
// the second Enter are still read.
TEST_F(InputText, EmptyTextNeedsAllowEmpty) {
  enter();
  script_text("z\r");
  EXPECT_EQ(input_text(10, 100, 129, 20, 0), 1);
  EXPECT_STREQ(text_line_buffer, "z");
  EXPECT_TRUE(platform::script().keys.empty());

  enter();
  EXPECT_EQ(input_text(10, 100, 129, 20, 1), 1);
  EXPECT_STREQ(text_line_buffer, "");

  // The refused Enter leaves the two blanks in place, so the 'z' that follows gives "  z".
  script_text("  \r");  // blanks alone count as empty
  script_text("z\r");
  EXPECT_EQ(input_text(10, 100, 129, 20, 0), 1);
  EXPECT_STREQ(text_line_buffer, "  z");
  script_text("  \r");
  EXPECT_EQ(input_text(10, 100, 129, 20, 1), 1);
  EXPECT_STREQ(text_line_buffer, "  ");
}

// Of the typed letters only a, x and y are left at the end, and the arrows add no letters of their
// own. Home does add one: 327 less 256 is 71, the code of 'G'.
TEST_F(InputText, EditingKeys) {
  script_text("abc");
  press(KEY_BACKSPACE, 8);
  press(KEY_LEFT);
  script_text("xyz");
  press(KEY_UP);
  press(KEY_DOWN);
  press(KEY_RIGHT);
  press(KEY_HOME);  // its low byte is 'G'
  press(KEY_F9);    // no character at all: nothing is added
  press(KEY_INSERT);
  enter();
  EXPECT_EQ(input_text(10, 100, 129, 99, 0), 1);
  EXPECT_STREQ(text_line_buffer, "axyG");
}

TEST_F(InputText, DrawsTheTextAndCursorOnTheScreenStrip) {
  // Colour 5 marks untouched pixels, so the later counts show what the entry drew and what it
  // copied.
  clear_to_color(screen(), 5);
  script_text("ab");
  press(KEY_ESC, 27);
  EXPECT_EQ(input_text(40, 200, 129, 20, 0), 0);
  // The last strip drawn shows "ab" (16 pixels) and the 5x3 cursor after it.
  EXPECT_GT(count_colour(screen(), 40, 200, 55, 207, colour_text), 0);
  // Two letters of 8 pixels from x 40 end at 55, so the cursor starts at 56. All 5 x 3 = 15 pixels
  // are lit, and the next check finds the row above and the column to the right free of that
  // colour.
  EXPECT_EQ(count_colour(screen(), 56, 214, 60, 216, colour_text), 15);
  EXPECT_EQ(count_colour(screen(), 56, 213, 60, 213, colour_text) +
                count_colour(screen(), 61, 214, 61, 216, colour_text),
            0);
  EXPECT_EQ(getpixel(screen(), 39, 200), 5);  // outside the strip nothing moved
  EXPECT_EQ(count_colour(back_buffer, 0, 0, 639, 479, 5), 640 * 480);  // grabbed the screen first
}

TEST_F(InputText, EscOutsidePartyCreationCancelsAtOnce) {
  script_text("abc");
  esc();
  script_text("more");
  EXPECT_EQ(input_text(10, 100, 129, 20, 0), 0);
  EXPECT_STREQ(text_line_buffer, "CANCELED.x.#2");
  // The four letters of "more" are still queued: Esc ended the entry without reading an answer.
  EXPECT_EQ(platform::script().keys.size(), 4u);
}

TEST_F(InputText, EscDuringPartyCreationAsksFirst) {
  new_game_setup = 1;
  // Each of these answers resumes the entry, even a capital Y. The lower-case 'y' tried after the
  // loop is what cancels.
  const int answers[][2] = {{KEY_N, 'n'}, {KEY_Y, 'Y'}, {KEY_SPACE, ' '}, {KEY_ENTER, 13}};
  for (const auto &a : answers) {
    clear_to_color(screen(), 6);
    script_text("ab");
    esc();
    press(a[0], a[1]);
    // 'a', 'b' and Esc make three reads, so the snapshot falls at the question. The count is set
    // back to 0 each round because earlier rounds have added to it.
    platform::script().snapshot_at_read = 3;  // while the question waits
    platform::script().keys_read = 0;
    // Typed after the answer, 'c' joins the "ab" from before the question, which shows the text
    // outlived it.
    script_text("c\r");
    EXPECT_EQ(input_text(10, 100, 129, 20, 0), 1);
    EXPECT_STREQ(text_line_buffer, "abc");
    // While it asked, the entry's text and cursor were gone.
    EXPECT_EQ(count_colour(platform::script().snapshot, 0, 100, 639, 139, colour_text), 0);
    // The box is gone again: nothing of it is left on the screen.
    EXPECT_EQ(count_colour(screen(), 200, 160, 439, 200, toolkit_test::box_top_colour), 0);
    EXPECT_EQ(count_colour(screen(), 200, 164, 439, 200, toolkit_test::box_row_colour), 0);
  }

  script_text("ab");
  esc();
  press(KEY_Y, 'y');
  EXPECT_EQ(input_text(10, 100, 129, 20, 0), 0);
  EXPECT_STREQ(text_line_buffer, "CANCELED.x.#2");
}
