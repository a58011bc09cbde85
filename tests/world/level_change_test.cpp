#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utilities.h"
#include "levels/level_files.h"
#include "levels/level_table.h"
#include "levels/map_view.h"
#include "levels/persistent_tables.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "stairs_levels.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

// Level 1 is a town (its items decay), level 7 a cave with a light file.
class LevelChange : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    install_level("town.al2", "odrewold.al2");
    install_level("dark_cave.al2", "cavemen.al2");
    std::filesystem::copy_file(fixture_file("DARKCAVE.li"), "Levels/CAVEMEN.li");
  }
};

std::vector<unsigned char> unpacked(const char *path) {
  std::vector<unsigned char> bytes(level_state_file_size + 16);
  PACKFILE *pf = pack_fopen(path, F_READ_PACKED);
  if (!pf) return {};
  long n = pack_fread(bytes.data(), bytes.size(), pf);
  pack_fclose(pf);
  bytes.resize(n < 0 ? 0 : n);
  return bytes;
}

struct Snapshot {
  std::vector<unsigned char> bytes;
  static Snapshot take() {
    Snapshot s;
    auto add = [&](const void *p, size_t n) {
      auto b = static_cast<const unsigned char *>(p);
      s.bytes.insert(s.bytes.end(), b, b + n);
    };
    for (const PersistentTable &t : level_state_file_tables()) add(t.table, t.size);
    return s;
  }
};

TEST_F(LevelChange, FirstEntryFillsTheLevelFromItsMapFile) {
  ASSERT_EQ(change_level(1), 0);
  EXPECT_EQ(current_level, 1);
  EXPECT_EQ(level_visited[1], 1);
  EXPECT_EQ(level_map[cell_index(15, 10)], static_cast<uint32_t>(wall));
  EXPECT_EQ(level_map[cell_index(20, 14)], static_cast<uint32_t>(closed_door));
  // The first entry also fills the level: the ground may take its variant,
  // a guard gets a name of his own.
  EXPECT_TRUE(level_map[cell_index(50, 50)] == static_cast<uint32_t>(ground) || level_map[cell_index(50, 50)] == 1426u);
  EXPECT_EQ(level_npcs[0].template_, 9);
  EXPECT_NE(std::strstr(level_npcs[0].name, " the guard"), nullptr);
  EXPECT_EQ(level_npcs[0].talk_variant, 700);
  EXPECT_EQ(level_npcs[1].group_size, 4);
  EXPECT_EQ(level_npcs[1].group[3], 21);
  EXPECT_EQ(level_npcs[3].template_, 0);
  EXPECT_STREQ(ground_items[0].name, "Long sword");
  EXPECT_EQ(ground_items[1].flags[0], 7);
  EXPECT_EQ(ground_items[4].x, -1);
  EXPECT_EQ(last_cell_note, 1);
  EXPECT_STREQ(cell_notes[1].text, "The wind is cold here.+");
  EXPECT_EQ(door_cell_count, 3);
  for (const NpcHome &h : npc_homes) EXPECT_EQ(h.x, -1);
  EXPECT_EQ(explored_cells[cell_index(36, 30)], 0);
  EXPECT_EQ(level_last_visit_day[1], 0);
}

TEST_F(LevelChange, DoorCellsAreCollectedRowByRowUpToAHundred) {
  ASSERT_EQ(change_level(1), 0);
  ASSERT_EQ(door_cell_count, 3);
  EXPECT_EQ(door_cells[0].x, 22);  // y 10, the open door
  EXPECT_EQ(door_cells[1].x, 15);  // y 12, the locked door
  EXPECT_EQ(door_cells[2].y, 14);  // the closed door
  for (int x = 1; x <= 94; ++x) level_map[cell_index(x, 40)] = closed_door;
  for (int x = 1; x <= 20; ++x) level_map[cell_index(x, 41)] = open_door;
  collect_door_cells();
  EXPECT_EQ(door_cell_count, 100);
  EXPECT_EQ(door_cells[99].x, 3);  // the hundredth: (3,41) after 3 earlier doors and 94 in row 40
  EXPECT_EQ(door_cells[99].y, 41);
}

TEST_F(LevelChange, LeavingAndComingBackRestoresTheLevelByteForByte) {
  ASSERT_EQ(change_level(1), 0);
  party_x = 36;
  party_y = 30;
  update_visibility();
  level_npcs[0].x = 40;
  level_map[cell_index(20, 14)] = open_door;
  item_lists[2].items[0].x = 1;
  std::strcpy(item_lists[2].items[0].name, "Bread");
  npc_goals[1] = {1, 5, 6};
  npc_homes[4] = {7, 8};
  Snapshot before = Snapshot::take();

  ASSERT_EQ(change_level(7), 0);
  EXPECT_EQ(current_level, 7);
  auto file = unpacked("Saved/Level1.g0");
  ASSERT_EQ(file.size(), static_cast<size_t>(level_state_file_size));
  EXPECT_EQ(std::memcmp(file.data(), before.bytes.data(), file.size()), 0);

  ASSERT_EQ(change_level(1), 0);
  Snapshot after = Snapshot::take();
  EXPECT_EQ(before.bytes, after.bytes);
}

TEST_F(LevelChange, ChangingToTheCurrentLevelWritesAndReadsItBack) {
  ASSERT_EQ(change_level(1), 0);
  level_npcs[0].x = 44;
  game_clock.total_days = 3;
  ASSERT_EQ(change_level(1), 0);
  EXPECT_EQ(level_npcs[0].x, 44);
  EXPECT_EQ(level_last_visit_day[1], 3);
  EXPECT_TRUE(test::file_exists("Saved/Level1.g0"));
}

TEST_F(LevelChange, AVisitedLevelWithoutItsStateFileComesBackFromTheSavedCopy) {
  ASSERT_EQ(change_level(1), 0);
  level_npcs[0].x = 50;
  ASSERT_EQ(change_level(7), 0);
  std::filesystem::rename("Saved/Level1.g0", "Saved/Saved1.g0");
  ASSERT_EQ(change_level(1), 0);
  EXPECT_EQ(level_npcs[0].x, 50);
  EXPECT_EQ(test::read_file("Saved/Level1.g0"), test::read_file("Saved/Saved1.g0"));
}

std::string told;  // what the message window and the boxes showed
void note_told(const char *text) { told += text, told += '\n'; }

// A damaged state of a visited level closes nothing: whichever file held
// it, the saved copy a load left behind or the state file itself, that file
// is named, the level starts afresh from its map, and from there on the
// level keeps its state again. The saved copy stays as the save left it.
TEST_F(LevelChange, ADamagedLevelStateIsNamedAndTheLevelStartsFromItsMap) {
  const char *cases[] = {"Saved/Saved1.g0",  // no state file: the copy is restored first
                         "Saved/Level1.g0"};
  shown_text_hook = note_told;
  for (const char *damaged : cases) {
    SCOPED_TRACE(damaged);
    ASSERT_EQ(change_level(1), 0);
    level_map[cell_index(20, 14)] = open_door;
    ASSERT_EQ(change_level(7), 0);
    std::string half = test::read_file("Saved/Level1.g0");
    half.resize(half.size() / 2);
    std::filesystem::remove("Saved/Level1.g0");
    FILE *f = std::fopen(damaged, "wb");
    std::fwrite(half.data(), 1, half.size(), f);
    std::fclose(f);

    told.clear();
    platform::reset_script();
    platform::script_key(KEY_SPACE, ' ');
    EXPECT_EQ(change_level(1), 0);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(level_map[cell_index(20, 14)], static_cast<uint32_t>(closed_door)) << "not the map's own door";
    EXPECT_EQ(level_npcs[0].template_, 9);
    EXPECT_NE(told.find(std::string("The level file ") + damaged +
                        " is missing or damaged; the saved state of this level is lost, and the level starts "
                        "afresh from its map. (space)"),
              std::string::npos)
        << "told: " << told;
    EXPECT_TRUE(platform::script().keys.empty()) << "the message waits for its key";
    EXPECT_FALSE(test::file_exists("Saved/Level1.g0")) << "the damaged state file stays behind";
    if (std::string(damaged) == "Saved/Saved1.g0") EXPECT_EQ(test::read_file("Saved/Saved1.g0"), half);

    level_map[cell_index(20, 14)] = open_door;
    ASSERT_EQ(change_level(7), 0);
    ASSERT_EQ(change_level(1), 0);
    EXPECT_EQ(level_map[cell_index(20, 14)], static_cast<uint32_t>(open_door)) << "the new state was lost";
    ASSERT_EQ(change_level(7), 0);
    std::filesystem::remove("Saved/Saved1.g0");
    std::filesystem::remove("Saved/Level1.g0");
    level_visited[1] = 0;
  }
  shown_text_hook = nullptr;
}

TEST_F(LevelChange, DeleteLevelFilesRemovesStateFilesAndKeepsSavedCopies) {
  ASSERT_EQ(change_level(1), 0);
  ASSERT_EQ(change_level(7), 0);
  std::filesystem::copy_file("Saved/Level1.g0", "Saved/Saved1.g0");
  delete_level_files();
  EXPECT_FALSE(test::file_exists("Saved/Level1.g0"));
  EXPECT_TRUE(test::file_exists("Saved/Saved1.g0"));
}

TEST_F(LevelChange, BadTargetsAreRefusedAndTheLevelStaysAsItWas) {
  ASSERT_EQ(change_level(1), 0);
  level_npcs[0].x = 41;
  for (int target : {43, 60, 666, 128, -1, 2}) {  // no map number, outside the tables, missing file
    platform::reset_script();
    platform::script_key(KEY_SPACE, ' ');
    EXPECT_EQ(change_level(target), -1) << target;
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(level_npcs[0].x, 41);
  }
  // A damaged (short) map file.
  std::vector<unsigned char> half(1000, 0);
  PACKFILE *pf = pack_fopen("Levels/goblins1.al2", F_WRITE_PACKED);
  pack_fwrite(half.data(), half.size(), pf);
  pack_fclose(pf);
  platform::script_key(KEY_SPACE, ' ');
  EXPECT_EQ(change_level(2), -1);
  EXPECT_EQ(level_visited[2], 0);
  EXPECT_EQ(level_npcs[0].x, 41);
}

TEST_F(LevelChange, OutOfRangeIdsAndKindsInAFileReadAsZero) {
  ASSERT_EQ(change_level(1), 0);
  level_map[cell_index(3, 3)] = 1500;
  level_map[cell_index(4, 4)] = 0xffffffffu;
  level_npcs[0].template_ = 550;
  level_npcs[1].group[2] = 9999;
  level_npcs[1].group_size = 70;
  std::memset(cell_notes[0].text, 'a', sizeof cell_notes[0].text);
  ASSERT_EQ(change_level(7), 0);
  ASSERT_EQ(change_level(1), 0);
  EXPECT_EQ(level_map[cell_index(3, 3)], 0u);
  EXPECT_EQ(level_map[cell_index(4, 4)], 0u);
  EXPECT_EQ(level_npcs[0].template_, 0);
  EXPECT_EQ(level_npcs[1].group[2], 0);
  EXPECT_EQ(level_npcs[1].group_size, 50);
  EXPECT_EQ(std::strlen(cell_notes[0].text), 119u);
}

TEST_F(LevelChange, APersonOffTheMapWhoIsNotParkedMakesALevelFileDamaged) {
  with_screens();
  struct Case {
    int32_t kind, x, y;
    bool read;
  };
  const Case cases[] = {
      {9, INT32_MIN, 5, false}, {9, 5, INT32_MAX, false},  {9, -1, 5, false},  {9, 5, 96, false},
      {9, -98, 5, false},       {9, parked_cell, parked_cell, true},            {9, 0, 95, true},
      // Nobody stands in a free slot, whatever it holds; kind 600 reads as free.
      {0, INT32_MIN, INT32_MAX, true}, {600, INT32_MIN, INT32_MIN, true},
  };
  ASSERT_EQ(change_level(7), 0);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << "," << c.y);
    // In the level map file, read when the level is first entered.
    DrawnLevel drawn;
    drawn.npcs[0].template_ = c.kind;
    drawn.npcs[0].group_size = 1;
    drawn.npcs[0].x = c.x;
    drawn.npcs[0].y = c.y;
    drawn.write(2);
    level_visited[2] = 0;
    if (!c.read) platform::script_key(KEY_SPACE, ' ');
    EXPECT_EQ(change_level(2), c.read ? 0 : -1);
    EXPECT_EQ(current_level, c.read ? 2 : 7);
    draw_map_view(0);
    ASSERT_EQ(change_level(7), 0);

    // In the level state file, read when the party comes back: a damaged
    // one gives the level as its map starts it, without that person.
    ASSERT_EQ(change_level(1), 0);
    LevelNpc &n = level_npcs[level_npc_capacity - 1];
    n.template_ = c.kind;
    n.group_size = 1;
    n.x = c.x;
    n.y = c.y;
    ASSERT_EQ(change_level(7), 0);
    if (!c.read) platform::script_key(KEY_SPACE, ' ');
    EXPECT_EQ(change_level(1), 0);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(level_npcs[level_npc_capacity - 1].template_, c.read && c.kind < 550 ? c.kind : 0);
    draw_map_view(0);
    level_npcs[level_npc_capacity - 1].template_ = 0;
    ASSERT_EQ(change_level(7), 0);
    EXPECT_TRUE(platform::script().keys.empty());
  }
}

TEST_F(LevelChange, TownItemsDecayByTheDaysAwayButNotInsideContainers) {
  ASSERT_EQ(change_level(1), 0);  // day 0: no rounds
  int lying = 0;
  for (const Item &i : ground_items) lying += i.name[0] != 0;
  EXPECT_EQ(lying, 3);  // the toadstool under a person is that person's now
  ASSERT_EQ(change_level(7), 0);
  ASSERT_EQ(change_level(1), 0);  // the same day again: no rounds
  lying = 0;
  for (const Item &i : ground_items) lying += i.name[0] != 0;
  EXPECT_EQ(lying, 3);

  ASSERT_EQ(change_level(7), 0);
  game_clock.total_days = 100;  // 200 rounds
  ASSERT_EQ(change_level(1), 0);
  lying = 0;
  for (const Item &i : ground_items) lying += i.name[0] != 0;
  EXPECT_EQ(lying, 1);
  EXPECT_STREQ(ground_items[1].name, "Gold ring");  // in the chest
  EXPECT_EQ(ground_items[0].x, -1);
}

TEST_F(LevelChange, ADayCountAtTheTopOfThirtyTwoBitsDecaysEveryUnshelteredItem) {
  ASSERT_EQ(change_level(1), 0);
  ASSERT_EQ(change_level(7), 0);
  game_clock.total_days = INT32_MAX;  // a save may hold it: the rounds stay in 32 bits
  ASSERT_EQ(change_level(1), 0);
  int lying = 0;
  for (const Item &i : ground_items) lying += i.name[0] != 0;
  EXPECT_EQ(lying, 1);
  EXPECT_STREQ(ground_items[1].name, "Gold ring");  // in the chest
}

TEST_F(LevelChange, DecayRoundsFollowTheCoinTosses) {
  // Twenty rounds on coming back on day 10 (the first entry, on day 0, is
  // filled with draws of its own); feed tosses that all say "no" but the
  // first, whose pick is the second candidate.
  ASSERT_EQ(change_level(1), 0);
  ASSERT_EQ(change_level(7), 0);
  game_clock.total_days = 10;
  std::vector<int> draws;
  draws.push_back(0);      // round 1: toss 0, an item goes
  draws.push_back(16385);  // pick: 16385 % 2 = 1 (the second candidate)
  for (int i = 0; i < 19; ++i) draws.push_back(1);
  feed_random(draws.data(), static_cast<int>(draws.size()));
  ASSERT_EQ(change_level(1), 0);
  feed_random(nullptr, 0);
  int lying = 0;
  for (const Item &i : ground_items) lying += i.name[0] != 0;
  EXPECT_EQ(lying, 2);
  EXPECT_STREQ(ground_items[0].name, "Long sword");
}

TEST_F(LevelChange, StoryCasesOnArrival) {
  install_level("town.al2", "halftown.al2");
  quest_vars[quest_mayor_of_cadar] = 3;
  level_alarm[57] = 0;
  ASSERT_EQ(change_level(57), 0);
  EXPECT_EQ(quest_vars[quest_halfling_guards], 1);
  EXPECT_EQ(level_alarm[57], 1);
  EXPECT_EQ(level_npcs[0].state, 1);  // the guard turned hostile
}

TEST_F(LevelChange, TheLightMapOfADarkLevelIsLoadedOnArrival) {
  ASSERT_EQ(change_level(7), 0);
  EXPECT_EQ(level_light_map[cell_index(45, 45)], daylight_cell);
  EXPECT_EQ(level_light_map[cell_index(43, 45)], 0);
  ASSERT_EQ(change_level(1), 0);  // no light file: all unlit
  EXPECT_EQ(level_light_map[cell_index(45, 45)], 0);
}

TEST_F(LevelChange, ADamagedLightMapIsToldWithItsBoxAndLeavesTheLevelUnlit) {
  std::vector<unsigned char> whole = unpacked("Levels/CAVEMEN.li");
  ASSERT_EQ(whole.size(), sizeof level_light_map);
  PACKFILE *pf = pack_fopen("Levels/CAVEMEN.li", F_WRITE_PACKED);
  pack_fwrite(whole.data(), static_cast<long>(whole.size() / 2), pf);
  pack_fclose(pf);
  platform::script_key(KEY_SPACE, ' ');
  ASSERT_EQ(change_level(7), 0);
  EXPECT_TRUE(platform::script().keys.empty()) << "the box waits for its key";
  EXPECT_EQ(level_light_map[cell_index(45, 45)], 0);
}

TEST(LevelTable, NamesAndLightFiles) {
  char path[64];
  ASSERT_EQ(level_map_path(1, path, sizeof path), 0);
  EXPECT_STREQ(path, "Levels/odrewold.al2");
  EXPECT_STREQ(level_map_name(127), "basilisk");
  EXPECT_EQ(level_map_name(43), nullptr);
  EXPECT_STREQ(level_light_path(62), "Levels/basilisk.li");
  EXPECT_STREQ(level_light_path(7), "Levels/CAVEMEN.li");
  EXPECT_EQ(level_light_path(1), nullptr);
  EXPECT_FALSE(level_is_enterable(666));
  EXPECT_TRUE(level_is_enterable(0));
}

}  // namespace
