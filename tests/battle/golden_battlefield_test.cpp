// Golden battlefields: whole fields built from fixture levels, a world-map
// ground and the arena with a fixed seed, held against the fields kept in
// tests/battle/golden/ (named by what they hold and their seed). A change
// of the painting rules or of the order of their draws shows here.
// TAMV_WRITE_GOLDEN=1 writes the files anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "base/utilities.h"
#include "battle/battlefield_generation.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battlefield_fixture.h"
#include "characters/party_position.h"
#include "levels/level_files.h"
#include "map_turn/game_clock.h"
#include "support/headless.h"

namespace {

using namespace battle_test;

std::string golden_path(const std::string &name) {
  return std::string(TAMV_SOURCE_DIR) + "/tests/battle/golden/" + name + ".txt";
}

// The battlefield as text: the blocks seen, every played square's tile and the objects.
std::string describe_field(const std::string &head) {
  std::ostringstream out;
  out << "# " << head << "\n";
  out << "light " << battle_light_level << "\nseen\n";
  for (int by = 0; by < battle_blocks; ++by) {
    // The array is stored by column, with bx as the major index, while the text prints one row of
    // blocks per line.
    for (int bx = 0; bx < battle_blocks; ++bx) out << battle_visible_cells[bx * battle_blocks + by];
    out << "\n";
  }
  out << "grid\n";
  for (int y = 0; y < battle_field_side; ++y) {
    for (int x = 0; x < battle_field_side; ++x) out << (x ? " " : "") << square_tile(x, y);
    out << "\n";
  }
  int objects = 0;
  // Free slots are left out of the total and the list alike, and the second bound keeps the reads
  // inside the array whatever the count says.
  for (int i = 0; i < battlefield_object_count && i < battlefield_object_capacity; ++i)
    objects += battlefield_objects[i].type != object_free;
  out << "objects " << objects << "\n";
  for (int i = 0; i < battlefield_object_count && i < battlefield_object_capacity; ++i) {
    const BattlefieldObject &o = battlefield_objects[i];
    if (o.type != object_free) out << o.type << " " << o.x << " " << o.y << "\n";
  }
  return out.str();
}

// Compares a field with its stored text and reports the first differing line, which is easier to
// read than two whole fields.
void check_golden(const std::string &name, const std::string &field) {
  const std::string path = golden_path(name);
  const char *write = std::getenv("TAMV_WRITE_GOLDEN");
  // Only the first character is looked at. A writing run returns before the comparison, so it
  // proves nothing about the fields.
  if (write && *write == '1') {
    std::ofstream(path, std::ios::binary) << field;
    return;
  }
  const std::string want = test::read_file(path);
  ASSERT_FALSE(want.empty()) << path << " is missing (TAMV_WRITE_GOLDEN=1 writes it)";
  if (want == field) return;
  std::istringstream a(want), b(field);
  std::string la, lb;
  // The loop ends when either text runs out. If all the shared lines agree, the texts differ in
  // length or in their line endings, and the failure below it is reported.
  for (int line = 1; std::getline(a, la) && std::getline(b, lb); ++line)
    if (la != lb) {
      ADD_FAILURE() << name << " differs at line " << line << "\nwant: " << la << "\ngot:  " << lb;
      return;
    }
  ADD_FAILURE() << name << " differs in length";
}

class Golden : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    make_party(4);
    start_plain_battle(0);
    clear_field(0);
  }
  // A fixture level's map as the current level, every cell explored.
  void load_fixture(const char *name, int level) {
    static unsigned char image[level_map_file_size];
    const std::string path = test::game_dir() + "/fixtures/" + name + ".al2";
    ASSERT_EQ(read_packed_exactly(path.c_str(), image, level_map_file_size), 0) << path;
    // The map is taken from the front of the file image; the explored cells are not read from it
    // but set to 1 below.
    std::memcpy(level_map, image, sizeof level_map);
    for (uint16_t &seen : explored_cells) seen = 1;
    current_level = level;
  }
};

TEST_F(Golden, FieldsOfFixtureLevels) {
  struct Case {
    const char *fixture;
    int level, x, y, hour;
    uint32_t seed;
    const char *about;
  } cases[] = {
      {"town", 1, 19, 12, 12, 17, "the town fixture by day: in the house, by its locked, open and closed doors"},
      {"town", 1, 20, 16, 12, 4, "the town fixture by day: before the house's south wall and its door"},
      {"dark_cave", 2, 45, 45, 0, 8, "the dark cave fixture at night: a dungeon of stone"},
      {"battle_edges", 2, 43, 44, 0, 5, "the edges fixture at night: rough edges of bushes and rocks"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.about);
    load_fixture(c.fixture, c.level);
    party_x = c.x;
    party_y = c.y;
    game_clock.hour = c.hour;
    clear_field(0);
    // Seeding comes right before the generation, so the field depends on this seed and not on
    // draws made by earlier cases.
    seed_random(c.seed);
    generate_battle_map();
    // This heading becomes the first line of the golden file, so rewording a case's description
    // makes the comparison fail until the file is written anew.
    char head[200];
    std::snprintf(head, sizeof head, "fixture %s on level %d, party at %d,%d, hour %d, seed %u: %s", c.fixture,
                  c.level, c.x, c.y, c.hour, c.seed, c.about);
    char name[80];
    // The first case gives town_19_12_seed17, so two cases on one fixture need a different place
    // or seed to keep separate files.
    std::snprintf(name, sizeof name, "%s_%d_%d_seed%u", c.fixture, c.x, c.y, c.seed);
    check_golden(name, describe_field(head));
  }
}

// No fixture files are needed here: each world-map case fills the level with a single tile, and
// the arena is built by its own generator.
TEST_F(Golden, FieldsOfTheWorldMapsAndTheArena) {
  struct Case {
    int level, tile;
    uint32_t seed;
    const char *name, *about;
  } cases[] = {
      {0, 15, 3, "world0_tile15_seed3", "a narrow pass on the main world map: the path over the water"},
      {32, 130, 9, "world32_tile130_seed9", "jungle on the southern isle: trees, stones and ferns"},
      {0, 61, 2, "world0_tile61_seed2", "swamp on the main world map"},
      {33, 688, 6, "world33_tile688_seed6", "snowy forest on the isle of ice"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.about);
    fill_level(c.tile, 0);
    current_level = c.level;
    party_x = party_y = 40;
    game_clock.hour = 12;
    clear_field(0);
    seed_random(c.seed);
    generate_battle_map();
    check_golden(c.name, describe_field(c.about));
  }
  clear_field(0);
  seed_random(1);
  // The light level is part of the described text, so it is fixed by hand for the arena rather
  // than left over from the last world map.
  battle_light_level = battle_dark;
  generate_enclosed_battle_map();
  check_golden("arena_seed1", describe_field("the walled arena"));
}

}  // namespace
