/*
 * Checks how the raw map data of a newly entered level is made ready for play: placeholder items
 * turn into real ones, people get names and talk variants, goods on the floor pass to whoever
 * stands on them, and some floor blocks take a variant. The code under test works in place on
 * global tables, so a test fills a few slots, calls it and reads the same slots again. Where
 * results are random, the tests repeat the call and check ranges, name endings or the set of
 * values seen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "items/item_fixture.h"
#include "items/item_properties.h"
#include "levels/level_state.h"
#include "map_turn/fresh_level.h"
#include "world_data/level_tiers.h"

namespace {

class FreshLevel : public test::ItemTest {
 protected:
  void SetUp() override {
    test::ItemTest::SetUp();
    // -1 puts an item on no cell. A slot left with a real cell could otherwise be taken for goods
    // lying under a person.
    for (ItemList &l : item_lists)
      for (Item &i : l.items) i.x = i.y = -1;
    for (Item &i : ground_items) i.x = i.y = -1;
    // The template table outlives the test, so entry 500 is kept whole here and put back in
    // TearDown.
    kept_ = creature_templates[500];
    std::strcpy(creature_templates[500].Name, "Marsh troll");
  }
  void TearDown() override {
    creature_templates[500] = kept_;
    test::ItemTest::TearDown();
  }
  CreatureTemplate kept_;
  Item &lay(int slot, const char *name, int charges, int x = 5, int y = 6) {
    Item &i = ground_items[slot];
    i = make_item(name, name, static_cast<int16_t>(charges));
    i.x = static_cast<int16_t>(x);
    i.y = static_cast<int16_t>(y);
    return i;
  }
  LevelNpc &person(int slot, int kind, int x = 1, int y = 1) {
    LevelNpc &n = level_npcs[slot];
    n.template_ = kind;
    n.x = x;
    n.y = y;
    return n;
  }
};

// Reads the digits a name begins with, 31 from "31 coins". Without digits it gives 0, which is
// under every low bound used here.
int coins(const Item &i) { return std::atoi(i.name); }

TEST_F(FreshLevel, MoneyFollowsItsSizeSelector) {
  struct Case {
    const char *word;
    int c, low, high;
  };
  // Sizes 1 and 14 give 100 x c - 50 plus 0 to 99, so 14 lies in 1350 to 1449; 15 and 20 give 100
  // x c plus 0 to 99. A size of -4 still gives one coin. The word matches in capitals or small
  // letters.
  const Case cases[] = {{"MONEY", -4, 1, 1},      {"MONEY", 0, 2, 31},     {"money", 1, 50, 149},
                        {"MONEY", 14, 1350, 1449}, {"MONEY", 15, 1500, 1599}, {"Money", 20, 2000, 2099}};
  for (const Case &c : cases) {
    for (int round = 0; round < 40; ++round) {
      Item &i = lay(0, c.word, c.c);
      i.flags[0] = 3;
      resolve_level_item_placeholders();
      ASSERT_GE(coins(i), c.low) << c.c;
      ASSERT_LE(coins(i), c.high) << c.c;
      EXPECT_STREQ(i.shown_name, i.name);
      EXPECT_NE(std::strstr(i.name, " coins"), nullptr);
      EXPECT_EQ(i.charges, 0);
      EXPECT_EQ(i.x, 5);
      EXPECT_EQ(i.flags[0], 3);  // the placeholder's cell and flags stay
    }
  }
}

TEST_F(FreshLevel, EveryPlaceholderBecomesARealItemEvenWithABadSize) {
  const char *words[] = {"RANDOMFOOD", "mush", "herb", "herbmush", "RANDOM", "RANDOMWEAPON", "RANDOMARMOUR",
                         "RANDOMARMOR", "RANDOMRING", "RANDOMAMULET", "RANDOMSHIELD", "RANDOMHELM",
                         "randomunique", "RANDOMBOOK", "RANDOMSPELLBOOK", "RANDOMWAND", "RANDOMGEM",
                         "RANDOMSCROLL", "RANDOMPOTION", "RANDOMELIXIR"};
  for (int c : {-3, 0, 2, 12}) {
    int slot = 0;
    for (const char *w : words) lay(slot++, w, c);
    resolve_level_item_placeholders();
    for (int s = 0; s < slot; ++s) {
      SCOPED_TRACE(std::string(words[s]) + " " + std::to_string(c));
      EXPECT_NE(ground_items[s].name[0], 0);
      EXPECT_EQ(contains_nocase(ground_items[s].name, "RANDOM"), nullptr);
      // The words mush, herb and herbmush do not contain "random", so for them only this
      // comparison shows that they were replaced.
      EXPECT_STRNE(ground_items[s].name, words[s]);
    }
  }
}

TEST_F(FreshLevel, SomePlaceholdersKeepTheirSizeAsCharges) {
  lay(0, "RANDOMPOTION", 3);
  lay(1, "RANDOMSCROLL", 4);
  lay(2, "RANDOMELIXIR", 7);
  resolve_level_item_placeholders();
  // Money has its charges set to 0 once the size is used; these three kinds must carry it over.
  EXPECT_EQ(ground_items[0].charges, 3);
  EXPECT_EQ(ground_items[1].charges, 4);
  EXPECT_EQ(ground_items[2].charges, 7);
  EXPECT_NE(std::strstr(ground_items[0].name, "otion"), nullptr);
}

TEST_F(FreshLevel, PeopleAreNamedByKindAndLevel) {
  struct Case {
    int level, kind;
    const char *ends;  // nullptr: exactly `exact`
    const char *exact;
  };
  // The level decides as much as the kind: 108 is a prisoner on level 77 and a prostitute on level
  // 1, 227 a slave on 64 and a prisoner on 1. Names with a random first part are checked by their
  // ending alone.
  const Case cases[] = {
      {50, 9, " the guard", nullptr},          {1, 348, " the guard", nullptr},
      {50, 1, nullptr, "Prisoner"},            {77, 108, nullptr, "Prisoner"},
      {72, 2, " the villager", nullptr},       {1, 108, " the prostitute", nullptr},
      {1, 73, " the housewife", nullptr},      {4, 395, " the child", nullptr},
      {57, 44, " the townswoman", nullptr},    {64, 227, " the slave", nullptr},
      {1, 227, nullptr, "Prisoner"},           {1, 3, " the townsman", nullptr},
      {76, 71, nullptr, "Blostok the farmer"}, {1, 71, " the townsman", nullptr},
      {1, 488, " the castlemaid", nullptr},    {1, 500, nullptr, "Marsh troll"},
      {1, 126, nullptr, creature_templates[126].Name},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.kind));
    current_level = c.level;
    LevelNpc &n = person(0, c.kind);
    std::strcpy(n.name, "Given");
    name_level_npcs();
    if (c.ends) {
      std::string name = n.name, end = c.ends;
      ASSERT_GT(name.size(), end.size());
      EXPECT_EQ(name.substr(name.size() - end.size()), end);
    } else {
      EXPECT_STREQ(n.name, c.exact);
    }
  }
}

TEST_F(FreshLevel, TownsfolkGetTheirLevelsTalkVariantsAndOthersKeepTheirs) {
  struct Case {
    int level, count;
  };
  // The count is only reached if every variant turns up at least once. With 35 equally likely
  // values, the chance that 400 rounds miss one is about 35 x (34/35)^400, some 0.0003.
  for (Case c : {Case{1, 35}, Case{6, 23}, Case{31, 18}, Case{64, 17}, Case{34, 14}, Case{30, 12}, Case{107, 34},
                 Case{72, 12}}) {
    current_level = c.level;
    std::set<int> seen;
    for (int round = 0; round < 400; ++round) {
      // -7 is no variant: left in place by a failed call, it would become the lowest value seen
      // and fail the check for 0.
      person(0, 3).talk_variant = -7;
      name_level_npcs();
      seen.insert(level_npcs[0].talk_variant);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.count) << c.level;
    EXPECT_EQ(*seen.begin(), 0);
  }
  current_level = 40;
  person(0, 3).talk_variant = 77;
  name_level_npcs();
  EXPECT_EQ(level_npcs[0].talk_variant, 77);
}

TEST_F(FreshLevel, APrisonersNameFromTheMapIsLengthenedWithinItsField) {
  current_level = 50;
  LevelNpc &n = person(0, 126);
  // The name fills its field up to the terminating zero, so the added word has no room and the
  // length must not grow.
  std::memset(n.name, 'a', sizeof n.name - 1);
  n.name[sizeof n.name - 1] = 0;
  std::strcpy(level_npcs[1].name, "Old ");
  level_npcs[1].template_ = 126;
  name_level_npcs();
  EXPECT_EQ(std::strlen(n.name), sizeof n.name - 1);
  EXPECT_STREQ(level_npcs[1].name, "Old Prisoner");
}

TEST_F(FreshLevel, ItemsUnderAPersonBecomeItsGoodsUntilTheListIsFull) {
  person(3, 20, 5, 6);
  person(7, 21, 5, 6);  // on the same cell: served after slot 3
  person(9, 22, 9, 9);
  // Of 30 places 28 are used, which leaves room for two: sword and dagger go to slot 3, and the
  // mace passes to slot 7 on the same cell. x = 1 marks a place as used.
  for (int s = 0; s < 28; ++s) item_lists[3].items[s].x = 1;
  for (int s = 0; s < 30; ++s) item_lists[9].items[s].x = 1;
  lay(10, "Sword", 0);
  lay(11, "Dagger", 0);
  lay(12, "Mace", 0);
  lay(13, "Staff", 0, 9, 9);
  give_floor_items_to_npcs();
  EXPECT_STREQ(item_lists[3].items[28].name, "Sword");
  EXPECT_EQ(item_lists[3].items[28].x, 1);
  EXPECT_EQ(item_lists[3].items[28].y, 6);
  EXPECT_STREQ(item_lists[3].items[29].name, "Dagger");
  EXPECT_EQ(ground_items[10].name[0], 0);
  EXPECT_EQ(ground_items[10].x, -1);
  EXPECT_STREQ(item_lists[7].items[0].name, "Mace");
  EXPECT_STREQ(ground_items[13].name, "Staff");  // slot 9's list is full
  EXPECT_EQ(ground_items[13].x, 9);
}

TEST_F(FreshLevel, FloorVariantsReplaceAboutHalfOfTheirBlocks) {
  // One third each of blocks 32, 3 and 7; the first two have a variant, 7 has none and must stay.
  for (int i = 0; i < level_grid_cells; ++i) level_map[i] = (i % 3 == 0) ? 32 : (i % 3 == 1 ? 3 : 7);
  for (uint16_t &e : explored_cells) e = 1;
  vary_floor_tiles();
  int varied32 = 0, varied3 = 0;
  for (int i = 0; i < level_grid_cells; ++i) {
    uint32_t was = (i % 3 == 0) ? 32 : (i % 3 == 1 ? 3 : 7);
    uint32_t now = level_map[i];
    if (was == 7) ASSERT_EQ(now, 7u);
    if (was == 32) ASSERT_TRUE(now == 32 || now == 1424);
    if (was == 3) ASSERT_TRUE(now == 3 || now == 1427);
    varied32 += now == 1424;
    varied3 += now == 1427;
    ASSERT_EQ(explored_cells[i], 0);
  }
  int third = level_grid_cells / 3;
  EXPECT_NEAR(varied32, third / 2, third / 10);
  EXPECT_NEAR(varied3, third / 2, third / 10);
}

TEST_F(FreshLevel, NamesAndTiersComeFromTheirTables) {
  std::set<std::string> women, all;
  for (int i = 0; i < 2000; ++i) {
    // Both calls write text_line_buffer, so each name is copied into its set before the next call.
    random_person_name(1);
    women.insert(text_line_buffer);
    random_person_name(0);
    all.insert(text_line_buffer);
  }
  EXPECT_EQ(women.size(), 8u);
  EXPECT_TRUE(women.count("Gambina"));
  EXPECT_EQ(all.size(), 95u);
  EXPECT_TRUE(all.count("Sre's"));
  struct Case {
    int level, tier;
  };
  for (Case c : {Case{21, 2}, Case{50, 2}, Case{66, 3}, Case{7, 4}, Case{29, 5}, Case{22, 6}, Case{84, 7},
                 Case{86, 8}, Case{92, 9}, Case{125, 10}, Case{113, 11}, Case{100, 13}, Case{109, 15},
                 Case{106, 17}, Case{0, 1}, Case{1, 1}, Case{107, 1}, Case{126, 1}})
    EXPECT_EQ(get_level_tier(c.level), c.tier) << c.level;
}

}  // namespace
