// Drawing the inventory screen: the scroll bar, the colour of the cursor bar
// by row, the empty equipment panel of record 8, and a stack described by
// one of its items.
#include <vector>

#include "inventory/item_information.h"
#include "inventory/item_prices.h"
#include "inventory_fixture.h"
#include "inventory_screen/inventory_view.h"
#include "levels/level_state.h"
#include "spells/spell_table.h"
#include "ui/palette_colours.h"
#include "world_data/tile_table.h"

namespace {

using test::named;

// Draws the panels of the inventory screen into back_buffer and compares single pixels or whole
// areas with what they should show. These two colours stand in for the scroll bar's pictures:
// SetUp paints them into graphics_sheet, so that a pixel found on the screen tells track from
// thumb. The list lines have to be built before a panel is drawn, which draw_list() does for the
// list tests.
constexpr int track_colour = 201;
constexpr int thumb_colour = 202;

class Drawing : public test::InventoryTest {
 protected:
  // The track is 12 pixels wide and 264 high, the thumb equally wide and 14 high.
  void SetUp() override {
    InventoryTest::SetUp();
    rectfill(graphics_sheet, 2548, 914, 2559, 914 + 263, track_colour);
    rectfill(graphics_sheet, 2548, 1186, 2559, 1186 + 13, thumb_colour);
  }
  // Wipes the sheet so that the painted colours do not reach later tests.
  void TearDown() override {
    clear_bitmap(graphics_sheet);
    InventoryTest::TearDown();
  }
  // The number makes each name different; equal potions would be stacked into one line.
  void rows(int count) {
    for (int i = 0; i < count; i++) {
      char name[24];
      std::snprintf(name, sizeof name, "Potion of test %02d", i);
      give(0, name);
    }
  }
  // Keeps the cursor within the 15 visible rows: cursor 14 leaves the top at 0, cursor 15 moves it
  // to 1.
  void draw_list(int cursor) {
    list_backpack_lines();
    list_cursor = cursor;
    list_top = cursor > 14 ? cursor - 14 : 0;
    draw_item_list_panel(0);
  }
  int at(int x, int y) { return getpixel(back_buffer, x, y); }
  // x 360 lies inside the cursor bar whether it ends at 376 or, beside a scroll bar, at 364.
  int bar_at_row0() {
    draw_list(0);
    return at(360, 240);
  }
};

TEST_F(Drawing, ScrollBarOnlyForMoreThanFifteenRows) {
  rows(15);
  draw_list(0);
  EXPECT_EQ(at(370, 240), colour_highlight_bar);  // the bar runs to x 376
  give(0, "Potion of test 15");
  draw_list(0);
  EXPECT_EQ(at(370, 220), thumb_colour);
  EXPECT_EQ(at(370, 240), track_colour);
  EXPECT_EQ(at(365, 240), 0);  // the bar stops at x 364
  // On the last of 16 rows the thumb is at its lowest and starts at y 464; the pixel above it is
  // still track.
  draw_list(15);
  EXPECT_EQ(at(370, 216 + 248), thumb_colour);
  EXPECT_EQ(at(370, 216 + 247), track_colour);
}

TEST_F(Drawing, CursorBarColourFollowsTheRow) {
  Item sword = named("Sword");
  mark_broken(sword);
  add_item(0, sword);
  EXPECT_EQ(bar_at_row0(), colour_warning);
  fresh(0);
  Item key = named("Key of the Sun");
  // The key is broken too, but its own colour wins over the warning.
  mark_broken(key);
  add_item(0, key);
  EXPECT_EQ(bar_at_row0(), colour_sky_key_bar);
  fresh(0);
  add_item(0, make_item("Sword", "Strange sword", 0));
  EXPECT_EQ(bar_at_row0(), colour_unidentified);

  fresh(0);
  give(0, "Crown");
  const int price = item_base_price(named("Crown"));
  // A price equal to the limit is not yet special; it has to be higher, as with the limit one
  // lower below.
  valuable_item_price = price;
  EXPECT_EQ(bar_at_row0(), colour_highlight_bar);
  valuable_item_price = price - 1;
  EXPECT_EQ(bar_at_row0(), colour_special);
  // An empty list keeps nothing of the one before.
  fresh(0);
  // The low limit still holds here, so a price remembered from the crown would show as special.
  EXPECT_EQ(bar_at_row0(), colour_highlight_bar);
}

TEST_F(Drawing, ListTitleByRecordAndMode) {
  // The block table is shared, so the kind of the borrowed block is kept here and put back after
  // the loop.
  const int chest_block = 1499;
  const int16_t kept_kind = blocks[chest_block].kind;
  // The record counts as much as the mode: 1071 gives "Items:" for record 8 but asks for an item
  // to repair for a member.
  struct Case {
    int record, trading, mode;
    bool chest;
    const char *title;
  } cases[] = {
      {8, 1, 1020, false, "Items for sale:"},
      {8, 0, 0, true, "Items in the chest:"},
      {8, 0, 1071, false, "Items:"},
      {0, 0, 0, false, "Backpack:"},
      {0, 1, 0, false, "Backpack:"},
      {0, 0, 1020, false, "Choose an item to identify:"},
      {0, 0, 1060, false, "Choose an item to identify:"},
      {0, 0, 1050, false, "Choose a wand to recharge:"},
      {0, 0, SPELL_RECHARGE_WAND, false, "Choose a wand to recharge:"},
      {0, 0, SPELL_ENCHANT_WEAPON, false, "Choose a weapon to enchant:"},
      {0, 0, SPELL_DUPLICATE_ITEM, false, "Choose an item to duplicate:"},
      {0, 0, 1070, false, "Choose an item to enchant:"},
      {0, 0, SPELL_ENCHANT_ITEM, false, "Choose an item to enchant:"},
      {0, 0, SPELL_UNCURSE, false, "Choose an item to remove curse from:"},
      {0, 0, 1071, false, "Choose an item to repair:"},
      {0, 0, 1072, false, "Choose an item to repair:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    current_character = c.record;
    trade_mode = c.trading;
    inventory_mode = c.mode;
    blocks[chest_block].kind = c.chest ? BLOCK_CHEST_OPEN : BLOCK_PLAIN;
    level_map[cell_index(10, 10)] = chest_block;
    draw_list(0);
    std::vector<int> drawn;
    for (int y = 216; y < 232; y++)
      for (int x = 0; x < 360; x++) drawn.push_back(at(x, y));
    // Without this the title just drawn would remain under the expected one and hide a difference.
    clear_bitmap(back_buffer);
    // The expected title is drawn directly with Allegro, so text, position and colour must all
    // match, and a stray pixel fails too.
    textout_ex(back_buffer, font, c.title, 2, 216, colour_text, -1);
    std::vector<int> expected;
    for (int y = 216; y < 232; y++)
      for (int x = 0; x < 360; x++) expected.push_back(at(x, y));
    EXPECT_EQ(drawn, expected);
  }
  blocks[chest_block].kind = kept_kind;
}

TEST_F(Drawing, Record8HasNoEquipmentPanel) {
  characters[0].worn[WORN_HELMET] = named("Crown");
  list_backpack_lines();
  draw_equipment_panel(0);
  int lit = 0;
  for (int y = 38; y < 212; y++)
    for (int x = 2; x < 378; x++) lit += at(x, y) != 0;
  EXPECT_GT(lit, 0);
  // The buffer is not cleared in between: for record 8 the panel itself has to blank what the
  // crown left there.
  current_character = 8;
  list_backpack_lines();
  draw_equipment_panel(0);
  for (int y = 38; y < 212; y++)
    for (int x = 2; x < 378; x++) ASSERT_EQ(at(x, y), 0);
}

TEST_F(Drawing, AStackIsDescribedByOneOfItsItems) {
  for (int i = 0; i < 3; i++) give(0, "Potion of heal minor wounds");
  list_backpack_lines();
  // For a stack, y holds the number of items; this makes sure that the three potions share one
  // line.
  ASSERT_EQ(trade_list[0].y, 3);
  list_cursor = 0;
  draw_inventory_screen();
  std::vector<int> shown;
  for (int y = 216; y < 480; y++)
    for (int x = 382; x < 640; x++) shown.push_back(at(x, y));
  // Clears the screen so that the second picture comes from describe_item() alone, called with a
  // single potion.
  clear_bitmap(back_buffer);
  describe_item(named("Potion of heal minor wounds"), 0, 0);
  std::vector<int> one;
  for (int y = 216; y < 480; y++)
    for (int x = 382; x < 640; x++) one.push_back(at(x, y));
  EXPECT_EQ(shown, one);
}

}  // namespace
