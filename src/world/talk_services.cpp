// The town services. The shopkeepers open their shops and the item services
// of the inventory screen, and the artificer his workshop; the other people
// of the services (taverns, healers, the bank, trainers, dealers, boats)
// greet the party for now.
#include <cstdint>

#include "bestiary/creature_kinds.h"
#include "inventory/artificer.h"
#include "inventory/inventory_screen.h"
#include "inventory/shop_visit.h"
#include "inventory/trade_state.h"
#include "world/conversation.h"
#include "world/level_state.h"
#include "world/map_view.h"
#include "world/talking.h"

namespace {

// Turns a talk with a townsperson into a service. The person's kind is looked up in a table, the
// conversation named there runs, and the number it returns decides whether a shop or an inventory
// service opens. The artificer is handled apart from the table, and people of other kinds are just
// greeted.
constexpr int open_shop = 666;

struct Shopkeeper {
  int16_t kind;
  const char *talk;
  // Handed to enter_shop. It is not the position in this table: Pako is the sixth entry but has
  // row 7.
  int16_t row;
  int16_t other_result;  // 667 or 668, 0 for none
  int32_t service_mode;  // the inventory screen's mode that result opens
};

// The kind is the key and occurs once each, so the order is free. Talk names may repeat: kinds 333
// and 378 both use "Nibon", with rows 17 and 25.
const Shopkeeper shopkeepers[] = {
    {10, "Rolf", 0, 0, 0},
    {11, "Abal", 1, 667, inventory_recharge_for_gold},
    {13, "Shiraki", 2, 0, 0},
    {320, "Hekla", 3, 0, 0},
    {24, "Shukari", 4, 668, inventory_repair_for_gold},
    {36, "Pako", 7, 668, inventory_identify_for_gold},
    {39, "Harzig", 8, 0, 0},
    {323, "Molok", 10, 0, 0},
    {321, "Trulieth", 11, 0, 0},
    {334, "Raiska", 12, 0, 0},
    {341, "Ibrahim", 14, 0, 0},
    {327, "Limako", 15, 668, inventory_repair_for_gold},
    {328, "Malporo", 16, 668, inventory_repair_for_gold},
    {333, "Nibon", 17, 0, 0},
    {340, "Tukki", 19, 0, 0},
    {335, "Bombay", 20, 667, inventory_enchant_for_gold},
    {324, "Zaska", 21, 0, 0},
    {350, "Bugil", 22, 668, inventory_repair_for_gold},
    {355, "Mylai", 23, 0, 0},
    {376, "Dnalnib", 24, 668, inventory_repair_for_gold},
    {378, "Nibon", 25, 0, 0},
    {384, "Urbo", 26, 668, inventory_repair_for_gold},
    {450, "Gulle", 27, 0, 0},
    {386, "Gafga", 28, 0, 0},
    {390, "Wiljam", 29, 0, 0},
    {431, "Theb", 30, 0, 0},
    {432, "Ebuh", 31, 0, 0},
    {500, "Henri", 32, 0, 0},
    {506, "Hakke", 33, 0, 0},
};

int run_for(int slot, const char *talk_name) {
  return run_conversation(talk_name, level_npcs[slot].portrait_x, level_npcs[slot].portrait_y);
}

const Shopkeeper *shopkeeper_of(int kind) {
  for (const Shopkeeper &s : shopkeepers)
    if (s.kind == kind) return &s;
  return nullptr;
}

void serve_at_shop(int slot, const Shopkeeper &keeper) {
  const int result = run_for(slot, keeper.talk);
  if (result == open_shop) {
    const LevelNpc &person = level_npcs[slot];
    // Set before the shop is entered, from the person's template and not from the kind that chose
    // the keeper.
    service_code = person.template_;
    enter_shop(keeper.row, person.name, person.portrait_x, person.portrait_y);
  } else if (keeper.other_result != 0 && result == keeper.other_result) {
    if (keeper.service_mode == inventory_recharge_for_gold) open_recharge_service();
    else inventory_screen(keeper.service_mode, 1);
  }
  // Reached after every result, including a talk that opened nothing.
  redraw_screen(0);
}

}  // namespace

void open_recharge_service() { inventory_screen(inventory_recharge_for_gold, 1); }

void talk_to_service(int slot, int kind) {
  if (const Shopkeeper *keeper = shopkeeper_of(kind)) {
    serve_at_shop(slot, *keeper);
    return;
  }
  if (kind == kind_greg) {
    // The same result that opens a shop elsewhere opens the workshop here.
    if (run_for(slot, "Greg") == open_shop) artificer_shop();
    redraw_screen(0);
    return;
  }
  // Neither a shopkeeper nor the artificer: the screen is redrawn first, then the greeting
  // follows.
  redraw_screen(0);
  greet_party(slot);
}
