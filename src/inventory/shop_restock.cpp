// The shops' wares. A ware is its true name alone (and a wand's charges):
// the shop shows it as it is, identified or not.
#include "inventory/shop_restock.h"

#include "base/utilities.h"
#include "inventory/shops.h"
#include "items/item_generation.h"
#include "items/item_operations.h"
#include "items/item_properties.h"


namespace {

// The ware_kind that restock_shops passes over; make_ware has no case for it and would give the
// empty name.
constexpr int never_restocked = 666;

// N comes from the array itself, so the draw keeps covering every entry when a list grows. A name
// listed twice is twice as likely.
template <int N>
const char *one_of(const char *const (&names)[N]) {
  return names[random(N)];
}

// Ware kinds 1, 12 and 24: scrolls, wands, empty scrolls and books in the
// row's proportions, each generator with its own highest tier.
Item arcane_ware(int draw, int scroll_tier, int wand_tier, int book_tier, bool &wand) {
  // With eight draws, 0 to 7, scrolls come up 3 times, wands 2, empty scrolls 2 and books once,
  // through the default.
  switch (draw) {
    case 0: case 4: case 5: return random_scroll(0, scroll_tier);
    // The flag must be set here: without it generate_shop_item drops the charges and the wand goes
    // on sale with 0.
    case 1: case 6: wand = true; return random_wand(0, wand_tier);
    case 2: case 7: return make_item("Empty scroll", "Empty scroll", 0);
    default: return random_book(0, book_tier);
  }
}

Item named_ware(const char *name) { return make_item(name, name, 0); }

// One ware of the kind; wand is set when the ware is a wand, whose charges
// go with it into the stock.
Item make_ware(int ware_kind, bool &wand) {
  // A kind without a case, such as 2, 4 or 10, falls out of the switch to the empty name at the
  // end.
  switch (ware_kind) {
    case 0: return generate_random_item(GEN_SHOP_WEAPONS, -1);
    case 1: return arcane_ware(random(8), 1, 1, 2, wand);
    case 3: {
      static const char *const missiles[] = {"20 arrows", "40 arrows", "60 arrows", "20 bolts", "40 bolts",
                                             "60 bolts",  "Long bow",  "Short bow", "Crossbow", "Strong short bow"};
      return named_ware(one_of(missiles));
    }
    case 5: return generate_random_item(GEN_SHOP_ARMOUR, -1);
    case 6: {
      // Of the 40 draws 2 give an elixir, 4 the Potion of rage, 8 an empty potion and 26 a random
      // potion. The rage test must stay ahead of the range 5 to 15, which also covers its draws 7,
      // 10 and 13.
      const int draw = random(40);
      if (draw == 0 || draw == 1) return random_elixir();
      if (draw == 4 || draw == 7 || draw == 10 || draw == 13) return named_ware("Potion of rage");
      if (draw >= 5 && draw <= 15) return named_ware("Empty potion");
      return random_potion(0, 3);
    }
    case 7: {
      if (random(6) == 1) return named_ware("Empty scroll");
      return random_scroll(0, 2);
    }
    case 8: {
      static const char *const goods[] = {"Gloves", "Rope", "Lockpicks", "Hat",
                                          "Champons", "Cloak", "20 bolts", "20 arrows"};
      return named_ware(one_of(goods));
    }
    case 9: return generate_random_item(GEN_SHOP_EQUIPMENT, -1);
    case 11: return random_herb(0);
    case 12: return arcane_ware(random(8), 2, 2, 3, wand);
    case 13: {
      static const char *const clothes[] = {"Clothes", "Boots", "Gloves", "Hat", "Shoes", "Cape"};
      return named_ware(one_of(clothes));
    }
    case 14: return random_gem(3);
    case 15: {
      static const char *const clothes[] = {"Clothes", "Boots", "Gloves", "Hat",
                                            "Shoes",   "Cape",  "Fine clothes", "Royal clothes"};
      return named_ware(one_of(clothes));
    }
    case 16: {
      static const char *const gems[] = {"Sapphire", "Topaz", "Diamond", "Emerald", "Ruby"};
      return named_ware(one_of(gems));
    }
    case 17: return random_book(0, 4);
    case 18: return generate_random_item(GEN_SHOP_FINE, -1);
    case 19: return generate_random_item(GEN_SHOP_FINER, -1);
    case 20: return random_ring_or_amulet(2, 4);
    case 21: return generate_random_item(GEN_SHOP_MAGIC, -1);
    case 22: return generate_random_item(GEN_SHOP_DWARVEN, -1);
    case 23: {
      if (random(6) == 1) return named_ware("Empty scroll");
      return random_scroll(0, 4);
    }
    case 24: {
      // Eleven draws: the books take 3 and 8 to 10.
      const int draw = random(11);
      // Folding 8, 9 and 10 into 3 gives books 4 draws in 11, against 3 for scrolls, 2 for wands
      // and 2 for empty scrolls.
      return arcane_ware(draw >= 8 ? 3 : draw, 5, 5, 5, wand);
    }
    case 25: {
      // One draw in three is a bow; the other two split evenly between arrows and bolts.
      const int draw = random(3);
      if (draw == 0) return generate_random_item(GEN_SHOP_BOWS, -1);
      return named_ware(draw == 1 ? "80 arrows" : "80 bolts");
    }
    case 26: return generate_random_item(GEN_SHOP_ELVEN, -1);
    case 27: return generate_random_item(GEN_SHOP_INSTRUMENTS, SLOT_INSTRUMENT);
    case 28: {
      // The arrows and the bolts stand twice on purpose of weight: 2 draws in 10 each, the other
      // goods 1 in 10.
      static const char *const goods[] = {"100 arrows", "100 bolts", "Lockpicks", "Clothes",    "Crowbar",
                                          "Rope",       "Boots",     "Hat",       "100 arrows", "100 bolts"};
      return named_ware(one_of(goods));
    }
  }
  return named_ware("");
}

}  // namespace

// The ware is handed over in two globals, so a caller must copy them before the next call or any
// other use of text_line_buffer. Charges of a ware that is not a wand are replaced by 0.
void generate_shop_item(int ware_kind) {
  bool wand = false;
  const Item ware = make_ware(ware_kind, wand);
  copy_text(text_line_buffer, ware.name);
  shop_item_charges = wand ? ware.charges : 0;
}

// Each call renews at most one slot per row, so a stock changes gradually, and the same slot may
// be drawn again on the next call.
void restock_shops() {
  for (int row = 0; row < shop_count; row++) {
    const Shop &shop = shops[row];
    // The size test also keeps random from being asked for a draw out of nothing.
    if (shop.ware_kind == never_restocked || shop.stock_size < 1) continue;
    const int slot = random(shop.stock_size);
    generate_shop_item(shop.ware_kind);
    // The stock is one flat array with 15 slots per row: row 13, slot 5 is entry 15 * 13 + 5 =
    // 200.
    Item &stock = shop_stock[shop_slots * row + slot];
    copy_text(stock.name, text_line_buffer);
    copy_text(stock.shown_name, text_line_buffer);
    stock.charges = static_cast<int16_t>(shop_item_charges);
  }
}
