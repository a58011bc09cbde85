// Scripted games on the built world: the party walks the world maps and
// meets what each terrain brings, talks, trades, fights and evades; picks
// and kicks locks, opens and empties a chest, meets a mimic, rests until
// monsters come, hunts, and picks a pocket in Odrewold until the guards come.
// The keys go through the exploration loop's commands; where a roll decides,
// the dice are fed.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "exploration/exploration_loop.h"
#include "inventory/trade_state.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "support/battle_spy.h"
#include "support/built_tiles.h"
#include "support/dice.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using platform::script_key;

class Play : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    dir_.link_all_game_files();
    ASSERT_EQ(test::read_built_tile_table(), 0);
    kept_creatures_.assign(reinterpret_cast<const char *>(creature_templates),
                           reinterpret_cast<const char *>(creature_templates) + sizeof creature_templates);
    game.init_creature_templates();
    game.init_item_tables();
    platform::set_graphics_mode(1);
    if (!back_buffer || !map_view_bitmap || !clean_view_bitmap) create_working_bitmaps();
    std::memset(quest_vars, 0, sizeof quest_vars);
    std::memset(level_visited, 0, sizeof level_visited);
    std::memset(level_last_visit_day, 0, sizeof level_last_visit_day);
    std::memset(level_alarm, 0, sizeof level_alarm);
    std::memset(visible_cells, 0, sizeof visible_cells);
    party();
    game_clock = {8, 0, 0, 150, 149, 753};
    resting_flag = 0;
    game_over_flag = 0;
    party_gold = 0;
    clear_level_state();
    current_level = 7;
  }
  void TearDown() override {
    feed_random(nullptr, 0);
    std::memcpy(creature_templates, kept_creatures_.data(), sizeof creature_templates);
    resting_flag = 0;
    context_mode = 0;
    current_character = 0;
  }

  // Four friends: Ann, a thief with a thief's tools, and three fighters.
  void party() {
    std::memset(characters, 0, sizeof characters);
    const char *names[8] = {"Ann", "Bo", "Cy", "Di", "#NOTHING", "#NOTHING", "#NOTHING", "#NOTHING"};
    for (int m = 0; m < 8; ++m) {
      Character &c = characters[m];
      std::strcpy(c.name, names[m]);
      c.own_index = static_cast<int16_t>(m);
      c.dead = m < 4 ? 0 : 1;
      c.hit_points = c.max_hit_points = 40;
      c.hunger = c.hunger_limit = 150.0;
      c.level = 1;
      for (int &a : c.attributes) a = 15;
    }
    characters[8].own_index = 8;
    current_character = 0;
    characters[0].backpack[0] = make_item("Lockpicks", "Lockpicks", 0);
    for (int id : {SKILL_LOCKPICKS, SKILL_KICKING, SKILL_HUNTING, SKILL_STEALING})
      characters[0].values[skill_value_entry(id)] = 120;
  }
  void enter(int level, int x, int y) {
    context_mode = 666;
    ASSERT_EQ(change_level(level), 0) << level;
    context_mode = 0;
    party_x = x;
    party_y = y;
    update_visibility();
  }
  void feed(std::vector<int> draws) {
    fed_ = std::move(draws);
    feed_random(fed_.data(), static_cast<int>(fed_.size()));
  }
  static std::vector<int> roll(int v) { return test::open_roll_draws(v); }
  void key(int c) { script_key(0, c); }
  void enter_key() { script_key(KEY_ENTER, 13); }
  void down() { script_key(KEY_DOWN, 0); }
  void toward(int dx, int dy) {
    static const int scancodes[3][3] = {{KEY_7_PAD, KEY_8_PAD, KEY_9_PAD}, {KEY_4_PAD, 0, KEY_6_PAD},
                                        {KEY_1_PAD, KEY_2_PAD, KEY_3_PAD}};
    script_key(scancodes[dy + 1][dx + 1], 0);
  }
  int step(int dx, int dy) {
    static const int codes[3][3] = {{key_code_north_west, key_code_north, key_code_north_east},
                                    {key_code_west, 0, key_code_east},
                                    {key_code_south_west, key_code_south, key_code_south_east}};
    message_buffer[0] = 0;
    return run_exploration_command(codes[dy + 1][dx + 1]);
  }
  // A command of the loop aimed at the neighbour (dx, dy).
  void command(int letter, int dx, int dy) {
    message_buffer[0] = 0;
    toward(dx, dy);
    run_exploration_command(letter);
  }
  std::string said() const { return message_buffer; }
  int block(int x, int y) const { return cell_block(x, y); }
  const std::vector<test::BattleCall> &battles() const { return test::BattleSpy::calls(); }
  bool keys_left() const { return !platform::script().keys.empty(); }

  // A cell of one of the Blocks with a passable west neighbour, away from
  // the people, the strange man's cell and the notes.
  bool find_cell(std::initializer_list<int> wanted, int &x, int &y) {
    for (int cx = 2; cx < 94; ++cx)
      for (int cy = 2; cy < 94; ++cy) {
        bool match = false;
        for (int b : wanted) match |= block(cx, cy) == b;
        if (!match || !bump_cell_free(cx, cy) || !bump_cell_free(cx - 1, cy)) continue;
        if (current_level == 0 && std::abs(cx - 70) < 3 && std::abs(cy - 16) < 3) continue;
        bool near = false;
        for (const LevelNpc &n : level_npcs) near |= n.template_ != 0 && std::abs(n.x - cx) < 4 && std::abs(n.y - cy) < 4;
        for (int i = 0; i <= last_cell_note; ++i) near |= cell_notes[i].x == cx && cell_notes[i].y == cy;
        if (near) continue;
        x = cx;
        y = cy;
        return true;
      }
    return false;
  }
  bool bump_cell_free(int x, int y) const {
    const int b = block(x, y);
    return blocks[b].impassable == 0 && b != 17 && b != 14;
  }

  test::TempDir dir_;
  test::BattleSpy spy_;
  std::vector<char> kept_creatures_;
  std::vector<int> fed_;
};

// Every table of every isle: each terrain's group is fought once and
// evaded once, stepping onto it from the west.
TEST_F(Play, EachIslesTerrainsBringTheirGroupsToFightAndToEvade) {
  struct Table {
    int level;
    std::initializer_list<int> terrain;
    int roll, kind;
    bool rare_roll;
  };
  const Table tables[] = {
      {0, {61, 96, 98}, 1, 169, true},                             // giant frogs in the swamps
      {0, {0, 2, 33, 62, 130, 609, 688, 995}, 4, 32, true},        // wolves in the wilds
      {0, {1060, 1061}, 1, 23, false},                             // bandits on the roads
      {32, {61, 96, 98}, 2, 76, true},                             // crocodiles
      {32, {993, 994, 997}, 3, 53, false},                         // vipers in the desert
      {32, {0, 2, 33, 62, 130, 609, 688, 995}, 4, 77, true},       // elephants
      {32, {1060, 1061}, 2, 23, false},
      {33, {0, 2, 33, 62, 130, 609, 688, 995}, 4, 501, true},      // yetis
      {33, {1060, 1061}, 1, 23, false},
  };
  for (const Table &t : tables) {
    enter(t.level, 10, 10);
    int x, y;
    ASSERT_TRUE(find_cell(t.terrain, x, y)) << t.level;
    for (bool fight : {true, false}) {
      party_x = x - 1;
      party_y = y;
      game_clock.hour = 8;
      std::vector<int> draws = {0, 0, t.roll, 0};  // travel, the chance, the table, the size
      if (t.rare_roll) draws.push_back(0);
      if (t.level == 0 && y > 15) draws.push_back(0);  // the south grows wilder
      draws.push_back(fight ? 0 : 1);                    // the side, or the escape
      feed(draws);
      key(fight ? 'f' : 'e');
      const size_t before = battles().size();
      step(1, 0);
      EXPECT_FALSE(keys_left()) << t.level << " " << x << "," << y;
      if (fight) {
        ASSERT_EQ(battles().size(), before + 1) << t.level << " Block " << block(x, y);
        EXPECT_EQ(battles().back().group, 98);
        EXPECT_EQ(battles().back().record.group[0], t.kind) << t.level << " Block " << block(x, y);
      } else {
        EXPECT_EQ(battles().size(), before);
        EXPECT_NE(said().find("You succesfully evade the "), std::string::npos) << said();
      }
      EXPECT_EQ(party_x, x);
    }
    platform::reset_script();
  }
}

TEST_F(Play, TravellersOnTheRoadsTradeTalkAndFight) {
  enter(0, 10, 10);
  int x, y;
  ASSERT_TRUE(find_cell({1060, 1061}, x, y));
  party_gold = 2000;
  // The merchant: his goods for sale, then back to his talk, and farewell.
  party_x = x - 1;
  party_y = y;
  feed({0, 0, 0});
  key('c');
  enter_key();  // "Let us trade."
  script_key(KEY_ESC, 27);  // the trade screen is left
  down();
  enter_key();  // "No, thanks."
  step(1, 0);
  EXPECT_FALSE(keys_left());
  EXPECT_NE(std::string(trader_name).find(" the merchant"), std::string::npos);
  EXPECT_TRUE(characters[8].backpack[0].name[0]);
  EXPECT_EQ(trade_mode, 0);
  EXPECT_EQ(current_character, 0);
  EXPECT_TRUE(battles().empty());
  // The farmer sells his food; robbing him is a fight with him alone.
  party_x = x - 1;
  feed({0, 0, 3});
  key('c');
  enter_key();  // "Show us what you have."
  script_key(KEY_ESC, 27);
  step(1, 0);
  EXPECT_FALSE(keys_left());
  EXPECT_NE(std::string(trader_name).find(" the farmer"), std::string::npos);
  party_x = x - 1;
  feed({0, 0, 3});
  key('c');
  down();
  enter_key();  // "Hand it all over, peasant!"
  step(1, 0);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].record.group[0], 406);
  EXPECT_EQ(battles()[0].loot.items[0].x, 1);
}

TEST_F(Play, ThePeopleOfTheWorldMaps) {
  // Bandits by the road of Tamvorisk take all the gold and go.
  enter(0, 10, 10);
  int bandits = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == 23 && level_npcs[i].talk_variant == 1) bandits = i;
  ASSERT_GE(bandits, 0);
  const int bx = level_npcs[bandits].x, by = level_npcs[bandits].y;
  party_gold = 777;
  party_x = bx + 2;
  party_y = by;
  feed({0, 0, 0});  // travel, the one in five who is met, the chance
  key('c');
  down();
  enter_key();  // "Take it, take it all."
  step(-1, 0);
  EXPECT_FALSE(keys_left());
  EXPECT_EQ(party_gold, 0);
  EXPECT_EQ(level_npcs[bandits].template_, 0);
  // The strange man asks for help.
  party_x = 69;
  party_y = 16;
  feed({0});
  key('c');
  enter_key();
  step(1, 0);
  EXPECT_EQ(quest_vars[25], 2);
  // On Anhsirk they fight.
  enter(32, 10, 10);
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == 23 && level_npcs[i].talk_variant == 1) bandits = i;
  party_x = level_npcs[bandits].x + 2;
  party_y = level_npcs[bandits].y;
  feed({0, 0, 0});
  key('c');
  enter_key();  // "Never! Fight!"
  step(-1, 0);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, bandits);
  // A lone yeti on Ralos is evaded.
  enter(33, 10, 10);
  int yeti = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == 501) yeti = i;
  ASSERT_GE(yeti, 0);
  party_x = level_npcs[yeti].x + 2;
  party_y = level_npcs[yeti].y;
  feed({0, 0, 0, 1});
  key('e');
  step(-1, 0);
  EXPECT_EQ(said(), "You succesfully evade the yetis. ") << said();
}

TEST_F(Play, ALockedDoorIsPickedAndTheJailDoorKicked) {
  // The heavy oak door of the elves' vault gives to the lockpicks.
  enter(74, 81, 83);
  ASSERT_EQ(blocks[block(82, 83)].kind, BLOCK_DOOR_LOCKED);
  feed(roll(140));
  toward(1, 0);
  message_buffer[0] = 0;
  run_exploration_command('P');
  EXPECT_EQ(said(), "Ann picks the lock open. ");
  EXPECT_EQ(blocks[block(82, 83)].kind, BLOCK_DOOR_CLOSED);
  command('o', 1, 0);
  EXPECT_EQ(blocks[block(82, 83)].kind, BLOCK_DOOR_OPEN);
  // The jail of Odrewold is kicked in under the captain's eyes.
  enter(1, 38, 4);
  ASSERT_EQ(block(38, 3), 38);
  feed(roll(120));
  command('k', 0, -1);
  EXPECT_NE(said().find("shouts: What the hell are you doing?"), std::string::npos) << said();
  EXPECT_NE(said().find("Ann kicks the door open."), std::string::npos) << said();
  EXPECT_NE(said().find("shouts: Freedom!"), std::string::npos) << said();
  EXPECT_EQ(block(38, 3), 40);
}

TEST_F(Play, AChestIsOpenedAndEmptied) {
  enter(76, 28, 15);
  ASSERT_EQ(block(29, 15), 46);
  command('o', 1, 0);
  EXPECT_EQ(said(), "Ann opens the chest. ");
  toward(1, 0);
  key('y');  // "It contains: Lotus flower. Would you like to take it? (Y/n)"
  message_buffer[0] = 0;
  run_exploration_command('s');
  EXPECT_FALSE(keys_left());
  EXPECT_EQ(said().find("Ann picks up: "), 0u) << said();
  EXPECT_STREQ(characters[0].backpack[1].name, "Lotus flower");
  command('s', 1, 0);
  EXPECT_EQ(said(), "You find nothing interesting there. ");
  command('c', 1, 0);
  EXPECT_EQ(said(), "Ann closes the chest. ");
}

TEST_F(Play, AMimicWaitsInTheCaves) {
  enter(7, 94, 66);
  int mimic = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == kind_mimic) mimic = i;
  ASSERT_GE(mimic, 0);
  ASSERT_EQ(level_npcs[mimic].x, 95);
  toward(1, 0);
  script_key(KEY_SPACE, ' ');  // "Oh! That's a mimic! (space)"
  run_exploration_command('o');
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, mimic);
  EXPECT_EQ(battles()[0].side, 6);
  int goods = 0;
  for (const Item &item : battles()[0].loot.items) goods += item.x == 1;
  EXPECT_EQ(goods, 2) << "the chest's coins and its weapon";
  EXPECT_FALSE(keys_left());
}

TEST_F(Play, MonstersEndTheRest) {
  enter(2, 48, 36);
  int goblins = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == 48 && level_npcs[i].y == 39) goblins = i;
  ASSERT_GE(goblins, 0);
  level_npcs[goblins].aware = 1;  // they heard the party come in
  characters[1].hit_points = 5;
  test::BattleSpy::during() = [] { resting_flag = 0; };  // a battle ends any rest
  key('y');
  run_exploration_command('r');
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, goblins);
  EXPECT_EQ(said().find("Rested."), std::string::npos);
  EXPECT_EQ(resting_flag, 0);
  EXPECT_LT(characters[1].hit_points, 40);
}

TEST_F(Play, AHuntInTheForestsOfTamvorisk) {
  enter(0, 10, 10);
  int x, y;
  ASSERT_TRUE(find_cell({2}, x, y));
  party_x = x;
  party_y = y;
  feed(roll(200));  // + 100 in the forest, + Hunting - 20
  message_buffer[0] = 0;
  run_exploration_command('h');
  EXPECT_NE(said().find("Ann finds: "), std::string::npos) << said();
  EXPECT_NE(std::string(characters[0].backpack[1].name).find(" meat"), std::string::npos);
}

TEST_F(Play, APocketPickedInOdrewoldAndTheGuardsAnswer) {
  enter(1, 30, 27);
  int townsman = -1, guard = -1;
  for (int i = 0; i < level_npc_capacity; ++i) {
    if (level_npcs[i].x == 30 && level_npcs[i].y == 26 && level_npcs[i].template_ != 0) townsman = i;
    if (level_npcs[i].x == 29 && level_npcs[i].y == 27 && level_npcs[i].template_ == 9) guard = i;
  }
  ASSERT_GE(townsman, 0);
  ASSERT_GE(guard, 0);
  party_gold = 5000;
  characters[0].values[skill_value_entry(SKILL_STEALING)] = 40;
  const int stealing = characters[0].get_skill(SKILL_STEALING);
  ASSERT_TRUE(stealing > 75 && stealing <= 150) << stealing;  // a roll of 150 steals, 0 fails
  // A townsman's pocket holds nothing in a town.
  std::vector<int> success = roll(150);
  success.push_back(3);  // the coins there would have been
  feed(success);
  command('O', 0, -1);
  EXPECT_EQ(said(), "It seems that there is no gold in the pocket. ");
  // Seen at it: he cries out, and the guard beside them comes for a fine.
  party_x = 30;
  party_y = 27;
  level_npcs[townsman].x = 30;  // as they stood before the turn went by
  level_npcs[townsman].y = 26;
  level_npcs[guard].x = 29;
  level_npcs[guard].y = 27;
  update_visibility();
  feed({0, 5, 1});
  toward(0, -1);
  enter_key();  // "We will pay the fine."
  message_buffer[0] = 0;
  run_exploration_command('O');
  EXPECT_FALSE(keys_left());
  EXPECT_EQ(said().find("Ann fails and is detected. "), 0u) << said();
  EXPECT_NE(said().find("shouts: Here's a thief! Somebody help me!"), std::string::npos);
  EXPECT_EQ(party_gold, 2000);
  EXPECT_EQ(level_alarm[1], 0);
  EXPECT_EQ(level_npcs[guard].state, NPC_PEACEFUL);
}

}  // namespace
