// The names the build writes for the code from content/: the palette's
// colours, the level numbers and the Blocks, their headers and their errors.
#include <gtest/gtest.h>

#include <string>

#include "content_support.h"
#include "support/headless.h"

using content_test::run_name_generator;
using content_test::write_text;

namespace {

std::string real_palette() { return test::read_file(std::string(TAMV_SOURCE_DIR) + "/content/palette/game.pal"); }

// Counts line ends, so a last line without one is left out. For a text that ends in '\n', the
// first line appended to it has the number line_count + 1.
int line_count(const std::string &text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A plain search for a run of characters. A part that spans several lines therefore also checks
// that they follow each other directly and in that order.
bool holds(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(Names, ThePaletteGivesRampsAndNamedColoursWithTheirComments) {
  test::TempDir dir;
  // The added rows rely on the real palette ending in a line end; otherwise the first would run on
  // from its last line. One index gives a single constant, two give a _first and _last pair.
  write_text(dir.path() + "/game.pal", real_palette() + "name ink 5   # what letters are written in\nname sparks 40 44\n");
  const std::string header = dir.path() + "/out/ui/palette_colours.h";
  const auto r = run_name_generator("palette_names.cmake", "PALETTE", dir.path() + "/game.pal", header);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = test::read_file(header);
  EXPECT_TRUE(holds(text, "constexpr int ramp_grey_first = 128;\nconstexpr int ramp_grey_last = 143;\n"));
  // The row's comment moves to a line above the constant, its first letter made a capital.
  EXPECT_TRUE(holds(text, "// What letters are written in\nconstexpr int colour_ink = 5;\n"));
  EXPECT_TRUE(holds(text, "constexpr int colour_sparks_first = 40;\nconstexpr int colour_sparks_last = 44;\n"));
}

TEST(Names, TheLevelsNamedRightAfterTheirHeadGetTheirNumbers) {
  test::TempDir dir;
  const std::string levels = dir.path() + "/levels";
  // Comments and blank lines may stand between the head and the name without parting them. In
  // late.lvl a fill row comes between, so that name is passed over while the run still succeeds.
  write_text(levels + "/odrewold.lvl", "# a town\n\nlevel 1\n\nname odrewold   # the first town\nfill 8\n");
  write_text(levels + "/isles/ralos.lvl", "level 33\nname ralos_map\n");
  write_text(levels + "/late.lvl", "level 7\nfill 0\nname too_late\n");  // the builder refuses it
  write_text(levels + "/fixtures/dark.lvl", "fixture dark\nname fixture_name\n");
  const std::string header = dir.path() + "/out/world_data/level_numbers.h";
  const auto r = run_name_generator("level_names.cmake", "LEVELS", levels, header);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = test::read_file(header);
  EXPECT_TRUE(holds(text, "constexpr int level_odrewold = 1;  // odrewold\n"));
  // The trailing comment comes from the file's name, not from the level's: ralos.lvl names its
  // level ralos_map. The file also lies one directory down, so this shows that subdirectories are
  // searched.
  EXPECT_TRUE(holds(text, "constexpr int level_ralos_map = 33;  // ralos\n"));
  EXPECT_FALSE(holds(text, "too_late"));
  EXPECT_FALSE(holds(text, "fixture_name"));
}

// The real tile table's ids all make names (each once, lower_snake_case):
// the generator accepts the file and the rules' Blocks get their numbers.
TEST(Names, TheTileTablesIdsNameTheirBlocks) {
  test::TempDir dir;
  const std::string header = dir.path() + "/out/world_data/block_names.h";
  const auto r = run_name_generator("block_names.cmake", "BLOCKS", std::string(TAMV_SOURCE_DIR) + "/content/tiles/blocks.txt",
                                    header);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = test::read_file(header);
  // The part stops at the semicolon, so the test does not depend on the comment that may follow;
  // the next check includes one.
  EXPECT_TRUE(holds(text, "constexpr int block_level_exit = 17;"));
  EXPECT_TRUE(holds(text, "constexpr int block_hidden_trap = 77;  // hidden trap\n"));
  EXPECT_TRUE(holds(text, "constexpr int block_portal = 983;"));
}

// Only an id outside texts and comments counts; texts may hold quotes, '#'
// and "id=" themselves. The constants come in the order of their numbers.
TEST(Names, BlockIdsAreReadOutsideTextsAndComments) {
  test::TempDir dir;
  const std::string blocks = dir.path() + "/blocks.txt";
  // Block 900 stands before 14 to test the sorting. Its row comment holds a semicolon, which
  // separates list items in CMake, and quotes; both must reach the header unchanged.
  write_text(blocks,
             "# id=in_comment\n"
             "900: name=\"A \\\"sign\\\" id=in_text # too\" id=talking_sign   # says; \"hello\"\n"
             "14: desc=\"#\" id=water\n"
             "15: name=\"id=none\"   # id=in_row_comment\n");
  const std::string header = dir.path() + "/out/block_names.h";
  const auto r = run_name_generator("block_names.cmake", "BLOCKS", blocks, header);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = test::read_file(header);
  // The two constants must be neighbours, which also shows that Block 15, whose id= stands only in
  // its text and its comment, gave none between them.
  EXPECT_TRUE(holds(text, "constexpr int block_water = 14;\nconstexpr int block_talking_sign = 900;  // says; \"hello\"\n"))
      << text;
  // One search covers in_comment, in_text and in_row_comment, since each begins with "in_".
  EXPECT_FALSE(holds(text, "in_"));
  EXPECT_FALSE(holds(text, "none"));
}

TEST(Names, TheMediaTablesIdsNameTheirEntries) {
  test::TempDir dir;
  const std::string header = dir.path() + "/out/ui/media_entries.h";
  const auto r = run_name_generator("media_names.cmake", "MEDIA", std::string(TAMV_SOURCE_DIR) + "/content/media/media.txt",
                                    header);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string text = test::read_file(header);
  EXPECT_TRUE(holds(text, "constexpr int media_small_font = 32;  // the small font\n"));
  EXPECT_TRUE(holds(text, "constexpr int media_fireball_cursor_dark = 105;"));
  EXPECT_FALSE(holds(text, "media_entry"));  // the header's comment words are no id
}

TEST(Names, BadNamesStopTheGeneratorsWithFileAndLine) {
  // Counted at run time, so the expected numbers follow when the real palette grows. With 300
  // lines in it, a second "name ink" row would be reported at 302.
  const int palette_lines = line_count(real_palette());
  struct Bad {
    const char *what;
    const char *file;  // game.pal gets the real palette first
    const char *text;
    // Only the place is expected, not the wording of the message. The closing colon keeps a number
    // from matching the start of a longer one, as 30 would in 301.
    std::string expected;
  };
  const Bad cases[] = {
      {"colour named twice", "game.pal", "name ink 5\nname ink 6\n", ":" + std::to_string(palette_lines + 2) + ":"},
      {"colour index past 255", "game.pal", "name ink 256\n", ":" + std::to_string(palette_lines + 1) + ":"},
      {"colour name not lower_snake_case", "game.pal", "name Ink 5\n", ":" + std::to_string(palette_lines + 1) + ":"},
      {"level name given twice", "levels/b.lvl", "level 2\nname odrewold\n", "b.lvl:2:"},
      {"level name not lower_snake_case", "levels/c.lvl", "level 2\nname Odre-wold\n", "c.lvl:2:"},
      {"Block id given twice", "blocks.txt", "14: id=water\n\n200: id=water\n", "blocks.txt:3:"},
      {"Block id not a C name", "blocks.txt", "14: id=2water\n", "blocks.txt:1:"},
      {"Block id with a capital", "blocks.txt", "14: id=Water\n", "blocks.txt:1:"},
      {"Block id on a range", "blocks.txt", "1: name=\"x\"\n14-15: id=water\n", "blocks.txt:2:"},
      {"Block id on the defaults", "blocks.txt", "default: id=water\n", "blocks.txt:1:"},
      {"two ids on one row", "blocks.txt", "14: id=water id=wet\n", "blocks.txt:1:"},
      {"media id given twice", "media.txt", "32 font small.font id=small_font\n34 font b.font id=small_font\n",
       "media.txt:2:"},
      {"media id not lower_snake_case", "media.txt", "# fonts\n32 font small.font id=Small\n", "media.txt:2:"},
      {"media id on no entry", "media.txt", "id=small_font\n", "media.txt:1:"},
  };
  for (const Bad &c : cases) {
    // Each case gets a fresh directory; a level file left from an earlier case would be read again
    // by the level generator, which takes the whole directory.
    test::TempDir dir;
    const std::string file = dir.path() + "/" + c.file;
    const bool palette = std::string(c.file) == "game.pal";
    const bool tiles = std::string(c.file) == "blocks.txt", media = std::string(c.file) == "media.txt";
    write_text(file, (palette ? real_palette() : std::string()) + c.text);
    // Gives b.lvl a name to clash with. The error is expected in b.lvl, so a.lvl has to be taken
    // first. For c.lvl it is just a valid neighbour.
    if (!palette && !tiles && !media) write_text(dir.path() + "/levels/a.lvl", "level 1\nname odrewold\n");
    const std::string header = dir.path() + "/h.h";
    const auto r = palette ? run_name_generator("palette_names.cmake", "PALETTE", file, header)
                   : tiles ? run_name_generator("block_names.cmake", "BLOCKS", file, header)
                   : media ? run_name_generator("media_names.cmake", "MEDIA", file, header)
                           : run_name_generator("level_names.cmake", "LEVELS", dir.path() + "/levels", header);
    // EXPECT rather than ASSERT lets the remaining cases run after a failure. The status alone
    // would not do, as it is also nonzero when the command could not be started; the output check
    // rules that out.
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_TRUE(holds(r.output, c.expected)) << c.what << ": " << r.output;
  }
}

}  // namespace
