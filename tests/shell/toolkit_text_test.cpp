// The wrapped-text layout in every mode, the '|' rules, the line limit, the
// message buffer and window, the message box, fit_text and the backdrops.
#include <string>
#include <vector>

#include "base/utilities.h"
#include "toolkit_fixture.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

using toolkit_test::ToolkitScreen;

namespace {

// n words of nine letters, each followed by a blank: every word is 80 pixels.
std::string words(int n) {
  // A word is ten characters with its blank, at 8 pixels a glyph, so line offsets in the tests
  // below are multiples of ten.
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(9, static_cast<char>('a' + i % 26)) + " ";
  return s;
}

// Gives the offset at which each line starts, followed by the offset where the laid-out text ends.
// The layout fills one entry more than the count it returns, hence the extra slot in the array and
// the count + 1 in the copy.
std::vector<int> starts_of(const std::string &text, int mode) {
  int starts[wrapped_line_limit + 1];
  int count = layout_wrapped_text(text.c_str(), mode, starts);
  return std::vector<int>(starts, starts + count + 1);
}

}  // namespace

class WrappedText : public ToolkitScreen {};

TEST_F(WrappedText, EachModeBreaksAtItsWidthAndSpacesByItsLineHeight) {
  struct Case {
    int mode;
    int words_per_line;  // of the 80-pixel words that fit the mode's width
    int line_height;
  };
  const Case cases[] = {
      {0, 7, 16},  {1, 7, 16}, {2, 4, 16},  {3, 3, 16},  {4, 7, 16},  {6, 2, 18},
      {7, 2, 18},  {8, 7, 30}, {25, 4, 16}, {26, 4, 16}, {27, 7, 18}, {99, 7, 16},
  };
  std::string text = words(14);
  for (const Case &c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    std::vector<int> starts = starts_of(text, c.mode);
    // Rounded up, so a part-filled last line counts: 14 words at 4 a line give (14 + 3) / 4 = 4
    // lines, starting at 0, 40, 80 and 120.
    int lines = (14 + c.words_per_line - 1) / c.words_per_line;
    ASSERT_EQ(static_cast<int>(starts.size()), lines + 1);
    for (int i = 1; i < lines; ++i) EXPECT_EQ(starts[i], 10 * c.words_per_line * i);
    EXPECT_EQ(starts.back(), 140);
    // The result is the y of the last line, not of the one below it: mode 2 with its 4 lines
    // returns 100 + 3 * 16 = 148.
    EXPECT_EQ(draw_text_wrapped(text.c_str(), 129, 1, 2, 100, c.mode), 100 + (lines - 1) * c.line_height);
  }
}

TEST_F(WrappedText, BarBreaksLinesAndIsDrawnAsABlank) {
  // The bar belongs to the line it ends, so the next line starts one past it, at 3. A second bar
  // in a row makes a line of its own, and a bar at the very start breaks nothing.
  EXPECT_EQ(starts_of("ab|cd", 1), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(starts_of("ab||cd", 1), (std::vector<int>{0, 3, 4, 6}));
  EXPECT_EQ(starts_of("|abc", 1), (std::vector<int>{0, 4}));

  // "ab " then "cd": the first line's third glyph is a blank, not a bar.
  EXPECT_EQ(draw_text_wrapped("ab|cd", 129, 1, 10, 100, 1), 116);
  // Two glyphs drawn from x = 10 fill columns 10 to 25, so the bar's cell begins at 26 and must
  // hold no text colour.
  EXPECT_GT(count_colour(back_buffer, 10, 100, 25, 107, colour_text), 0);
  EXPECT_EQ(count_colour(back_buffer, 26, 100, 40, 107, colour_text), 0);
  EXPECT_GT(count_colour(back_buffer, 10, 116, 25, 123, colour_text), 0);
  // A leading bar is a glyph.
  clear_bitmap(back_buffer);
  draw_text_wrapped("|", 129, 1, 10, 100, 1);
  EXPECT_GT(count_colour(back_buffer, 10, 100, 17, 107, colour_text), 0);
}

// The second line lies one line height down, 16, 30 or 18 pixels by mode, while an empty text
// returns the y it was given.
TEST_F(WrappedText, TwoLinesReturnTheLastLinesY) {
  EXPECT_EQ(draw_text_wrapped("ab|cd", 129, 1, 0, 100, 1), 116);
  EXPECT_EQ(draw_text_wrapped("ab|cd", 129, 1, 0, 100, 8), 130);
  EXPECT_EQ(draw_text_wrapped("ab|cd", 129, 1, 0, 100, 6), 118);
  EXPECT_EQ(draw_text_wrapped("", 129, 1, 0, 100, 1), 100);
}

TEST_F(WrappedText, AWordWiderThanTheLineIsBrokenAtTheWidth) {
  // 100 letters in mode 6 (228 pixels: 28 glyphs of 8) with no blank at all.
  std::string word(100, 'x');
  // 228 / 8 leaves room for 28 whole glyphs, so the breaks fall at multiples of 28 and the last
  // line keeps 16 letters.
  EXPECT_EQ(starts_of(word, 6), (std::vector<int>{0, 28, 56, 84, 100}));
  // A long word after a short one moves to its own line, then breaks.
  EXPECT_EQ(starts_of("ab " + std::string(60, 'y'), 6), (std::vector<int>{0, 3, 31, 59, 63}));
}

TEST_F(WrappedText, ATextStopsAtFortyNineLinesAndAtItsCapacity) {
  std::string bars;
  for (int i = 0; i < 60; ++i) bars += "a|";
  std::vector<int> starts = starts_of(bars, 1);
  // Sixty bars ask for more lines than the limit. The 50 entries are 49 line starts and the end
  // offset, and the last line drawn is 48 line heights down.
  EXPECT_EQ(starts.size(), 50u);
  EXPECT_EQ(draw_text_wrapped(bars.c_str(), 129, 1, 0, 0, 1), 48 * 16);

  // With no bars, 2000 letters need far fewer than 49 lines in mode 1, so here the capacity ends
  // the text and not the line limit.
  std::string huge(2000, 'q');
  EXPECT_EQ(starts_of(huge, 1).back(), wrapped_text_capacity - 1);
}

TEST_F(WrappedText, ModesDrawIntoTheirOwnTargets) {
  draw_text_wrapped("abc", 129, 1, 4, 40, 1);
  EXPECT_GT(count_colour(back_buffer, 4, 40, 27, 47, colour_text), 0);

  // Three glyphs are 24 pixels, so centring on 320 puts them at 308 to 331. The x passed in, 0,
  // has no effect in this mode.
  draw_text_wrapped("abc", 129, 1, 0, 40, 8);  // centred on 320 in clean_view_bitmap
  EXPECT_GT(count_colour(clean_view_bitmap, 308, 40, 331, 47, colour_text), 0);
  EXPECT_EQ(count_colour(clean_view_bitmap, 0, 40, 307, 47, colour_text), 0);

  draw_text_wrapped("ab ", 129, 1, 0, 200, 6);  // the screen, centred on 323
  EXPECT_GT(count_colour(screen(), 311, 200, 334, 207, colour_text), 0);
  EXPECT_EQ(count_colour(screen(), 0, 200, 310, 207, colour_text) +
                count_colour(screen(), 335, 200, 639, 207, colour_text),
            0);

  // Earlier draws left text colour in these bitmaps, so they are wiped before checking that modes
  // 7, 5 and 99 put no text in any of them. Modes 7 and 99 still lay the text out and return a y,
  // as the first test shows.
  clear_bitmap(back_buffer);
  clear_bitmap(clean_view_bitmap);
  clear_bitmap(screen());
  for (int mode : {7, 5, 99}) draw_text_wrapped("abc def", 129, 1, 10, 10, mode);
  for (BITMAP *b : {back_buffer, clean_view_bitmap, screen(), message_panel_bitmap})
    EXPECT_EQ(count_colour(b, 0, 0, 639, 479, colour_text), 0);
}

TEST_F(WrappedText, MessageWindowRestoresItsFrameUnlessKept) {
  // A background colour of its own shows where the frame ends: it covers columns 10 to 633 and
  // rows 362 to 469, which is 624 by 108 pixels.
  clear_to_color(screen(), 3);
  EXPECT_EQ(draw_text_wrapped("", 129, 0, 14, 373, 0), 373);
  EXPECT_EQ(count_colour(screen(), 10, 362, 633, 469, toolkit_test::frame_colour), 624 * 108);
  EXPECT_EQ(getpixel(screen(), 9, 362), 3);
  EXPECT_EQ(getpixel(screen(), 10, 470), 3);

  draw_text_wrapped("first", 129, 0, 14, 373, 0);
  // The third argument decides whether the window is kept: 1 adds to what is there, 0 repaints the
  // frame first and so wipes the earlier lines.
  draw_text_wrapped("second", 129, 1, 14, 389, 0);
  EXPECT_GT(count_colour(screen(), 14, 373, 60, 380, colour_text), 0);  // kept
  EXPECT_GT(count_colour(screen(), 14, 389, 60, 396, colour_text), 0);
  draw_text_wrapped("third", 129, 0, 14, 389, 0);
  EXPECT_EQ(count_colour(screen(), 14, 373, 60, 380, colour_text), 0);  // cleared

  one_character_party();
  draw_text_wrapped("", 129, 0, 14, 373, 0);
  EXPECT_EQ(getpixel(screen(), 10, 362), toolkit_test::solo_frame_colour);
}

class MessageWindow : public ToolkitScreen {};

// Each message is stored with a blank after it, so the next one can follow directly. Nothing
// reaches the screen until show_messages, which also empties the buffer.
TEST_F(MessageWindow, MessagesCollectAndShowTogether) {
  add_message("You find nothing interesting there.");
  EXPECT_STREQ(message_buffer, "You find nothing interesting there. ");
  say("Ouch.");
  EXPECT_STREQ(message_buffer, "You find nothing interesting there. Ouch. ");
  EXPECT_EQ(count_colour(screen(), 0, 0, 639, 479, colour_text), 0);  // nothing drawn yet

  show_messages();
  EXPECT_STREQ(message_buffer, "");
  EXPECT_GT(count_colour(screen(), 14, 373, 633, 380, colour_text), 0);
}

TEST_F(MessageWindow, TheBufferIsCutRatherThanOverrun) {
  std::string long_text(300, 'm');
  add_message(long_text.c_str());
  add_message(long_text.c_str());
  // The first text and its blank take 301 characters, so only 138 of the second fit before the 439
  // limit. A later message is then dropped whole.
  EXPECT_EQ(std::strlen(message_buffer), 439u);
  add_message("more");
  EXPECT_EQ(std::strlen(message_buffer), 439u);
  EXPECT_EQ(message_buffer[301], 'm');  // the second text begins after its blank
  EXPECT_EQ(message_buffer[300], ' ');
}

TEST_F(MessageWindow, MessageBoxHasOneSheetRowPerTextLine) {
  struct Case {
    const char *text;
    int bottom;  // last row of the box
    int result;
  };
  // The second text has no bar and takes two rows by wrapping alone. Each further row moves both
  // the bottom and the returned y down by 18.
  const Case cases[] = {
      {"Saved.", 187, 166},
      {"The door is locked. Kick it open? (y/N)", 205, 184},
      {"one|two|three", 223, 202},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    clear_bitmap(screen());
    EXPECT_EQ(message_box(c.text), c.result);
    // The box is a 4-row top, 18 rows of pixels per text line and a 6-row bottom: for a bottom of
    // 205, (205 - 163 - 6) / 18 = 2 lines.
    int rows = (c.bottom - 163 - 6) / 18;
    EXPECT_EQ(count_colour(screen(), 200, 160, 439, 163, toolkit_test::box_top_colour), 240 * 4);
    // Only the two leftmost columns are compared, since the text drawn further in would upset a
    // count over the full width.
    for (int k = 0; k < rows; ++k)
      EXPECT_EQ(count_colour(screen(), 200, 164 + 18 * k, 201, 164 + 18 * k + 15, toolkit_test::box_row_colour),
                2 * 16);
    EXPECT_EQ(count_colour(screen(), 200, c.bottom - 5, 439, c.bottom, toolkit_test::box_bottom_colour), 240 * 6);
    EXPECT_EQ(count_colour(screen(), 0, c.bottom + 1, 639, 479, 0), 640 * (479 - c.bottom));
    EXPECT_EQ(count_colour(screen(), 199, 160, 199, c.bottom, 0), c.bottom - 159);
    EXPECT_GT(count_colour(screen(), 200, 166, 439, 173, colour_text), 0);
  }
}

class FitText : public ToolkitScreen {};

TEST_F(FitText, ShortensWithDotsOnlyWhenTooWide) {
  fit_text("short", 100);
  EXPECT_STREQ(text_line_buffer, "short");
  // Twelve glyphs are 96 pixels, eleven 88: the first too-wide prefix is 12.
  fit_text("abcdefghijklmnopqrst", 90);
  EXPECT_STREQ(text_line_buffer, "abcdefghi...");
  fit_text("abcdefghij", 80);  // exactly as wide
  EXPECT_STREQ(text_line_buffer, "abcdefghij");
  fit_text("abcdefghij", 75);  // only the last glyph makes it too wide
  EXPECT_STREQ(text_line_buffer, "abcdefghij");
  // The very first glyph is already too wide, so the cut is one character long and has room for a
  // single dot.
  fit_text("abcdefghij", 1);  // narrower than three glyphs: no more than the cut
  EXPECT_STREQ(text_line_buffer, ".");
  std::string long_text(300, 'z');
  // 2000 pixels would hold 250 glyphs, so it is the 99-character limit of text_line_buffer that
  // shortens this text.
  fit_text(long_text.c_str(), 2000);
  EXPECT_EQ(std::strlen(text_line_buffer), 99u);
}

class Backdrop : public ToolkitScreen {};

TEST_F(Backdrop, StylesTileAndAddTheirPictures) {
  using namespace toolkit_test;
  for (int style : {0, 1}) {
    // Wiped for each style, so that style 1 cannot pass on the pixels style 0 left behind.
    clear_bitmap(back_buffer);
    draw_backdrop(style);
    EXPECT_EQ(count_colour(back_buffer, 0, 0, 639, 479, backdrop_colour), 640 * 480);
  }
  draw_backdrop(2);
  EXPECT_EQ(count_colour(back_buffer, 100, 100, 199, 199, help_overlay_colour), 100 * 100);
  EXPECT_EQ(getpixel(back_buffer, 99, 100), backdrop_colour);

  draw_backdrop(3);
  EXPECT_EQ(count_colour(back_buffer, 0, 30, 639, 59, strip_colour), 640 * 30);
  EXPECT_EQ(getpixel(back_buffer, 0, 29), backdrop_colour);
  EXPECT_EQ(getpixel(back_buffer, 0, 60), backdrop_colour);

  // Style 5 draws nothing: the fill colour must survive on the whole buffer.
  clear_to_color(back_buffer, 7);
  draw_backdrop(5);
  EXPECT_EQ(count_colour(back_buffer, 0, 0, 639, 479, 7), 640 * 480);
}

TEST_F(Backdrop, ScreenCopies) {
  clear_to_color(back_buffer, 9);
  blit_buffer_rect(10, 20, 30, 40);
  // Counting over the whole screen shows that the arguments are x, y, width and height, and that
  // nothing outside the rectangle is copied. grab_screen then copies the other way, from the
  // screen to back_buffer.
  EXPECT_EQ(count_colour(screen(), 0, 0, 639, 479, 9), 30 * 40);
  EXPECT_EQ(getpixel(screen(), 10, 20), 9);
  clear_to_color(screen(), 4);
  grab_screen();
  EXPECT_EQ(count_colour(back_buffer, 0, 0, 639, 479, 4), 640 * 480);
  draw_frame_to_screen();
  EXPECT_EQ(getpixel(screen(), 320, 240), toolkit_test::frame_colour);
}
