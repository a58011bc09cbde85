// The help viewer: the topic list from help.tam, the page's paragraphs and
// pictures, changing topic and scrolling.
#include <allegro.h>

#include <fstream>
#include <string>

#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/help_viewer.h"
#include "ui/palette_colours.h"

using platform::script_key;
using toolkit_test::ToolkitScreen;

namespace {

void write_file(const char *name, const std::string &text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// Ten topics; topic n's section is "Sec<n>" with one paragraph naming it.
std::string ten_topics() {
  std::string s = "[Contents]\nTopicCount = 10\n";
  for (int n = 0; n < 10; ++n)
    s += "Topic" + std::to_string(n) + " = Title " + std::to_string(n) + "\nTopicContext" + std::to_string(n) +
         " = Sec" + std::to_string(n) + "\n";
  for (int n = 0; n < 10; ++n) s += "[Sec" + std::to_string(n) + "]\nParaCount = 1\nPara0 = Page " + std::to_string(n) + "\n";
  return s;
}

// map.pcx: 120 x 120, its top-left 50 x 100 pixels in colour 77.
void write_map_picture() {
  BITMAP *picture = create_bitmap_ex(8, 120, 120);
  clear_to_color(picture, 0);
  rectfill(picture, 0, 0, 49, 99, 77);
  PALETTE pal;
  get_palette(pal);
  save_pcx("map.pcx", picture, pal);
  destroy_bitmap(picture);
}

}  // namespace

class HelpViewer : public ToolkitScreen {
 protected:
  void TearDown() override {
    if (help_page_bitmap) destroy_bitmap(help_page_bitmap);
    help_page_bitmap = nullptr;
    ToolkitScreen::TearDown();
  }
  void open_page() { help_page_bitmap = create_bitmap_ex(8, help_page_width, help_page_height); }
  void compose(const std::string &section_body) {
    write_file("help.tam", "[Contents]\nTopicCount = 1\nTopic0 = T\nTopicContext0 = S\n[S]\n" + section_body);
    help_topics.topic_count = 1;
    std::strcpy(help_topics.topic_sections[0], "S");
    help_topics.current_topic = 0;
    open_page();
    draw_help_paragraphs();
  }
  // Whether a line of text (8 rows of glyphs) starts at y, and whether the
  // rows between two places hold any text.
  bool line_at(int y) { return count_colour(help_page_bitmap, 0, y, 399, y + 7, colour_text) > 0; }
  bool text_between(int y1, int y2) { return count_colour(help_page_bitmap, 0, y1, 399, y2, colour_text) > 0; }
  void key(int scancode) { script_key(scancode, 0); }
  void esc() { script_key(KEY_ESC, 27); }

  test::TempDir dir_;
};

TEST_F(HelpViewer, OpensAtTheAskedTopicAndChangesTopicWithinTheList) {
  write_file("help.tam", ten_topics());
  esc();
  show_help(7);
  EXPECT_EQ(help_topics.topic_count, 10);
  EXPECT_STREQ(help_topics.topic_titles[9], "Title 9");
  EXPECT_STREQ(help_topics.topic_sections[3], "Sec3");
  EXPECT_EQ(help_topics.current_topic, 7);
  EXPECT_EQ(help_page_bitmap, nullptr);
  // The eighth title's bar: rows 116..131 from x 0 to 230.
  EXPECT_EQ(getpixel(screen(), 0, 116), colour_highlight_bar);
  EXPECT_EQ(getpixel(screen(), 230, 131), colour_highlight_bar);
  EXPECT_NE(getpixel(screen(), 0, 115), colour_highlight_bar);
  EXPECT_GT(count_colour(screen(), 8, 116, 230, 131, colour_highlighted_text), 0);

  key(KEY_LEFT);
  key(KEY_RIGHT);
  key(KEY_RIGHT);
  key(KEY_RIGHT);
  esc();
  show_help(8);
  EXPECT_EQ(help_topics.current_topic, 9);

  key(KEY_LEFT);
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.current_topic, 0);
}

// Topic 0 of ten_topics made long: 40 one-line paragraphs, 800 rows, of
// which the screen shows 476 at once.
std::string long_first_topic() {
  std::string s = ten_topics();
  std::string body = "[Sec0]\nParaCount = 40\n";
  for (int n = 0; n < 40; ++n) body += "Para" + std::to_string(n) + " = Line " + std::to_string(n) + "\n";
  return s.replace(s.find("[Sec0]\nParaCount = 1\nPara0 = Page 0\n"), 35, body);
}

TEST_F(HelpViewer, EveryOpeningAndTopicChangeStartsAtTheTop) {
  write_file("help.tam", long_first_topic());
  key(KEY_UP);
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.help_scroll, 0);

  key(KEY_PGDN);
  key(KEY_DOWN);
  key(KEY_DOWN);
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.help_scroll, 192);
  // The window shows the page from row 192: "Line 10" (row 200) at y 12.
  EXPECT_EQ(count_colour(screen(), 240, 4, 639, 11, colour_text), 0);
  EXPECT_GT(count_colour(screen(), 240, 12, 639, 19, colour_text), 0);

  esc();
  show_help(0);  // a new opening shows the top again
  EXPECT_EQ(help_topics.help_scroll, 0);
  EXPECT_GT(count_colour(screen(), 240, 4, 639, 11, colour_text), 0);

  key(KEY_PGDN);
  key(KEY_RIGHT);  // on any topic change the page starts at its top
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.help_scroll, 0);
  EXPECT_EQ(help_topics.current_topic, 1);

  key(KEY_PGDN);
  key(KEY_DOWN);
  key(KEY_PGUP);
  key(KEY_PGUP);
  key(KEY_LEFT);  // topic 0 stays, the page goes back to the top
  key(KEY_LEFT);
  esc();
  show_help(1);
  EXPECT_EQ(help_topics.current_topic, 0);
  EXPECT_EQ(help_topics.help_scroll, 0);
}

TEST_F(HelpViewer, ScrollingStopsWhereThePageEnds) {
  write_file("help.tam", long_first_topic());
  for (int i = 0; i < 30; ++i) key(KEY_PGDN);
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.help_scroll, 800 - 476);
  EXPECT_GT(count_colour(screen(), 240, 480 - 20, 639, 479, colour_text), 0);  // "Line 39" at the bottom

  key(KEY_DOWN);  // a short topic does not scroll at all
  esc();
  show_help(1);
  EXPECT_EQ(help_topics.help_scroll, 0);
  EXPECT_GT(count_colour(screen(), 240, 4, 639, 11, colour_text), 0);
}

TEST_F(HelpViewer, ParagraphsStackTwentyPixelsBelowTheirLastLine) {
  compose("ParaCount = 3\nPara0 = one\nPara1 = two\nPara2 = " + std::string(40, 'w') + "|after\n");
  // Lines at 0 and 20; the third paragraph's '|' puts "after" 16 lower.
  EXPECT_TRUE(line_at(0));
  EXPECT_FALSE(text_between(8, 19));
  EXPECT_TRUE(line_at(20));
  EXPECT_FALSE(text_between(28, 39));
  EXPECT_TRUE(line_at(40));
  EXPECT_TRUE(line_at(56));
  EXPECT_FALSE(text_between(64, 400));
  EXPECT_EQ(help_topics.para_count, 3);
}

TEST_F(HelpViewer, AContinuationJoinsItsParagraphAfterOneBlank) {
  compose("ParaCount = 1\nPara0 = " + std::string(45, 'a') + "\nPara0-2 = bb\n");
  // 45 glyphs and the blank fit 390 pixels (48 glyphs); "bb" goes on the same line.
  EXPECT_FALSE(text_between(8, 400));
  EXPECT_GT(count_colour(help_page_bitmap, 2 + 46 * 8, 0, 2 + 48 * 8 - 1, 7, colour_text), 0);
}

TEST_F(HelpViewer, PictureParagraphsAreCopiedOpaque) {
  write_map_picture();

  compose(
      "ParaCount = 4\nPara0 = one line\nPara1 = <img>\nPara1Image = map.pcx\nPara1ImageWi = 60\n"
      "Para1ImageHe = 100\nPara2 = next\nPara3 = <IMG>\nPara3Image = missing.pcx\nPara3ImageHe = 10\n");
  EXPECT_EQ(count_colour(help_page_bitmap, 2, 20, 51, 119, 77), 50 * 100);
  EXPECT_EQ(getpixel(help_page_bitmap, 1, 20), 0);
  EXPECT_EQ(getpixel(help_page_bitmap, 2, 120), 0);
  EXPECT_TRUE(line_at(0));
  EXPECT_TRUE(line_at(128));  // "next"
  EXPECT_FALSE(text_between(136, 400));
}

// help.tam may give a picture any size: what lies past the page is not
// copied, and a paragraph that reaches past the page's end ends the page.
TEST_F(HelpViewer, PictureSizesAtTheEndsOfThirtyTwoBitsKeepThePageWhole) {
  write_map_picture();
  struct Case {
    const char *width, *height;
    int copied, next_line;  // next_line -1: the page ended with the picture
  };
  const Case cases[] = {
      {"60", "2147483647", 50 * 100, -1},
      {"2147483647", "-2147483648", 0, 28},  // no height: only the gap below it
      {"-2147483648", "100", 0, 128},
      {"2147483647", "2147483647", 50 * 100, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    if (help_page_bitmap) destroy_bitmap(help_page_bitmap);
    compose(std::string("ParaCount = 3\nPara0 = one line\nPara1 = <IMG>\nPara1Image = map.pcx\nPara1ImageWi = ") +
            c.width + "\nPara1ImageHe = " + c.height + "\nPara2 = next\n");
    EXPECT_EQ(count_colour(help_page_bitmap, 0, 0, 399, help_page_height - 1, 77), c.copied);
    if (c.next_line >= 0) {
      EXPECT_TRUE(line_at(c.next_line));
      EXPECT_FALSE(text_between(c.next_line + 8, help_page_height - 1));
    } else {
      EXPECT_FALSE(text_between(8, help_page_height - 1));
    }
  }
}

TEST_F(HelpViewer, AMissingFileOrTopicGivesAnEmptyPage) {
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.topic_count, 0);
  EXPECT_EQ(count_colour(screen(), 0, 0, 239, 330, colour_highlight_bar), 0);

  write_file("help.tam", ten_topics());
  esc();
  show_help(15);
  EXPECT_EQ(count_colour(screen(), 0, 0, 639, 479, colour_highlight_bar), 0);  // no highlighted title
  EXPECT_EQ(count_colour(screen(), 240, 4, 639, 479, colour_text), 0);

  write_file("help.tam", "[Contents]\nTopicCount = 40\n");
  esc();
  show_help(0);
  EXPECT_EQ(help_topics.topic_count, help_topic_capacity);
  EXPECT_STREQ(help_topics.topic_titles[19], "[Empty]");
}

TEST_F(HelpViewer, ADamagedFileIsRefusedWithTheBoxNamingIt) {
  write_file("help.tam", ten_topics() + "Topic3 = \xfd\x80\x80\x80\x80\x80\n");
  clear_to_color(screen(), 0);
  script_key(KEY_SPACE, ' ');
  show_help(0);
  EXPECT_TRUE(platform::script().keys.empty()) << "the box waits for its key";
  EXPECT_EQ(help_topics.topic_count, 0);  // never read
  EXPECT_EQ(help_page_bitmap, nullptr);
  EXPECT_GT(count_colour(screen(), 200, 160, 440, 300, colour_text), 0);  // the box's text
}

TEST_F(HelpViewer, TheGamesHelpFileHasEveryTopicTheGameOpens) {
  std::ifstream source(std::string(TAMV_SOURCE_DIR) + "/content/plain/help.tam", std::ios::binary);
  ASSERT_TRUE(source.good());
  std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  write_file("help.tam", text);
  esc();
  show_help(help_topic_spells);
  ASSERT_GT(help_topics.topic_count, help_topic_spells);
  ASSERT_LE(help_topics.topic_count, help_topic_capacity);
  for (int t = 0; t < help_topics.topic_count; ++t) {
    SCOPED_TRACE(help_topics.topic_titles[t]);
    EXPECT_STRNE(help_topics.topic_titles[t], "[Empty]");
    help_topics.current_topic = t;
    open_page();
    draw_help_paragraphs();
    EXPECT_GT(help_topics.para_count, 0);
    EXPECT_TRUE(line_at(0));
    // Nothing reaches the page's foot, so no topic is cut short.
    EXPECT_EQ(count_colour(help_page_bitmap, 0, help_page_height - 40, 399, help_page_height - 1, colour_text), 0);
    set_config_file("help.tam");
    for (int n = 0; n < help_topics.para_count; ++n) {
      std::string key = "Para" + std::to_string(n);
      std::string para = get_config_string(help_topics.topic_sections[t], key.c_str(), "");
      EXPECT_FALSE(para.empty()) << key;
      EXPECT_LT(para.size(), 800u) << key;
    }
    destroy_bitmap(help_page_bitmap);
    help_page_bitmap = nullptr;
  }
}
