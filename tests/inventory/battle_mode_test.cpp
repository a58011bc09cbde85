// The inventory screen during a battle: the acting member and the ground of
// his square only, and what each action costs of his action points.
#include "battle/battle_run_state.h"
#include "battle_turn.h"
#include "bodies/battle_creatures.h"
#include "inventory_fixture.h"
#include "inventory_screen/inventory_view.h"
#include "spells/spell_table.h"
#include "ui/palette_colours.h"

namespace {

using test::named;
using test::still_open;

// Plays the inventory screen as member 2 in the middle of his battle turn. SetUp gives him 5
// action points and the square (20, 30); keys go in through run(), and the checks then read the
// points left, the item lists and the message boxes. The points live in his battle body, not in
// his character record. A run spends them for good, so a test has to refill them with points()
// before the next action that must not be refused.
class BattleMode : public test::InventoryTest {
 protected:
  // The base goes first so that nothing it sets can override the turn. begin() keeps the old
  // bodies before it writes new values.
  void SetUp() override {
    InventoryTest::SetUp();
    turn.begin(5);
    battle_screen = true;
  }
  // The battle bodies, their count and the active creature go back first, in the reverse order of
  // SetUp.
  void TearDown() override {
    turn.end();
    InventoryTest::TearDown();
  }
  static void points(int n) { test::BattleTurn::points(n); }
  static int points_left() { return test::BattleTurn::points_left(); }
  Character &cara() { return characters[2]; }

 private:
  test::BattleTurn turn;
};

TEST_F(BattleMode, OnlyTheActingMemberAndTheGroundOfHisSquare) {
  // None of these keys may leave another member in view or another transfer target behind.
  EXPECT_EQ(run(0, {'.', '1', '4', key_code_east}), still_open);
  EXPECT_EQ(current_character, 2);
  EXPECT_EQ(transfer_target, 2);
  // The item lies on the square that begin() chose, so '.' now opens record 8, the ground, with
  // the dagger in its first line.
  drop_item_on_ground(named("Dagger"), 20, 30);
  EXPECT_EQ(run(0, {'.'}), still_open);
  EXPECT_EQ(current_character, 8);
  EXPECT_EQ(std::string(trade_list[0].name), "Dagger");
  EXPECT_EQ(run(0, {',', '3'}), still_open);
  EXPECT_EQ(current_character, 2);
  // Passing items on waits for the battle's end.
  give(2, "Sword");
  EXPECT_EQ(run(0, {'t', 'g'}), still_open);
  EXPECT_TRUE(carries(2, "Sword"));
}

TEST_F(BattleMode, PuttingOnCostsAllPointsTakingOffOne) {
  give(2, "Sword");
  give(2, "Skull cap");
  // Space raises the hand question and Esc turns it down: the sword stays in the backpack, yet the
  // points go from 5 to 0.
  EXPECT_EQ(run(0, {key_code_space, key_code_esc}), still_open);
  EXPECT_EQ(points_left(), 0) << "all points go, even when the hand question is turned down";
  EXPECT_TRUE(carries(2, "Sword"));
  // No points were refilled, so this Space is refused before any hand question.
  EXPECT_EQ(run(0, {key_code_space, 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("Not enough movement points."));
  points(3);
  EXPECT_EQ(run(0, {key_code_south, key_code_space}), still_open);
  EXPECT_EQ(std::string(cara().worn[WORN_HELMET].name), "Skull cap");
  EXPECT_EQ(points_left(), 0);
  // Taking off costs a single point, so 3 becomes 2, where putting on took all 3.
  points(3);
  equipment_cursor = 0;
  EXPECT_EQ(run(0, {key_code_tab, key_code_space}), still_open);
  EXPECT_EQ(std::string(cara().worn[WORN_HELMET].name), "");
  EXPECT_EQ(points_left(), 2);
}

TEST_F(BattleMode, TheQuiverCostsAPointOnlyWhenItTakesSome) {
  // A quiver of 20 is full, so none of the 6 arrows fit and the 5 points stay.
  cara().arrows = 20;
  give(2, "6 arrows");
  EXPECT_EQ(run(0, {key_code_space}), still_open);
  EXPECT_EQ(points_left(), 5);
  // Two of the 6 arrows fit now, which costs one point: 5 becomes 4.
  cara().arrows = 18;
  EXPECT_EQ(run(0, {key_code_space}), still_open);
  EXPECT_EQ(cara().arrows, 20);
  EXPECT_EQ(points_left(), 4);
}

TEST_F(BattleMode, DroppingLaysTheItemOnTheSquareForAPoint) {
  give(2, "Dagger");
  give(2, "Mace");
  EXPECT_EQ(run(0, {'d'}), still_open);
  EXPECT_EQ(std::string(battle_ground_items[0].name), "Dagger");
  EXPECT_EQ(battle_ground_items[0].x, 20);
  EXPECT_EQ(battle_ground_items[0].y, 30);
  // The list for the ground outside battles must stay empty; the battle has its own.
  EXPECT_EQ(std::string(ground_items[0].name), "");
  EXPECT_EQ(points_left(), 4);
  EXPECT_EQ(ground_items_here, 1);
  points(0);
  EXPECT_EQ(run(0, {'d', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("Not enough movement points."));
  EXPECT_TRUE(carries(2, "Mace"));
}

TEST_F(BattleMode, UseKeysInABattle) {
  // Points are set just too low for each action: a book and a carrot are refused even with 5, a
  // throw with 1 because it needs 2.
  struct Case {
    const char *item;
    int key;
    int points;
    const char *message;
  } cases[] = {
      {"Book of fire dart", 'r', 5, "Not enough movement points."},
      {"Scroll of light", 'r', 0, "Not enough movement points."},
      {"Carrot", 'e', 5, "Not enough movement points."},
      {"Potion of healing", 'D', 0, "Not enough movement points."},
      {"Wand of fire dart", 'Z', 0, "Not enough movement points."},
      {"Dagger", 'T', 1, "Not enough movement points. You need 2 movement points in order to throw an item."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.item);
    fresh(2);
    give(2, c.item);
    points(c.points);
    EXPECT_EQ(run(0, {c.key, 'q'}, 1), still_open);
    EXPECT_TRUE(box_shows(c.message));
    EXPECT_TRUE(carries(2, c.item));
  }
  fresh(2);
  give(2, "Scroll of light");
  // Blindness is read from the battle body, and it gives its own message instead of the one about
  // points.
  battle_creatures[2].effects[SPELL_BLINDNESS] = 3;
  EXPECT_EQ(run(0, {'r', 'q'}, 1), still_open);
  EXPECT_TRUE(box_shows("You're blind, you can't read!"));
  battle_creatures[2].effects[SPELL_BLINDNESS] = 0;
  // Herbs are quick enough to eat; a throw ends the creature's visit.
  fresh(2);
  give(2, "Lotus flower");
  EXPECT_EQ(run(0, {'e'}), inventory_item_used);
  fresh(2);
  give(2, "Dagger");
  // Two points are exactly what a throw needs, so the visit ends instead of staying open.
  points(2);
  EXPECT_EQ(run(0, {'T', key_code_esc}), inventory_visit_ended);
}

TEST_F(BattleMode, TheScreenShowsThePointsAndNoTransferStrip) {
  platform::reset_script();
  points(4);
  list_backpack_lines();
  draw_inventory_screen();
  // Strip counts lit pixels where the transfer strip would be; corner counts heading-coloured
  // pixels at the top right, where the points are written.
  int strip = 0, corner = 0;
  for (int y = 114; y < 170; y++)
    for (int x = 384; x < 640; x++) strip += getpixel(back_buffer, x, y) != 0;
  for (int y = 8; y < 20; y++)
    for (int x = 560; x < 640; x++) corner += getpixel(back_buffer, x, y) == colour_heading;
  EXPECT_EQ(strip, 0);
  EXPECT_GT(corner, 0);
  // Outside a battle the same area does light up, which proves that the zero above was measured in
  // the right place.
  battle_flag = 0;
  draw_inventory_screen();
  strip = 0;
  for (int y = 114; y < 170; y++)
    for (int x = 384; x < 640; x++) strip += getpixel(back_buffer, x, y) != 0;
  EXPECT_GT(strip, 0);
}

}  // namespace
