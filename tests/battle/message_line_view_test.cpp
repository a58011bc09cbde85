// The battle message line in the 8 x 8 font, where 80 characters fill the
// 640 pixels of a line exactly.
#include <gtest/gtest.h>

#include <string>

#include "battle_view_fixture.h"

namespace {

using namespace battle_test;

class MessageLine : public BattleViewTest {
 protected:
  static bool line_at(int y, const std::string &text) { return text_at(screen(), 4, y, text, colour_text); }
  // Counts the pixel rows from y0 to y1, both included, that hold at least one pixel in the text
  // colour. A result of 0 therefore proves that no letter reaches into the band.
  static int ink_rows(int y0, int y1) {
    int rows = 0;
    for (int y = y0; y <= y1; ++y) rows += count_colour(screen(), 0, y, 639, y, colour_text) > 0;
    return rows;
  }
};

TEST_F(MessageLine, OneOrTwoLinesBrokenAtSpaces) {
  show_battle_message("The bear misses Member 0.");
  EXPECT_TRUE(line_at(458, "The bear misses Member 0."));
  EXPECT_EQ(ink_rows(434, 457), 0);

  const std::string eighty(80, 'x');
  show_battle_message(eighty.c_str());
  EXPECT_TRUE(line_at(458, eighty)) << "a line of exactly 640 pixels is not broken";

  // The first part is 70 + 1 + 5 + 1 = 77 characters. The ten that follow would make 87, so the
  // break falls at the last space, which stays at the end of the upper line.
  const std::string first = std::string(70, 'a') + " " + std::string(5, 'b') + " ";
  const std::string text = first + std::string(10, 'c');
  show_battle_message(text.c_str());
  EXPECT_TRUE(line_at(442, first));
  EXPECT_TRUE(line_at(460, std::string(10, 'c')));
}

TEST_F(MessageLine, AWordWiderThanTheScreenBreaksWhereItStopsFitting) {
  const std::string word(100, 'w');
  show_battle_message(word.c_str());
  EXPECT_TRUE(line_at(442, std::string(80, 'w')));
  EXPECT_TRUE(line_at(460, std::string(20, 'w')));
}

TEST_F(MessageLine, AVeryLongTextShowsItsFirstTwoLines) {
  std::string text;
  // This gives 600 characters. As 80 is a multiple of 5, each line takes sixteen whole words.
  for (int i = 0; i < 120; ++i) text += "word ";
  show_battle_message(text.c_str());
  EXPECT_TRUE(line_at(442, text.substr(0, 80)));
  EXPECT_TRUE(line_at(460, text.substr(80, 80)));
  EXPECT_EQ(ink_rows(468, 479), 0);
}

TEST_F(MessageLine, TheEmptyTextClearsTheLineAndOnlyTheLine) {
  // Colour 5 marks the pixels the message code leaves alone, so a clear that reaches above row 434
  // shows at row 433.
  rectfill(screen(), 0, 0, 639, 479, 5);
  show_battle_message("Something hits you.");
  show_battle_message("");
  EXPECT_EQ(count_colour(screen(), 0, 434, 639, 479, empty_panel_colour), 640 * 46);
  EXPECT_EQ(screen_at(10, 433), 5);
  EXPECT_EQ(screen_at(10, 100), 5);
}

}  // namespace
