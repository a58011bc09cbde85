// The inventory screen's key loop: moving over the list and the equipment
// panel as one ring, choosing the shown record, and what leaving shows.
#include "inventory_fixture.h"

namespace {

using test::still_open;

// Feeds scripted keys to the inventory screen and checks the globals they leave behind: list
// cursor and scroll position, equipment focus and line, the record shown and the transfer target.
// Run() opens the screen on the current record when its first argument is 0, and on the ground
// list when it is 6. Records 0 to 7 are the party, while record 8 holds what lies on the ground or
// a trader's wares. Globals such as current_character carry over from one run to the next within a
// test, so the order of the runs matters.
class ScreenKeys : public test::InventoryTest {
 protected:
  void rows(int member, int count) {
    for (int i = 0; i < count; i++) {
      char name[20];
      std::snprintf(name, sizeof name, "Potion of test %02d", i);
      give(member, name);
    }
  }
  void lay_on_ground(const char *name) { drop_item_on_ground(test::named(name), 10, 10); }
};

// With 20 rows, End shows the last 15: cursor 19, top 5. Paging moves 6 rows and keeps the cursor
// at most 10 below the top, so two pages give cursor 12, top 2. The equipment lines run from 0,
// the head, to 9, the boots.
TEST_F(ScreenKeys, ListAndEquipmentFormOneRing) {
  rows(0, 20);
  struct Case {
    const char *what;
    std::initializer_list<int> keys;
    int cursor, top, focus, line;
  } cases[] = {
      {"page down from row 0", {key_code_south_east}, 6, 0, 0, 0},
      {"end", {key_code_south_west}, 19, 5, 0, 0},
      {"down past row 10 scrolls", {key_code_south_east, key_code_south_east}, 12, 2, 0, 0},
      {"home after end", {key_code_south_west, key_code_north_west}, 0, 0, 0, 0},
      {"up at row 0 goes to the boots", {key_code_north}, 0, 0, 1, 9},
      {"down from the boots to the first visible row",
       {key_code_south_west, key_code_north_west, key_code_north, key_code_south},
       0, 0, 0, 9},
      {"up from the head to the last row", {key_code_north, key_code_north_west, key_code_north}, 19, 5, 0, 0},
      {"down at the last row goes to the head", {key_code_south_west, key_code_south}, 19, 5, 1, 0},
      {"tab toggles", {key_code_tab}, 0, 0, 1, 0},
      {"page keys do nothing on the equipment", {key_code_tab, key_code_south_east}, 0, 0, 1, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Only the equipment line is set back by hand, since some cases leave it at 9. The list cursor
    // is not, so the expected rows also rely on each run starting at row 0.
    equipment_cursor = 0;
    EXPECT_EQ(run(0, c.keys), still_open);
    EXPECT_EQ(list_cursor, c.cursor);
    EXPECT_EQ(list_top, c.top);
    EXPECT_EQ(equipment_focus, c.focus);
    EXPECT_EQ(equipment_cursor, c.line);
  }
}

TEST_F(ScreenKeys, EmptyBackpackGoesDownToTheHead) {
  EXPECT_EQ(run(0, {key_code_south}), still_open);
  EXPECT_EQ(equipment_focus, 1);
  EXPECT_EQ(equipment_cursor, 0);
}

TEST_F(ScreenKeys, GroundListHasNoEquipmentPanel) {
  lay_on_ground("Dagger");
  lay_on_ground("Sword");
  // Member 2 opens the list. The second run starts with record 8 already showing, so the 2
  // expected at the end must come from the opener remembered earlier.
  current_character = 2;
  EXPECT_EQ(run(6, {key_code_north, key_code_south, key_code_south, key_code_tab}), still_open);
  EXPECT_EQ(current_character, 8);
  EXPECT_EQ(trade_list_count, 2);
  EXPECT_EQ(list_cursor, 1);
  EXPECT_EQ(equipment_focus, 0);
  // Leaving goes back to the member who opened the list.
  EXPECT_EQ(run(6, {key_code_esc}), inventory_left);
  EXPECT_EQ(current_character, 2);
}

TEST_F(ScreenKeys, FullStopReachesTheGroundOnlyWhenItemsLieThere) {
  current_character = 7;
  EXPECT_EQ(run(0, {'.'}), still_open);
  EXPECT_EQ(current_character, 0);
  current_character = 0;
  EXPECT_EQ(run(0, {','}), still_open);
  EXPECT_EQ(current_character, 7);

  // With an item on the ground, record 8 joins the round between 7 and 0, in both directions.
  lay_on_ground("Dagger");
  current_character = 7;
  EXPECT_EQ(run(0, {'.'}), still_open);
  EXPECT_EQ(current_character, 8);
  EXPECT_EQ(std::string(trade_list[0].name), "Dagger");
  EXPECT_EQ(run(0, {'.'}), still_open);
  EXPECT_EQ(current_character, 0);
  EXPECT_EQ(run(0, {','}), still_open);
  EXPECT_EQ(current_character, 8);
}

TEST_F(ScreenKeys, LeavingRecord8ReturnsToTheOpenerNotAnEarlierVisitor) {
  lay_on_ground("Dagger");
  return_character = 5;  // left over from an earlier visit
  current_character = 3;
  // Five full stops lead from 3 over 4, 5, 6 and 7 to record 8, so neither the stale 5 nor the
  // last member passed may come back.
  EXPECT_EQ(run(0, {'.', '.', '.', '.', '.', key_code_esc}), inventory_left);
  EXPECT_EQ(current_character, 3);
}

TEST_F(ScreenKeys, OneCharacterGame) {
  for (int m = 1; m < 8; m++) {
    // The name is what marks an empty place: a member who is merely dead can still be shown by his
    // digit.
    std::strcpy(characters[m].name, "#NOTHING");
    characters[m].dead = 1;
  }
  transfer_target = 4;  // from an earlier game with a whole party
  EXPECT_EQ(run(0, {'.', '3', key_code_east}), still_open);
  EXPECT_EQ(current_character, 0);
  EXPECT_EQ(transfer_target, 0);
  lay_on_ground("Dagger");
  EXPECT_EQ(run(0, {'.'}), still_open);
  EXPECT_EQ(current_character, 8);
  EXPECT_EQ(run(0, {',', '8'}), still_open);
  EXPECT_EQ(current_character, 0);
}

TEST_F(ScreenKeys, DigitsAndTransferTarget) {
  characters[5].dead = 1;
  EXPECT_EQ(run(0, {'6', key_code_west, key_code_west}), still_open);
  EXPECT_EQ(current_character, 5);  // shown although dead
  EXPECT_EQ(transfer_target, 6);
  // The target goes round the party: from 6 to 7, then 0, then 1.
  EXPECT_EQ(run(0, {key_code_east, key_code_east, key_code_east}), still_open);
  EXPECT_EQ(transfer_target, 1);
}

TEST_F(ScreenKeys, LeavingATradeShowsTheTradingMember) {
  trade_mode = 1;
  trading_character = 4;
  current_character = 8;
  give(8, "Dagger");
  EXPECT_EQ(run(0, {'2', key_code_esc}), inventory_left);
  EXPECT_EQ(current_character, 4);
  current_character = 8;
  EXPECT_EQ(run(0, {key_code_esc}), inventory_left);
  EXPECT_EQ(current_character, 4);
}

TEST_F(ScreenKeys, SheetAndUpgradeScreenEndTheVisit) {
  EXPECT_EQ(run(0, {'x', key_code_esc}), inventory_visit_ended);
  EXPECT_EQ(run(0, {'z', key_code_esc}), inventory_visit_ended);
  // Not for record 8.
  lay_on_ground("Dagger");
  // On record 8 both keys leave the loop waiting for more input.
  EXPECT_EQ(run(6, {'x', 'z'}), still_open);
}

TEST_F(ScreenKeys, CheatKeyNamesTheSpellOfTheRow) {
  give(0, "Dagger");
  EXPECT_EQ(run(0, {'L', 'q'}, 1), still_open);
  EXPECT_FALSE(box_shows("This item carries no spell."));
  cheat_mode = 1;
  EXPECT_EQ(run(0, {'L', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("This item carries no spell."));
}

}  // namespace
