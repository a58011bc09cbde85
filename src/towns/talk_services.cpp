// The town services: each person's conversation, and the service its answer
// asks for. The shopkeepers open their shops and the item services of the
// inventory screen; the other families (traders, healers, the bank,
// trainers) are asked in turn; the mercenary dealer, the boat owners and the
// artificer open their own screens.
#include <cstdint>

#include "bestiary/creature_kinds.h"
#include "inventory/artificer.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "inventory_screen/shop_visit.h"
#include "levels/map_view.h"
#include "map_turn/mercenaries.h"
#include "quests/talking.h"
#include "towns/service_people.h"
#include "towns/town_services.h"
#include "travel/travel.h"

namespace {


struct Shopkeeper {
  int16_t kind;
  const char *talk;
  int16_t row;
  int16_t other_result;  // 667 or 668, 0 for none
  int32_t service_mode;  // the inventory screen's mode that result opens
};

// Mocia (378) has no conversation of her own and talks as Nibon does.
const Shopkeeper shopkeepers[] = {
    {10, "Rolf", 0, 0, 0},
    {11, "Abal", 1, second_service, inventory_recharge_for_gold},
    {13, "Shiraki", 2, 0, 0},
    {320, "Hekla", 3, 0, 0},
    {24, "Shukari", 4, third_service, inventory_repair_for_gold},
    {36, "Pako", 7, third_service, inventory_identify_for_gold},
    {39, "Harzig", 8, 0, 0},
    {323, "Molok", 10, 0, 0},
    {321, "Trulieth", 11, 0, 0},
    {334, "Raiska", 12, 0, 0},
    {341, "Ibrahim", 14, 0, 0},
    {327, "Limako", 15, third_service, inventory_repair_for_gold},
    {328, "Malporo", 16, third_service, inventory_repair_for_gold},
    {333, "Nibon", 17, 0, 0},
    {340, "Tukki", 19, 0, 0},
    {335, "Bombay", 20, second_service, inventory_enchant_for_gold},
    {324, "Zaska", 21, 0, 0},
    {350, "Bugil", 22, third_service, inventory_repair_for_gold},
    {355, "Mylai", 23, 0, 0},
    {376, "Dnalnib", 24, third_service, inventory_repair_for_gold},
    {378, "Nibon", 25, 0, 0},
    {384, "Urbo", 26, third_service, inventory_repair_for_gold},
    {450, "Gulle", 27, 0, 0},
    {386, "Gafga", 28, 0, 0},
    {390, "Wiljam", 29, 0, 0},
    {431, "Theb", 30, 0, 0},
    {432, "Ebuh", 31, 0, 0},
    {500, "Henri", 32, 0, 0},
    {506, "Hakke", 33, 0, 0},
};

struct BoatOwner {
  int16_t kind;
  const char *talk;
};
const BoatOwner boat_owners[] = {
    {89, "Ghumak"},   // Ghumak the boat owner, in Buglurji
    {383, "Caver"},   // Caver the boat owner, in Anhsirk Town
    {375, "Razva"},   // Razva the boat owner, in Fort Glomwon
    {379, "Tornes"},  // Tornes the boat owner, in Dukhada
};

int serve_at_shop(int slot, int kind) {
  for (const Shopkeeper &keeper : shopkeepers) {
    if (keeper.kind != kind) continue;
    const int result = run_service_talk(slot, keeper.talk);
    if (result == first_service) {
      open_shop_of(slot, keeper.row);
    } else if (keeper.other_result != 0 && result == keeper.other_result) {
      if (keeper.service_mode == inventory_recharge_for_gold)
        open_recharge_service();
      else
        open_item_service(keeper.service_mode);
    }
    redraw_screen(0);
    return 1;
  }
  return 0;
}

int serve_at_boat(int slot, int kind) {
  for (const BoatOwner &owner : boat_owners) {
    if (owner.kind != kind) continue;
    if (run_service_talk(slot, owner.talk) == first_service) {
      const int destination = choose_travel_destination();
      if (destination >= 0) travel_to(destination);
    }
    redraw_screen(0);
    return 1;
  }
  return 0;
}

// The mercenary dealer and the artificer: one screen each.
int serve_with_screen(int slot, int kind) {
  if (kind == kind_ramen) {
    if (run_service_talk(slot, "Ramen") == first_service) hire_mercenaries();
  } else if (kind == kind_greg) {
    if (run_service_talk(slot, "Greg") == first_service) artificer_shop();
  } else {
    return 0;
  }
  redraw_screen(0);
  return 1;
}

}  // namespace

void open_shop_of(int slot, int row) {
  const LevelNpc &person = level_npcs[slot];
  service_code = person.template_;
  enter_shop(row, person.name, person.portrait_x, person.portrait_y);
}

void open_item_service(int mode) { inventory_screen(mode, 1); }

void open_recharge_service() { inventory_screen(inventory_recharge_for_gold, 1); }

void talk_to_service(int slot, int kind) {
  int (*const families[])(int, int) = {serve_at_shop,    serve_at_trader, serve_at_healer, serve_at_bank,
                                       serve_at_trainer, serve_at_boat,   serve_with_screen};
  for (auto serve : families)
    if (serve(slot, kind)) return;
  redraw_screen(0);
}
