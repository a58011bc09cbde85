// Checks the built world: every level map loads, every way between levels
// leads to a level that exists and onto a cell the party can stand on, the
// cells the rules test hold what they must, and the people are valid.
#include <gtest/gtest.h>

#include <allegro.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "items/ground_items.h"
#include "items/item_generation.h"
#include "items/item_types.h"
#include "levels/level_files.h"
#include "levels/level_records.h"
#include "levels/level_table.h"
#include "map_turn/fresh_level.h"
#include "support/headless.h"
#include "world_data/level_numbers.h"
#include "world_data/level_tiers.h"
#include "world_data/tile_table.h"

namespace {

struct LevelImage {
  uint32_t map[97 * 97];
  Item items[600];
  CellNote notes[200];
  LevelNpc npcs[100];
  uint32_t at(int x, int y) const { return map[x * 97 + y]; }
};
static_assert(sizeof(LevelImage) == 172836);

std::vector<BlockFileRecord> &tile_records() {
  static std::vector<BlockFileRecord> records;
  if (records.empty()) {
    records.resize(block_count);
    FILE *f = fopen((test::game_dir() + "/blocks.dos").c_str(), "rb");
    if (f) {
      if (fread(records.data(), sizeof(BlockFileRecord), block_count, f) != static_cast<size_t>(block_count))
        records.clear();
      fclose(f);
    } else {
      records.clear();
    }
  }
  return records;
}

// Every level of the game, loaded once.
const LevelImage *level(int n) {
  static std::vector<LevelImage> images(128);
  static std::vector<int> state(128, 0);  // 0 not tried, 1 loaded, -1 missing
  if (n < 0 || n > 127) return nullptr;
  if (state[n] == 0) {
    state[n] = -1;
    char path[256];
    if (level_map_path(n, path, sizeof(path)) == 0) {
      const std::string full = test::game_dir() + "/" + path;
      if (read_packed_exactly(full.c_str(), &images[n], sizeof(LevelImage)) == 0) state[n] = 1;
    }
  }
  return state[n] == 1 ? &images[n] : nullptr;
}

bool enterable(int n, int x, int y) {
  const LevelImage *l = level(n);
  if (!l || x < 0 || y < 0 || x > 95 || y > 95) return false;
  const uint32_t b = l->at(x, y);
  return b < static_cast<uint32_t>(block_count) && tile_records()[b].impassable == 0 && b != 17;
}

bool world_map(int n) { return n == 0 || n == 32 || n == 33; }

struct Way { int level, x, y, target, ax, ay; };
// The Enter command's cells and the step exits' arrival cells.
const Way entries[] = {
    {0, 70, 7, 110, 25, 0},  {0, 24, 12, 127, 24, 0}, {0, 24, 65, 76, 0, 95},  {0, 90, 81, 119, 50, 0},
    {0, 50, 16, 46, 0, 44},  {0, 23, 37, 40, 23, 0},  {0, 58, 28, 109, 55, 0}, {0, 58, 55, 19, 76, 95},
    {0, 58, 18, 48, 0, 29},  {0, 77, 64, 25, 74, 56}, {0, 34, 54, 7, 79, 95},  {0, 34, 85, 24, 95, 46},
    {0, 7, 52, 28, 20, 0},   {0, 7, 71, 8, 33, 61},   {0, 35, 43, 16, 24, 95}, {0, 18, 58, 15, 95, 12},
    {0, 18, 61, 14, 20, 0},  {0, 40, 43, 74, 18, 39}, {0, 57, 50, 70, 12, 0},  {0, 20, 80, 10, 61, 0},
    {0, 20, 2, 27, 54, 0},   {0, 88, 29, 66, 74, 64}, {0, 88, 90, 34, 0, 24},  {0, 65, 36, 58, 17, 95},
    {0, 65, 2, 57, 30, 59},  {0, 80, 17, 54, 29, 57}, {0, 81, 32, 64, 0, 41},  {0, 2, 1, 1, 22, 0},
    {0, 51, 46, 67, 0, 49},  {0, 32, 16, 44, 0, 25},  {0, 27, 13, 4, 22, 0},   {0, 14, 26, 21, 29, 0},
    {0, 5, 1, 2, 0, 19},     {0, 4, 2, 3, 25, 0},     {3, 23, 23, 5, 45, 45},  {5, 45, 45, 3, 23, 23},
    {32, 45, 13, 90, 34, 95}, {32, 24, 27, 121, 0, 45}, {32, 42, 57, 81, 0, 22}, {32, 6, 33, 114, 46, 8},
    {32, 56, 75, 94, 47, 95}, {32, 23, 59, 112, 48, 0}, {32, 41, 15, 87, 34, 95}, {32, 82, 14, 51, 0, 35},
    {32, 44, 77, 85, 50, 95}, {32, 76, 51, 83, 95, 32}, {32, 48, 53, 95, 53, 95}, {32, 22, 85, 80, 49, 95},
    {32, 84, 88, 31, 0, 15}, {33, 50, 45, 120, 0, 42}, {33, 31, 27, 62, 23, 0}, {33, 21, 56, 30, 12, 0},
    {42, 21, 35, 0, 12, 41}, {88, 63, 55, 93, 63, 55}, {93, 63, 55, 88, 63, 55}, {94, 47, 47, 98, 47, 47},
    {116, 42, 57, 32, 6, 33},
};
// Cells that stay hidden (a Block the party cannot enter) until a search or a
// conversation opens them.
const Way hidden[] = {{0, 24, 12}, {0, 90, 81}, {0, 57, 50}, {32, 56, 75}, {32, 48, 53}};

struct Exit { int level, target, ax, ay; };
const Exit exits[] = {
    {1, 0, 2, 1},     {2, 0, 5, 1},     {3, 0, 4, 2},    {4, 0, 27, 13},   {7, 0, 34, 54},   {8, 0, 7, 71},
    {10, 0, 20, 80},  {14, 0, 18, 61},  {15, 0, 18, 58}, {16, 0, 35, 43},  {19, 22, 23, 90}, {19, 0, 58, 55},
    {21, 0, 14, 26},  {22, 19, 23, 5},  {24, 0, 34, 85}, {25, 0, 77, 64},  {27, 0, 20, 2},   {28, 29, 10, 11},
    {28, 0, 7, 52},   {29, 28, 88, 11}, {30, 33, 21, 56}, {31, 32, 84, 88}, {34, 0, 88, 90},  {40, 0, 23, 37},
    {44, 0, 32, 16},  {46, 0, 50, 16},  {48, 0, 58, 18}, {51, 32, 82, 14}, {54, 0, 80, 17},  {57, 0, 65, 2},
    {58, 0, 65, 36},  {62, 33, 31, 27}, {64, 0, 81, 32}, {66, 0, 88, 29},  {67, 0, 51, 46},  {67, 107, 0, 49},
    {70, 0, 57, 50},  {74, 0, 40, 43},  {76, 0, 24, 65}, {80, 118, 55, 95}, {80, 32, 22, 85}, {81, 82, 43, 0},
    {81, 32, 42, 57}, {82, 81, 43, 95}, {83, 32, 76, 51}, {85, 32, 44, 77}, {87, 32, 41, 15}, {90, 32, 45, 13},
    {94, 32, 56, 75}, {95, 32, 48, 53}, {107, 67, 95, 49}, {109, 0, 58, 28}, {110, 0, 70, 7}, {112, 32, 23, 59},
    {114, 115, 0, 18}, {115, 114, 85, 48}, {115, 116, 95, 48}, {116, 115, 0, 71}, {118, 80, 55, 11},
    {119, 0, 90, 81}, {120, 33, 50, 45}, {121, 32, 24, 27}, {127, 0, 24, 12},
    // The party's own cell before the special exits of these levels.
    {19, 19, 23, 5}, {28, 28, 88, 11}, {80, 80, 55, 11}, {81, 81, 43, 95}, {71, 71, 82, 28}, {72, 72, 82, 28},
};

// Stairs that keep the party's cell: down on the first level, up on the second.
const int same_cell_stairs[][2] = {
    {110, 111}, {85, 86}, {25, 61}, {10, 11}, {11, 12}, {12, 13}, {59, 58}, {51, 52}, {52, 53}, {53, 96},
    {62, 63}, {107, 108}, {23, 31}, {31, 126}, {76, 77}, {77, 78}, {16, 17}, {17, 18}, {83, 84}, {6, 4},
    {67, 69}, {8, 9}, {68, 67}, {35, 1}, {65, 64}, {54, 55}, {56, 54}, {40, 41}, {112, 113}, {89, 88},
    {88, 87}, {92, 91}, {91, 90}, {97, 94}, {98, 99}, {99, 100}, {100, 101}, {101, 102}, {102, 103},
    {103, 104}, {104, 105}, {105, 106}, {121, 122}, {122, 123}, {123, 124}, {124, 125},
};
// Linked stairs: Block 234 on the first level, Block 235 on the second.
const int linked_stairs[][2] = {{2, 26}, {26, 38}, {1, 39}, {21, 36}, {37, 21}, {44, 45}, {45, 47}, {48, 49}, {74, 75}, {49, 50}};

int kind_of(int n, int x, int y) { return tile_records()[level(n)->at(x, y)].kind; }
int count_block(int n, uint32_t b) {
  int c = 0;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) c += level(n)->at(x, y) == b;
  return c;
}

class WorldContent : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    ASSERT_EQ(tile_records().size(), static_cast<size_t>(block_count)) << "blocks.dos";
  }
};

TEST_F(WorldContent, EveryLevelOfTheTableHasAWholeMapWithValidBlocks) {
  for (int n = 0; n <= 127; ++n) {
    if (!level_map_name(n)) continue;
    const LevelImage *l = level(n);
    ASSERT_NE(l, nullptr) << "level " << n;
    for (int i = 0; i < 97 * 97; ++i) {
      ASSERT_LT(l->map[i], static_cast<uint32_t>(block_count)) << "level " << n;
      const int k = tile_records()[l->map[i]].kind;
      ASSERT_TRUE(k >= 0 && k <= 13) << "level " << n << " Block " << l->map[i];
    }
  }
}

TEST_F(WorldContent, EntriesLeadOntoEnterableCells) {
  for (const Way &w : entries) {
    ASSERT_NE(level(w.target), nullptr) << w.target;
    EXPECT_TRUE(enterable(w.target, w.ax, w.ay)) << "arrival " << w.target << " (" << w.ax << "," << w.ay << ")";
    bool is_hidden = false;
    for (const Way &h : hidden) is_hidden |= h.level == w.level && h.x == w.x && h.y == w.y;
    if (is_hidden)
      EXPECT_EQ(level(w.level)->at(w.x, w.y), 5u) << "hidden place " << w.level << " (" << w.x << "," << w.y << ")";
    else if (!(w.level == 32 && w.x == 6 && w.y == 33))
      EXPECT_TRUE(enterable(w.level, w.x, w.y)) << "entry " << w.level << " (" << w.x << "," << w.y << ")";
  }
  EXPECT_EQ(level(32)->at(6, 33), 997u);  // the portal's cell outside hour 0
}

TEST_F(WorldContent, ExitsLeadOntoEnterableCells) {
  for (const Exit &e : exits) {
    ASSERT_NE(level(e.target), nullptr) << e.target;
    EXPECT_TRUE(enterable(e.target, e.ax, e.ay) || level(e.target)->at(e.ax, e.ay) == 5u ||
                (e.target == 0 && e.ax == 70 && e.ay == 7) || (e.target == 0 && e.ax == 88 && e.ay == 29))
        << "exit of " << e.level << " to " << e.target << " (" << e.ax << "," << e.ay << ")";
  }
  // Exit cells of the special ways out.
  EXPECT_EQ(level(19)->at(23, 4), 17u);
  EXPECT_EQ(level(28)->at(89, 11), 17u);
  EXPECT_EQ(level(80)->at(55, 10), 17u);
  // The mines keep the party's cell from one level to the next, so the
  // levels of each pair have their exits on the same cells; the deep halls
  // are reached only through the shaft King Ganesha unseals.
  for (int mine = 70; mine <= 73; ++mine) {
    EXPECT_EQ(level(mine)->at(83, 28), 17u) << mine;
    const int pair = mine < 72 ? 70 : 72;
    for (int i = 0; i < 97 * 97; ++i) ASSERT_EQ(level(mine)->map[i] == 17, level(pair)->map[i] == 17) << mine;
  }
  EXPECT_EQ(level(72)->at(81, 31), 17u);
  EXPECT_EQ(level(72)->at(81, 30), 110u);
  EXPECT_EQ(count_block(72, 17), 2) << "the way up and the shaft";
  for (int x = 80; x <= 82; ++x)
    for (int y = 30; y <= 32; ++y)
      if (!(x == 81 && y <= 31)) EXPECT_FALSE(enterable(72, x, y)) << x << "," << y;
}

TEST_F(WorldContent, StairsPairsMeetOnBothLevels) {
  for (const auto &p : same_cell_stairs) {
    bool met = false;
    for (int x = 0; x < 96 && !met; ++x)
      for (int y = 0; y < 96 && !met; ++y) met = kind_of(p[0], x, y) == 5 && kind_of(p[1], x, y) == 6;
    EXPECT_TRUE(met) << p[0] << " down to " << p[1];
  }
  for (const auto &p : linked_stairs) {
    EXPECT_EQ(count_block(p[0], 234), 1) << p[0];
    EXPECT_GE(count_block(p[1], 235), 1) << p[1];
  }
  EXPECT_EQ(level(1)->at(36, 11), 234u);
  EXPECT_EQ(kind_of(20, 13, 12), 6);
  EXPECT_EQ(kind_of(67, 92, 46), 5);
  for (int n : {0, 32, 33})
    for (int x = 0; x < 97; ++x)
      for (int y = 0; y < 97; ++y) ASSERT_TRUE(kind_of(n, x, y) != 5 && kind_of(n, x, y) != 6) << n;
}

TEST_F(WorldContent, CellsTheRulesTestHoldTheirBlocks) {
  EXPECT_TRUE(enterable(1, 36, 27));                 // where a new game starts
  EXPECT_EQ(kind_of(1, 38, 3), 3);                   // the jail door
  EXPECT_EQ(level(0)->at(4, 2), 2u);                 // the dwarven temple is found in this forest
  EXPECT_EQ(level(0)->at(7, 52), 31u);
  EXPECT_EQ(level(108)->at(47, 69), 367u);
  EXPECT_EQ(count_block(94, 941) + count_block(94, 942) + count_block(94, 943), 3);
  for (auto c : {std::pair{45, 29}, {49, 29}, {45, 33}, {49, 33}, {47, 34}, {47, 47}})
    EXPECT_TRUE(enterable(94, c.first, c.second));
  for (auto c : {std::pair{6, 36}, {7, 35}, {8, 36}, {9, 35}, {5, 19}}) EXPECT_TRUE(enterable(6, c.first, c.second));
  for (auto c : {std::pair{2, 14}, {10, 39}, {12, 37}, {38, 21}}) EXPECT_TRUE(enterable(4, c.first, c.second));
  EXPECT_TRUE(enterable(67, 8, 49));
  EXPECT_TRUE(enterable(42, 50, 50));
  EXPECT_TRUE(enterable(0, 70, 16));
  EXPECT_TRUE(enterable(0, 12, 41));
  EXPECT_TRUE(enterable(31, 40, 25));
  EXPECT_TRUE(enterable(30, 21, 32));
  EXPECT_TRUE(enterable(34, 45, 15));
  // Cadar is left over its open edges: no exit hole lies on its lawns.
  EXPECT_EQ(count_block(57, 17), 0);
}

// Castle Galatako is left to the isle over its west edge and to King Krolh's
// castle over any other: a gap in its walls away from the two gates would
// walk the party into the King's castle unasked.
TEST_F(WorldContent, GalatakoIsLeftOnlyThroughItsGates) {
  for (int i = 0; i < 96; ++i)
    for (auto [x, y] : {std::pair{i, 0}, {i, 95}, {0, i}, {95, i}})
      if (enterable(67, x, y))
        EXPECT_TRUE((x == 0 || x == 95) && y >= 47 && y <= 51) << "an open edge cell at " << x << "," << y;
  EXPECT_TRUE(enterable(67, 0, 49));
  EXPECT_TRUE(enterable(67, 95, 49));
}

// The guards send visitors to the mayor at the fountain of Odrewold's market
// square, so he must stand beside it, on the square, within reach.
TEST_F(WorldContent, OdrewoldsMayorStandsByTheFountain) {
  constexpr int mayor = 8, fountain = 48;
  int found = 0;
  for (const LevelNpc &p : level(1)->npcs) {
    if (p.template_ != mayor) continue;
    ++found;
    bool by_fountain = false;
    int room = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        by_fountain |= level(1)->at(p.x + dx, p.y + dy) == static_cast<uint32_t>(fountain);
        room += (dx || dy) && enterable(1, p.x + dx, p.y + dy);
      }
    EXPECT_TRUE(by_fountain) << p.x << "," << p.y;
    EXPECT_TRUE(enterable(1, p.x, p.y));
    EXPECT_GT(room, 0);
  }
  EXPECT_EQ(found, 1);
}

// King Krolh's castle speaks through its own people: townsfolk there would
// greet visitors with Galatako's words. The captain of the gate comes up to
// stop the party (the guards' conversation starts only with someone coming
// to talk), and the night watch the story turns stands in the castle.
TEST_F(WorldContent, KingKrolhsCastleSpeaksThroughItsCourtMaidsAndGuards) {
  const std::set<int> castle_people = {9, 483, 484, 485, 487, 488};
  int stopping = 0, night_watch = 0;
  for (const LevelNpc &p : level(107)->npcs) {
    if (p.template_ == 0) continue;
    EXPECT_TRUE(castle_people.count(p.template_)) << "kind " << p.template_ << " at " << p.x << "," << p.y;
    stopping += p.state == 4;
    night_watch += p.template_ == 9 && p.talk_variant == 700;
  }
  EXPECT_EQ(stopping, 1);
  EXPECT_GE(night_watch, 1);
}

TEST_F(WorldContent, PeopleAreValidAndWorldSlotsStayFree) {
  game.init_creature_templates();
  for (int n = 0; n <= 127; ++n) {
    if (!level(n)) continue;
    for (int i = 0; i < 100; ++i) {
      const LevelNpc &p = level(n)->npcs[i];
      if (p.template_ == 0) continue;
      ASSERT_TRUE(p.template_ > 0 && p.template_ < creature_template_count) << n << " slot " << i;
      if (creature_templates[p.template_].Name[0])
        EXPECT_EQ(p.portrait_x, creature_templates[p.template_].ImageX) << n << " slot " << i;
      EXPECT_TRUE(p.portrait_x >= 0 && p.portrait_x < 1280 && p.portrait_y >= 0 && p.portrait_y < 600) << n;
      ASSERT_TRUE(p.group_size >= 1 && p.group_size <= 50) << n << " slot " << i;
      for (int g = 0; g < p.group_size; ++g) ASSERT_TRUE(p.group[g] > 0 && p.group[g] < creature_template_count);
      EXPECT_TRUE(p.x >= 0 && p.x < 96 && p.y >= 0 && p.y < 96);
    }
    if (world_map(n)) {
      EXPECT_EQ(level(n)->npcs[98].template_, 0);
      EXPECT_EQ(level(n)->npcs[99].template_, 0);
    }
  }
}

// A person who lives or is sent onto a doorway stands in it for turns on end:
// the townsfolk may not step onto the town's bare ground, so a doorway with
// a street behind it leaves them nowhere to go, and the room is shut to the
// party meanwhile. No one's cell in the level file (where he lives, and where
// the town puts him back in the morning) and no cell a walk leads to is a door.
TEST_F(WorldContent, NoPersonLivesInADoorwayOrIsSentToOne) {
  const auto door = [](int n, int x, int y) {
    const int kind = kind_of(n, x, y);
    return kind >= 1 && kind <= 4;
  };
  for (int n = 0; n <= 127; ++n) {
    if (!level(n)) continue;
    for (const LevelNpc &p : level(n)->npcs)
      if (p.template_ != 0 && p.x >= 0 && p.x < 96 && p.y >= 0 && p.y < 96)
        EXPECT_FALSE(door(n, p.x, p.y)) << "kind " << p.template_ << " \"" << p.name << "\" lives in the doorway "
                                        << p.x << "," << p.y << " of level " << n;
  }
  // The walks the people are sent on: the baron home through Buglurji, the
  // freed prisoner out of Odrewold, the bandits to their camp's alarm point
  // and on, Blostok out of the swamp.
  const struct {
    int level, x, y;
  } goals[] = {{4, 10, 39}, {4, 12, 37}, {1, 22, 5}, {1, 22, 0}, {66, 38, 39}, {66, 24, 23}, {76, 10, 95}};
  for (const auto &g : goals) {
    ASSERT_TRUE(level(g.level)) << g.level;
    EXPECT_FALSE(door(g.level, g.x, g.y)) << "a walk ends in the doorway " << g.x << "," << g.y << " of level "
                                          << g.level;
  }
}

// The baron walks home from where he stands in Buglurji to his door and on
// into his house, each turn by a step that brings him nearer (corner-wise
// first, then along the row, then along the column). He opens no door and
// goes round no wall: a wall or a shut door across that way keeps him
// there for ever, and the errand with him.
TEST_F(WorldContent, TheBaronsWalkHomeMeetsNoWallNorDoor) {
  constexpr int buglurji = 4;
  ASSERT_TRUE(level(buglurji));
  const auto open_ground = [&](int x, int y) {
    const int kind = kind_of(buglurji, x, y);
    return enterable(buglurji, x, y) && !(kind >= 1 && kind <= 4);
  };
  int x = -1, y = -1;
  for (const LevelNpc &p : level(buglurji)->npcs)
    if (p.template_ == kind_baron_tanthalas) x = p.x, y = p.y;
  ASSERT_GE(x, 0) << "the baron stands nowhere in Buglurji";
  for (const auto &goal : {std::pair{10, 39}, {12, 37}}) {
    for (int steps = 0; (x != goal.first || y != goal.second) && steps < 40; ++steps) {
      const int dx = (goal.first > x) - (goal.first < x), dy = (goal.second > y) - (goal.second < y);
      if (dx && dy && open_ground(x + dx, y + dy)) x += dx, y += dy;
      else if (dx && open_ground(x + dx, y)) x += dx;
      else if (dy && open_ground(x, y + dy)) y += dy;
      else break;
    }
    EXPECT_EQ(std::pair(x, y), goal) << "the baron stops at " << x << "," << y;
  }
}

// Every keeper of a shop, and Greg the artificer, stands in a town on a cell
// the party can reach to talk with him.
const int keepers[] = {10,  11,  13,  320, 24,  30,  51,  36,  39,  40,  323, 321, 334, 325, 341, 327, 328,
                       333, 340, 335, 324, 350, 355, 376, 378, 384, 450, 386, 390, 431, 432, 500, 506, 433};

struct Where {
  int kind, level;  // level -1: any level
};
// The other people of the town services, the arena lords and the ships' masters.
const Where service_people[] = {
    {7, -1},   {12, -1},  {16, -1},  {33, -1},  {41, -1},  {50, -1},  {68, -1},  {89, 4},
    {313, -1}, {319, -1}, {329, -1}, {330, -1}, {331, -1}, {332, -1}, {338, -1}, {339, -1},
    {343, -1}, {345, -1}, {346, -1}, {351, -1}, {375, 34}, {377, -1}, {379, 30}, {381, -1},
    {382, -1}, {383, 31}, {385, -1}, {387, -1}, {452, -1}, {491, -1},
};

TEST_F(WorldContent, EveryShopkeeperStandsInATown) {
  for (int kind : keepers) {
    int found = 0;
    for (int n = 0; n <= 127; ++n) {
      if (!level(n) || world_map(n)) continue;
      for (const LevelNpc &p : level(n)->npcs)
        if (p.template_ == kind) {
          ++found;
          EXPECT_TRUE(enterable(n, p.x, p.y)) << "kind " << kind << " on level " << n;
        }
    }
    EXPECT_GE(found, 1) << "no person of kind " << kind << " stands on any level";
  }
}

// Every other person of the town services and both arena lords stand on a
// level of the world, each ship's master in his own port, where the party can
// step up to talk; a voyage lands on a cell of the port the party can stand
// on.
TEST_F(WorldContent, ServicePeopleStandInTheirTownsAndShipsLandOnOpenGround) {
  for (const Where &w : service_people) {
    int found = 0;
    for (int n = 0; n <= 127 && !found; ++n) {
      if (!level(n) || (w.level >= 0 && n != w.level)) continue;
      for (const LevelNpc &p : level(n)->npcs) {
        if (p.template_ != w.kind) continue;
        found = 1;
        int room = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) room += (dx || dy) && enterable(n, p.x + dx, p.y + dy);
        EXPECT_GT(room, 0) << "kind " << w.kind << " on level " << n << " has nowhere to be talked to";
        break;
      }
    }
    EXPECT_TRUE(found) << "kind " << w.kind << (w.level >= 0 ? " in its port" : " nowhere");
  }
  const Way landings[] = {{31, 40, 25}, {30, 21, 32}, {4, 38, 21}, {34, 45, 15}};
  for (const Way &l : landings) EXPECT_TRUE(enterable(l.level, l.x, l.y)) << "landing on level " << l.level;
}

// Marks in seen every cell reached from (sx,sy), which is marked first, by
// steps in the eight directions onto cells open() lets through.
template <class Open>
void flood(std::vector<char> &seen, int sx, int sy, Open open) {
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  seen[sx * 96 + sy] = 1;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = x + dx, ny = y + dy;
        if (!open(nx, ny) || seen[nx * 96 + ny]) continue;
        seen[nx * 96 + ny] = 1;
        stack.push_back({nx, ny});
      }
  }
}

bool burns(uint32_t b) { return b == 221 || b == 378 || b == 379 || b == 399 || b == 904 || b == 905; }

// Cells a visitor walks from a town's gates: open ground and the doors he
// can simply open (a locked or secret door keeps him out). Nobody wades
// through the water of a town; with `around_fire` he keeps off the burning
// cells too.
std::vector<char> walked_from(int n, int gate_x, int gate_y, bool around_fire = false) {
  std::vector<char> seen(96 * 96, 0);
  auto walkable = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 95 || y > 95) return false;
    if (level(n)->at(x, y) == 14) return false;
    if (around_fire && burns(level(n)->at(x, y))) return false;
    const int kind = tile_records()[level(n)->at(x, y)].kind;
    return enterable(n, x, y) || kind == 1 || kind == 2;
  };
  if (walkable(gate_x, gate_y)) flood(seen, gate_x, gate_y, walkable);
  return seen;
}

// From every gate of a town (the road in from the isle and the quay a ship
// lands on) a visitor walks up to every shopkeeper, healer, trainer, banker
// and ship's master of it, close enough to talk across a counter.
TEST_F(WorldContent, EveryTownsShopsAndServicesAreReachedFromItsGates) {
  struct Town {
    int level;
    std::vector<std::pair<int, int>> gates;
  };
  const Town towns[] = {
      {1, {{22, 0}}},           {4, {{22, 0}, {38, 21}}}, {30, {{12, 0}, {21, 32}}}, {31, {{0, 15}, {40, 25}}},
      {34, {{0, 24}, {45, 15}}}, {57, {{30, 59}}},         {64, {{0, 41}}},           {67, {{0, 49}}},
  };
  std::set<int> serving(std::begin(keepers), std::end(keepers));
  for (const Where &w : service_people) serving.insert(w.kind);
  for (const Town &t : towns) {
    ASSERT_NE(level(t.level), nullptr) << t.level;
    int checked = 0;
    for (auto [x, y] : t.gates) {
      const std::vector<char> seen = walked_from(t.level, x, y);
      EXPECT_TRUE(seen[x * 96 + y]) << "gate " << x << "," << y << " of level " << t.level;
      for (const LevelNpc &p : level(t.level)->npcs) {
        if (p.template_ == 0 || !serving.count(p.template_)) continue;
        ++checked;
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            const int nx = p.x + dx, ny = p.y + dy;
            near |= nx >= 0 && ny >= 0 && nx < 96 && ny < 96 && seen[nx * 96 + ny];
          }
        EXPECT_TRUE(near) << "kind " << p.template_ << " at " << p.x << "," << p.y << " on level " << t.level
                          << " from the gate " << x << "," << y;
      }
    }
    EXPECT_GT(checked, 0) << "no shop or service in the town of level " << t.level;
  }
}

// The outdoor places: from where the party arrives it walks up to every
// group, every thing lying about or in a chest, every stair and every way out.
TEST_F(WorldContent, TheOutdoorPlacesAreWalkedWholeFromWhereThePartyArrives) {
  const Way arrivals[] = {
      {66, 74, 64}, {80, 49, 95}, {118, 55, 95}, {19, 76, 95}, {22, 23, 90}, {40, 23, 0},
      {41, 57, 25}, {21, 29, 0},  {76, 0, 95},   {77, 76, 34}, {78, 42, 18}, {24, 95, 46},
      {114, 46, 8}, {115, 0, 18}, {116, 95, 48}, {117, 0, 0},  {28, 20, 0},  {29, 10, 11},
  };
  for (const Way &a : arrivals) {
    const LevelImage *l = level(a.level);
    ASSERT_NE(l, nullptr) << a.level;
    const std::vector<char> seen = walked_from(a.level, a.x, a.y);
    ASSERT_TRUE(seen[a.x * 96 + a.y]) << "arrival on level " << a.level;
    auto reached = [&](int x, int y) {
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < 96 && ny < 96 && seen[nx * 96 + ny]) return true;
        }
      return false;
    };
    for (const LevelNpc &p : l->npcs)
      if (p.template_)
        EXPECT_TRUE(reached(p.x, p.y)) << "kind " << p.template_ << " at " << p.x << "," << p.y << " on " << a.level;
    for (const Item &item : l->items)
      if (item.name[0])
        EXPECT_TRUE(reached(item.x, item.y)) << item.name << " at " << item.x << "," << item.y << " on " << a.level;
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        const int kind = kind_of(a.level, x, y);
        if (kind == 5 || kind == 6 || l->at(x, y) == 17u)
          EXPECT_TRUE(reached(x, y)) << "stairs or way out at " << x << "," << y << " on " << a.level;
      }
  }
}

TEST_F(WorldContent, LightMapsExistWhereTheTableNamesThem) {
  for (int n = 0; n <= 127; ++n) {
    const char *light = level_light_path(n);
    if (!light) continue;
    std::vector<int32_t> cells(97 * 97);
    EXPECT_EQ(read_packed_exactly((test::game_dir() + "/" + light).c_str(), cells.data(), 37636), 0) << light;
  }
}

// The tile pictures of the world sit in a region of the sheet that no
// creature and no item picture uses.
TEST_F(WorldContent, TilePicturesOverlapNoCreatureOrItemPicture) {
  game.init_creature_templates();
  std::set<std::pair<int, int>> taken;
  for (int k = 1; k < creature_template_count; ++k)
    if (creature_templates[k].Name[0]) taken.insert({creature_templates[k].ImageX * 2, creature_templates[k].ImageY * 2});
  const char *items[] = {"Long sword", "Key of the sun", "Key of the moon", "Key of the stars", "Ring of mana",
                         "Food ration", "Idol of Ra", "Potion of rage", "Lockpicks", "Scroll of fireball",
                         "Bottle of wine", "Wand of ice storm", "Lotus flower", "Royal wine cellar's key"};
  for (const char *name : items) {
    const IconCell c = item_icon(name);
    if (c.x >= 0) taken.insert({c.x, c.y});
  }
  auto overlaps = [&](int x, int y) {
    for (const auto &t : taken)
      if (x < t.first + 32 && t.first < x + 32 && y < t.second + 32 && t.second < y + 32) return true;
    return false;
  };
  for (int b = 0; b < block_count; ++b) {
    const BlockFileRecord &r = tile_records()[b];
    const int px = r.picture_x_half * 2, py = r.picture_y_half * 2, ox = r.overlay_x_half * 2, oy = r.overlay_y_half * 2;
    // Only our own tile region: x 1408..2367, y 0..223.
    if (px >= 1408 && px < 2368 && py < 224) EXPECT_FALSE(overlaps(px, py)) << "Block " << b;
    if (ox >= 1408 && ox < 2368 && oy < 224) EXPECT_FALSE(overlaps(ox, oy)) << "Block " << b << " overlay";
  }
}

// Item kinds the rules give pictures of their own are told apart at a
// glance: no two different cells that item names lead to hold the same
// pixels, and none is empty. The names are the item types, the artefacts
// and every item lying on a level.
TEST_F(WorldContent, DifferentItemPictureCellsHoldDifferentPictures) {
  std::vector<ItemType> saved(item_types, item_types + item_type_capacity);
  const int32_t saved_count = item_type_count;
  const auto saved_artefact_count = game.artefact_count;
  auto *const saved_artefacts = game.artefact_templates;
  char reason[200];
  ASSERT_EQ(load_item_types((test::game_dir() + "/items.dos").c_str(), reason, sizeof reason), 0) << reason;
  init_artefact_templates();
  std::vector<std::string> names;
  for (int t = 0; t < item_type_count; ++t) names.push_back(item_types[t].name);
  for (const ArtefactTemplate &a : artefact_templates) names.push_back(a.name);
  for (int n = 0; n <= 127; ++n)
    if (const LevelImage *l = level(n))
      for (const Item &item : l->items)
        if (item.name[0]) names.push_back(std::string(item.name, strnlen(item.name, sizeof item.name)));
  std::map<std::pair<int, int>, std::string> cells;  // cell -> the first name leading there
  for (const std::string &name : names) {
    const IconCell c = item_icon(name.c_str());
    cells.insert({{c.x, c.y}, name});
  }
  PALETTE pal;
  BITMAP *sheet = load_pcx((test::game_dir() + "/tamgraph.dat").c_str(), pal);
  ASSERT_NE(sheet, nullptr);
  std::map<std::vector<int>, std::string> seen;  // pixels -> the name that showed them
  for (const auto &[cell, name] : cells) {
    std::vector<int> pixels;
    int drawn = 0;
    for (int y = cell.second; y < cell.second + 32; ++y)
      for (int x = cell.first; x < cell.first + 32; ++x) {
        pixels.push_back(getpixel(sheet, x, y));
        drawn += pixels.back() > 0;
      }
    EXPECT_GT(drawn, 32) << name << " at " << cell.first << "," << cell.second << " shows an empty cell";
    auto [at, fresh] = seen.insert({pixels, name});
    EXPECT_TRUE(fresh) << name << " at " << cell.first << "," << cell.second << " looks like " << at->second;
  }
  EXPECT_GE(cells.size(), 40u);
  destroy_bitmap(sheet);
  std::copy(saved.begin(), saved.end(), item_types);
  item_type_count = saved_count;
  game.artefact_count = saved_artefact_count;
  game.artefact_templates = saved_artefacts;
}

// --- Doors, chests, coffins and the things on them ---------------------

// The Block a state moves to when it is opened, closed, unlocked or found,
// and the kind it must have there.
struct StateStep {
  int kind, step, next_kind;
};
const StateStep state_steps[] = {{1, 1, 2}, {2, -1, 1}, {3, 2, 1}, {4, 2, 1}, {7, 2, 8},
                                 {8, 1, 9}, {9, -1, 8}, {11, 1, 12}, {12, -1, 11}};

bool is_container_kind(int kind) { return kind == 7 || kind == 8 || kind == 9 || kind == 11 || kind == 12; }

bool placeholder(const char *name) {
  return strcasecmp(name, "MONEY") == 0 || strncasecmp(name, "RANDOM", 6) == 0;
}

// The selector charges=tier writes for a placeholder of a level of that tier.
int tier_selector(const char *name, int tier) {
  if (strcasecmp(name, "MONEY") == 0) return tier;
  for (int band = GEN_BAND_FIRST; band <= GEN_BAND_LAST; ++band)
    if (generation_highest_tier(band) >= tier) return band - GEN_BAND_FIRST + 1;
  return GEN_BAND_LAST - GEN_BAND_FIRST + 1;
}

// Regions of the level that cannot reach each other, counted with the
// containers as walls or as floor (doors count as passable).
int parts(const LevelImage &l, bool containers_block) {
  std::vector<char> seen(96 * 96, 0);
  auto open = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 95 || y > 95) return false;
    const BlockFileRecord &r = tile_records()[l.at(x, y)];
    if (is_container_kind(r.kind)) return !containers_block;
    return r.impassable == 0 || (r.kind >= 1 && r.kind <= 4);
  };
  int count = 0;
  for (int sx = 0; sx < 96; ++sx)
    for (int sy = 0; sy < 96; ++sy) {
      if (seen[sx * 96 + sy] || !open(sx, sy)) continue;
      ++count;
      flood(seen, sx, sy, open);
    }
  return count;
}

// Every way into a level meets every other way in or out of it: the party
// can walk (through doors, locked and secret ones too) from where it arrives
// to each stair, exit and entrance of the level. Buglurji's upper floors
// are two houses' floors on one level, each reached by its own stair.
// The arrivals, entrances, exits and stairs of level n.
std::vector<std::pair<int, int>> ways_of(int n) {
  std::vector<std::pair<int, int>> ways;
  for (const Way &w : entries) {
    if (w.target == n) ways.push_back({w.ax, w.ay});
    if (w.level == n) ways.push_back({w.x, w.y});
  }
  for (const Exit &e : exits)
    if (e.target == n) ways.push_back({e.ax, e.ay});
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      if (kind_of(n, x, y) == 5 || kind_of(n, x, y) == 6) ways.push_back({x, y});
  return ways;
}

// The cells walked to from (sx,sy) over open ground and through every door.
std::vector<char> walked_on(const LevelImage &l, int sx, int sy) {
  auto open = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 95 || y > 95) return false;
    const BlockFileRecord &r = tile_records()[l.at(x, y)];
    return (r.impassable == 0 && !is_container_kind(r.kind)) || (r.kind >= 1 && r.kind <= 4);
  };
  std::vector<char> seen(96 * 96, 0);
  flood(seen, sx, sy, open);
  return seen;
}

TEST_F(WorldContent, EveryWayIntoALevelLeadsToItsOtherWays) {
  constexpr int buglurji_upper_floors = 6;
  for (int n = 0; n <= 127; ++n) {
    const LevelImage *l = level(n);
    if (!l || world_map(n) || n == buglurji_upper_floors) continue;
    const std::vector<std::pair<int, int>> ways = ways_of(n);
    if (ways.empty()) continue;
    const std::vector<char> seen = walked_on(*l, ways[0].first, ways[0].second);
    for (auto [x, y] : ways)
      EXPECT_TRUE(seen[x * 96 + y]) << "level " << n << ": (" << x << "," << y << ") is cut off from ("
                                    << ways[0].first << "," << ways[0].second << ")";
  }
}

// The people a quest sends the party to in the monsters' caves are walked to
// from the way in, not walled into a pocket of the rock.
TEST_F(WorldContent, TheCavesQuestPeopleAreReachedFromTheWayIn) {
  const struct {
    int kind, level;
  } people[] = {{kind_thoi, 27}, {kind_goblin_leader, 20}, {kind_werdeth, 47}, {kind_iceman_king, 79},
                {kind_caveman_warrior, 7}};
  for (const auto &who : people) {
    const LevelImage *l = level(who.level);
    ASSERT_TRUE(l) << who.level;
    const std::vector<std::pair<int, int>> ways = ways_of(who.level);
    ASSERT_FALSE(ways.empty()) << who.level;
    const std::vector<char> seen = walked_on(*l, ways[0].first, ways[0].second);
    int found = 0;
    for (const LevelNpc &p : l->npcs) {
      if (p.template_ != who.kind) continue;
      if (who.kind == kind_caveman_warrior && p.talk_variant != 20) continue;
      ++found;
      EXPECT_TRUE(seen[p.x * 96 + p.y]) << "kind " << who.kind << " at " << p.x << "," << p.y << " on level "
                                        << who.level;
    }
    EXPECT_GE(found, 1) << "kind " << who.kind << " on level " << who.level;
  }
}

TEST_F(WorldContent, EveryDoorChestAndCoffinMovesToABlockOfItsNextState) {
  for (int n = 0; n <= 127; ++n) {
    if (!level(n)) continue;
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        const int b = static_cast<int>(level(n)->at(x, y));
        const BlockFileRecord &r = tile_records()[b];
        for (const StateStep &s : state_steps) {
          if (r.kind != s.kind) continue;
          const int next = b + s.step;
          ASSERT_TRUE(next >= 0 && next < block_count) << "level " << n << " Block " << b;
          EXPECT_EQ(tile_records()[next].kind, s.next_kind) << "level " << n << " Block " << b;
        }
        if (is_container_kind(r.kind)) EXPECT_EQ(r.container, 1) << "Block " << b;
        if (r.kind == 1 || r.kind == 3 || r.kind == 4) EXPECT_EQ(r.impassable, 1) << "Block " << b;
      }
  }
}

TEST_F(WorldContent, TreasureFitsTheLevelsTierAndNoContainerCutsALevelApart) {
  for (int n = 0; n <= 127; ++n) {
    const LevelImage *l = level(n);
    if (!l) continue;
    const int tier = get_level_tier(n);
    auto mimic_on = [&](int x, int y) {
      for (const LevelNpc &p : l->npcs)
        if (p.template_ == kind_mimic && p.x == x && p.y == y) return true;
      return false;
    };
    for (const Item &item : l->items) {
      if (!item.name[0]) continue;
      const int kind = tile_records()[l->at(item.x, item.y)].kind;
      if (!is_container_kind(kind) && !mimic_on(item.x, item.y)) continue;
      if (!placeholder(item.name)) continue;
      // Bones and a few coins in the coffins are junk on purpose.
      if ((kind == 11 || kind == 12) && item.charges == 0) continue;
      EXPECT_EQ(item.charges, tier_selector(item.name, tier)) << "level " << n << " " << item.name << " at "
                                                              << item.x << "," << item.y;
    }
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        const int kind = tile_records()[l->at(x, y)].kind;
        if (kind != 7 && kind != 8) continue;
        bool holds = false;
        for (const Item &item : l->items) holds |= item.name[0] && item.x == x && item.y == y;
        EXPECT_TRUE(holds) << "an empty chest on level " << n << " at " << x << "," << y;
      }
    for (const LevelNpc &p : l->npcs) {
      if (p.template_ != kind_mimic) continue;
      EXPECT_EQ(tile_records()[l->at(p.x, p.y)].kind, 8) << "a mimic off a chest on level " << n;
      EXPECT_EQ(p.state, 2) << "a mimic waits on level " << n;
    }
    EXPECT_EQ(parts(*l, true), parts(*l, false)) << "a container cuts level " << n << " apart";
  }
}

TEST_F(WorldContent, TheWorldHoldsEveryKindOfLockAndItsKeys) {
  std::map<std::string, int> found;
  for (int n = 0; n <= 127; ++n) {
    const LevelImage *l = level(n);
    if (!l) continue;
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        const int b = static_cast<int>(l->at(x, y));
        const BlockFileRecord &r = tile_records()[b];
        const int ox = r.overlay_x_half * 2, oy = r.overlay_y_half * 2;
        if (r.kind == 3) ++found[ox == 1824 && oy == 448 ? "iron-bound door" : ox == 1600 && oy == 320 ? "oak door"
                                                                                               : "locked door"];
        if (r.kind == 4) ++found["secret door"];
        if (r.kind == 7) ++found["locked chest"];
        if (r.kind == 11) ++found["coffin"];
        if (b == 77 || b == 681 || b == 683 || b == 685 || b == 746) ++found["hidden trap"];
        if (b >= 526 && b <= 528) ++found["giant egg"];
        // A door whose picture all but refuses kicks and picks has a lock
        // tag, and its key lies on the same level (or is carried there).
        if (r.kind == 3 && ox == 1824 && oy == 448) {
          int tag = -1;
          for (const CellNote &note : l->notes)
            if (note.x == x && note.y == y && std::strncmp(note.text, "#locktag", 8) == 0) tag = std::atoi(note.text + 8);
          EXPECT_GT(tag, 0) << "level " << n << " " << x << "," << y;
          bool key = false;
          for (const Item &item : l->items) key |= contains_nocase(item.name, "key") && item.charges == tag;
          EXPECT_TRUE(key) << "no key for the door of level " << n << " at " << x << "," << y;
        }
      }
    for (const LevelNpc &p : l->npcs) found["mimic"] += p.template_ == kind_mimic;
  }
  for (const char *what : {"locked door", "oak door", "iron-bound door", "secret door", "locked chest", "coffin",
                           "hidden trap", "giant egg", "mimic"})
    EXPECT_GE(found[what], 1) << what;
  // The cellar of King Krolh opens with the key found in his castle.
  ASSERT_NE(level(107), nullptr);
  EXPECT_EQ(tile_records()[level(107)->at(37, 14)].kind, 3);
  bool cellar_key = false;
  for (const Item &item : level(107)->items) cellar_key |= std::strcmp(item.name, "Royal wine cellar's key") == 0 &&
                                                           item.charges == 432;
  EXPECT_TRUE(cellar_key);
}

// A lock tag sits on a lock, and some key of the world carries it (a key may
// lie on another level than its lock); an inscription has its words.
TEST_F(WorldContent, EveryLockTagHasItsKeyAndEveryInscriptionItsWords) {
  constexpr uint32_t inscription = 373;
  std::set<int> keys;
  for (int n = 0; n <= 127; ++n)
    if (level(n))
      for (const Item &item : level(n)->items)
        if (item.name[0] && contains_nocase(item.name, "key")) keys.insert(item.charges);
  for (int n = 0; n <= 127; ++n) {
    const LevelImage *l = level(n);
    if (!l) continue;
    for (const CellNote &note : l->notes) {
      if (std::strncmp(note.text, "#locktag", 8) != 0) continue;
      const int tag = std::atoi(note.text + 8);
      const int kind = kind_of(n, note.x, note.y);
      EXPECT_TRUE(kind == 3 || kind == 7) << "a lock tag off a lock on level " << n << " at " << note.x << "," << note.y;
      EXPECT_TRUE(keys.count(tag)) << "no key for tag " << tag << " of level " << n;
    }
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        if (l->at(x, y) != inscription) continue;
        bool words = false;
        for (const CellNote &note : l->notes) words |= note.x == x && note.y == y && note.text[0] && note.text[0] != '#';
        EXPECT_TRUE(words) << "a blank inscription on level " << n << " at " << x << "," << y;
      }
  }
}

// The ways down the story and its quests need are walked to from where the
// party arrives without a lockpick or a lucky kick: through plain doors, and
// through locked doors whose key lies on a cell the party has reached (a key
// in a chest or coffin is reached from the cell beside it).
TEST_F(WorldContent, TheStorysWaysDownAreReachedWithKeysTheLevelHolds) {
  const struct {
    int level, ax, ay, x, y;
    const char *what;
  } ways[] = {{3, 25, 0, 23, 23, "the shaft down to Ba'Dong"},
              {74, 18, 39, 88, 58, "the stairs down to the orb of elven gods"}};
  for (const auto &w : ways) {
    const LevelImage *l = level(w.level);
    ASSERT_NE(l, nullptr) << w.level;
    std::vector<char> seen(96 * 96, 0);
    std::set<int> keys_found;
    auto tag_at = [&](int x, int y) {
      for (const CellNote &note : l->notes)
        if (note.x == x && note.y == y && std::strncmp(note.text, "#locktag", 8) == 0) return std::atoi(note.text + 8);
      return -1;
    };
    auto open = [&](int x, int y) {
      if (x < 0 || y < 0 || x > 95 || y > 95) return false;
      const int kind = tile_records()[l->at(x, y)].kind;
      return enterable(w.level, x, y) || kind == 1 || kind == 2 || (kind == 3 && keys_found.count(tag_at(x, y)));
    };
    // Walk, pick up the keys within reach, and walk again until no new key
    // opens anything.
    for (size_t before = SIZE_MAX; before != keys_found.size();) {
      before = keys_found.size();
      std::fill(seen.begin(), seen.end(), 0);
      flood(seen, w.ax, w.ay, open);
      for (const Item &item : l->items) {
        if (!item.name[0] || !contains_nocase(item.name, "key")) continue;
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            const int nx = item.x + dx, ny = item.y + dy;
            near |= nx >= 0 && ny >= 0 && nx < 96 && ny < 96 && seen[nx * 96 + ny];
          }
        if (near) keys_found.insert(item.charges);
      }
    }
    EXPECT_TRUE(seen[w.x * 96 + w.y]) << w.what << " on level " << w.level;
  }
}

TEST_F(WorldContent, BanditsWhoTalkWaitByTheRoads) {
  int talking = 0;
  for (int n : {0, 32, 33}) {
    for (const LevelNpc &p : level(n)->npcs) {
      if (p.template_ == 0) continue;
      EXPECT_TRUE(enterable(n, p.x, p.y)) << n;
      if (p.template_ != 23 || p.talk_variant != 1) continue;
      ++talking;
      bool road = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) road |= tile_records()[level(n)->at(p.x + dx, p.y + dy)].kind == 10;
      EXPECT_TRUE(road) << n;
    }
  }
  EXPECT_GE(talking, 2);
}

// On Anhsirk a road runs from the town's gate to each place of the story's
// road there: the two pyramids, the tombs, the spider caves and the
// mountains that hide the dark castle. Off it the isle's lions, apes and
// cobras beat the party that comes from the cannibals.
TEST_F(WorldContent, AnhsirksRoadsJoinTheTownToThePlacesOfTheStory) {
  const int n = level_anhsirk_map;
  const LevelImage &l = *level(n);
  const auto on_road = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 96 && y < 96 && tile_records()[l.at(x, y)].kind == 10;
  };
  const auto road_beside = [&](int x, int y, const std::vector<char> *seen) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if ((dx || dy) && on_road(x + dx, y + dy) && (!seen || (*seen)[(x + dx) * 96 + y + dy])) return true;
    return false;
  };
  constexpr int town_x = 84, town_y = 88;
  std::vector<char> seen(96 * 96, 0);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (on_road(town_x + dx, town_y + dy) && !seen[(town_x + dx) * 96 + town_y + dy])
        flood(seen, town_x + dx, town_y + dy, on_road);
  ASSERT_TRUE(road_beside(town_x, town_y, nullptr)) << "no road at the town's gate";
  struct Place {
    const char *name;
    int x, y;
  };
  const Place places[] = {{"the western pyramid", 41, 15}, {"the eastern pyramid", 45, 13}, {"the tombs", 82, 14},
                          {"the spider caves", 24, 27},    {"the dark castle", 56, 75}};
  for (const Place &p : places) EXPECT_TRUE(road_beside(p.x, p.y, &seen)) << p.name;
}

}  // namespace

// Every quest giver stands on a cell the party can reach, those who show a
// place on the map on the level the party is brought back to; what the
// quests ask for lies somewhere in the world, and the final road is laid.
TEST_F(WorldContent, TheQuestsHaveTheirPeoplePlacesAndItems) {
  struct Giver {
    int kind, home;  // -1: any level
  } givers[] = {{8, 1},    {114, 1},  {30, 1},   {35, 6},   {34, 4},   {40, 4},   {82, 4},   {85, -1},
                {120, 4},  {122, 4},  {214, 40}, {214, 73}, {317, 64}, {336, 67}, {51, 57},  {322, 64},
                {325, 67}, {326, 67}, {349, 72}, {374, -1}, {380, 30}, {388, 31}, {389, 31}, {371, 14},
                {485, 107}, {508, -1}};
  for (const Giver &g : givers) {
    int found = 0;
    for (int n = 0; n <= 127; ++n) {
      if (!level(n) || (g.home >= 0 && n != g.home)) continue;
      for (const LevelNpc &p : level(n)->npcs)
        if (p.template_ == g.kind) {
          ++found;
          EXPECT_TRUE(enterable(n, p.x, p.y)) << "kind " << g.kind << " on level " << n;
        }
    }
    EXPECT_GE(found, 1) << "kind " << g.kind << " on level " << g.home;
  }
  // Remu sends his gift over the sea: he is not the mayor of Dukhada.
  for (const LevelNpc &p : level(30)->npcs) EXPECT_NE(p.template_, 374);

  std::map<std::string, int> items;
  for (int n = 0; n <= 127; ++n)
    if (level(n))
      for (const Item &item : level(n)->items) ++items[item.name];
  // The four orbs fill the hollows of the dark castle's hall of the elements.
  for (const char *name : {"Yellow Dagger", "Alisa's ring", "The orb of elven gods", "Idol of Ra", "Key of the sun",
                           "Key of the moon", "Key of the stars", "Orb of Air", "Orb of Water", "Orb of Fire",
                           "Orb of Earth"})
    EXPECT_EQ(items[name], 1) << name;
  EXPECT_GE(items["Lotus flower"], 5);

  // The groups the battle counts, the holes of the keys and the last fight.
  int catacomb = 0, mushroom_men = 0, final_group = 0;
  for (const LevelNpc &p : level(69)->npcs) catacomb += p.template_ != 0 && p.talk_variant == 543;
  for (const LevelNpc &p : level(15)->npcs) mushroom_men += p.template_ != 0 && p.talk_variant == 544;
  for (const LevelNpc &p : level(106)->npcs) final_group += p.template_ != 0 && p.talk_variant == 678;
  EXPECT_EQ(catacomb, 1);
  EXPECT_GE(mushroom_men, 5);
  EXPECT_EQ(final_group, 1);
  // The cult leader speaks before the rite whenever he comes at the party, so
  // he leads one group on the cult's hill and the others follow lesser men.
  int cult_leaders = 0;
  for (const LevelNpc &p : level(level_cultup)->npcs) cult_leaders += p.template_ == kind_cult_leader;
  EXPECT_EQ(cult_leaders, 1);
  for (int hole : {941, 942, 943}) EXPECT_EQ(count_block(94, static_cast<uint32_t>(hole)), 1) << hole;
  EXPECT_TRUE(enterable(94, 47, 47)) << "the portal's cell";
}

// The road down through Hell, the way out of Scotia's pit and the lairs of
// the named monsters: from where the party arrives, the way on and the
// monster are reached without walking through fire.
TEST_F(WorldContent, TheRoadThroughHellAndTheLairsLeadAroundTheFire) {
  auto near = [](const std::vector<char> &seen, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < 96 && y + dy < 96 && seen[(x + dx) * 96 + y + dy]) return true;
    return false;
  };
  auto first_cell = [](int n, int kind) {
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y)
        if (kind_of(n, x, y) == kind) return std::pair{x, y};
    return std::pair{-1, -1};
  };
  for (int n = level_finale_1; n <= level_finale_9; ++n) {
    ASSERT_NE(level(n), nullptr) << n;
    const auto [ax, ay] = n == level_finale_1 ? std::pair{47, 47} : first_cell(n, 6);
    const std::vector<char> seen = walked_from(n, ax, ay, true);
    ASSERT_TRUE(seen[ax * 96 + ay]) << "arrival on level " << n;
    if (n < level_finale_9) {
      const auto [sx, sy] = first_cell(n, 5);
      EXPECT_TRUE(sx >= 0 && seen[sx * 96 + sy]) << "the stairs down of level " << n;
    }
    for (const LevelNpc &p : level(n)->npcs)
      if (p.template_ && p.talk_variant == 678) EXPECT_TRUE(near(seen, p.x, p.y)) << "the lord's guard";
  }
  EXPECT_TRUE(walked_from(level_hell_1, 50, 50, true)[21 * 96 + 35]) << "the rift out of Scotia's pit";
  struct Lair {
    int level, x, y, kind;
  } lairs[] = {{95, 53, 95, 257}, {119, 50, 0, 439}, {127, 24, 0, 503}, {5, 45, 45, 29}, {109, 55, 0, kind_tikku}};
  for (const Lair &l : lairs) {
    ASSERT_NE(level(l.level), nullptr) << l.level;
    const std::vector<char> seen = walked_from(l.level, l.x, l.y, true);
    int found = 0;
    for (const LevelNpc &p : level(l.level)->npcs)
      if (p.template_ == l.kind) found += near(seen, p.x, p.y) ? 1 : 0;
    EXPECT_GE(found, 1) << "kind " << l.kind << " on level " << l.level;
  }
}
