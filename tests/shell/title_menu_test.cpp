// The title menu and its roads: moving the selection, a new world, and a
// whole New game and Load game driven by scripted keys on a fixture level.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "../world/world_fixture.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/classes.h"
#include "characters/party_state.h"
#include "front/title_menu.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/level_files.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "map_turn/world_encounters.h"
#include "platform/device.h"
#include "saves/saved_games.h"
#include "spells/spell_state.h"
#include "ui/help_viewer.h"
#include "world_data/quest_variables.h"

using namespace world_test;
using platform::script_key;

namespace {

// Drives the title menu with keys queued in advance, then checks the globals and files it leaves
// behind. A test queues its whole script with enter, typed and the fixture's helpers, then calls
// run_menu, which plays the keys until the device has none left. The keys answer prompts strictly
// in order, so one too many or too few shifts each later answer. title_selection is reset in SetUp
// only, so a second run_menu in a test starts from the entry where the first one stopped.
void enter() { script_key(KEY_ENTER, 13); }
void typed(const char *text) {
  platform::script_text(text);
  enter();
}

class Title : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    with_screens();
    fill_class_names();
    game.init_races();
    game.init_spell_table();
    dir_.link_game_file("items.dos");
    game.init_item_tables();
    context_mode = context_none;
    title_selection = 0;
    std::FILE *f = std::fopen("tamv.cfg", "w");
    std::fputs("[Main]\n", f);
    std::fclose(f);
    // The list of saved games starts with no names, so the first New game takes slot 0, which the
    // tests below rely on.
    f = std::fopen("sgames.cfg", "w");
    std::fputs("[Games]\n", f);
    std::fclose(f);
    f = std::fopen("tamvdat.tmp", "w");
    // Flat figures: each race has 5 in all eight attributes and each class has 0.
    for (const char *race : {"Human", "Dwarf", "Elf", "Golem", "Halfling", "Fairy", "Lizardman", "Orc", "Troll"})
      std::fprintf(f, "[%s]\nImageY = 192\nSt = 5\nCo = 5\nDx = 5\nIn = 5\nCh = 5\nWi = 5\nWp = 5\nLe = 5\n", race);
    for (int k = 0; k < 9; ++k)
      std::fprintf(f, "[%s]\nSt = 0\nCo = 0\nDx = 0\nIn = 0\nCh = 0\nWi = 0\nWp = 0\nLe = 0\n", class_name(k));
    std::fclose(f);
    // Saved games are written under this directory, as in Saved/Savegame.g0.
    std::filesystem::create_directories("Saved");
    install_level("town.al2", "odrewold.al2");
  }
  // New game: the party "Road" of eight Human Fighters called "Hero", the
  // introduction read; then the keys of the game itself.
  void script_new_party() {
    // Picks the selected menu entry, so title_selection must be 0 (New game) when this script
    // starts.
    enter();
    typed("Road");
    for (int m = 0; m < 8; ++m) {
      enter();  // Human
      enter();  // Fighter
      enter();  // attributes
      typed("Hero");
      enter();  // portrait
      enter();  // accept
    }
    for (int page = 0; page < 5; ++page) script_key(KEY_SPACE, ' ');
  }
  void quit_game() {
    // 17 is the character code of Ctrl+Q, Q being the 17th letter; the Y then confirms.
    script_key(KEY_Q, 17);
    script_key(KEY_Y, 'y');
  }
  // Runs the menu until the script runs out.
  void run_menu() {
    // Running out of keys is the normal end of a run. The globals keep the values they had when
    // the next key was asked for, and the tests read those.
    try {
      run_title_menu();
    } catch (const platform::ScriptExhausted &) {
    }
  }
};

TEST_F(Title, SelectionWrapsAndEscDoesNothing) {
  // Up from 0 wraps to 5, the last of six entries. The next run starts there: Down wraps to 0 and
  // Esc leaves it at 0.
  script_key(KEY_UP, 0);
  run_menu();
  EXPECT_EQ(title_selection, 5);
  script_key(KEY_DOWN, 0);
  script_key(KEY_ESC, 27);
  run_menu();
  EXPECT_EQ(title_selection, 0);
  script_key(KEY_DOWN, 0);
  script_key(KEY_DOWN, 0);
  run_menu();
  EXPECT_EQ(title_selection, 2);
}

TEST_F(Title, ANewWorldStartsClean) {
  // Marks are planted in each table first, so a zero found afterwards shows that it was cleared.
  for (int m = 0; m < 8; ++m) {
    characters[m].backpack[3] = make_item("Rope", "Rope", 0);
    characters[m].status[4] = 7;
    characters[m].level = 9;
    spell_block_flags[m][12] = 1;
    party_spell_states[m][31] = 50;
  }
  copy_text(hired_mercenaries[2].Name, "Borin");
  level_visited[40] = 1;
  level_alarm[1] = 2;
  quest_vars[quest_goblin_leader] = 3;
  quest_vars[99] = 1;
  // init_new_world alone clears entry 99 but leaves entry 100, so the 7 must survive both rounds.
  // A whole New game clears further, as entry 500 shows in a later test.
  quest_vars[100] = 7;
  for (int round = 0; round < 2; ++round) {
    init_new_world();
    EXPECT_EQ(game_clock.year, 753);
    EXPECT_EQ(game_clock.day, 1);
    // The starting time and gold vary, so only bounds can be checked: hours 5 to 14, minutes 5 to
    // 54, gold 350 to 449.
    EXPECT_GE(game_clock.hour, 5);
    EXPECT_LE(game_clock.hour, 14);
    EXPECT_GE(game_clock.minute, 5);
    EXPECT_LE(game_clock.minute, 54);
    EXPECT_GE(party_gold, 350);
    EXPECT_LT(party_gold, 450);
    for (int m = 0; m < 8; ++m) {
      EXPECT_STREQ(characters[m].backpack[3].name, "");
      EXPECT_EQ(characters[m].status[4], 0);
      EXPECT_EQ(characters[m].level, 1);
      EXPECT_EQ(spell_block_flags[m][12], 0);
      EXPECT_EQ(party_spell_states[m][31], 0);
      EXPECT_EQ(characters[m].hunger, characters[m].hunger_limit);
    }
    EXPECT_STREQ(hired_mercenaries[2].Name, "");
    EXPECT_EQ(level_visited[40], 0);
    EXPECT_EQ(level_alarm[1], 0);
    EXPECT_EQ(quest_vars[quest_goblin_leader], 0);
    EXPECT_EQ(quest_vars[99], 0);
    EXPECT_EQ(quest_vars[100], 7);
    const CreatureTemplate &g = creature_templates[354];
    EXPECT_NE(std::strstr(g.Name, " the gladiator"), nullptr);
    EXPECT_EQ(g.HitPoints, 100);
    EXPECT_EQ(g.AttackSkill, 250);
    // Four pictures are possible, 32 rows apart: 192 + 32 * k for k from 0 to 3.
    EXPECT_TRUE(g.ImageY == 192 || g.ImageY == 224 || g.ImageY == 256 || g.ImageY == 288);
  }
}

TEST_F(Title, NewGameThenLoadGameComesBackToTheSameCell) {
  script_new_party();
  // Two steps east, then quit without saving again.
  script_key(KEY_RIGHT, 0);
  script_key(KEY_RIGHT, 0);
  quit_game();
  run_menu();
  EXPECT_EQ(current_level, 1);
  EXPECT_EQ(saved_game_slot, 0);
  EXPECT_TRUE(std::filesystem::exists("Saved/Savegame.g0"));
  // get_config_string reads whichever file was made current last, so sgames.cfg is selected before
  // the lookup.
  set_config_file("sgames.cfg");
  EXPECT_STREQ(get_config_string("Games", "0", ""), "Road");
  for (const Item &item : ground_items)
    if (item.name[0]) EXPECT_STREQ(item.shown_name, item.name);
  const int saved_x = 36, saved_y = 27;  // the first save is made before any step
  // Load game: the slot of the first save.
  script_key(KEY_DOWN, 0);
  enter();
  enter();
  quit_game();
  // With the position zeroed, 36 and 27 can come only from the saved game, not from what the first
  // run left.
  party_x = party_y = 0;
  run_menu();
  EXPECT_EQ(title_selection, 1);
  EXPECT_EQ(party_x, saved_x);
  EXPECT_EQ(party_y, saved_y);
  EXPECT_STREQ(characters[0].name, "Hero");
  EXPECT_STREQ(party_name, "Road");
  for (int m = 0; m < 8; ++m) {
    EXPECT_EQ(last_spell_choice[m], -1);
    EXPECT_EQ(character_mana_usage[m], 1);
  }
}

// What an earlier game of the run left outside the saved tables is gone in
// the next game, New or loaded; the options and the viewer's place stay.
TEST_F(Title, NewGameAndLoadGameLeaveNothingOfTheGameBeforeButKeepTheOptions) {
  const Game kept_game = game;
  const HelpTopics kept_help = help_topics;
  const int32_t kept_shortcut = spell_shortcuts[0];
  // Plants one value in each of several separate globals. It is called before each road, because
  // the New game run wipes them and the Load game check would otherwise prove nothing.
  auto leave_an_earlier_game = [] {
    followers[0] = LevelNpc{};
    followers[0].template_ = 9;
    follower_count = 1;
    character_backups[1].level = 7;
    quest_vars[500] = 9;
    last_spell_choice[3] = 12;
    trade_mode = 1;
    world_encounter_slot = 5;
  };
  auto expect_nothing_of_it = [](const char *road) {
    SCOPED_TRACE(road);
    EXPECT_EQ(follower_count, 0);
    EXPECT_EQ(character_backups[1].level, 0);
    EXPECT_EQ(quest_vars[500], 0);
    EXPECT_EQ(last_spell_choice[3], -1);
    EXPECT_EQ(trade_mode, 0);
    EXPECT_EQ(world_encounter_slot, 0);
    EXPECT_EQ(game.Volume, 77);
    EXPECT_EQ(spell_shortcuts[0], 5);
    EXPECT_EQ(help_topics.help_scroll, 160);
  };
  // These three are set once, ahead of both runs, and must come through New game and Load game
  // unchanged.
  game.Volume = 77;
  spell_shortcuts[0] = 5;
  help_topics.help_scroll = 160;

  leave_an_earlier_game();
  script_new_party();
  quit_game();
  run_menu();
  ASSERT_TRUE(std::filesystem::exists("Saved/Savegame.g0"));
  expect_nothing_of_it("New game");

  leave_an_earlier_game();
  // The selection is still 0 after the New game run, so one Down reaches Load game. The first
  // Enter opens it and the second takes slot 0.
  script_key(KEY_DOWN, 0);
  enter();
  enter();
  quit_game();
  run_menu();
  ASSERT_EQ(saved_game_slot, 0);
  expect_nothing_of_it("Load game");

  // These globals belong to the whole process, so later tests would otherwise start with volume 77
  // and the changed shortcut.
  game = kept_game;
  help_topics = kept_help;
  spell_shortcuts[0] = kept_shortcut;
}

TEST_F(Title, InterruptedCreationFreesTheSlot) {
  enter();
  typed("Gone");
  // Creation is abandoned after the party is named but before any member is made.
  script_key(KEY_ESC, 27);
  script_key(KEY_Y, 'y');
  run_menu();
  EXPECT_EQ(new_game_setup, 0);
  set_config_file("sgames.cfg");
  // The empty default covers both a removed key and a blank one; either way the slot must count as
  // free again.
  EXPECT_STREQ(get_config_string("Games", "0", ""), "");
  EXPECT_EQ(find_free_game_slot(), 0);
}

}  // namespace
