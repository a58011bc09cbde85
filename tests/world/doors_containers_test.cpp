// Doors, chests and coffins: their states under open, close, kick and search,
// the rolls against locks and stout doors, the jail of Odrewold, the kicked
// chest's breakage, the mimic's ambush, picking locks and taking items.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "map_turn/doors_containers.h"
#include "map_turn/game_clock.h"
#include "world/wider_world_fixture.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using world_test::set_block;

// The expected results below rest on fixed steps between ids: a closed thing plus 1 is its open
// form (46 to 47, 94 to 95), and a locked or secret one plus 2 is its closed form (44 to 46, 101
// to 103).
constexpr int locked_chest = 44, closed_chest = 46, open_chest = 47, coffin = 94, open_coffin = 95;
constexpr int secret_door = 101, hidden_door = 103, stout_door = 117, floor_ = world_test::floor_;

// Puts the block table, the acting character and the ground into a known state, so that a test
// only has to place one block beside the party and call the action. The helpers work on the game's
// own globals and hold no copy.
class Cells : public wider_test::WiderWorldTest {
 protected:
  void SetUp() override {
    WiderWorldTest::SetUp();
    set_block(locked_chest, 1, 1, BLOCK_CHEST_LOCKED, 1);
    set_block(closed_chest, 1, 1, BLOCK_CHEST_CLOSED, 1);
    set_block(open_chest, 1, 1, BLOCK_CHEST_OPEN, 1);
    set_block(coffin, 1, 1, BLOCK_COFFIN_CLOSED, 1);
    set_block(open_coffin, 1, 1, BLOCK_COFFIN_OPEN, 1);
    set_block(secret_door, 0, 1, BLOCK_DOOR_SECRET);
    set_block(hidden_door, 0, 1, BLOCK_DOOR_CLOSED);
    set_block(stout_door, 0, 1, BLOCK_DOOR_LOCKED);
    // The stout door differs from other locked doors by its picture: this overlay is what takes
    // 400 off the roll of a kick or a lockpick.
    blocks[stout_door].overlay_x = 1824;
    blocks[stout_door].overlay_y = 448;
    // These four ids are of a door kind, yet the messages expected for them speak of a coffin, so
    // the kind alone does not settle the wording.
    for (int b : {461, 463}) set_block(b, 0, 1, BLOCK_DOOR_CLOSED);
    for (int b : {462, 464}) set_block(b, 1, 0, BLOCK_DOOR_OPEN);
    for (int b : {world_test::closed_door, world_test::locked_door}) set_block(b, 0, 1, blocks[b].kind);
    current_character = 0;
    door_cell_count = 0;
    for (Item &item : ground_items) clear_item(item);
  }
  // Taking several items leaves a no-cell value in these globals, which outlive the test; they go
  // back to 0 before the base class cleans up.
  void TearDown() override {
    inventory_ground_x = inventory_ground_y = 0;
    WiderWorldTest::TearDown();
  }
  int at(int x, int y) const { return static_cast<int>(level_map[cell_index(x, y)]); }
  // Seconds since midnight, without the day. The tests only ask whether it changed, so a turn that
  // passes midnight still counts, while one of exactly 24 hours would not show.
  long clock() const { return game_clock.hour * 3600L + game_clock.minute * 60L + game_clock.second; }
  void skill(int id, double value) { characters[0].values[skill_value_entry(id)] = value; }
  void lay(int slot, const char *name, int x, int y) {
    ground_items[slot] = make_item(name, name, 0);
    ground_items[slot].x = x;
    ground_items[slot].y = y;
  }
};

TEST_F(Cells, DoorsChestsAndCoffinsMoveThroughTheirStates) {
  enum Command { OPEN, CLOSE, KICK, SEARCH };
  struct Case {
    Command command;
    int block, becomes;
    const char *message;
    bool turn;
  };
  // Trying a locked door or chest takes a turn though nothing moves, and so does a kick or search
  // without result; opening or closing where there is nothing to open or close takes none. Closed
  // doors and chests give way to a kick without a fed roll.
  const Case cases[] = {
      {OPEN, 40, 41, "Ann opens the door. ", true},
      {OPEN, 461, 462, "Ann opens the coffin. ", true},
      {OPEN, 38, 38, "The door is locked. ", true},
      {OPEN, locked_chest, locked_chest, "The chest is locked. ", true},
      {OPEN, closed_chest, open_chest, "Ann opens the chest. ", true},
      {OPEN, coffin, open_coffin, "Ann opens the coffin. ", true},
      {OPEN, floor_, floor_, "There's nothing to open there! ", false},
      {CLOSE, 41, 40, "Ann closes the door. ", true},
      {CLOSE, 464, 463, "Ann closes the coffin. ", true},
      {CLOSE, open_chest, closed_chest, "Ann closes the chest. ", true},
      {CLOSE, open_coffin, coffin, "Ann closes the coffin. ", true},
      {CLOSE, closed_chest, closed_chest, "Nothing to close there! ", false},
      {KICK, 40, 41, "Ann kicks the door open. ", true},
      {KICK, 463, 464, "Ann kicks the coffin open. ", true},
      {KICK, closed_chest, open_chest, "Ann kicks the chest open. ", true},
      {KICK, coffin, open_coffin, "Ann kicks the coffin open. ", true},
      {KICK, 527, 552, "Ann kicks. Splatch! ", true},
      {KICK, floor_, floor_, "Ann kicks. No result. ", true},
      {SEARCH, secret_door, hidden_door, "Ann found a secret door. ", true},
      {SEARCH, 77, 78, "Ann finds: a trap. ", true},
      {SEARCH, 685, 686, "Ann finds: a trap. ", true},
      {SEARCH, closed_chest, closed_chest, "You should open it first. ", true},
      {SEARCH, floor_, floor_, "You find nothing interesting there. ", true},
  };
  for (const Case &c : cases) {
    put(41, 40, c.block);
    // Messages are added to the end of the buffer, so it is emptied before each case; otherwise
    // said() would return the earlier rows' text as well.
    message_buffer[0] = 0;
    const long before = clock();
    switch (c.command) {
      case OPEN: open_at(41, 40); break;
      case CLOSE: close_at(41, 40); break;
      case KICK: kick_at(41, 40); break;
      case SEARCH: search_at(41, 40); break;
    }
    EXPECT_EQ(at(41, 40), c.becomes) << c.message;
    EXPECT_EQ(said(), c.message);
    EXPECT_EQ(clock() != before, c.turn) << c.message;
  }
}

// The next state is found by adding to the id or taking from it, so ids at the ends of the table
// need a guard. 1499 + 1 and 1498 + 2 both give 1500, one past the last Block, and 0 - 1 is below
// the first.
TEST_F(Cells, NoStateLeadsOffTheTileTableOrTheMap) {
  set_block(1499, 0, 1, BLOCK_DOOR_CLOSED);
  set_block(1498, 0, 1, BLOCK_DOOR_LOCKED);
  put(41, 40, 1499);
  open_at(41, 40);
  EXPECT_EQ(at(41, 40), 1499);
  EXPECT_EQ(said(), "There's nothing to open there! ");
  put(41, 40, 1498);
  skill(SKILL_KICKING, 1000);
  message_buffer[0] = 0;
  kick_at(41, 40);
  EXPECT_EQ(at(41, 40), 1498);
  EXPECT_EQ(said(), "Ann kicks. No result. ");
  set_block(0, 1, 0, BLOCK_DOOR_OPEN);  // an open door would close below the table's first Block
  put(41, 40, 0);
  message_buffer[0] = 0;
  close_at(41, 40);
  EXPECT_EQ(at(41, 40), 0);
  EXPECT_EQ(said(), "Nothing to close there! ");
  // Cells off the map are never written, whatever their Block would be.
  set_block(0, 1, 0, BLOCK_DOOR_CLOSED);
  party_x = 0;
  message_buffer[0] = 0;
  open_at(-1, 40);
  kick_at(-1, 40);
  search_at(-1, 40);
  EXPECT_EQ(said(), "There's nothing to open there! Ann kicks. No result. You find nothing interesting there. ");
  set_block(0, 1, 0, 0);
}

TEST_F(Cells, KickingALockedDoorNeedsARollAbove150) {
  skill(SKILL_KICKING, 100);
  // The thresholds below are exact sums, so anything else that added to the skill would shift
  // them; this stops the test before it checks wrong numbers.
  ASSERT_EQ(characters[0].get_skill(SKILL_KICKING), 100);
  struct Case {
    int block, roll, becomes;
    const char *message;
  };
  // A skill of 100 adds 50 to the roll. 100 + 50 = 150 is not above 150, while 101 + 50 = 151 is;
  // for the stout door 501 + 50 - 400 = 151. The result is the closed door, id + 2 (38 to 40),
  // although the message says it was kicked open.
  const Case cases[] = {
      {38, 100, 38, "The door resists. "},
      {38, 101, 40, "Ann kicks the door open. "},
      {stout_door, 500, stout_door, "The door resists. "},  // its picture takes 400 off
      {stout_door, 501, stout_door + 2, "Ann kicks the door open. "},
  };
  for (const Case &c : cases) {
    put(41, 40, c.block);
    message_buffer[0] = 0;
    feed_roll(c.roll);
    kick_at(41, 40);
    EXPECT_EQ(at(41, 40), c.becomes) << c.roll;
    EXPECT_EQ(said(), c.message) << c.roll;
  }
}

// The scene needs the level, the door and two people: Vanril, who watches from (36, 4), and a man
// behind the door at (39, 3). Both tries at the door are answered by a shout before their outcome
// is told, and the kick that succeeds gives the man a goal to go to.
TEST_F(Cells, TheJailOfOdrewold) {
  current_level = 1;
  party_x = 37;
  party_y = 3;
  put(38, 3, 38);
  person(5, 114, 36, 4, NPC_WAITING);
  std::strcpy(level_npcs[5].name, "Vanril");
  person(6, 227, 39, 3, NPC_WAITING);
  std::strcpy(level_npcs[6].name, "Man");
  visible_cells[cell_index(36, 4)] = 1;
  feed({0});
  open_at(38, 3);
  EXPECT_EQ(said(), "Vanril shouts: Keep yer hands out of that door! The door is locked. ");
  message_buffer[0] = 0;
  skill(SKILL_KICKING, 100);
  feed_roll(140);
  kick_at(38, 3);
  EXPECT_EQ(said(), "Vanril shouts: What the hell are you doing? Ann kicks the door open. Man shouts: Freedom! ");
  EXPECT_EQ(at(38, 3), 40);
  EXPECT_EQ(npc_goals[6].mode, 1);
  EXPECT_EQ(npc_goals[6].x, 22);
  EXPECT_EQ(npc_goals[6].y, 5);
  // Out of his sight the captain says nothing.
  visible_cells[cell_index(36, 4)] = 0;
  put(38, 3, 38);
  message_buffer[0] = 0;
  open_at(38, 3);
  EXPECT_EQ(said(), "The door is locked. ");
}

TEST_F(Cells, AKickedChestMayBreakItsTopItem) {
  dir_.link_game_file("items.dos");  // what breaks is read from the item's kind
  game.init_item_tables();
  skill(SKILL_KICKING, 100);
  struct Case {
    const char *top;
    int break_roll;
    bool gone, broken;
    const char *message;
  };
  // A break roll under 20 breaks: 19 does, 20 does not. A broken potion disappears, a broken sword
  // stays and gets flag 2, and the ring stays whole even at 0.
  const Case cases[] = {
      {"Potion of heal minor wounds", 19, true, false,
       "Something sounded to break inside the chest. Ann kicks the chest open. "},
      {"Long sword", 0, false, true, "Something sounded to break inside the chest. Ann kicks the chest open. "},
      {"Ring of mana", 0, false, false, "Ann kicks the chest open. "},
      {"Potion of heal minor wounds", 20, false, false, "Ann kicks the chest open. "},
  };
  for (const Case &c : cases) {
    for (Item &item : ground_items) clear_item(item);
    put(41, 40, locked_chest);
    lay(0, "Long sword", 41, 40);
    lay(1, "Potion of heal minor wounds", 41, 40);
    // The highest used slot on the cell counts as the top. Slots 2 and 3 stay empty, so the top
    // cannot be found by stopping at the first gap.
    lay(4, c.top, 41, 40);
    message_buffer[0] = 0;
    const long before = clock();
    // The first draw opens the lock, 101 + 50 = 151; the second is the break roll and is read
    // after it.
    feed_roll(101, {c.break_roll});
    kick_at(41, 40);
    EXPECT_EQ(at(41, 40), closed_chest) << c.top;
    EXPECT_EQ(said(), c.message) << c.top;
    EXPECT_EQ(ground_items[4].name[0] == 0, c.gone) << c.top;
    EXPECT_EQ(item_has_flag(ground_items[4], 2) == 1, c.broken) << c.top;
    EXPECT_FALSE(item_has_flag(ground_items[0], 2)) << "only the top item is tested";
    EXPECT_EQ(clock(), before) << "a chest kicked open takes no turn";
  }
  // An empty chest is kicked open safely; a failed kick takes a turn.
  for (Item &item : ground_items) clear_item(item);
  put(41, 40, locked_chest);
  message_buffer[0] = 0;
  feed_roll(101, {0});
  kick_at(41, 40);
  EXPECT_EQ(said(), "Ann kicks the chest open. ");
  put(41, 40, locked_chest);
  message_buffer[0] = 0;
  const long before = clock();
  feed_roll(100);
  kick_at(41, 40);
  EXPECT_EQ(said(), "Ann kicks the chest. The chest resists. ");
  EXPECT_NE(clock(), before);
}

TEST_F(Cells, AMimicWaitsAmongTheChests) {
  // The template's picture row stands for the disguise. The first ambush moves the person's
  // portrait_y 16 past it, and the second must leave it there.
  const int image_y = creature_templates[90].ImageY;
  put(41, 41, closed_chest);
  LevelNpc &m = person(8, 90, 41, 41, NPC_WAITING);
  m.portrait_y = image_y;
  m.battle_kind = 41;
  item_lists[8].items[0] = make_item("300 coins", "300 coins", 0);
  item_lists[8].items[0].x = 1;
  key(KEY_SPACE, ' ');  // "Oh! That's a mimic! (space)"
  open_at(41, 41);
  ASSERT_EQ(battles().size(), 1u);
  EXPECT_EQ(battles()[0].group, 8);
  EXPECT_EQ(battles()[0].side, 3);  // south-east of the party
  EXPECT_STREQ(battles()[0].loot.items[0].name, "300 coins");
  EXPECT_EQ(level_npcs[8].portrait_y, image_y + 16);
  EXPECT_EQ(at(41, 41), closed_chest);
  // Fled from, it shows itself already: its picture turns only once.
  key(KEY_SPACE, ' ');
  kick_at(41, 41);
  EXPECT_EQ(battles().size(), 2u);
  EXPECT_EQ(level_npcs[8].portrait_y, image_y + 16);
  // On a closed door the door simply opens.
  put(41, 41, 40);
  open_at(41, 41);
  EXPECT_EQ(at(41, 41), 41);
  EXPECT_EQ(battles().size(), 2u);
  EXPECT_FALSE(keys_left());
}

TEST_F(Cells, PickingLocks) {
  characters[0].backpack[3] = make_item("+2 Lockpicks", "+2 Lockpicks", 0);
  skill(SKILL_LOCKPICKS, 40);
  ASSERT_EQ(characters[0].get_skill(SKILL_LOCKPICKS), 40);
  struct Case {
    int block, roll, becomes;
    const char *message;
    bool turn;
  };
  // The roll + 40 / 4 + 5 x 2 must pass 150.
  const Case cases[] = {
      {38, 130, 38, "Ann fails to pick the lock open. ", true},
      {38, 131, 40, "Ann picks the lock open. ", true},
      {stout_door, 531, stout_door + 2, "Ann picks the lock open. ", true},
      {locked_chest, 131, closed_chest, "Ann picks the lock open. ", true},
      {closed_chest, 0, closed_chest, "", false},
  };
  // With 10 from the skill and 10 from the +2 tool, 130 gives exactly 150 and fails, 131 gives 151
  // and passes; the stout door takes 400 off, so 531 is the least that opens it.
  for (const Case &c : cases) {
    put(41, 40, c.block);
    message_buffer[0] = 0;
    const long before = clock();
    // The 0 after the roll is the draw for learning, and the key is the direction: right of the
    // party at (40, 40) is (41, 40). Both have to be in place before the call.
    feed_roll(c.roll, {0});
    key(KEY_RIGHT, 0);
    pick_lock_at();
    EXPECT_EQ(at(41, 40), c.becomes) << c.roll;
    EXPECT_EQ(said(), c.message) << c.roll;
    EXPECT_EQ(clock() != before, c.turn);
  }
  EXPECT_EQ(characters[0].values[skill_value_entry(SKILL_LOCKPICKS)], 40.0) << "random(6) gave 0";
  put(41, 40, locked_chest);
  feed_roll(131, {1});
  key(KEY_RIGHT, 0);
  pick_lock_at();
  EXPECT_EQ(characters[0].values[skill_value_entry(SKILL_LOCKPICKS)], 41.0) << "one time in six";
  // No direction chosen; lockpicks too deep in the pack are not found.
  key(KEY_ESC, 27);
  pick_lock_at();
  EXPECT_FALSE(keys_left());
  characters[0].backpack[60] = characters[0].backpack[3];
  clear_item(characters[0].backpack[3]);
  key(KEY_RIGHT, 0);
  pick_lock_at();
  EXPECT_TRUE(keys_left()) << "no direction is asked";
}

TEST_F(Cells, SomethingInTheWayOfADoor) {
  put(41, 40, 41);
  lay(0, "Dagger", 41, 40);
  close_at(41, 40);
  EXPECT_EQ(at(41, 40), 40) << "items do not hinder";
  put(41, 40, 41);
  person(0, 9, 41, 40, NPC_PEACEFUL);
  message_buffer[0] = 0;
  const long before = clock();
  close_at(41, 40);
  EXPECT_EQ(said(), "Something is on the way! ");
  EXPECT_EQ(at(41, 40), 41);
  EXPECT_EQ(clock(), before);
}

TEST_F(Cells, HiddenPlacesFoundBySearching) {
  struct Case {
    int level, x, y, block, becomes;
    const char *message;
  };
  // Level, cell and block must all match. (24, 12) hides a cave on level 0 while block 5 lies
  // there; the same cell with floor on it, or on level 32, gives nothing.
  const Case cases[] = {
      {17, 4, 2, 2, 51, "Ann finds: An ancient dwarven temple "},
      {0, 24, 12, 5, 39, "Ann finds: a cave. "},
      {0, 90, 81, 5, 39, "Ann finds: a cave. "},
      {32, 48, 53, 5, 39, "Ann finds: a cave. "},
      {0, 24, 12, floor_, floor_, "You find nothing interesting there. "},
      {32, 24, 12, 5, 5, "You find nothing interesting there. "},
  };
  for (const Case &c : cases) {
    current_level = c.level;
    party_x = c.x - 1;
    party_y = c.y;
    put(c.x, c.y, c.block);
    quest_vars[10] = 0;
    message_buffer[0] = 0;
    search_at(c.x, c.y);
    EXPECT_EQ(at(c.x, c.y), c.becomes) << c.level;
    EXPECT_EQ(said(), c.message) << c.level;
    EXPECT_EQ(quest_vars[10], c.becomes == 51 ? 1 : 0);
  }
}

TEST_F(Cells, TakingWhatLiesThere) {
  characters[0].attributes[ATTR_STRENGTH] = characters[0].attributes[ATTR_CONSTITUTION] = 15;
  // Coins go to the purse; one item on the party's own cell is taken at once.
  lay(2, "25 coins", 40, 40);
  pick_up_at(40, 40);
  EXPECT_EQ(party_gold, 25);
  EXPECT_EQ(characters[0].backpack[0].name[0], 0);
  EXPECT_EQ(ground_items[2].name[0], 0);
  lay(3, "Dagger", 40, 40);
  pick_up_at(40, 40);
  EXPECT_STREQ(characters[0].backpack[0].name, "Dagger");
  EXPECT_EQ(said(), "Ann picks up: 25 coins Ann picks up: Dagger ");
  message_buffer[0] = 0;
  pick_up_at(40, 40);
  EXPECT_EQ(said(), "There are no items on the ground. ");

  // A look into the open chest next to the party asks first.
  put(41, 40, open_chest);
  lay(5, "Ring of mana", 41, 40);
  // An n leaves the ring where it lies and Enter takes it. The third search finds the chest empty
  // and runs with no key queued, so it must not ask.
  key(0, 'n');
  search_at(41, 40);
  EXPECT_STREQ(ground_items[5].name, "Ring of mana");
  key(KEY_ENTER, 13);
  search_at(41, 40);
  EXPECT_STREQ(characters[0].backpack[1].name, "Ring of mana");
  message_buffer[0] = 0;
  search_at(41, 40);
  EXPECT_EQ(said(), "You find nothing interesting there. ");

  // Several items open the container screen on the cell, which is then
  // no cell again.
  lay(6, "Apple", 41, 40);
  lay(7, "Rope", 41, 40);
  key(KEY_ESC, 27);
  pick_up_at(41, 40);
  platform::reset_script();
  EXPECT_EQ(inventory_ground_x, -141);
  EXPECT_EQ(inventory_ground_y, -5451);

  put(41, 40, closed_chest);
  message_buffer[0] = 0;
  pick_up_at(41, 40);
  EXPECT_EQ(said(), "Maybe you should open it. ");
  // Nothing lies on (40, 40) any more, yet the answer is about room and not about an empty ground:
  // with the pack full, that check comes first. The loop also overwrites the dagger and the ring
  // taken above.
  for (int s = 0; s < 199; ++s) characters[0].backpack[s] = make_item("Stone", "Stone", 0);
  message_buffer[0] = 0;
  pick_up_at(40, 40);
  EXPECT_EQ(said(), "There's no room in Ann's backpack. ");
}

}  // namespace
