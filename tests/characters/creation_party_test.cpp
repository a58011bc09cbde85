// Party creation driven by scripted keys: every race and class, the rolls,
// the portraits, restarting a member and interrupting the creation.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "character_fixture.h"
#include "characters/party_creation.h"
#include "characters/party_state.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "world/level_files.h"
#include "world/story_state.h"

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
    if (!graphics_sheet) graphics_sheet = create_bitmap(2560, 1216);
    write_race_data(false);
    FILE *f = std::fopen("tamv.cfg", "w");
    std::fputs("[Main]\n", f);
    std::fclose(f);
    f = std::fopen("sgames.cfg", "w");
    std::fputs("[Games]\n0 = Older party\n", f);
    std::fclose(f);
    party_gold = 400;
  }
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

}  // namespace
