// The content builder on small fixture sources: strict errors with file and
// line, the picture directives, the scrambled copies, and determinism.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/scramble.h"
#include "content_support.h"
#include "levels/level_files.h"
#include "levels/level_records.h"
#include "levels/level_table.h"
#include "support/headless.h"

using content_test::fixture_with_palette;
using content_test::run_builder;
using content_test::write_text;

namespace {
// A level map file as it lies unpacked.
struct LevelImageBytes {
  // The map takes 97 * 97 * 4 = 37636 bytes; the items, notes and people fill the remaining
  // 135200. The order of the fields is the order in the file.
  uint32_t map[97 * 97];
  Item items[600];
  CellNote notes[200];
  LevelNpc npcs[100];
};
// The unpacked file is read straight into the struct, so padding or a resized field would shift
// what follows it. This stops such a change when the test is compiled.
static_assert(sizeof(LevelImageBytes) == 172836);
}  // namespace

namespace {

// One faulty source: the text is written to a file in a fresh content folder, one builder step is
// run on it, and the build must fail with a message that holds the expected part.
struct BadSource {
  const char *what;
  const char *file;  // relative to content/
  const char *text;
  const char *step;
  // Where the line is not pinned, as for the palette, whose own lines come first, the part ends
  // after the file name.
  const char *expected;  // "file:line:" part of the message
  bool after_palette = false;  // the text follows the real palette's lines
};


TEST(Builder, RejectsBadSourcesWithFileAndLine) {
  test::headless();
  const BadSource cases[] = {
      {"row too short", "sheets/a.pic", "picture p\nat 0 0\nsize 3 2\nkey . 0\npixels\n...\n..\n", "sheets", "a.pic:7:"},
      {"char not in legend", "sheets/a.pic", "key . 0\npicture p\nat 0 0\nsize 2 1\npixels\n.x\n", "sheets", "a.pic:6:"},
      {"unknown ramp", "sheets/a.pic", "key . nosuchramp:2\n", "sheets", "a.pic:1:"},
      {"ramp index past its end", "sheets/a.pic", "key . fire:8\n", "sheets", "a.pic:1:"},
      {"too few rows", "sheets/a.pic", "picture p\nat 0 0\nsize 1 3\nkey . 0\npixels\n.\n", "sheets", "a.pic:"},
      {"outside the sheet", "sheets/a.pic", "picture p\nat 2559 0\nsize 2 1\nkey . 0\npixels\n..\n", "sheets", "a.pic:1:"},
      {"copy of an unknown picture", "sheets/a.pic", "\ncopy nothing to 0 0\n", "sheets", "a.pic:2:"},
      {"name used twice", "sheets/a.pic",
       "key . 0\npicture p\nat 0 0\nsize 1 1\npixels\n.\npicture p\nat 0 0\nsize 1 1\npixels\n.\n", "sheets", "a.pic:7:"},
      {"odd picture coordinate", "tiles/blocks.txt", "# x\n\n5: pic=33,0\n", "blocks", "blocks.txt:3:"},
      {"name over 78 characters", "tiles/blocks.txt",
       "1: name=\"0123456789012345678901234567890123456789012345678901234567890123456789012345678\"\n", "blocks",
       "blocks.txt:1:"},
      {"Block defined twice", "tiles/blocks.txt", "1: name=\"a\"\n2-4: like=1\n3: name=\"b\"\n", "blocks", "blocks.txt:3:"},
      {"like of an undefined Block", "tiles/blocks.txt", "7: like=8\n", "blocks", "blocks.txt:1:"},
      {"Block number out of range", "tiles/blocks.txt", "1500: name=\"x\"\n", "blocks", "blocks.txt:1:"},
      {"unknown field", "tiles/blocks.txt", "1: colur=3\n", "blocks", "blocks.txt:1:"},
      {"unclosed text", "tiles/blocks.txt", "1: name=\"Water.\n", "blocks", "blocks.txt:1:"},
      {"id not lower_snake_case", "tiles/blocks.txt", "1: name=\"a\" id=Deep-water\n", "blocks", "blocks.txt:1:"},
      {"a tier for an item that is no placeholder", "levels/a.lvl",
       "level 13\nfill 0\nitem 1 1 \"Long sword\" charges=tier\n", "levels", "a.lvl:3:"},
      {"level name after other lines", "levels/a.lvl", "level 1\nfill 0\nname odrewold\n", "levels", "a.lvl:3:"},
      {"level name not lower_snake_case", "levels/a.lvl", "level 1\nname Odrewold\n", "levels", "a.lvl:2:"},
      {"name in a fixture", "levels/fixtures/a.lvl", "fixture a\nname dark\n", "levels", "a.lvl:2:"},
      {"colour name not lower_snake_case", "palette/game.pal", "name Ink 5\n", "sheets", "game.pal:", true},
      {"colour named twice", "palette/game.pal", "name ink 5\nname ink 6\n", "sheets", "game.pal:", true},
      {"colour index past 255", "palette/game.pal", "name ink 250 256\n", "sheets", "game.pal:", true},
  };
  for (const BadSource &c : cases) {
    // A new folder for each row keeps one row's bad file from failing the next row's build.
    test::TempDir dir;
    const std::string content = fixture_with_palette(dir.path());
    const std::string path = content + "/" + c.file;
    // write_text puts its text in place of the file, so the palette rows read the present lines
    // first and add the bad one at the end.
    write_text(path, (c.after_palette ? test::read_file(path) : std::string()) + c.text);
    // Just the named step is run, so the error has to come from the reader of that file.
    const auto r = run_builder(content, dir.path() + "/out", c.step);
    EXPECT_NE(r.status, 0) << c.what;
    // The builder's own output is added to the failure text, since a wrong message and a missing
    // one look the same otherwise.
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": " << r.output;
  }
}

// Every number of the item-type table is checked against its range before
// it goes into its field, and slot kinds are names: a bad line names the
// file, the line and what is allowed.
TEST(Builder, ItemTypeNumbersOutOfRangeStopTheBuild) {
  test::headless();
  // The limits are tried one step outside on either side, such as -1 and 1001 for a weight of
  // 0..1000. The two long weights exceed 32 and 64 bits, so a number that wrapped round on
  // conversion could slip into the range; both must be refused.
  struct BadLine {
    const char *line;    // follows a comment line, so it is line 2
    const char *reason;
  } cases[] = {
      {"type \"Sword\" weight -1", "weight must be a number 0..1000"},
      {"type \"Sword\" weight 1001", "weight must be a number 0..1000"},
      {"type \"Sword\" weight 99999999999999", "weight must be a number 0..1000"},
      {"type \"Sword\" weight 999999999999999999999999", "weight must be a number 0..1000"},
      {"type \"Sword\" price -1", "price must be a number 0..1000000"},
      {"type \"Sword\" price 1000001", "price must be a number 0..1000000"},
      {"type \"Sword\" attack -101", "attack must be a number -100..100"},
      {"type \"Sword\" attack 101", "attack must be a number -100..100"},
      {"type \"Sword\" class -1", "class must be a number 0..10"},
      {"type \"Sword\" class 11", "class must be a number 0..10"},
      {"type \"Plate\" armour -1", "armour must be a number 0..100"},
      {"type \"Plate\" armour 101", "armour must be a number 0..100"},
      {"type \"Plate\" defence -101", "defence must be a number -100..100"},
      {"type \"Plate\" defence 101", "defence must be a number -100..100"},
      {"type \"Sword\" level -1", "level must be a number 0..12"},
      {"type \"Sword\" level 13", "level must be a number 0..12"},
      {"type \"Dagger\" throw -1 8", "throw damage must be a number 0..100"},
      {"type \"Dagger\" throw 101 8", "throw damage must be a number 0..100"},
      {"type \"Dagger\" throw 4 0", "throw range must be a number 1..666"},
      {"type \"Dagger\" throw 4 667", "throw range must be a number 1..666"},
      {"type \"Dagger\" throw 4", "throw range must be a number 1..666"},
      {"type \"Sword\" weight ten", "weight must be a number 0..1000"},
      {"type \"Sword\" price 12gold", "price must be a number 0..1000000"},
      {"type \"Sword\" weight", "weight must be a number 0..1000"},
      {"type \"Sword\" slot wepon", "slot must be one of neck cloak body weapon"},
      {"type \"Sword\" slot 4", "slot must be one of neck cloak body weapon"},
      {"type \"Sword\" slot", "slot must be one of neck cloak body weapon"},
  };
  for (const BadLine &c : cases) {
    test::TempDir dir;
    const std::string content = fixture_with_palette(dir.path());
    // The word added at the end becomes the value where the line has none: after a bare "weight",
    // "slot" or "throw 4" the builder meets "hidden", which is neither a number nor a slot name.
    write_text(content + "/items/items.txt", std::string("# a table\n") + c.line + " hidden\n");
    const auto r = run_builder(content, dir.path() + "/out", "items_dos");
    EXPECT_NE(r.status, 0) << c.line;
    EXPECT_NE(r.output.find(std::string("items.txt:2: ") + c.reason), std::string::npos) << c.line << ": " << r.output;
    // A refused table must leave no items.dos behind, not even a partly written one.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/out/items.dos")) << c.line;
  }
}

TEST(Builder, PicturesCopiesAndRecolouringsLandOnTheSheet) {
  test::headless();
  test::TempDir dir;
  const std::string content = fixture_with_palette(dir.path());
  // The key lines show that # opens a comment after a value and can still be a key itself, as in
  // "key # 6". The key b is given inside the picture, the others before it.
  write_text(content + "/sheets/test/a.pic",
             "key . 0\nkey a 5   # a comment\nkey # 6\n"
             "picture box\nat 100 400\nsize 4 2\nkey b grey:1\npixels\n.ab#\nbba#\n"
             "copy box to 200 400\n"
             "recolour box to 300 400 map 5>7 grey>ice\n");
  // Painted before a.pic in path order, so a.pic's copy sees it.
  write_text(content + "/sheets/test/0.pic", "picture keepme\nat 10 10\nsize 2 1\nkey o keep\nkey x 9\npixels\nox\n");
  const auto r = run_builder(content, dir.path() + "/out", "sheets");
  ASSERT_EQ(r.status, 0) << r.output;
  PALETTE pal;
  // The built sheet is a PCX picture in spite of its ending, so Allegro can load it directly.
  BITMAP *sheet = load_pcx((dir.path() + "/out/tamgraph.dat").c_str(), pal);
  // Stops the test here, because getpixel below needs a bitmap.
  ASSERT_NE(sheet, nullptr);
  // The palette indices of grey:1 and ice:1. Mapping one ramp to another keeps the place within
  // the ramp, so 129 becomes 146.
  const int grey1 = 129, ice1 = 146;
  // The two rows of the picture through its keys: ".ab#" gives 0, 5, grey, 6 and "bba#" gives
  // grey, grey, 5, 6.
  const int expected[2][4] = {{0, 5, grey1, 6}, {grey1, grey1, 5, 6}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(getpixel(sheet, 100 + x, 400 + y), expected[y][x]);
      EXPECT_EQ(getpixel(sheet, 200 + x, 400 + y), expected[y][x]);
      const int c = expected[y][x];
      // Of the four colours, 5 and the grey are named in the map; 0 and 6 must come through as
      // they were.
      EXPECT_EQ(getpixel(sheet, 300 + x, 400 + y), c == 5 ? 7 : c == grey1 ? ice1 : c);
    }
  // The second character of "ox" lies at x 10 + 1 and is painted with 9.
  EXPECT_EQ(getpixel(sheet, 11, 10), 9);
  // load_pcx hands the bitmap to its caller, so the test frees it.
  destroy_bitmap(sheet);
}

TEST(Builder, ScrambledFilesKeepTheirPathAndTurnBack) {
  test::headless();
  test::TempDir dir;
  const std::string content = fixture_with_palette(dir.path());
  // The byte 1a and the carriage return are there because reading or writing in text mode may
  // change or stop at them on some platforms.
  const std::string text = "[Talk]\nLine = Hello there.\n\x1a\r\n";
  write_text(content + "/scrambled/Talk/guard.tlk", text);
  const auto r = run_builder(content, dir.path() + "/out", "scrambled");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string stored = test::read_file(dir.path() + "/out/Talk/guard.tlk");
  // Scrambling works byte by byte, so the length must be the same before the contents are
  // compared.
  ASSERT_EQ(stored.size(), text.size());
  std::string back;
  // The cast to unsigned char keeps bytes above 127 from arriving as negative numbers where char
  // is signed.
  for (char c : stored) back += static_cast<char>(unscramble_byte(static_cast<unsigned char>(c)));
  EXPECT_EQ(back, text);
  // A plain copy would pass the comparison above if unscrambling changed nothing, so the stored
  // bytes must also differ from the text.
  EXPECT_NE(stored, text);
}

// charges=tier sizes a placeholder for the level it lies on: gold by the
// tier itself, generated things by the first band that reaches the tier.
TEST(Builder, PlaceholdersSizedByTheLevelsTier) {
  test::headless();
  struct Case {
    int level;  // its tier: 1, 5, 17
    int money, other;
  };
  // Money equals the tier, 1, 5 and 17, while the scroll gets the band that reaches the tier, 1, 4
  // and 8.
  const Case cases[] = {{2, 1, 1}, {13, 5, 4}, {104, 17, 8}};
  for (const Case &c : cases) {
    test::TempDir dir;
    const std::string content = fixture_with_palette(dir.path());
    // All three items lie on the same cell and are found again in the order written, as items 0, 1
    // and 2. The herb has a plain number, which the tier must not touch.
    write_text(content + "/levels/a.lvl", "level " + std::to_string(c.level) +
                                              "\nfill 0\nitem 1 1 \"MONEY\" charges=tier\n"
                                              "item 1 1 \"randomscroll\" charges=tier\nitem 1 1 \"herb\" charges=3\n");
    ASSERT_EQ(run_builder(content, dir.path() + "/out", "levels").status, 0) << c.level;
    // Static because the image is some 170 KB, much for a stack; each pass overwrites it whole.
    static LevelImageBytes image;
    const std::string path = dir.path() + "/out/Levels/" + level_map_name(c.level) + ".al2";
    // 0 means that the file unpacked to exactly the size of the struct.
    ASSERT_EQ(read_packed_exactly(path.c_str(), &image, sizeof image), 0) << path;
    EXPECT_EQ(image.items[0].charges, c.money) << c.level;
    EXPECT_EQ(image.items[1].charges, c.other) << c.level;
    EXPECT_EQ(image.items[2].charges, 3);
  }
}

// The builder counts the words people say and answer, the help's and the
// introduction's, but no key, comment, jump or picture line.
TEST(Builder, CountsTheWordsOfTheWriting) {
  test::headless();
  test::TempDir dir;
  // This folder holds just the two files written below, without the palette the other steps are
  // given.
  const std::string content = dir.path() + "/content";
  // The 13 words expected are 6 in Line1, 3 in "Go_north now", where the underscore parts two
  // words, 1 in the farewell, 2 in the random line and 1 in the random choice. The comment, Goto1
  // and RandomCount add none.
  write_text(content + "/scrambled/Talk/a.tlk",
             "# Words of a comment are no writing.\n[A]\nLine1=The Sceptre is gone, don't ask.\n"
             "1_ne2=Go_north now\nAChoice1=Farewell.\nGoto1=-2\nRandom0Line1=Two words\n"
             "RandomChoice=Thanks.\nRandomCount=0\n");
  // The 7 words are the topic's title, 2, and the paragraphs, 3 and 2. The counts, the topic's
  // context, the picture mark and the picture's file name are left out.
  write_text(content + "/plain/help.tam",
             "[Contents]\nTopicCount = 1\nTopic0 = Welcome home\nTopicContext0 = Welcome\n[Welcome]\n"
             "ParaCount = 3\nPara0 = One two three\nPara0-2 = and four\nPara1 = <IMG>\nPara1Image = map.pcx\n");
  const auto r = run_builder(content, dir.path() + "/out", "words");
  ASSERT_EQ(r.status, 0) << r.output;
  // The counts start at -1, which no count of words can be.
  int all = -1, talk = -1, help = -1, introduction = -1;
  // The summary is looked up by its opening words, as the output may hold other lines before it.
  const size_t at = r.output.find("words of the writing:");
  ASSERT_NE(at, std::string::npos) << r.output;
  ASSERT_EQ(std::sscanf(r.output.c_str() + at, "words of the writing: %d (conversations %d, help %d, introduction %d)",
                        &all, &talk, &help, &introduction),
            4)
      << r.output;
  EXPECT_EQ(talk, 13);
  EXPECT_EQ(help, 7);
  // The content folder has no introduction, so its words come from elsewhere. The loose limit lets
  // that text be edited without breaking this test.
  EXPECT_GT(introduction, 50);
  EXPECT_EQ(all, talk + help + introduction);
}

// A Block's id is the code's name for it and no part of the table: the same
// rows with and without ids, on ranges and like= rows too, give the same bytes.
TEST(Builder, BlockIdsAddNoByteToTheTileTable) {
  test::headless();
  test::TempDir dir;
  // Both versions also hold id= where it is no field, inside the quoted desc and after the comment
  // sign. The quoted one must stay text and the other be passed over.
  const std::string rows[2] = {
      "3: name=\"Stone floor.\" colour=133 pic=128,0\n4: like=3 desc=\"id=x\" # id=y\n9: battle=0\n",
      "3: name=\"Stone floor.\" colour=133 pic=128,0 id=stone_floor\n4: like=3 id=worn desc=\"id=x\" # id=y\n"
      "9: battle=0 id=blank\n"};
  std::string built[2][2];
  for (int k = 0; k < 2; ++k) {
    // Each version gets its own root, so the second build cannot leave the first one's files to be
    // compared with themselves.
    const std::string root = dir.path() + "/" + std::to_string(k);
    const std::string content = fixture_with_palette(root);
    write_text(content + "/tiles/blocks.txt", rows[k]);
    const auto r = run_builder(content, root + "/out", "blocks");
    ASSERT_EQ(r.status, 0) << r.output;
    built[k][0] = test::read_file(root + "/out/blocks.dos");
    built[k][1] = test::read_file(root + "/out/blocks.pak");
  }
  // Two empty files would be equal as well, so the first is checked for contents.
  EXPECT_FALSE(built[0][0].empty());
  // Compared inside EXPECT_TRUE so that a failure prints the file's name and not two binary files.
  EXPECT_TRUE(built[0][0] == built[1][0]) << "blocks.dos";
  EXPECT_TRUE(built[0][1] == built[1][1]) << "blocks.pak";
}

// An entry's id is checked where the table is read, with the line.
TEST(Builder, AMediaIdThatIsNoNameStopsTheBuild) {
  test::headless();
  test::TempDir dir;
  const std::string content = fixture_with_palette(dir.path());
  // The real table is used with a single id changed, which leaves that id as the one reason to
  // refuse it.
  std::string table = test::read_file(std::string(TAMV_SOURCE_DIR) + "/content/media/media.txt");
  const std::string good = " id=small_font";
  const std::size_t at = table.find(good);
  // Fails plainly if the entry has been renamed in the table, before the position is used.
  ASSERT_NE(at, std::string::npos);
  // Lines count from 1, so the entry's line is the number of line ends before it plus 1. Working
  // it out lets the real table grow without a change here.
  const int line = 1 + static_cast<int>(std::count(table.begin(), table.begin() + static_cast<long>(at), '\n'));
  // The capital and the hyphen both break lower_snake_case.
  table.replace(at, good.size(), " id=Small-font");
  write_text(content + "/media/media.txt", table);
  const auto r = run_builder(content, dir.path() + "/out", "media");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("media.txt:" + std::to_string(line) + ":"), std::string::npos) << r.output;
}

TEST(Builder, SameSourcesGiveTheSameBytes) {
  test::headless();
  test::TempDir dir;
  // The game's real content is built here, not a small made-up folder, and into two separate
  // output folders.
  const std::string content = std::string(TAMV_SOURCE_DIR) + "/content";
  const char *steps = "scrambled,sheets,blocks,media";
  ASSERT_EQ(run_builder(content, dir.path() + "/a", steps).status, 0);
  ASSERT_EQ(run_builder(content, dir.path() + "/b", steps).status, 0);
  for (const char *f : {"tamgraph.dat", "tamstone.dat", "tamice.dat", "blocks.dos", "blocks.pak", "media.pak"}) {
    const std::string a = test::read_file(dir.path() + "/a/" + f), b = test::read_file(dir.path() + "/b/" + f);
    // Without this check a file that came out empty in both builds would count as the same.
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_TRUE(a == b) << f << " differs between two builds";
  }
}

}  // namespace
