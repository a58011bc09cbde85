// When a battle is over and what it carries back into the world.
#include "battle/end_of_battle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/spawning.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using battle_test::BattleTest;

constexpr int kind_bear = 20;

// The fixture puts a party of two at square (20, 20), in battle_creatures[0] and [1], on a field
// with no enemy, and sets the party's cell on level 1 to (40, 40). The expected cells and squares
// in the item tests are worked out from that cell.
class EndOfBattle : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(2, 20, 20);
    // At 1 this variable makes check_victory bring in a boss instead of declaring the victory, so
    // tests start from 0 and the boss tests set it themselves.
    quest_vars[50] = 0;
    // A level of plain ground, all of it explored, with nothing lying on it.
    current_level = 1;
    party_x = 40;
    party_y = 40;
    for (uint32_t &cell : level_map) cell = battle_test::ground_tile;
    for (uint16_t &cell : explored_cells) cell = 1;
    for (Item &item : ground_items) clear_item(item);
  }
  static int on_level(const char *name, int x, int y) {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts matching items and a doubled item shows up
    // as 2.
    for (const Item &item : ground_items) n += item.x == x && item.y == y && std::strcmp(item.name, name) == 0;
    return n;
  }
  static int on_level(const char *name) {
    int n = 0;
    // An x of -1 marks a free slot, which must not be counted even if a name is still in it.
    for (const Item &item : ground_items) n += item.x != -1 && std::strcmp(item.name, name) == 0;
    return n;
  }
  // The item is dropped with battle_flag at 1 so that it goes to the battlefield. The old value is
  // put back afterwards, so the flag is unchanged for the rest of the test.
  static void lay_on_field(const char *name, int sx, int sy) {
    int kept = battle_flag;
    battle_flag = 1;
    drop_item_on_ground(make_item(name, name, 0), sx, sy);
    battle_flag = kept;
  }
};

// The same two bodies are taken through four states. A living enemy blocks the victory, and so
// does one charmed to the party; its death releases it, and a living member on side_enemy_ally
// blocks it again. The last step also shows that check_victory takes the flag back to 0.
TEST_F(EndOfBattle, AnyEnemyAliveOrCharmedHoldsTheVictoryBack) {
  int enemy = battle_test::put_creature(30, 30, side_enemy);
  check_victory();
  EXPECT_EQ(victory_flag, 0);
  battle_creatures[enemy].side = side_party_ally;  // charmed to the party
  check_victory();
  EXPECT_EQ(victory_flag, 0);
  battle_creatures[enemy].dead = 1;
  check_victory();
  EXPECT_EQ(victory_flag, 1);
  battle_creatures[1].side = side_enemy_ally;  // a member charmed to the enemy
  check_victory();
  EXPECT_EQ(victory_flag, 0);
}

// quest_vars[50] drives this: at 1 the first check adds the boss and moves it to 2, and with the
// variable at 2 the next check, made once he is dead, gives the ordinary victory.
TEST_F(EndOfBattle, TheFinalBossEntersInsteadOfTheVictory) {
  quest_vars[50] = 1;
  // A new creature is appended, so the old count is also the index of the boss.
  int before = battle_creature_count;
  check_victory();
  EXPECT_EQ(victory_flag, 0);
  EXPECT_EQ(quest_vars[50], 2);
  // This has to be fatal, because the lines below read the slot at index before, which holds the
  // boss only if one creature was added.
  ASSERT_EQ(battle_creature_count, before + 1);
  const BattleCreature &boss = battle_creatures[before];
  EXPECT_EQ(boss.template_, kind_lord_of_hell);
  EXPECT_EQ(boss.side, side_enemy);
  EXPECT_LE(distance(boss.x, boss.y, 20, 20), 5.0);
  EXPECT_TRUE(battle_test::message_shown("Suddenly Ze'Ziri the lord of Hell appears!"));
  EXPECT_TRUE(battle_test::message_shown("Ze'Ziri the lord of Hell shouts: 'You went far, but this is your end.'"));
  battle_creatures[before].dead = 1;
  check_victory();
  EXPECT_EQ(victory_flag, 1);
  // When he has fallen the victory ending of the game follows.
  win_battle(battle_kind_group);
  EXPECT_EQ(battle_test::victory_endings_shown(), 1);
}

// No enemy stands on the field here, yet with both members dead check_victory must neither declare
// a victory nor spend the boss's entrance. The variable stays at 1, and check_defeat then ends the
// game.
TEST_F(EndOfBattle, AWipeWhileTheBossWaitsIsADefeat) {
  quest_vars[50] = 1;
  battle_creatures[0].dead = battle_creatures[1].dead = 1;
  int before = battle_creature_count;
  check_victory();
  EXPECT_EQ(victory_flag, 0);
  EXPECT_EQ(quest_vars[50], 1);  // he still waits
  EXPECT_EQ(battle_creature_count, before);
  check_defeat();
  EXPECT_EQ(game_over_flag, game_is_over);
  EXPECT_EQ(battle_test::defeat_pages_shown(), 1);
}

// The first part checks how two random draws choose the text of a defeat, the second that an
// escaped member or an arena enemy turns the same wipe into a flight.
TEST_F(EndOfBattle, TheDefeatTextsTheArenaAndTheEscaped) {
  struct Case {
    int draws[2];
    const char *text;
  };
  // A first draw of 66 gives the first text. With 0 or 65 the second draw decides among the other
  // three: 0, 1 and 2 in the order listed.
  const Case cases[] = {{{66, 0}, "Congratulations! You fucking lost, man!!!"},
                        {{0, 0}, "Sorry, the enemy is victorious... better luck next time!"},
                        {{0, 1}, "You lost!"},
                        {{65, 2}, "Your party has been defeated."}};
  battle_creatures[0].dead = battle_creatures[1].dead = 1;
  for (const Case &k : cases) {
    // check_defeat does nothing once the game is over, so the flag is reset before each case.
    game_over_flag = game_goes_on;
    feed_random(k.draws, 2);
    check_defeat();
    feed_random(nullptr, 0);
    // The messages of earlier cases stay in the record, so the newest one is compared.
    EXPECT_EQ(battle_test::recorded_messages().back(), k.text);
    EXPECT_EQ(game_over_flag, game_is_over);
  }
  size_t shown_before = battle_test::recorded_messages().size();
  check_defeat();  // the game is over already: nothing
  EXPECT_EQ(battle_test::recorded_messages().size(), shown_before);

  game_over_flag = game_goes_on;
  // The member is still marked dead; the escaped mark alone makes this a flight, and the game goes
  // on.
  battle_creatures[1].escaped = 1;
  check_defeat();
  EXPECT_EQ(battle_fled, 1);
  EXPECT_EQ(game_over_flag, game_goes_on);
  // Both marks are cleared so that the next battle_fled can come from the arena enemy and not from
  // the escape.
  battle_creatures[1].escaped = 0;
  battle_fled = 0;
  battle_test::put_creature(30, 30, side_enemy, 109);  // the arena's first enemy
  check_defeat();
  EXPECT_EQ(battle_fled, 1);
}

// Two write-backs of the same body are compared, first after a battle fought by hand and then with
// quick_combat set. Hit points below zero are stored as 0, battle-only effects are dropped and
// lasting ones are kept.
TEST_F(EndOfBattle, ThePartyIsWrittenBack) {
  BattleCreature &body = battle_creatures[0];
  body.hit_points = -5;
  body.max_hit_points = 44;
  body.magic_points = 3;
  // 70000 - 65536 = 4464 is what remains in 16 bits.
  body.effects[SPELL_HASTE] = 70000;  // cut to 16 bits
  body.effects[SPELL_CHARM] = 4;      // a battle-only state
  body.effects[STATUS_STUNNED] = 2;
  body.effects[STATUS_HOLY_SHIELD] = 5;  // lasts
  characters[0].magic_points = 9;
  characters[0].worn[WORN_NECK] = make_item("Amulet of invisibility", "Amulet of invisibility", 0);
  // A body that left the field carries both marks, and escaped outweighs dead in the write-back.
  battle_creatures[1].dead = 1;
  battle_creatures[1].escaped = 1;
  store_party_after_battle();
  const Character &m = characters[0];
  EXPECT_EQ(m.hit_points, 0);
  EXPECT_EQ(m.max_hit_points, 44);
  EXPECT_EQ(m.magic_points, 9);  // spells were paid from the record
  EXPECT_EQ(static_cast<int16_t>(m.status[SPELL_HASTE]), static_cast<int16_t>(70000));
  EXPECT_EQ(m.status[SPELL_CHARM], 0);
  EXPECT_EQ(m.status[STATUS_STUNNED], 0);
  EXPECT_EQ(m.status[STATUS_HOLY_SHIELD], 5);
  EXPECT_EQ(m.status[STATUS_INVISIBLE], 1);  // the worn item gives it back
  EXPECT_EQ(characters[1].dead, 0);          // fled over the edge: alive

  // In quick combat the body's magic points are the ones that count, so the record's 9 is replaced
  // by the body's 3.
  quick_combat = 1;
  // body is a reference into battle_creatures, so this changes what the second write-back reads. A
  // petrified member is stored as dead with the status itself cleared, though the test never set
  // the body's dead mark.
  body.effects[STATUS_PETRIFIED] = 1;
  store_party_after_battle();
  EXPECT_EQ(characters[0].magic_points, 3);
  EXPECT_EQ(characters[0].dead, 1);
  EXPECT_EQ(characters[0].status[STATUS_PETRIFIED], 0);
}

// Of the four creatures put on the field, one is dead and one has changed sides. The two left are
// written to the front of the group without gaps, the size drops from 3 to 2, and the next entry
// is 0.
TEST_F(EndOfBattle, AFlightLeavesTheLivingEnemiesInTheirGroup) {
  LevelNpc &group = level_npcs[12];
  group = LevelNpc{};
  group.template_ = kind_bear;
  group.group_size = 3;
  encounter_group = 12;
  battle_test::put_creature(30, 30, side_enemy, kind_bear);
  int dead = battle_test::put_creature(31, 30, side_enemy, 22);
  battle_creatures[dead].dead = 1;
  battle_test::put_creature(32, 30, side_party_ally, 32);  // charmed: not of the group now
  battle_test::put_creature(33, 30, side_enemy, 58);
  store_surviving_enemies();
  EXPECT_EQ(group.group_size, 2);
  EXPECT_EQ(group.group[0], kind_bear);
  EXPECT_EQ(group.group[1], 58);
  EXPECT_EQ(group.group[2], 0);
  encounter_group = 555;  // no such group: nothing written, nothing read
  store_surviving_enemies();
  win_battle(battle_kind_group);
  EXPECT_EQ(group.template_, kind_bear);
}

// An item within reach of the party goes to the field and comes back to its own cell, while one
// too far off or lying in a container tile stays on the level.
TEST_F(EndOfBattle, LevelItemsMoveToTheFieldAndBackWithoutDoubling) {
  ground_items[5] = make_item("Dagger", "Dagger", 0);
  // This is one cell east and one north of the party at (40, 40). The party's cell is block (4,
  // 4), so the dagger belongs to block (5, 3), and with six squares to a block that is x 30 to 35
  // and y 18 to 23.
  ground_items[5].x = 41;
  ground_items[5].y = 39;
  ground_items[6] = make_item("Lantern", "Lantern", 0);
  ground_items[6].x = 46;  // too far from the party
  ground_items[6].y = 40;
  const int chest = 46;  // a tile whose item word is set keeps its items out
  blocks[chest].container = 1;
  level_map[cell_index(39, 40)] = chest;
  ground_items[7] = make_item("Coin", "Coin", 0);
  ground_items[7].x = 39;
  ground_items[7].y = 40;
  import_level_items();
  EXPECT_EQ(on_level("Dagger"), 0);
  EXPECT_EQ(on_level("Lantern"), 1);
  EXPECT_EQ(on_level("Coin"), 1);  // in the chest: it stays
  int on_field = -1;
  for (int i = 0; i < battle_ground_item_capacity; ++i)
    if (std::strcmp(battle_ground_items[i].name, "Dagger") == 0) on_field = i;
  // Without a match on_field stays -1 and would index before the array, so the test stops here.
  ASSERT_GE(on_field, 0);
  EXPECT_GE(battle_ground_items[on_field].x, 30);  // cell (41, 39): block (5, 3)
  EXPECT_LE(battle_ground_items[on_field].x, 35);
  EXPECT_GE(battle_ground_items[on_field].y, 18);
  EXPECT_LE(battle_ground_items[on_field].y, 23);
  export_battle_items();
  EXPECT_EQ(on_level("Dagger", 41, 39), 1);
  // A second export must find nothing left to return, or the level would hold two daggers.
  export_battle_items();
  EXPECT_EQ(on_level("Dagger"), 1);
}

TEST_F(EndOfBattle, ReturnedItemsFindACellThatTakesThem) {
  // A wall cell sends its item to a cell around it.
  level_map[cell_index(40, 40)] = battle_test::wall_tile;
  lay_on_field("Wall item", 26, 26);
  // A square far off the level's edge is clamped to it.
  party_x = 1;
  party_y = 1;
  lay_on_field("Edge item", 0, 0);
  export_battle_items();
  int found = 0;
  for (const Item &item : ground_items) {
    if (item.x == -1) continue;
    ++found;
    EXPECT_TRUE(cell_in_bounds(item.x, item.y)) << item.name;
    EXPECT_NE(level_map[cell_index(item.x, item.y)], static_cast<uint32_t>(battle_test::wall_tile)) << item.name;
  }
  EXPECT_EQ(found, 2);
  // On a world map every item comes back to the party's cell, and none is imported.
  for (Item &item : ground_items) clear_item(item);
  // Level 0 is a world map, where the square an item lay on does not matter: it returns to (50,
  // 60) although it was dropped at (3, 50).
  current_level = 0;
  party_x = 50;
  party_y = 60;
  lay_on_field("Map item", 3, 50);
  export_battle_items();
  EXPECT_EQ(on_level("Map item", 50, 60), 1);
  import_level_items();
  EXPECT_EQ(on_level("Map item", 50, 60), 1);
}

// One win_battle call is checked for its whole effect: the group is emptied, the story variable
// goes from 4 to 5, the shopkeeper's goods land on the party's cell, the clock advances and the
// battle flag is cleared.
TEST_F(EndOfBattle, AVictoryRemovesTheGroupSetsTheStoryAndMovesTheClock) {
  LevelNpc &group = level_npcs[3];
  group = LevelNpc{};
  group.template_ = kind_bear;
  group.talk_variant = 544;
  encounter_group = 3;
  quest_vars[42] = 4;
  int rolf = battle_test::put_creature(30, 30, side_enemy, 10);  // a shopkeeper with LSI
  battle_creatures[rolf].dead = 1;
  shop_stock[0] = make_item("Rope", "Rope", 0);
  shop_stock[1] = make_item("Torch", "Torch", 0);
  clear_item(shop_stock[2]);
  // Seven rounds move the clock by 70 seconds, ten for each round.
  round_counter = 7;
  const GameClock before = game_clock;
  win_battle(battle_kind_thai);
  EXPECT_EQ(group.template_, 0);
  EXPECT_EQ(quest_vars[42], 5);
  EXPECT_EQ(on_level("Rope", 40, 40), 1);
  EXPECT_EQ(on_level("Torch", 40, 40), 1);
  // The goods on the ground are copies, so the stock must still be there after the victory.
  EXPECT_STREQ(shop_stock[0].name, "Rope");  // the shop keeps its stock
  EXPECT_EQ(on_level("+1 Ring of protection", 40, 40), 1);
  const long seconds = ((game_clock.hour * 60L + game_clock.minute) * 60 + game_clock.second) -
                       ((before.hour * 60L + before.minute) * 60 + before.second);
  // Adding a day before the remainder keeps the difference right across midnight: from 23:59:30 to
  // 00:00:40 it is -86330, which becomes 70.
  EXPECT_EQ((seconds + 86400) % 86400, 70);
  EXPECT_TRUE(battle_test::message_shown("You are victorious!"));
  EXPECT_EQ(battle_flag, 0);
  EXPECT_EQ(game_over_flag, game_goes_on);
}

// The story's variables a won battle writes, by the kind that fought in it
// (on its own level for some) or by the talk of the group it fought.
TEST_F(EndOfBattle, AVictoryWritesTheStoryOfWhoFoughtInIt) {
  // Each row gives the fighter, the level, the group's talk and the story variable before and
  // after. Rows with equal before and after values show that the wrong level or an ordinary
  // creature leaves the story alone.
  struct Case {
    int kind, level, talk, variable, before, after;
  };
  const Case cases[] = {
      {kind_goblin_leader, 20, 0, quest_goblin_leader, 2, 4},
      {kind_goblin_leader, 20, 0, quest_goblin_leader, 3, 5},  // the leader slain after he paid
      {kind_badong, 5, 0, quest_badong, 1, 2},
      {kind_werdeth, 47, 0, quest_orcish_chief, 1, 2},
      {kind_maxim, 65, 0, quest_mayor_of_cadar, 2, 3},
      {kind_cult_leader, level_bandit_camp, 0, quest_bandit_camp, 1, 2},
      {kind_cult_leader, 1, 0, quest_bandit_camp, 1, 1},  // elsewhere he is no camp's leader
      {kind_scotia, level_mine_4, 0, quest_scotia_the_witch, 1, 2},
      {kind_scotia, 1, 0, quest_scotia_the_witch, 1, 1},
      {kind_bear, 69, 543, quest_catacombs, 1, 2},                // the cult of the catacombs
      {kind_bear, 15, 544, quest_mushroom_groups_defeated, 2, 3},  // one more group of mushroom men
      {kind_bear, 1, 0, quest_goblin_leader, 2, 2},
  };
  for (const Case &k : cases) {
    // The preceding win_battle ended its battle, so each row gets a new party and field before its
    // own values are set.
    battle_test::party_on_plain_field(2, 20, 20);
    current_level = k.level;
    LevelNpc &group = level_npcs[3];
    group = LevelNpc{};
    // The kind goes both into the group's record and onto the field as the slain foe, so a row
    // does not tell which of the two win_battle reads.
    group.template_ = k.kind;
    group.talk_variant = k.talk;
    encounter_group = 3;
    quest_vars[k.variable] = k.before;
    const int foe = battle_test::put_creature(30, 30, side_enemy, k.kind);
    battle_creatures[foe].dead = 1;
    win_battle(battle_kind_group);
    EXPECT_EQ(quest_vars[k.variable], k.after) << "kind " << k.kind << " on level " << k.level;
    // Several rows share a variable; clearing it keeps one row's result out of the next.
    quest_vars[k.variable] = 0;
  }
}

// The hit points are stored as after any battle, but the scratch group keeps its template, five
// rounds leave the clock unmoved and the usual victory message is not shown.
TEST_F(EndOfBattle, AnArenaVictoryWritesBackButTakesNoTime) {
  LevelNpc &group = battle_scratch_group;
  group = LevelNpc{};
  group.template_ = kind_bear;
  encounter_group = group_scratch;
  int gladiator = battle_test::put_creature(30, 30, side_enemy, 109);
  battle_creatures[gladiator].dead = 1;
  battle_creatures[0].hit_points = 11;
  round_counter = 5;
  const GameClock before = game_clock;
  win_battle(49);
  EXPECT_EQ(characters[0].hit_points, 11);
  EXPECT_EQ(group.template_, kind_bear);
  EXPECT_EQ(game_clock.second, before.second);
  EXPECT_EQ(game_clock.minute, before.minute);
  EXPECT_FALSE(battle_test::message_shown("You are victorious!"));
}

}  // namespace
