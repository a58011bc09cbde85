// Taverns, an inn, a public house and the market stalls: a short fixed list
// of goods sold through the trade screen without a shop of the shop table.
#include "base/utilities.h"
#include "characters/character.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_operations.h"
#include "levels/map_view.h"
#include "towns/service_people.h"
#include "towns/town_services.h"

namespace {

constexpr int no_price_row = -1;
// The one trader menu that prices its goods with a shop row's factor.
constexpr int grahams_price_row = 18;

struct Goods {
  const char *names[3];
  int count;
};
const Goods food = {{"Basic meal", "Royal meal", "Food ration"}, 3};
const Goods drinks = {{"Bottle of wine", "Pint of beer", "Bottle of water"}, 3};
const Goods public_house_food = {{"Basic meal"}, 1};
const Goods public_house_drinks = {{"Pint of beer", "Bottle of water", "Bottle of booze"}, 3};
const Goods plain_food = {{"Basic meal", "Food ration"}, 2};
const Goods vegetables = {{"Carrot", "Cabbage", "Cucumber"}, 3};
const Goods fish = {{"Fish"}, 1};
const Goods meat = {{"Chicken", "Pork", "Beef"}, 3};

struct Trader {
  int16_t kind;
  const char *talk;
  const Goods *first;   // result 666
  const Goods *second;  // result 667, null for none
  int16_t price_row;
};
const Trader traders[] = {
    {12, "Doug", &food, &drinks, no_price_row},          // Doug the tavern owner
    {330, "Turako", &food, &drinks, no_price_row},       // Turako the tavern owner
    {33, "Balikor", &food, &drinks, no_price_row},       // Balikor the tavern owener
    {329, "Serbh", &food, &drinks, no_price_row},        // Serbh the tavern owner
    {381, "Serbh", &food, &drinks, no_price_row},        // Bortol the tavern owner
    {387, "Serbh", &food, &drinks, no_price_row},        // Sokka the innkeeper
    {319, "Anvar", &food, &drinks, no_price_row},        // Anvar the tavern owner
    {377, "Anvar", &food, &drinks, no_price_row},        // Bert the tavern owner
    {351, "Avil", &public_house_food, &public_house_drinks, no_price_row},
    {50, "Bolok", &plain_food, nullptr, no_price_row},   // Bolok the shopkeeper
    {331, "Graham", &plain_food, nullptr, grahams_price_row},
    {313, "MarketPlaceSalesMan", &vegetables, nullptr, no_price_row},  // Geeni the saleswoman
    {345, "MarketPlaceSalesMan", &fish, nullptr, no_price_row},        // Syopa the saleswoman
    {346, "MarketPlaceSalesMan", &meat, nullptr, no_price_row},        // Alleel the salesman
};

}  // namespace

void open_trader_menu(int slot, const char *const goods[], int goods_count, int price_row) {
  const LevelNpc &person = level_npcs[slot];
  trading_character = current_character;
  service_code = person.template_;
  copy_text(trader_name, person.name);
  trader_portrait[0] = person.portrait_x;
  trader_portrait[1] = person.portrait_y;
  trade_mode = 1;
  current_character = pseudo_record;
  // Whole new goods in a wholly empty record: nothing of an earlier trade or
  // container (a flag, charges, an item further down) is sold with them.
  for (Item &item : characters[pseudo_record].backpack) clear_item(item);
  for (int i = 0; i < goods_count && i < backpack_size; ++i)
    characters[pseudo_record].backpack[i] = make_item(goods[i], goods[i], 0);
  if (price_row >= 0) current_shop = price_row;
  inventory_screen(inventory_plain, 1);
  if (price_row >= 0) current_shop = -1;
  trade_mode = 0;
}

int serve_at_trader(int slot, int kind) {
  for (const Trader &t : traders) {
    if (t.kind != kind) continue;
    const int result = run_service_talk(slot, t.talk);
    const Goods *goods = result == first_service ? t.first : result == second_service ? t.second : nullptr;
    if (goods) open_trader_menu(slot, goods->names, goods->count, t.price_row);
    redraw_screen(0);
    return 1;
  }
  return 0;
}
