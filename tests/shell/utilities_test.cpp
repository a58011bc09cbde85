/*
 * Checks the random-number helpers and the small text helpers. The random tests set up the
 * headless environment first, then seed the generator or feed it a list of draws, and use
 * random_draw_count to see how many draws a call took. The in-place edits work in the caller's own
 * array, so each array is larger than its longest result, while copy_substring leaves its result
 * in the shared text_line_buffer.
 */
#include "base/utilities.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Random, ZeroDrawsNothingAndRangesHold) {
  test::headless();
  long before = random_draw_count();
  EXPECT_EQ(random(0), 0);
  EXPECT_EQ(random_draw_count(), before);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(random(1), 0);
    int r = random(-6);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 5);
    int s = random(2000);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 2000);
  }
  // Three draws in each of 2000 rounds: random(1) uses one up although its result is fixed, unlike
  // random(0).
  EXPECT_EQ(random_draw_count(), before + 6000);
}

TEST(Random, SameSeedSameSequence) {
  test::headless();
  seed_random(77);
  int a[20];
  for (int &v : a) v = random(1000);
  seed_random(77);
  for (int v : a) EXPECT_EQ(random(1000), v);
}

TEST(Random, OpenEndedPercentile) {
  test::headless();
  struct Case {
    std::vector<int> draws;
    int result;
    int used;
  } cases[] = {
      {{97, 12}, 109, 2},
      {{95, 50}, 95, 1},
      {{96, 99, 3}, 198, 3},
      {{0}, 0, 1},
  };
  // A draw of 96 or more is added and rolled again, so 96, 99, 3 gives 198 in three draws, while
  // 95 stands alone.
  for (auto &c : cases) {
    feed_random(c.draws.data(), static_cast<int>(c.draws.size()));
    long before = random_draw_count();
    EXPECT_EQ(roll_open_d100(), c.result);
    EXPECT_EQ(random_draw_count() - before, c.used);
    // Ends the feeding, so no list outlives its case.
    feed_random(nullptr, 0);
  }
}

TEST(Text, ContainsNocase) {
  EXPECT_TRUE(contains_nocase("Ring of Levitation", "levitation"));
  EXPECT_TRUE(contains_nocase("anything", ""));
  EXPECT_FALSE(contains_nocase("knife", "Knives"));
  std::string long_text(1000, 'a');
  long_text += "Needle";
  EXPECT_TRUE(contains_nocase(long_text.c_str(), "NEEDLE"));
}

TEST(Text, InPlaceEdits) {
  char t[32] = "helo";
  // The insertions return the number of characters added, and a position equal to the length
  // appends.
  EXPECT_EQ(insert_char_at(t, 'l', 3), 1);
  EXPECT_STREQ(t, "hello");
  insert_char_at(t, '!', 5);
  EXPECT_STREQ(t, "hello!");
  char u[32] = "ab";
  EXPECT_EQ(insert_text_at(u, "XY", 1), 2);
  EXPECT_STREQ(u, "aXYb");
  EXPECT_EQ(insert_text_at(u, "", 1), 0);
  EXPECT_STREQ(u, "aXYb");
  char v[32] = "abc";
  delete_char_at(v, 0);
  EXPECT_STREQ(v, "bc");
}

TEST(Text, ReplaceFirst) {
  char a[32] = "2 knife";
  replace_first(a, "knife", "knives");
  EXPECT_STREQ(a, "2 knives");
  char b[32] = "Knife";
  replace_first(b, "knife", "knives");
  EXPECT_STREQ(b, "Knife");
  char c[32] = "knife knife";
  replace_first(c, "knife", "knives");
  EXPECT_STREQ(c, "knives knife");
  char d[32] = "";
  replace_first(d, "", "x");
  EXPECT_STREQ(d, "");
}

TEST(Text, CopySubstringAndDistance) {
  // The end position is exclusive, so 2 to 4 gives two characters and equal positions give none.
  copy_substring("abcdef", 2, 4);
  EXPECT_STREQ(text_line_buffer, "cd");
  copy_substring("abcdef", 3, 3);
  EXPECT_STREQ(text_line_buffer, "");
  copy_substring("abc", 1, 50);  // cut at the text's end
  EXPECT_STREQ(text_line_buffer, "bc");
  EXPECT_DOUBLE_EQ(distance(0, 0, 3, 4), 5.0);
}
