// Every kind of file the game reads, cut at a spread of lengths and with bits
// flipped where the damage can be told, read the way the game reads it: each
// is refused with a message naming what is wrong, the game's tables stay as
// they were, and no file on disk changes. The readers of start-up end the
// game with their box instead, so only the files are compared there.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "inventory/shops.h"
#include "items/item_types.h"
#include "levels/level_files.h"
#include "levels/level_records.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "support/new_game_keys.h"
#include "talk/conversation.h"
#include "ui/frame_state.h"
#include "ui/help_entry.h"
#include "ui/message_window.h"
#include "world_data/level_numbers.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace fs = std::filesystem;

namespace {

constexpr int goblin_cave = 2;  // the level of Levels/goblins1.li

std::string told;  // every text shown since the case began
void note_shown(const char *text) { told += text, told += '\n'; }

// The bytes of every table a reader of play could touch.
std::string tables() {
  std::string s;
  auto add = [&](const void *p, size_t n) { s.append(static_cast<const char *>(p), n); };
  add(&party_x, sizeof party_x);
  add(&party_y, sizeof party_y);
  add(&current_level, sizeof current_level);
  add(characters, sizeof characters);
  add(level_map, sizeof level_map);
  add(explored_cells, sizeof explored_cells);
  add(ground_items, sizeof ground_items);
  add(level_npcs, sizeof level_npcs);
  add(cell_notes, sizeof cell_notes);
  add(item_lists, sizeof item_lists);
  add(npc_goals, sizeof npc_goals);
  add(npc_homes, sizeof npc_homes);
  add(level_visited, sizeof level_visited);
  add(level_last_visit_day, sizeof level_last_visit_day);
  add(quest_vars, sizeof quest_vars);
  add(&game_clock, sizeof game_clock);
  add(&party_gold, sizeof party_gold);
  add(shop_stock, sizeof shop_stock);
  add(&saved_game_slot, sizeof saved_game_slot);
  add(saved_game_names, sizeof saved_game_names);
  add(saved_game_info, sizeof saved_game_info);
  return s;
}

// Every file under the directory with its bytes; the files every start
// writes anew (the creature listing and the plain forms of scrambled files)
// and the state file of the level being left, which every level change
// writes first, are left out.
std::map<std::string, std::string> files(const std::string &dir) {
  std::map<std::string, std::string> all;
  for (auto &e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().lexically_relative(dir).string();
    if (name == "creatures.pak" || name == "enemies.lst" || name.ends_with(".tmp") || name == "entry.out")
      continue;
    char leaving[64];
    level_state_path(current_level, leaving, sizeof leaving);
    if (name == leaving) continue;
    all[name] = test::read_file(e.path().string());
  }
  return all;
}

void write_bytes(const std::string &path, const std::string &bytes) {
  std::error_code ec;
  fs::remove(path, ec);  // a link into the build: the damaged copy replaces it
  FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string packed(const std::string &plain) {
  PACKFILE *pf = pack_fopen("damage.tmp", F_WRITE_PACKED);
  pack_fwrite(plain.data(), static_cast<long>(plain.size()), pf);
  pack_fclose(pf);
  std::string bytes = test::read_file("damage.tmp");
  std::remove("damage.tmp");
  return bytes;
}

std::string unpacked(const std::string &path, long size) {
  std::string plain(size, '\0');
  EXPECT_EQ(read_packed_exactly(path.c_str(), plain.data(), size), 0) << path;
  return plain;
}

struct Damage {
  std::string what;
  std::string bytes;
};

// The file cut at a spread of lengths: empty, inside its first bytes, at a
// quarter, half and three quarters, one byte short.
std::vector<Damage> cuts(const std::string &whole) {
  std::vector<Damage> out;
  for (size_t n : {size_t{0}, size_t{1}, size_t{5}, whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4,
                   whole.size() - 1})
    out.push_back({"cut to " + std::to_string(n) + " bytes", whole.substr(0, n)});
  return out;
}

// A text cut where it loses more than blanks after its last line: a cut
// that leaves whole lines is a shorter file of the same form, not a damaged one.
std::vector<Damage> cuts_of_text(const std::string &whole) {
  std::vector<Damage> out;
  for (Damage &c : cuts(whole)) {
    bool whole_lines = !c.bytes.empty() && c.bytes.back() == '\n';
    bool only_blanks = whole.find_first_not_of(" \r\n", c.bytes.size()) == std::string::npos;
    if (!whole_lines && !only_blanks) out.push_back(c);
  }
  return out;
}

Damage flipped(const std::string &whole, size_t at, int bit, const std::string &why) {
  std::string bytes = whole;
  bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
  return {"bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped (" + why + ")", bytes};
}

// A flip inside the unpacked contents of a packed file, packed again.
Damage flipped_inside(const std::string &plain, size_t at, int bit, const std::string &why) {
  Damage d = flipped(plain, at, bit, why);
  d.what = "unpacked " + d.what;
  d.bytes = packed(d.bytes);
  return d;
}

// Text files: a byte of a text line made one the reader's UTF-8 form cannot
// hold (bit 7 of a letter), and a NUL.
std::vector<Damage> text_flips(const std::string &whole) {
  size_t letter = whole.find_first_of("abcdefghijklmnopqrstuvwxyz", whole.size() / 2);
  return {flipped(whole, letter, 7, "a lone byte above 127"),
          {"a NUL in the middle", whole.substr(0, whole.size() / 2) + '\0' + whole.substr(whole.size() / 2)}};
}

std::string scrambled(std::string plain) {
  for (char &c : plain) c = static_cast<char>(c ^ 0xA5);
  return plain;
}

struct Kind {
  const char *file;
  std::function<std::vector<Damage>(const std::string &whole)> damages;
  // Reads the file as the game does; true when the game took it.
  std::function<bool()> read;
  const char *told;  // what the player is told (a box of start-up: its text)
  bool at_start;     // read by start-up: the game ends with a box
  std::function<void()> prepare = [] {};  // the game's state the read starts from
};

// Where the people lie in the unpacked level files.
constexpr size_t people_of_map_file = 37636 + 81600 + 25600;
constexpr size_t people_of_state_file = 18818 + 37636 + 81600;

// The high byte of the x of the first live person of a people block.
size_t live_person_x(const std::string &plain, size_t people_at) {
  for (int i = 0; i < level_npc_capacity; ++i) {
    LevelNpc n;
    std::memcpy(&n, plain.data() + people_at + i * sizeof n, sizeof n);
    if (n.template_ > 0 && n.template_ < 550) return people_at + i * sizeof n + offsetof(LevelNpc, x) + 3;
  }
  ADD_FAILURE() << "nobody lives on the level";
  return people_at;
}

// A level file cut, with a bit of its packed file's mark flipped, and with
// a live person moved far off the map inside its unpacked contents.
std::vector<Damage> level_file_damages(const std::string &whole, const char *path, long size, size_t people_at,
                                       size_t mark_byte, int mark_bit) {
  std::vector<Damage> d = cuts(whole);
  d.push_back(flipped(whole, mark_byte, mark_bit, "the packed file's mark"));
  std::string plain = unpacked(path, size);
  d.push_back(flipped_inside(plain, live_person_x(plain, people_at), 6, "a person far off the map"));
  return d;
}

bool enter_odrewold() {
  platform::script_key(KEY_SPACE, ' ');
  return change_level(level_odrewold) == 0;
}

bool start_up() {
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');
  try {
    run_startup();
  } catch (const platform::ProcessExit &) {
    return false;
  }
  return true;
}

class DamagedFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::headless();
    base_ = new test::TempDir;
    base_->link_all_game_files();
    // A new party, saved on the world map with Odrewold's state kept.
    test::script_new_game_keys("Keep");
    try {
      run_startup();
      run_title_menu();
    } catch (const platform::ScriptExhausted &) {
    }
    context_mode = 666;
    change_level(level_tamvorisk_map);
    context_mode = 0;
    saved_game_slot = 0;
    write_saved_game();
    delete_level_files();
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
    shown_text_hook = nullptr;
  }

  // A copy of the saved game's directory, with the game loaded from it.
  void fresh_copy(test::TempDir &dir) {
    for (auto &e : fs::recursive_directory_iterator(base_->path())) {
      fs::path to = fs::path(dir.path()) / e.path().lexically_relative(base_->path());
      if (e.is_directory())
        fs::create_directories(to);
      else if (e.is_symlink())
        fs::copy_symlink(e.path(), to);
      else
        fs::copy_file(e.path(), to);
    }
    platform::reset_script();
    saved_game_slot = 0;
    ASSERT_EQ(read_saved_game(), 0);
    seed_random(7);
  }

  static test::TempDir *base_;
};

test::TempDir *DamagedFiles::base_ = nullptr;

bool keys_then(const std::function<void()> &call) {
  for (int i = 0; i < 6; ++i) platform::script_key(KEY_SPACE, ' ');
  platform::script_key(KEY_ESC, 27);
  try {
    call();
  } catch (const platform::ScriptExhausted &) {
  }
  return false;
}

TEST_F(DamagedFiles, EveryKindIsRefusedWithAMessageAndNothingChanges) {
  const Kind kinds[] = {
      {"Saved/Savegame.g0",
       [](const std::string &whole) {
         std::vector<Damage> d = cuts(whole);
         d.push_back(flipped(whole, 0, 7, "the packed file's mark"));
         std::string plain = unpacked("Saved/Savegame.g0", saved_game_size);
         d.push_back(flipped_inside(plain, 3, 7, "the party's x below 0"));
         d.push_back(flipped_inside(plain, 549074 + 2, 4, "a day beyond the year"));
         return d;
       },
       [] {
         platform::script_key(KEY_SPACE, ' ');
         saved_game_slot = 0;
         load_game();
         bool taken = saved_game_slot == 0;
         saved_game_slot = 0;  // the refusal's -1 tells the load menu; the game in memory stays
         return taken;
       },
       "This saved game is missing or damaged and cannot be loaded.", false},
      {"Levels/odrewold.al2",
       [](const std::string &whole) {
         return level_file_damages(whole, "Levels/odrewold.al2", level_map_file_size, people_of_map_file, 2, 0);
       },
       enter_odrewold,
       "The level file Levels/odrewold.al2 is missing or damaged; the party stays where it is.", false,
       [] { level_visited[level_odrewold] = 0; }},
      {"Levels/goblins1.li",
       [](const std::string &whole) {
         std::vector<Damage> d = cuts(whole);
         d.push_back(flipped(whole, 3, 5, "the packed file's mark"));
         return d;
       },
       [] {
         // The light map is the one table a refusal changes: the level is all unlit.
         int kept = current_level;
         current_level = goblin_cave;
         platform::script_key(KEY_SPACE, ' ');
         bool taken = load_level_light_map() == 0;
         current_level = kept;
         load_level_light_map();
         return taken;
       },
       "Tamvorisk encountered trouble while reading Levels/goblins1.li.", false},
      {"sgames.cfg",
       [](const std::string &whole) {
         std::vector<Damage> d = cuts_of_text(whole);
         for (Damage &f : text_flips(whole)) d.push_back(f);
         return d;
       },
       [] {
         platform::script_key(KEY_SPACE, ' ');
         bool taken = find_free_game_slot() >= 0;
         platform::script_key(KEY_SPACE, ' ');
         platform::script_key(KEY_ESC, 27);
         int kept = saved_game_slot;
         try {
           taken = game.choose_saved_game() >= 0 && taken;
         } catch (const platform::ScriptExhausted &) {
         }
         saved_game_slot = kept;
         return taken;
       },
       "Tamvorisk encountered trouble while reading sgames.cfg: the list of saved games is damaged.", false},
      {"Talk/Abal.tlk", [](const std::string &whole) { return text_flips(scrambled(whole)); },
       [] {
         bool taken = false;
         keys_then([&] {
           copy_text(text_line_buffer, "Abal");
           conversation_node = 1;
           taken = run_conversation("Abal", 0, 0) != -2;
         });
         return taken;
       },
       "Tamvorisk encountered trouble while reading Talk/Abal.tlk.", false},
      {"help.tam", text_flips,
       [] { return keys_then([] { show_help(-1); }); },
       "Tamvorisk encountered trouble while reading help.tam.", false},
      // Read at start-up: the game ends with the box naming the file.
      {"tamv.cfg", text_flips, [] { return start_up(); },
       "Tamvorisk encountered trouble while reading tamv.cfg.", true},
      {"blocks.dos",
       [](const std::string &whole) {
         std::vector<Damage> d = cuts(whole);
         d.push_back(flipped(whole, 12 + 3, 6, "a picture beyond 32 bits"));
         return d;
       },
       [] { return start_up(); }, "Tamvorisk encountered trouble while reading blocks.dos.", true},
      {"blocks.pak", [](const std::string &whole) { return cuts_of_text(whole); },
       [] { return start_up(); }, "Tamvorisk encountered trouble while reading blocks.pak.", true},
      {"items.dos",
       [](const std::string &whole) {
         std::vector<Damage> d = cuts(whole);
         d.push_back(flipped(whole, 2, 0, "more types than the table holds"));
         d.push_back(flipped(whole, 3, 7, "fewer than none"));
         return d;
       },
       [] { return start_up(); }, "Tamvorisk encountered trouble while reading items.dos: ", true},
      {"tamv.dat",
       [](const std::string &whole) {
         std::string plain = scrambled(whole);
         std::vector<Damage> d;
         for (Damage &c : cuts_of_text(plain)) d.push_back({c.what, scrambled(c.bytes)});
         for (Damage &f : text_flips(plain)) d.push_back({f.what, scrambled(f.bytes)});
         return d;
       },
       [] { return start_up(); }, "Tamvorisk encountered trouble while reading tamv.dat.", true},
  };

  shown_text_hook = note_shown;
  int refused = 0;
  for (const Kind &kind : kinds) {
    std::vector<Damage> damages;
    {
      test::TempDir dir;
      fresh_copy(dir);
      damages = kind.damages(test::read_file(kind.file));
    }
    for (const Damage &damage : damages) {
      SCOPED_TRACE(std::string(kind.file) + ", " + damage.what);
      test::TempDir dir;
      fresh_copy(dir);
      write_bytes(kind.file, damage.bytes);
      kind.prepare();
      const std::string kept_tables = tables();
      const auto kept_files = files(dir.path());
      told.clear();
      platform::reset_script();
      EXPECT_FALSE(kind.read()) << "the damaged file was taken";
      if (kind.at_start) {
        ASSERT_EQ(platform::script().boxes.size(), 1u);
        EXPECT_NE(platform::script().boxes[0].text.find(kind.told), std::string::npos)
            << platform::script().boxes[0].text;
        platform::set_graphics_mode(1);
      } else {
        EXPECT_NE(told.find(kind.told), std::string::npos) << "told: " << told;
        EXPECT_TRUE(tables() == kept_tables) << "a table changed";
      }
      EXPECT_TRUE(files(dir.path()) == kept_files) << "a file on disk changed";
      ++refused;
    }
  }
  shown_text_hook = nullptr;
  std::printf("damaged files refused: %d\n", refused);
  // Start-up ran on damaged files last: the game's tables are whole again.
  {
    test::TempDir dir;
    dir.link_all_game_files();
    EXPECT_TRUE(start_up());
  }
}

// A damaged saved copy of a level closes nothing: the copy is named, and the
// level is as its map starts it, table for table as when the copy is
// missing, with the same random draws. Odrewold's copy is entered from the
// world map of the saved game; the world map's own copy from Odrewold, after
// a save made there. The copy stays as the save left it, no state file is
// made of it, and the party can leave the level again.
TEST_F(DamagedFiles, ADamagedSavedCopyOfALevelGivesTheLevelAsItsMapStartsIt) {
  struct Case {
    int level;            // the level entered
    const char *copy;     // its saved copy
    int left;             // the level the party leaves for it
    bool save_elsewhere;  // save first on the level left, so the copy is that level's
  } cases[] = {
      {level_odrewold, "Saved/Saved1.g0", level_tamvorisk_map, false},
      {level_tamvorisk_map, "Saved/Saved0.g0", level_odrewold, true},
  };
  auto prepare = [](const Case &c) {
    if (!c.save_elsewhere) return;
    context_mode = 666;
    ASSERT_EQ(change_level(c.left), 0);
    context_mode = 0;
    ASSERT_EQ(write_saved_game(), 0);
    delete_level_files();
  };
  // The game loaded anew from the slot, as from the title menu.
  auto load = [] {
    platform::reset_script();
    saved_game_slot = 0;
    ASSERT_EQ(read_saved_game(), 0);
    seed_random(7);
  };
  auto enter = [](int level) {
    context_mode = 666;
    const int result = change_level(level);
    context_mode = 0;
    return result;
  };
  shown_text_hook = note_shown;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.copy);
    std::string missing_copy_tables;
    std::vector<Damage> damages;
    {
      test::TempDir dir;
      fresh_copy(dir);
      prepare(c);
      ASSERT_EQ(current_level, c.left);
      damages = level_file_damages(test::read_file(c.copy), c.copy, level_state_file_size, people_of_state_file, 1,
                                   3);
      std::filesystem::remove(c.copy);
      load();
      ASSERT_EQ(enter(c.level), 0);
      missing_copy_tables = tables();
    }
    for (const Damage &damage : damages) {
      SCOPED_TRACE(damage.what);
      test::TempDir dir;
      fresh_copy(dir);
      prepare(c);
      write_bytes(c.copy, damage.bytes);
      load();
      told.clear();
      platform::script_key(KEY_SPACE, ' ');
      EXPECT_EQ(enter(c.level), 0);
      EXPECT_EQ(current_level, c.level);
      EXPECT_NE(told.find(std::string("The level file ") + c.copy +
                          " is missing or damaged; the saved state of this level is lost, and the level starts "
                          "afresh from its map."),
                std::string::npos)
          << "told: " << told;
      EXPECT_TRUE(platform::script().keys.empty()) << "the message waits for its key";
      EXPECT_TRUE(tables() == missing_copy_tables) << "not the level as its map starts it";
      EXPECT_EQ(test::read_file(c.copy), damage.bytes);
      char state[64];
      level_state_path(c.level, state, sizeof state);
      EXPECT_FALSE(test::file_exists(state)) << "a state file made from the damaged copy";
      EXPECT_EQ(enter(c.left), 0) << "the party cannot leave";
    }
  }
  shown_text_hook = nullptr;
}

}  // namespace
