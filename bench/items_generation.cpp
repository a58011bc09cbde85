// Benchmark: 100,000 random items generated and priced with the built
// items.dos, on the scripted device. Prints the time taken.
#include <chrono>
#include <cstdio>
#include <string>

#include "base/game.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "front/layer_links.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_types.h"
#include "platform/device.h"
#include "platform/device_script.h"

// Everything up to the start of the clock is set-up, so loading the item types and clearing the
// name and artefact records are not part of the time printed.
int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  std::string path = std::string(TAMV_GAME_DIR) + "/items.dos";
  char reason[160];
  if (load_item_types(path.c_str(), reason, sizeof reason) != 0) {
    std::printf("cannot read %s: %s\n", path.c_str(), reason);
    return 1;
  }
  game.init_spell_table();
  init_artefact_templates();
  clear_artefact_found();
  clear_identified_item_names();
  // A fixed seed makes runs of the same build draw the same items, so their gold totals can be
  // compared.
  seed_random(20261219);
  trading_character = 10;

  static const int codes[] = {1, 7, 25, 104, 666, 668, 669, 670, 671, 672, 673, 6000, 6001, 6002,
                              8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 9999, -1};
  const int n = 100000;
  long long gold = 0;
  auto start = std::chrono::steady_clock::now();
  // The 24 codes are taken in turn; 100,000 is 4166 full turns and 16 more, so the first 16 codes
  // come up once more than the rest.
  for (int i = 0; i < n; i++) {
    Item item = generate_random_item(codes[i % (sizeof codes / sizeof codes[0])], -1);
    // The sum is printed at the end, which keeps the pricing in use. It is a long long because an
    // average price above 21,474 would overflow a 32-bit int.
    gold += item_base_price(item);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("items_generation: %d items generated and priced in %.3f s (%.2f us per item), total %lld gold\n",
              n, seconds, seconds * 1e6 / n, gold);
  platform::shutdown_library();
  return 0;
}
