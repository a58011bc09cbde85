// The destination screen of a ship's master: the travel map with the ports
// framed, the chosen port's name and fare, and the keys that choose one.
#include "levels/level_state.h"
#include "travel/travel.h"
#include "travel/travel_screen_view.h"
#include "ui/keys.h"
#include "ui/media_entries.h"

namespace {


}  // namespace

int choose_travel_destination() {
  if (!travel_screen_can_show()) return -1;
  enter_travel_palette(media_travel_palette);
  show_travel_map();
  // Opened elsewhere than in a port (no master does so), the first port.
  int selection = 0;
  for (int i = 0; i < port_count; ++i)
    if (ports[i].level == current_level) selection = i;
  int chosen = -1;
  for (;;) {
    draw_destination_screen(selection);
    const int key = read_key();
    if (key == key_code_north || key == key_code_west) {
      selection = selection == 0 ? port_count - 1 : selection - 1;
    } else if (key == key_code_south || key == key_code_east) {
      selection = selection == port_count - 1 ? 0 : selection + 1;
    } else if (key == key_code_enter || key == key_code_space) {
      if (ports[selection].level != current_level) {
        chosen = ports[selection].level;
        break;
      }
    } else if (key == key_code_esc) {
      break;
    }
  }
  enter_travel_palette(media_menu_palette);
  return chosen;
}
