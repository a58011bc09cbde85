// The item-type table items.dos, read as start-up reads it; a table that is
// taken fills the shops and the artefacts, and every type is made into an
// item whose rules and description are worked out.
#include "support/fuzz_game.h"

#include "base/game.h"
#include "base/utilities.h"
#include "inventory/item_information.h"
#include "inventory/item_prices.h"
#include "items/item_combat.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_properties.h"
#include "items/item_types.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::write_file("items.dos", data, size);
  seed_random(1);
  bool taken = false;
  fuzz::run([&] {
    game.init_item_tables();
    taken = true;
  });
  if (!taken) return 0;
  fuzz::run([] {
    for (int i = 0; i < item_type_count; ++i) {
      Item item{};
      copy_text(item.name, item_types[i].name);
      copy_text(item.shown_name, item_types[i].name);
      item_base_price(item);
      item_record_weight(item);
      item_armour(item, 0);
      throw_damage(item);
      throw_range(item);
      item_display_name(item);
      item_information(item, 0);
    }
    for (int code = 0; code < 8; ++code) generate_random_item(code, random(20));
  });
  return 0;
}
