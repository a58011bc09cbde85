// Party creation driven by scripted keys: every race and class, the rolls,
// the portraits, restarting a member and interrupting the creation.
#include <gtest/gtest.h>

#include <allegro.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "base/config.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "character_fixture.h"
#include "characters/party_creation.h"
#include "characters/party_state.h"
#include "levels/level_files.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "world_data/story_state.h"

namespace {

using platform::script_key;
using platform::script_text;

// A race and class file of our own in which class k is barred from race k
// only where `barred` says so; attribute bases are small known numbers.
void write_race_data(bool bar_mage_for_trolls) {
  static const char *const races[9] = {"Human", "Dwarf",     "Elf", "Golem", "Halfling",
                                       "Fairy", "Lizardman", "Orc", "Troll"};
  FILE *f = std::fopen("tamvdat.tmp", "w");
  ASSERT_NE(f, nullptr);
  for (int r = 0; r < 9; ++r) {
    std::fprintf(f, "[%s]\nImageY = %d\nSt = %d\nCo = 1\nDx = 1\nIn = 1\nCh = 1\nWi = 1\nWp = 1\nLe = 1\n", races[r],
                 192 + 16 * r, r);
    if (bar_mage_for_trolls && r == RACE_TROLL) std::fprintf(f, "NoMage = 1\n");
  }
  for (int k = 0; k < class_count; ++k)
    std::fprintf(f, "[%s]\nSt = %d\nCo = 0\nDx = 0\nIn = 0\nCh = 0\nWi = 0\nWp = 0\nLe = -20\n", class_name(k), k);
  std::fclose(f);
}

void enter() { script_key(KEY_ENTER, 13); }
void esc() { script_key(KEY_ESC, 27); }
void down(int n) {
  for (int i = 0; i < n; ++i) script_key(KEY_DOWN, 0);
}
void typed(const char *text) {
  script_text(text);
  enter();
}

// The keys that make one member of race r and the class at list row k.
void script_member(int race, int class_row, const char *name) {
  down(race);
  enter();
  down(class_row);
  enter();
  enter();  // attributes as first rolled
  typed(name);
  enter();  // the first portrait
  enter();  // accept the rolled skills
}

class CreationTest : public test::CharacterTest {
 protected:
  void SetUp() override {
    test::CharacterTest::SetUp();
    platform::set_graphics_mode(1);
    if (!clean_view_bitmap || !message_panel_bitmap || !back_buffer) create_working_bitmaps();
    // A sheet of our own without portraits: the chooser offers every tile.
    kept_sheet_ = graphics_sheet;
    graphics_sheet = create_bitmap_ex(8, 2560, 1216);
    clear_to_color(graphics_sheet, 0);
    write_race_data(false);
    FILE *f = std::fopen("tamv.cfg", "w");
    std::fputs("[Main]\n", f);
    std::fclose(f);
    f = std::fopen("sgames.cfg", "w");
    std::fputs("[Games]\n0 = Older party\n", f);
    std::fclose(f);
    party_gold = 400;
  }
  void TearDown() override {
    destroy_bitmap(graphics_sheet);
    graphics_sheet = kept_sheet_;
    test::CharacterTest::TearDown();
  }
  BITMAP *kept_sheet_ = nullptr;
  test::TempDir dir_;
};

TEST_F(CreationTest, EightMembersOfEveryRaceAndClassAreMade) {
  // Members 0..7 take races 0..7 and classes 0..7; the ninth race and class
  // are covered by the next test's one-character game.
  typed("Heroes");
  const char *names[8] = {"Ann", "Bo", "Cid", "Dee", "Eve", "Fin", "Gus", "Hal"};
  for (int m = 0; m < 8; ++m) script_member(m, m, names[m]);
  ASSERT_EQ(create_party(), 1);
  EXPECT_STREQ(party_name, "Heroes");
  EXPECT_EQ(saved_game_slot, 1);  // slot 0 was taken
  EXPECT_EQ(new_game_setup, 0);
  EXPECT_EQ(party_size, 8);
  set_config_file("sgames.cfg");
  EXPECT_STREQ(get_config_string("Games", "1", ""), "Heroes");
  EXPECT_EQ(get_config_int("Games", "1Version", 0), 1);
  for (int m = 0; m < 8; ++m) {
    const Character &c = characters[m];
    EXPECT_STREQ(c.name, names[m]);
    EXPECT_EQ(c.race, m);
    EXPECT_EQ(c.class_index, m);
    EXPECT_EQ(c.own_index, m);
    EXPECT_EQ(c.dead, 0);
    EXPECT_EQ(c.hit_points, c.max_hit_points);
    // The race row's first tile: x 2a of the race's table row, y 2 ImageY.
    PortraitTile tiles[64];
    portrait_tiles(m, 192 + 16 * m, tiles, 64);
    EXPECT_EQ(c.portrait_x, tiles[0].x / 2);
    EXPECT_EQ(c.portrait_y, tiles[0].y / 2);
    // Strength: race base + 5 + class + a first roll of 2..6.
    int base = m + 5 + m;
    EXPECT_GE(c.attributes[ATTR_STRENGTH], base + 2);
    EXPECT_LE(c.attributes[ATTR_STRENGTH], base + 6);
    // Learning falls below 1 (1 + 5 - 20 + roll) and is kept at 1.
    EXPECT_EQ(c.attributes[ATTR_LEARNING], 1);
    EXPECT_GE(c.alignment, 0);
    EXPECT_LE(c.alignment, 2);
  }
  EXPECT_EQ(characters[RACE_GOLEM].alignment, 0);
  EXPECT_EQ(characters[RACE_GOLEM].values[VALUE_AGE], 15000.0);
  EXPECT_EQ(characters[RACE_GOLEM].values[VALUE_HANDEDNESS], 2.0);
}

TEST_F(CreationTest, OneCharacterGameOfferedOnlyAfterAhZovaDied) {
  FILE *f = std::fopen("tamv.cfg", "w");
  std::fputs("[Main]\nAhZovaDied = 1\n", f);
  std::fclose(f);
  typed("Lone");
  script_key(KEY_Y, 'y');
  script_member(RACE_TROLL, CLASS_MERCHANT, "Solo");
  ASSERT_EQ(create_party(), 1);
  EXPECT_EQ(party_size, 1);
  EXPECT_EQ(party_gold, 15000);
  EXPECT_EQ(characters[0].race, RACE_TROLL);
  EXPECT_EQ(characters[0].class_index, CLASS_MERCHANT);
  EXPECT_EQ(characters[0].values[VALUE_BONUS_HP], 125.0);
  for (int m = 1; m < 8; ++m) {
    EXPECT_STREQ(characters[m].name, "#NOTHING");
    EXPECT_EQ(characters[m].dead, 1);
  }
  // Every attribute is 15 higher: strength 8 + 5 + 8 + 15 + roll.
  EXPECT_GE(characters[0].attributes[ATTR_STRENGTH], 36 + 2);
  EXPECT_LE(characters[0].attributes[ATTR_STRENGTH], 36 + 6);
}

TEST_F(CreationTest, WithoutTheFlagOnlyPartyGamesAreMade) {
  typed("Crew");
  // 'y' here would be a key of the race list, not an answer: no question.
  for (int m = 0; m < 8; ++m) script_member(0, 0, "X");
  ASSERT_EQ(create_party(), 1);
  EXPECT_EQ(party_size, 8);
  EXPECT_EQ(party_gold, 400);
}

TEST_F(CreationTest, BarredClassesAreLeftOutOfTheList) {
  write_race_data(true);
  typed("Crew");
  // For a Troll the list reads Fighter, Priest, ...: row 1 is the Priest.
  script_member(RACE_TROLL, 1, "T");
  esc();  // the next member's race list: interrupt
  script_key(KEY_Y, 'y');
  EXPECT_EQ(create_party(), 0);
  EXPECT_EQ(characters[0].class_index, CLASS_PRIEST);
}

TEST_F(CreationTest, RestartAndInterruption) {
  typed("Crew");
  script_member(RACE_DWARF, 0, "First");
  // That 'enter' accepted member 0; member 1 is made, then restarted with r.
  down(RACE_ELF);
  enter();
  enter();
  enter();
  typed("Second");
  enter();
  script_key(KEY_R, 'R');  // capital R does nothing
  script_key(KEY_R, 'r');
  // Member 1 again, as a Human this time, then ESC and 'n' go on, ESC 'y' ends.
  enter();
  enter();
  esc();
  script_key(KEY_N, 'n');
  enter();
  typed("Again");
  enter();
  esc();
  script_key(KEY_Y, 'y');
  EXPECT_EQ(create_party(), 0);
  EXPECT_EQ(new_game_setup, 1);  // the caller clears it
  EXPECT_STREQ(characters[0].name, "First");
  EXPECT_EQ(characters[0].race, RACE_DWARF);
  EXPECT_STREQ(characters[1].name, "Again");
  EXPECT_EQ(characters[1].race, RACE_HUMAN);
}

TEST_F(CreationTest, NameBoxesTakeWhatIsKeptAndRefuseBlankNames) {
  script_text("  ");
  enter();  // refused: the box stays open
  script_key(KEY_BACKSPACE, 8);
  script_key(KEY_BACKSPACE, 8);
  typed("The Isles Heroes!");  // 17 typed, 16 taken
  enter();
  enter();
  enter();
  script_text(" ");
  enter();  // refused
  script_text("artholomew Iron");  // after the blank: 16 typed, 15 taken
  script_key(KEY_BACKSPACE, 8);     // takes back the last one the box shows
  enter();
  enter();
  esc();
  script_key(KEY_Y, 'y');
  EXPECT_EQ(create_party(), 0);
  EXPECT_STREQ(party_name, "The Isles Heroes");
  EXPECT_STREQ(characters[0].name, " artholomew Ir");
}

TEST_F(CreationTest, AMemberShownDuringCreationIsWhole) {
  typed("Crew");
  down(RACE_DWARF);
  enter();
  enter();
  enter();
  typed("Thorin");
  enter();
  script_key(KEY_X, 'x');  // the sheet of the member not yet accepted
  esc();
  script_key(KEY_Y, 'y');
  characters[0].hit_points = 0;
  EXPECT_EQ(create_party(), 0);
  const Character &c = characters[0];
  EXPECT_GT(c.max_hit_points, 0);
  EXPECT_EQ(c.hit_points, c.max_hit_points);
  EXPECT_EQ(c.magic_points, c.max_magic_points);
}

TEST_F(CreationTest, CancelledPartyNameLeavesNoSlot) {
  esc();
  script_key(KEY_Y, 'y');
  EXPECT_EQ(create_party(), 0);
  EXPECT_EQ(saved_game_slot, -1);
}

TEST_F(CreationTest, RollsAndRerolls) {
  // The first roll is 2 + random(5), each re-roll 2 + random(6).
  Character &c = characters[0];
  current_character = 0;
  party_size = 8;
  for (int &a : c.attributes) a = 0;
  int r0[8] = {4, 0, 0, 0, 0, 0, 0, 0};
  int r1[8] = {5, 0, 0, 0, 0, 0, 0, 0};
  int sequence[16];
  for (int i = 0; i < 8; ++i) {
    sequence[i] = r0[i];
    sequence[8 + i] = r1[i];
  }
  feed_random(sequence, 16);
  script_key(KEY_SPACE, ' ');
  enter();
  ASSERT_EQ(roll_attributes(), 1);
  EXPECT_EQ(c.attributes[ATTR_STRENGTH], 7);
  EXPECT_EQ(c.attributes[ATTR_CONSTITUTION], 2);
  feed_random(nullptr, 0);
}

// tamv.dat may hold any number: the attribute sums stay inside 32 bits at
// every step they are stored, and the portrait row stays near the sheet.
TEST_F(CreationTest, ExtremeNumbersOfTheRaceAndClassFileStayInsideThirtyTwoBits) {
  struct Case {
    int32_t image_y, race_strength, class_strength, lowest, highest, portrait_y;
  };
  const Case cases[] = {
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 1 << 19},
      {INT32_MIN, INT32_MIN, INT32_MIN, 1, 1, -(1 << 19)},
      // The race's value plus 5 is stored before the class adds to it.
      {0, INT32_MAX, -10, INT32_MAX - 8, INT32_MAX - 4, 0},
  };
  Character &c = characters[0];
  current_character = 0;
  party_size = 8;
  for (const Case &k : cases) {
    SCOPED_TRACE(k.race_strength);
    FILE *f = std::fopen("tamvdat.tmp", "w");
    std::fprintf(f, "[Human]\nImageY = %d\nSt = %d\n[Fighter]\nSt = %d\n", k.image_y, k.race_strength,
                 k.class_strength);
    std::fclose(f);
    for (int i = 0; i < 4; ++i) enter();  // Human, Fighter, the first roll, the first portrait
    ASSERT_EQ(choose_race(), 1);
    ASSERT_EQ(choose_class(), 1);
    ASSERT_EQ(roll_attributes(), 1);
    ASSERT_EQ(choose_character_image(), 1);
    EXPECT_GE(c.attributes[ATTR_STRENGTH], k.lowest);
    EXPECT_LE(c.attributes[ATTR_STRENGTH], k.highest);
    EXPECT_EQ(c.portrait_y, k.portrait_y);
    EXPECT_TRUE(platform::script().keys.empty());
  }
}

TEST(PortraitTiles, CountsAndRowsByRace) {
  struct Case {
    int race, count, last_x, last_y;
  };
  const Case cases[] = {
      {RACE_HUMAN, 51, 1216, 1120}, {RACE_DWARF, 14, 416, 2 * 224}, {RACE_ELF, 23, 160, 1024},
      {RACE_GOLEM, 16, 1056, 1056}, {RACE_HALFLING, 17, 960, 2 * 224}, {RACE_FAIRY, 16, 480, 2 * 224},
      {RACE_LIZARDMAN, 8, 736, 2 * 224}, {RACE_ORC, 9, 1344, 2 * 224}, {RACE_TROLL, 10, 1248, 2 * 224},
  };
  for (const Case &k : cases) {
    PortraitTile tiles[64];
    int n = portrait_tiles(k.race, 224, tiles, 64);
    EXPECT_EQ(n, k.count) << k.race;
    EXPECT_EQ(tiles[n - 1].x, k.last_x) << k.race;
    EXPECT_EQ(tiles[n - 1].y, k.last_y) << k.race;
  }
}

TEST_F(CreationTest, PortraitSelectionMovesWithinTheGrid) {
  Character &c = characters[0];
  c.race = RACE_HUMAN;
  c.portrait_y = 192;
  party_size = 8;
  // 51 tiles: down twice from 0 gives 32, right twice 34, down 50, down stays.
  script_key(KEY_DOWN, 0);
  script_key(KEY_DOWN, 0);
  script_key(KEY_RIGHT, 0);
  script_key(KEY_RIGHT, 0);
  script_key(KEY_DOWN, 0);
  script_key(KEY_DOWN, 0);
  enter();
  ASSERT_EQ(choose_character_image(), 1);
  PortraitTile tiles[64];
  portrait_tiles(RACE_HUMAN, 192, tiles, 64);
  EXPECT_EQ(c.portrait_x, tiles[50].x / 2);
  EXPECT_EQ(c.portrait_y, tiles[50].y / 2);
}

// A portrait is a whole opaque picture with its highlighted form below; the
// chooser offers only such tiles, and every tile of a sheet that has none.
TEST_F(CreationTest, TheChooserOffersOnlyWholePortraits) {
  PortraitTile all[64];
  const int count = portrait_tiles(RACE_DWARF, 224, all, 64);
  PortraitTile offered[64];
  EXPECT_EQ(offered_portrait_tiles(RACE_DWARF, 224, offered, 64), count);  // no portraits at all

  auto fill = [](int x, int y, int colour) { rectfill(graphics_sheet, x, y, x + 31, y + 31, colour); };
  fill(all[1].x, all[1].y, 5);  // a whole portrait and its highlight
  fill(all[1].x, all[1].y + 32, 6);
  fill(all[2].x, all[2].y, 5);  // a picture without its highlight
  fill(all[3].x, all[3].y, 5);  // a masked picture over both cells
  fill(all[3].x, all[3].y + 32, 6);
  putpixel(graphics_sheet, all[3].x + 9, all[3].y + 40, 0);
  fill(all[5].x, all[5].y, 5);
  fill(all[5].x, all[5].y + 32, 6);
  ASSERT_EQ(offered_portrait_tiles(RACE_DWARF, 224, offered, 64), 2);
  EXPECT_EQ(offered[0].x, all[1].x);
  EXPECT_EQ(offered[1].x, all[5].x);

  characters[0].race = RACE_DWARF;
  characters[0].portrait_y = 224;
  script_key(KEY_RIGHT, 0);
  script_key(KEY_RIGHT, 0);  // stays on the last offered tile
  enter();
  ASSERT_EQ(choose_character_image(), 1);
  EXPECT_EQ(characters[0].portrait_x, all[5].x / 2);
}

// The game's own sheet and race rows: each race is offered most of its tiles,
// every one a whole portrait, none offered to two races.
TEST(PortraitArt, EveryRaceIsOfferedWholePortraitsOfItsOwn) {
  test::headless();
  PALETTE pal;
  BITMAP *sheet = load_pcx((test::game_dir() + "/tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  BITMAP *kept = graphics_sheet;
  graphics_sheet = sheet;
  set_config_file((std::string(TAMV_SOURCE_DIR) + "/content/scrambled/tamv.dat").c_str());
  static const char *const races[9] = {"Human", "Dwarf", "Elf", "Golem", "Halfling",
                                       "Fairy", "Lizardman", "Orc", "Troll"};
  auto opaque = [sheet](int x, int y) {
    for (int j = 0; j < 32; ++j)
      for (int i = 0; i < 32; ++i)
        if (getpixel(sheet, x + i, y + j) == 0) return false;
    return true;
  };
  std::set<std::pair<int, int>> used;
  for (int r = 0; r < 9; ++r) {
    SCOPED_TRACE(races[r]);
    const int image_y = get_config_int(races[r], "ImageY", 0);
    PortraitTile tiles[64];
    const int listed = portrait_tiles(r, image_y, tiles, 64);
    const int offered = offered_portrait_tiles(r, image_y, tiles, 64);
    EXPECT_GE(offered * 3, listed * 2);
    for (int i = 0; i < offered; ++i) {
      EXPECT_TRUE(opaque(tiles[i].x, tiles[i].y) && opaque(tiles[i].x, tiles[i].y + 32)) << i;
      EXPECT_TRUE(used.insert({tiles[i].x, tiles[i].y}).second) << "offered twice: " << i;
    }
  }
  use_options_file();
  graphics_sheet = kept;
  destroy_bitmap(sheet);
}

}  // namespace
