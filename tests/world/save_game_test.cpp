/*
 * Checks that a saved game comes back as it was written, that a damaged one is refused without
 * touching memory, and that a save which fails halfway leaves the earlier one usable. Most tests
 * fill the saved tables with a seeded pattern, write slot 0, change memory or files, load, and
 * compare snapshots taken before and after. After a load saved_game_slot holds the verdict: the
 * slot number on success, -1 on refusal. A save is spread over the packed game file, copies of the
 * levels left earlier, a thumbnail and a registry entry, so the tests look at these on disk too.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "bestiary/creature_template.h"
#include "characters/character_sheet.h"
#include "characters/character_sheet_view.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "inventory/shops.h"
#include "items/item_names.h"
#include "items/item_types.h"
#include "levels/level_files.h"
#include "levels/map_view.h"
#include "levels/persistent_tables.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "map_turn/mercenaries_view.h"
#include "map_turn/small_commands.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_state.h"
#include "stairs_levels.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "world_fixture.h"

using namespace world_test;

namespace {

// The parts of the saved game that a load gives back.
bool read_back(const PersistentTable &t) { return t.stored == Stored::table || t.stored == Stored::text; }

// Every table the saved game gives back, in file order, and the year the
// registry keeps beside them.
std::vector<unsigned char> snapshot() {
  // The year is added by hand because a load takes it from the registry; comparing the tables
  // alone would not notice a wrong one.
  std::vector<unsigned char> bytes;
  auto add = [&](const void *p, size_t n) {
    auto b = static_cast<const unsigned char *>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  for (const PersistentTable &t : saved_game_tables())
    if (read_back(t)) add(t.table, t.size);
  add(&game_clock.year, sizeof game_clock.year);
  return bytes;
}

void fill(void *p, size_t n, unsigned seed) {
  auto b = static_cast<unsigned char *>(p);
  // The i >> 8 term keeps the pattern from repeating every 256 bytes, since 31 * 256 is 0 modulo
  // 256. With seed 0, byte 0 is 0 and byte 256 is 1, so a block shifted by 256 bytes still shows.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 31 + seed * 17 + (i >> 8)) & 0xff);
}

void end_item(Item &i) {
  // The pattern leaves no certain end in a text, so the last byte of each field is made zero.
  i.name[59] = 0;
  i.shown_name[59] = 0;
  i.flags[9] = 0;
}

// What the load checks in a member's record stays in its range.
void bound_character(Character &c, unsigned seed) {
  c.name[15] = 0;
  c.killer_name[39] = 0;
  c.race = static_cast<int32_t>(seed % race_count);
  c.class_index = static_cast<int32_t>((seed + 4) % class_count);
  // Gives -10 to 20, the same limits that the load accepts: seed 0 gives -10 and seed 30 gives 20.
  c.combat_tactic = static_cast<int32_t>(seed % 31) - 10;
}

// The mask drops the sign bit, because % on a negative number would give a negative kind: -1
// becomes 0x7fffffff and INT32_MIN becomes 0 before the remainder is taken.
int32_t kind_in_table(int32_t pattern) { return (pattern & 0x7fffffff) % creature_template_count; }

// Patterns in every table the saved game gives back; the values the load
// checks or bounds are kept inside their ranges, and the level stays the
// current one.
void fill_game(unsigned seed) {
  // The pattern also runs over current_level, which is one of the saved values, so it is kept
  // aside and put back after the fill.
  const int32_t level = current_level;
  // Counts the tables so that each gets its own seed; two tables of equal size that changed places
  // would otherwise look the same.
  unsigned n = 0;
  for (const PersistentTable &t : saved_game_tables())
    if (read_back(t)) fill(t.table, t.size, seed + n++);
  current_level = level;
  // Nine records, because the trader's follows the eight members. The backups start from seed + 7,
  // so that they differ from the members they belong to.
  for (unsigned i = 0; i < 9; ++i) bound_character(characters[i], seed + i);
  for (unsigned i = 0; i < 8; ++i) bound_character(character_backups[i], seed + 7 + i);
  // The flags must agree with the levels that the fixture really visited, 1 and 4, since a load
  // looks for the copy of a visited level.
  std::memset(level_visited, 0, level_file_limit * sizeof level_visited[0]);
  level_visited[1] = level_visited[4] = 1;
  // The cells are unsigned, so the remainder alone brings them into range.
  for (uint32_t &cell : level_map) cell %= block_count;
  for (Item &i : shop_stock) end_item(i);
  for (auto &name : identified_item_names) name[49] = 0;
  for (ItemList &l : item_lists)
    for (Item &i : l.items) end_item(i);
  for (Item &i : ground_items) end_item(i);
  for (CellNote &note : cell_notes) note.text[cell_note_text_size - 1] = 0;
  for (LevelNpc &npc : level_npcs) {
    npc.template_ = kind_in_table(npc.template_);
    // The + 1 lets a full group occur: the result runs from 0 to npc_group_capacity.
    npc.group_size = (npc.group_size & 0x7fffffff) % (npc_group_capacity + 1);
    for (int32_t &kind : npc.group) kind = kind_in_table(kind);
    npc.x = (npc.x & 0x7fffffff) % level_playable_side;
    npc.y = (npc.y & 0x7fffffff) % level_playable_side;
    npc.name[sizeof npc.name - 1] = 0;
  }
  // Of the creature templates the arena special is the one whose texts need an end here; the
  // mercenary tables are ended whole in the next two loops.
  terminate_creature_texts(creature_templates[kind_arena_special]);
  for (CreatureTemplate &m : mercenary_templates) terminate_creature_texts(m);
  for (CreatureTemplate &m : hired_mercenaries) terminate_creature_texts(m);
  // Five people; the other slots are free, whatever else they hold.
  for (int i = 5; i < level_npc_capacity; ++i) level_npcs[i].template_ = 0;
  // These fixed people come after the loop above, which would otherwise reduce their kinds and cut
  // into their names.
  for (int i = 0; i < 5; ++i) {
    level_npcs[i].template_ = 10 + i + seed;
    level_npcs[i].group_size = 3;
    std::strcpy(level_npcs[i].name, "Somebody");
    cell_notes[i].x = i;
    cell_notes[i].y = 3;
    std::strcpy(cell_notes[i].text, "a note");
  }
  party_gold = 1234 + seed;
  // A text is kept up to its end: nothing may follow it in the field.
  std::memset(party_name, 0, sizeof party_name);
  std::strcpy(party_name, seed ? "Other" : "Wanderers");
  daily_roll_a = 2 + seed;
  daily_roll_b = 1 + seed;
  party_x = 11 + seed;
  party_y = 22;
  // Day 200 lies inside the 1 to 365 that a load accepts. Later tests look for these values again:
  // year 760 in the registry, 57 in the party block.
  game_clock = {13, 7, 9, 200, 57, 760};
}

// Each test starts in slot 0 with two small drawn levels, of which level 1 has been left and level
// 4 is the current one.
class SaveGame : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    new_game_setup = 1;
    saved_game_slot = 0;
    DrawnLevel().cell(3, 3, 2).write(1);
    DrawnLevel().cell(4, 4, 2).write(4);
    // The order matters: going on to level 4 is what writes Saved/Level1.g0, the state file that a
    // save copies to Saved/Saved1.g0.
    ASSERT_EQ(change_level(1), 0);
    ASSERT_EQ(change_level(4), 0);
  }
  // Returns the unpacked bytes of slot 0, so that offsets can be checked without regard to the
  // packing.
  std::vector<unsigned char> saved_image() { return unpack_file("Saved/Savegame.g0"); }
};

TEST_F(SaveGame, SaveThenLoadGivesBackEveryTableByteForByte) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  EXPECT_EQ(saved_image().size(), static_cast<size_t>(saved_game_size));
  // The level left earlier is copied as it lies on disk.
  EXPECT_EQ(test::read_file("Saved/Saved1.g0"), test::read_file("Saved/Level1.g0"));
  EXPECT_FALSE(test::file_exists("Saved/Saved4.g0"));  // the current level lives in the save itself
  EXPECT_EQ(get_config_int("Year", "0", 0), 0);       // tamv.cfg is current again
  auto before = snapshot();

  // Another seed changes every table before the load, and current_level is moved to 1, so that
  // equal snapshots can come from nothing but the file.
  fill_game(3);
  current_level = 1;
  load_game();
  ASSERT_EQ(saved_game_slot, 0);
  auto after = snapshot();
  ASSERT_EQ(before.size(), after.size());
  EXPECT_TRUE(before == after);
  EXPECT_EQ(current_level, 4);
  EXPECT_EQ(game_clock.year, 760);
  // The game goes on from the saved copies, not from state files left behind.
  EXPECT_FALSE(test::file_exists("Saved/Level1.g0"));
  // With Level1.g0 gone the level has to come from Saved1.g0, and the 2 drawn in cell (3, 3) shows
  // that it did.
  EXPECT_EQ(change_level(1), 0);
  EXPECT_EQ(level_map[cell_index(3, 3)], 2u);
}

TEST_F(SaveGame, ASavedCopyStaysAsItWasWhenTheLevelIsLeftAgain) {
  ASSERT_EQ(write_saved_game(), 0);
  std::string copy = test::read_file("Saved/Saved1.g0");
  ASSERT_FALSE(copy.empty());
  ASSERT_EQ(change_level(1), 0);
  // Leaving the level after this change writes a new Level1.g0. The saved copy must not follow it,
  // or a later load would mix the old game with a newer level.
  level_map[cell_index(3, 3)] = 9;
  ASSERT_EQ(change_level(4), 0);
  EXPECT_NE(test::read_file("Saved/Level1.g0"), copy);
  EXPECT_EQ(test::read_file("Saved/Saved1.g0"), copy);
  // Clearing the state files of the running game must leave the copies that belong to a save.
  delete_level_files();
  EXPECT_EQ(test::read_file("Saved/Saved1.g0"), copy);
}

TEST_F(SaveGame, SavingTwiceInARowLeavesNoTemporaryFiles) {
  ASSERT_EQ(write_saved_game(), 0);
  ASSERT_EQ(write_saved_game(), 0);
  for (const auto &entry : std::filesystem::directory_iterator("Saved"))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  // The second save finds a copy already in place and must still end with one equal to the state
  // file.
  EXPECT_EQ(test::read_file("Saved/Saved1.g0"), test::read_file("Saved/Level1.g0"));
}

TEST_F(SaveGame, AVisitedLevelWhoseCopyIsLostIsBuiltAgainFromItsMap) {
  ASSERT_EQ(write_saved_game(), 0);
  // A missing level copy does not make the save damaged. The load clears the visited flag of level
  // 1, so that the next visit builds it from its map; level 4 keeps its flag because its state is
  // inside the save.
  std::filesystem::remove("Saved/Saved1.g0");
  load_game();
  ASSERT_EQ(saved_game_slot, 0);
  EXPECT_EQ(level_visited[1], 0);
  EXPECT_EQ(level_visited[4], 1);
  EXPECT_EQ(change_level(1), 0);
  EXPECT_EQ(level_map[cell_index(3, 3)], 2u);
}

TEST_F(SaveGame, TheSaveCommandSaysSavedWhenEverythingWasWritten) {
  new_game_setup = 0;
  context_mode = context_none;
  save_game();
  EXPECT_TRUE(test::file_exists("Saved/Savegame.g0"));
  EXPECT_EQ(platform::script().keys.size(), 0u);  // nothing waited for a key
}

TEST_F(SaveGame, TheSlotAndTheYearComeFromTheRegistryNotFromTheFile) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  // Copying the file under another slot's name makes the two sources disagree: the bytes still say
  // slot 0 and year 760, while the registry has year 901 for slot 5.
  std::filesystem::copy_file("Saved/Savegame.g0", "Saved/Savegame.g5");
  write_registry_summary(5, 3, 901, 17);
  saved_game_slot = 5;
  load_game();
  EXPECT_EQ(saved_game_slot, 5);
  EXPECT_EQ(game_clock.year, 901);
  // Of the registry's date the load takes the year and not the day: the file's 200 stands, not 17.
  EXPECT_EQ(game_clock.day, 200);
  auto image = saved_image();
  int16_t stored_slot;
  // The party block starts at 1819650; the slot takes two bytes at 16004 in it and the party's
  // name the 18 bytes after that.
  std::memcpy(&stored_slot, image.data() + 1819650 + 16004, 2);
  EXPECT_EQ(stored_slot, 0);
  char stored_name[18];
  std::memcpy(stored_name, image.data() + 1819650 + 16006, 18);
  EXPECT_STREQ(stored_name, "Wanderers");
}

// Pins the layout of the file, so that a table that moves or changes its size is noticed even when
// saving and loading still agree with each other.
TEST_F(SaveGame, TheBlocksLieAtTheirOffsets) {
  fill_game(0);
  quest_vars[7] = 0x01020304;
  game_clock.minute = 42;
  ASSERT_EQ(write_saved_game(), 0);
  auto image = saved_image();
  // Copies the bytes instead of casting the pointer, because blocks start at offsets such as
  // 545074 that are not multiples of four.
  auto i32 = [&](long at) {
    int32_t v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
  };
  EXPECT_EQ(i32(0), 11);
  EXPECT_EQ(i32(4), 22);
  EXPECT_EQ(i32(8), 4);
  // Quest variables take four bytes each, so number 7 lies at 545074 + 28 = 545102.
  EXPECT_EQ(i32(545074 + 7 * 4), 0x01020304);
  EXPECT_EQ(i32(549082), 42);
  EXPECT_EQ(i32(883090), 0);
  EXPECT_EQ(i32(883094), daily_roll_a);
  EXPECT_EQ(i32(883098), daily_roll_b);
  EXPECT_EQ(i32(1819650), party_gold);
  EXPECT_EQ(i32(1819650 + 16024), 57);
  EXPECT_EQ(0, std::memcmp(image.data() + 1786030, &creature_templates[kind_arena_special], 820));
  EXPECT_EQ(0, std::memcmp(image.data() + 1837478, npc_homes, 800));
  EXPECT_EQ(0, std::memcmp(image.data() + 1417734, character_backups, sizeof character_backups));
  // The artefact table is shorter than its 400 saved places: the rest is 0.
  for (int a = artefact_total; a < 400; ++a) EXPECT_EQ(image[1819650 + 16028 + 2 * a], 0);
}

TEST_F(SaveGame, AFileWithoutTheHomesLoadsAndKeepsTheHomesInMemory) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  auto image = saved_image();
  // Cuts the image to the shorter of the two accepted sizes, the one that ends before npc_homes.
  pack_file("Saved/Savegame.g0", image.data(), saved_game_size_without_homes);
  // The homes get a new pattern after the save, so that keeping them in memory can be told from
  // reading the saved ones. The gold is zeroed for the opposite reason: it must come from the
  // file.
  fill(npc_homes, sizeof npc_homes, 99);
  std::vector<unsigned char> homes(reinterpret_cast<unsigned char *>(npc_homes),
                                   reinterpret_cast<unsigned char *>(npc_homes) + sizeof npc_homes);
  party_gold = 0;
  load_game();
  EXPECT_EQ(saved_game_slot, 0);
  EXPECT_EQ(party_gold, 1234);
  EXPECT_EQ(0, std::memcmp(homes.data(), npc_homes, sizeof npc_homes));
}

TEST_F(SaveGame, DamagedFilesAreRefusedAndNoTableChanges) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  auto image = saved_image();
  std::vector<unsigned char> longer(image);
  longer.push_back(0);
  std::vector<unsigned char> bad_level(image);
  int32_t level_without_map = 43;
  // Offset 8 holds the current level, after the party's x and y.
  std::memcpy(bad_level.data() + 8, &level_without_map, 4);

  struct Case {
    const char *what;
    const unsigned char *bytes;
    long size;
  };
  // Two sizes are accepted, with and without the homes. These cases lie below both, between them
  // and one byte above the larger; the others have a level that cannot be loaded and no file at
  // all.
  const Case cases[] = {{"short", image.data(), 1837000},
                        {"between the forms", image.data(), saved_game_size - 4},
                        {"long", longer.data(), static_cast<long>(longer.size())},
                        {"level without a map", bad_level.data(), saved_game_size},
                        {"missing", nullptr, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes)
      pack_file("Saved/Savegame.g0", c.bytes, c.size);
    else
      std::filesystem::remove("Saved/Savegame.g0");
    // Memory gets a pattern unlike the file's, so that even one table copied before the refusal
    // would change the snapshot.
    fill_game(5);
    auto before = snapshot();
    saved_game_slot = 0;
    // A refusal shows a message that waits for a key, so one is queued for it.
    platform::script_key(KEY_SPACE, ' ');
    load_game();
    EXPECT_EQ(saved_game_slot, -1);
    EXPECT_TRUE(before == snapshot());
  }
}

TEST_F(SaveGame, ANumberOutsideItsRangeMakesTheSaveDamaged) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  const auto image = saved_image();
  // The members start at 12, after x, y and level. A case's place is block + index * record size +
  // field offset: the race of member 3 is at 12 + 3 * member + race.
  constexpr long member = sizeof(Character), members = 12, backups = 1417734, people = 549090,
                 party = 1819650, day = 549074;
  const long race = offsetof(Character, race), class_index = offsetof(Character, class_index),
             tactic = offsetof(Character, combat_tactic), name = offsetof(Character, name),
             killer = offsetof(Character, killer_name);
  const long person_x = offsetof(LevelNpc, x), person_y = offsetof(LevelNpc, y);
  // A width of 4 writes the value; a text's width makes all its bytes letters, with no end.
  struct Case {
    const char *what;
    long at, width;
    int32_t value;
    bool loads;
  };
  // The cases sit on both sides of each limit: race and class load at 8 and fail at 9, the tactic
  // loads from -10 to 20, the day up to 365 but not at 0. A person in use must stand on the map or
  // at parked_cell, while slot 50, free after fill_game, may hold any x.
  const Case cases[] = {
      {"race 1000000", members + race, 4, 1000000, false},
      {"race -1", members + 3 * member + race, 4, -1, false},
      {"race 8", members + race, 4, 8, true},
      {"class 9", members + 5 * member + class_index, 4, 9, false},
      {"class INT_MIN", members + class_index, 4, INT32_MIN, false},
      {"class 8", members + class_index, 4, 8, true},
      {"tactic 21", members + 2 * member + tactic, 4, 21, false},
      {"tactic -11", members + tactic, 4, -11, false},
      {"tactic -10", members + tactic, 4, -10, true},
      {"tactic 20", members + tactic, 4, 20, true},
      {"the trader's race", members + 8 * member + race, 4, 9, false},
      {"a backup's class", backups + 7 * member + class_index, 4, 1000000, false},
      {"a member's name", members + 3 * member + name, 16, 0, false},
      {"a killer's name", members + killer, 40, 0, false},
      {"a backup's name", backups + name, 16, 0, false},
      {"the party's name", party + 16006, 18, 0, false},
      {"day 0", day, 4, 0, false},
      {"day 366", day, 4, 366, false},
      {"day 365", day, 4, 365, true},
      {"a person at x INT_MIN", people + person_x, 4, INT32_MIN, false},
      {"a person at y INT_MAX", people + 2 * sizeof(LevelNpc) + person_y, 4, INT32_MAX, false},
      {"a person at x -1", people + person_x, 4, -1, false},
      {"a parked person", people + person_x, 4, parked_cell, true},
      {"a free slot at x INT_MIN", people + 50 * sizeof(LevelNpc) + person_x, 4, INT32_MIN, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Every case patches a fresh copy, so exactly one value is wrong at a time.
    std::vector<unsigned char> patched(image);
    if (c.width == 4)
      std::memcpy(patched.data() + c.at, &c.value, 4);
    else
      std::memset(patched.data() + c.at, 'x', c.width);
    pack_file("Saved/Savegame.g0", patched.data(), static_cast<long>(patched.size()));
    fill_game(5);
    auto before = snapshot();
    saved_game_slot = 0;
    // The key is queued for refusals alone. The check for an empty queue at the end then shows
    // that a refusal took its key.
    if (!c.loads) platform::script_key(KEY_SPACE, ' ');
    load_game();
    EXPECT_EQ(saved_game_slot, c.loads ? 0 : -1);
    if (!c.loads) EXPECT_TRUE(before == snapshot());
    EXPECT_TRUE(platform::script().keys.empty());
  }
}

// Numbers that vary in play are read as they lie, whatever their size; the
// rules built on them keep their results inside 32 bits.
TEST_F(SaveGame, ExtremeNumbersOfALoadedPartyStayInsideThirtyTwoBitsInTheRules) {
  with_screens();
  struct Row {
    const char *what;
    int32_t number;
    double real;
    int32_t max_hp, max_mp;
  };
  // The last two columns are the limits expected after recomputing: hit points may stay at
  // INT32_MIN, while magic points stop at 0. The third row puts NaN in the real numbers, where
  // comparisons are false and a plain conversion to an integer has no defined result.
  const Row rows[] = {
      {"top", INT32_MAX, 1e300, INT32_MAX, INT32_MAX},
      {"bottom", INT32_MIN, -1e300, INT32_MIN, 0},
      {"top, reals not numbers", INT32_MAX, std::nan(""), INT32_MAX, INT32_MAX},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    install_party();
    party_x = party_y = 40;
    std::strcpy(characters[1].name, "Bo");  // a party game: the average takes all eight levels
    for (Character &m : characters) m.level = r.number;
    Character &c = characters[0];
    for (int32_t &a : c.attributes) a = r.number;
    for (double &v : c.values) v = r.real;
    c.hunger = c.hunger_limit = r.real;
    // One is taken off at the top alone, because INT32_MIN - 1 would itself overflow.
    c.experience = r.number - (r.number > 0 ? 1 : 0);  // just below the top threshold: no level-up
    c.hit_points = c.max_hit_points = c.magic_points = c.max_magic_points = r.number;
    c.portrait_x = c.portrait_y = r.number;
    c.height_base = r.number;
    c.kills = r.number;
    CreatureTemplate m{};
    std::strcpy(m.Name, "Hired");
    m.HitPoints = m.Damage = m.ImageX = m.ImageY = r.number;
    // These two fields hold 16 bits, so they get the extremes of that width.
    m.ArmourClass = m.DefenceBonus = r.number > 0 ? INT16_MAX : INT16_MIN;
    std::memset(hired_mercenaries, 0, sizeof hired_mercenaries);
    hired_mercenaries[0] = mercenary_templates[0] = m;
    mercenary_selection = 0;

    // The numbers go through the file, so the rules below run on a party as it is loaded. The
    // reference c stays valid, because the load writes into the same characters array.
    ASSERT_EQ(write_saved_game(), 0);
    load_game();
    ASSERT_EQ(saved_game_slot, 0);  // nothing here makes the file damaged
    current_character = 0;

    // The results of these calls are not compared; the point is that each skill can be worked out
    // from such inputs. The calls further down without a check are there for the same reason.
    for (int32_t id = 0; id <= 16; ++id) c.get_skill(id);
    for (int32_t id = 3000; id <= 3022; ++id) c.get_skill(id);
    EXPECT_EQ(c.get_skill(SKILL_SWORD), r.number);
    EXPECT_EQ(c.effective_strength(), r.number);
    EXPECT_EQ(c.carrying_capacity(), r.number);
    // The sum is done in 64 bits: at the top 2147483647 + 190 no longer fits in 32, and the
    // division brings it back to 71582794.
    EXPECT_EQ(c.height_in_feet(), (int64_t{r.number} + 30 + 160) / 30);
    // Eight levels of 2147483647 add up to 17179869176, so the sum needs a wider type even though
    // the average fits again. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(party_average_level(), r.number, 1);
    recompute_max_hp_mp(0);
    EXPECT_EQ(c.max_hit_points, r.max_hp);
    EXPECT_EQ(c.max_magic_points, r.max_mp);
    c.rescale_hp_mp();
    melee_damage_range(0, -1);
    armour_class_bonus(0);
    defence_bonus(0);
    movement_points(0);
    for (int kind = 0; kind < 6; ++kind) resistance_value(0, kind);
    // At the top the returned value stops at INT32_MAX, one more than the member's experience, so
    // the level stays; at the bottom 0 comes back and the level stays as well.
    EXPECT_EQ(c.check_level_up(), r.number > 0 ? INT32_MAX : 0);
    EXPECT_EQ(c.level, r.number);
    upgrade_mode = UPGRADE_BROWSE;
    build_skill_list();
    if (r.number > 0) EXPECT_EQ(skill_list[0].cost, INT32_MAX);
    EXPECT_EQ(mercenary_wage(hired_mercenaries[0]), r.number);
    // A trap in sight is looked for with the Detecting skill.
    const int trap = cell_index(party_x + 1, party_y);
    // Block 77 turns into 78 when the trap is found. The cell must be marked visible, and it lies
    // next to the party; with the skill at its lowest the block stays 77.
    level_map[trap] = 77;
    visible_cells[trap] = 1;
    exploration_turn();
    EXPECT_EQ(level_map[trap], r.number > 0 ? 78u : 77u);

    // The screens that show these numbers.
    draw_character_sheet();
    // Each screen that waits gets its own key just before it is called; the empty queue at the end
    // shows that the keys were taken.
    platform::script_key(KEY_SPACE, ' ');
    skill_upgrade_screen(0);
    platform::script_key(KEY_ESC, 27);
    combat_tactic_dialog();
    draw_party_portraits();
    draw_party_panel(1);
    draw_map_view(0);
    draw_mercenary_screen();
    EXPECT_TRUE(platform::script().keys.empty());
  }
}

TEST_F(SaveGame, AFailedSaveLeavesThePreviousSaveWholeAndLoadable) {
  fill_game(0);
  ASSERT_EQ(write_saved_game(), 0);
  std::string old_save = test::read_file("Saved/Savegame.g0");
  std::string old_copy = test::read_file("Saved/Saved1.g0");
  std::string old_thumb = test::read_file("Saved/Saved0.pcx");
  // Gives the registry a known year for the slot, so that the 999 set below can be recognised if a
  // failed save lets it through.
  write_registry_summary(0, 1, 760, 200);

  // Each blocked name stops the save at another point.
  const char *blocked[] = {"Saved/Saved0.pcx.tmp", "Saved/Savegame.g0.tmp", "Saved/Saved1.g0.tmp"};
  for (const char *b : blocked) {
    SCOPED_TRACE(b);
    // A directory under the temporary name keeps the file from being opened for writing, and the
    // entry inside it keeps a plain remove from clearing it away.
    std::filesystem::create_directories(std::string(b) + "/x");
    // The level was left again since the save, so its copy must be made anew.
    std::string state = test::read_file("Saved/Level1.g0");
    // Removed and written again, the state file has the same bytes but is a new file.
    std::filesystem::remove("Saved/Level1.g0");
    FILE *f = std::fopen("Saved/Level1.g0", "wb");
    std::fwrite(state.data(), 1, state.size(), f);
    std::fclose(f);
    // Gold becomes 1235 and the name "Other", so anything of this game that reached the disk would
    // show in the last checks.
    fill_game(1);
    game_clock.year = 999;
    EXPECT_EQ(write_saved_game(), -1);
    platform::script_key(KEY_SPACE, ' ');
    save_game();  // told, not "Saved."
    std::filesystem::remove_all(b);
    // The thumbnail, the game file and the level copy must stay a matching set, whichever of the
    // three could not be written.
    EXPECT_EQ(test::read_file("Saved/Savegame.g0"), old_save);
    EXPECT_EQ(test::read_file("Saved/Saved1.g0"), old_copy);
    EXPECT_EQ(test::read_file("Saved/Saved0.pcx"), old_thumb);
    for (const auto &entry : std::filesystem::directory_iterator("Saved"))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  EXPECT_EQ(registry_year(0), 760);
  load_game();
  EXPECT_EQ(saved_game_slot, 0);
  EXPECT_EQ(party_gold, 1234);
  EXPECT_STREQ(party_name, "Wanderers");
}

TEST_F(SaveGame, TheRegistryKeepsTheAverageLevelRoundedHalfUp) {
  struct Case {
    int levels[8];
    int one_character;
    int expected;
  };
  // The averages are 9 / 8 = 1.125, 20 / 8 = 2.5 and 28 / 8 = 3.5. The 2.5 must give 3, which
  // tells half up from rounding to the even number. In the last case the first member's 7 counts
  // alone.
  const Case cases[] = {{{1, 1, 1, 1, 1, 1, 1, 2}, 0, 1},
                        {{2, 2, 2, 2, 3, 3, 3, 3}, 0, 3},
                        {{3, 3, 3, 3, 4, 4, 4, 4}, 0, 4},
                        {{7, 1, 1, 1, 1, 1, 1, 1}, 1, 7}};
  for (const Case &c : cases) {
    for (int m = 0; m < 8; ++m) {
      characters[m].level = c.levels[m];
      std::strcpy(characters[m].name, (m == 1 && c.one_character) ? "#NOTHING" : "Someone");
    }
    game_clock.year = 761;
    game_clock.day = 33;
    ASSERT_EQ(write_saved_game(), 0);
    EXPECT_EQ(party_average_level(), c.expected);
    // Reads the registry back from disk, so that the checks below do not see values left in
    // saved_game_info.
    read_saved_game_registry();
    EXPECT_EQ(saved_game_info[0].level, c.expected);
    EXPECT_EQ(saved_game_info[0].year, 761);
    EXPECT_EQ(saved_game_info[0].day, 33);
  }
}

// The registry is replaced by a rename, a new file each time it is written:
// a save whose summary the registry already holds leaves it as it is, and
// one with another level, year or day writes that.
TEST_F(SaveGame, TheRegistryIsWrittenOnlyWhenTheSummaryChanges) {
  // The inode number tells a replaced file from an untouched one: the new file exists beside the
  // old one before the rename, so the two cannot share a number.
  auto registry_file = [] {
    struct stat st {};
    stat(saved_games_file_name, &st);
    return st.st_ino;
  };
  struct Case {
    const char *what;
    int level, year, day;
    bool rewritten;
  };
  const Case cases[] = {{"the same day again", 1, 761, 33, false},
                        {"a day later", 1, 761, 34, true},
                        {"a level higher", 2, 761, 34, true},
                        {"a year later", 2, 762, 34, true},
                        {"the same once more", 2, 762, 34, false}};
  // This first save puts level 1, year 761, day 33 in the registry. Each case is compared with
  // what the one before it left there, so their order matters.
  for (int m = 0; m < 8; ++m) characters[m].level = 1;
  game_clock.year = 761;
  game_clock.day = 33;
  ASSERT_EQ(write_saved_game(), 0);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (int m = 0; m < 8; ++m) characters[m].level = c.level;
    game_clock.year = c.year;
    game_clock.day = c.day;
    const auto before = registry_file();
    ASSERT_EQ(write_saved_game(), 0);
    EXPECT_EQ(registry_file() != before, c.rewritten);
    read_saved_game_registry();
    EXPECT_EQ(saved_game_info[0].level, c.level);
    EXPECT_EQ(saved_game_info[0].year, c.year);
    EXPECT_EQ(saved_game_info[0].day, c.day);
  }
}

TEST_F(SaveGame, TheThumbnailShowsTheMapViewExceptOnTheFirstSave) {
  // The thumbnail is taken from the screen, so a graphics mode is set when an earlier test has not
  // left one.
  BITMAP *screen_now = platform::screen_bitmap();
  if (!screen_now) {
    platform::set_graphics_mode(1);
    screen_now = platform::screen_bitmap();
  }
  ASSERT_NE(screen_now, nullptr);
  BITMAP *keep = back_buffer;
  back_buffer = create_bitmap(640, 480);
  clear_to_color(screen_now, 7);
  // Without media the thumbnail takes the palette the screen shows, as the
  // seam last set it.
  PALETTE kept_palette, shown;
  platform::current_palette(kept_palette);
  std::memcpy(shown, kept_palette, sizeof shown);
  // Colour 7 gets a value of its own, within Allegro's range of 0 to 63, so that the picture's
  // palette can be recognised when it is read back.
  shown[7] = {40, 12, 3, 0};
  platform::set_palette_now(shown);
  for (int mode : {context_none, context_first_save}) {
    context_mode = mode;
    ASSERT_EQ(write_saved_game(), 0);
    PALETTE pal;
    BITMAP *thumb = load_pcx("Saved/Saved0.pcx", pal);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->w, 64);
    // The screen was filled with colour 7, so an ordinary save shows 7 at this point; the first
    // save has no map view to show and leaves it 0.
    EXPECT_EQ(getpixel(thumb, 10, 50), mode == context_first_save ? 0 : 7);
    EXPECT_EQ(pal[7].r, 40);
    EXPECT_EQ(pal[7].g, 12);
    EXPECT_EQ(pal[7].b, 3);
    destroy_bitmap(thumb);
  }
  // The palette and the back buffer are shared with other tests, so both are put back.
  platform::set_palette_now(kept_palette);
  destroy_bitmap(back_buffer);
  back_buffer = keep;
}

}  // namespace

namespace {

// A commit record that is not one this game wrote whole moves nothing: it
// and the temporary files are cleared, the files of every slot stay.
TEST(SaveCommitRecord, OneNotWrittenWholeOrNamingOtherFilesMovesNothing) {
  // Works on plain files without the world fixture.
  test::headless();
  test::TempDir dir;
  auto write = [](const char *path, const char *text) {
    FILE *f = std::fopen(path, "w");
    std::fputs(text, f);
    std::fclose(f);
  };
  struct Case {
    const char *what;
    const char *record;
    const char *target;
  };
  // A whole record has its heading, the slot, a summary, the files to move and a closing "end".
  // Each case spoils one of these points: a file of slot 1 under slot 0, a path that leads out of
  // Saved, no "end", no heading.
  const Case cases[] = {
      {"a file of another slot", "Tamvorisk save commit\nslot 0\nsummary 1 2 3\nfile Saved/Savegame.g1\nend\n",
       "Saved/Savegame.g1"},
      {"a file that is no save's", "Tamvorisk save commit\nslot 0\nsummary 1 2 3\nfile Saved/../tamv.cfg\nend\n",
       "tamv.cfg"},
      {"cut short", "Tamvorisk save commit\nslot 0\nsummary 1 2 3\nfile Saved/Savegame.g0\n", "Saved/Savegame.g0"},
      {"not a record", "slot 0\nfile Saved/Savegame.g0\nend\n", "Saved/Savegame.g0"},
  };
  std::filesystem::create_directories("Saved");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    write(c.target, "old");
    // Had the record been followed, this "new" would have replaced the "old" in the target.
    write((std::string(c.target) + ".tmp").c_str(), "new");
    write("Saved/Saved0.pcx.tmp", "new");
    write("Saved/Commit.sav", c.record);
    // A record that is thrown away is not an error to the caller, so the result is still 0.
    EXPECT_EQ(finish_save_commit(), 0);
    EXPECT_EQ(test::read_file(c.target), "old");
    EXPECT_FALSE(test::file_exists("Saved/Commit.sav"));
    EXPECT_FALSE(test::file_exists("Saved/Saved0.pcx.tmp"));
    // The summary must not be applied either: the year read for slot 0 is 666, not a number from
    // the record.
    EXPECT_EQ(registry_year(0), 666);
    // Clears the case's own temporary file in case it is still there; removing a missing one
    // merely fails.
    std::remove((std::string(c.target) + ".tmp").c_str());
  }
}

}  // namespace
