// The inventory screen's tests: the item tests' world (a small item-type
// table, a party of plain members), the memory screen, and a way to run the
// screen on scripted keys and read the message box it shows.
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/config.h"
#include "base/mode_words.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_fixture.h"
#include "items/item_names.h"
#include "items/item_types.h"
#include "platform/device.h"
#include "support/message_box_check.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/text_drawing.h"

namespace test {

// A key of the program's codes as the scripted keyboard types it.
inline void press(int code) {
  switch (code) {
    case key_code_north: platform::script_key(KEY_UP, 0); return;
    case key_code_south: platform::script_key(KEY_DOWN, 0); return;
    case key_code_west: platform::script_key(KEY_LEFT, 0); return;
    case key_code_east: platform::script_key(KEY_RIGHT, 0); return;
    case key_code_north_west: platform::script_key(KEY_HOME, 0); return;
    case key_code_south_west: platform::script_key(KEY_END, 0); return;
    case key_code_north_east: platform::script_key(KEY_PGUP, 0); return;
    case key_code_south_east: platform::script_key(KEY_PGDN, 0); return;
  }
  platform::script_key(0, code);
}

// What the screen returned, or that it still waited for a key.
constexpr int still_open = -1000;

// The rule table and the options an inventory test changes, kept before it
// and put back after (the game's state starts and ends fresh with the base
// fixture): one walk over the values serves both directions.
class InventoryWorld {
 public:
  void take() {
    walk([](void *live, void *kept, size_t n) { std::memcpy(kept, live, n); });
  }
  void restore() {
    walk([](void *live, void *kept, size_t n) { std::memcpy(live, kept, n); });
  }

 private:
  ItemType types[item_type_capacity];
  int32_t type_count, game_type_count;
  int cheats, valuable;

  template <typename Copy>
  void walk(Copy copy) {
    auto both = [&copy](auto &live, auto &kept) {
      static_assert(sizeof live == sizeof kept);
      copy(&live, &kept, sizeof live);
    };
    both(item_types, types);
    both(item_type_count, type_count);
    both(game.item_type_count, game_type_count);
    both(cheat_mode, cheats);
    both(valuable_item_price, valuable);
  }
};

class InventoryTest : public ItemTest {
 protected:
  static constexpr const char *names[8] = {"Ann", "Bert", "Cara", "Dunk", "Eda", "Finn", "Gil", "Hedda"};
  std::unique_ptr<InventoryWorld> kept = std::make_unique<InventoryWorld>();

  void SetUp() override {
    kept->take();
    ItemTest::SetUp();
    platform::set_graphics_mode(1);
    if (!back_buffer) create_working_bitmaps();
    if (!graphics_sheet) graphics_sheet = create_bitmap(2560, 1216);
    if (!dithered_graphics_sheet) dithered_graphics_sheet = create_bitmap(2560, 1216);
    for (int m = 0; m < 8; m++) {
      std::strcpy(characters[m].name, names[m]);
      characters[m].hit_points = characters[m].max_hit_points = 20;
    }
    std::strcpy(characters[8].name, "Ware");
    characters[8].own_index = 8;
    reset_screen_state();
  }

  void TearDown() override {
    kept->restore();
    ItemTest::TearDown();
  }

  bool battle_screen = false;

  static void reset_screen_state() {
    trading_character = 10;
    party_gold = 100;
    party_x = party_y = 10;
    inventory_ground_x = inventory_ground_y = 10;
    cheat_mode = 0;
    valuable_item_price = 100;
  }

  // Runs the screen in the mode on the keys (the battle's screen with
  // battle_screen set); returns its value, or still_open when it waited for a
  // key the script no longer has. With box_read set, the screen is kept as
  // it stood at that key read.
  int run(int mode, std::initializer_list<int> keys, int box_read = -1) {
    platform::reset_script();
    for (int k : keys) press(k);
    platform::script().snapshot_at_read = box_read;
    try {
      return battle_screen ? battle_inventory_screen(mode, 1) : inventory_screen(mode, 1);
    } catch (const platform::ScriptExhausted &) {
      return still_open;
    }
  }

  // 1 when the screen kept by run() shows the message box with that text.
  bool box_shows(const char *text) { return test::shows_message_box(platform::script().snapshot, text); }

  // A plain member again, under the fixture's name.
  static Character &fresh(int member) {
    Character &c = plain_member(member);
    std::strcpy(c.name, names[member]);
    c.hit_points = c.max_hit_points = 20;
    return c;
  }
  // Item in the member's backpack slot.
  static Item &pack(int member, int slot) { return characters[member].backpack[slot]; }
  static void give(int member, const char *name) { add_item(member, named(name)); }
  static int used_slots(int member) {
    int n = 0;
    for (const Item &item : characters[member].backpack) n += item.name[0] != 0;
    return n;
  }
  static bool carries(int member, const char *name) {
    for (const Item &item : characters[member].backpack)
      if (std::strcmp(item.name, name) == 0) return true;
    return false;
  }
  static void fill_backpack(int member, int slots) {
    for (int s = used_slots(member); s < slots; s++) give(member, "Ballast");
  }
};

}  // namespace test
