// The destination screen of a ship's master: the travel map with the ports
// framed, the chosen port's name and fare, and the keys that choose one.
#include <allegro.h>

#include <cstdio>

#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/media_access.h"
#include "ui/palette_colours.h"
#include "world/level_state.h"
#include "world/travel.h"

namespace {

// Lets the player pick a port on the travel map and returns its level, or -1 when nothing was
// chosen. Each pass of the key loop redraws the whole page on back_buffer and copies it to the
// screen. The map has its own palette, so one is set on entry and the menu's on leaving. No fare
// is taken and nobody is moved here; that is left to the caller.
constexpr int travel_map_entry = 8;
constexpr int travel_palette_entry = 72;
constexpr int menu_palette_entry = 33;
constexpr int text_x = 195;

// The screen is blanked first so that the old picture does not flash up in the new colours. If the
// palette cannot be had, the current one stays.
void enter_palette(int entry) {
  if (BITMAP *shown = platform::screen_bitmap()) clear_bitmap(shown);
  if (RGB *palette = media_palette(entry)) platform::set_palette_now(palette);
  platform::wait_retrace();
}

void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void draw_map_picture() {
  if (BITMAP *map = media_bitmap(travel_map_entry))
    blit(map, back_buffer, 0, 0, 0, 0, map->w, map->h);
  else
    clear_bitmap(back_buffer);
}

// Painting the map afresh wipes the frame and text of the port chosen before.
void draw_destination_screen(int selection) {
  draw_map_picture();
  const Port &port = ports[selection];
  rect(back_buffer, port.frame[0], port.frame[1], port.frame[2], port.frame[3], colour_destination_frame);
  FONT *f = media_font(32);
  textout_ex(back_buffer, f, port.target_text, text_x, 399, colour_heading, -1);
  char line[48];
  if (port.level == current_level)
    std::snprintf(line, sizeof line, "(current location)");
  else
    std::snprintf(line, sizeof line, "Travel cost: %d", travel_fare(port.level));
  textout_ex(back_buffer, f, line, text_x, 415, colour_heading, -1);
  textout_ex(back_buffer, f, "Arrow keys: choose destination", text_x, 447, colour_heading, -1);
  textout_ex(back_buffer, f, "ENTER: travel, ESC: cancel", text_x, 463, colour_heading, -1);
  show_back_buffer();
}

}  // namespace

int choose_travel_destination() {
  // Leaves before the palette is touched, with the same answer as a cancel.
  if (!back_buffer) return -1;
  enter_palette(travel_palette_entry);
  draw_map_picture();
  show_back_buffer();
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
      // ENTER on the port the party is already in does nothing, and the loop goes on.
      if (ports[selection].level != current_level) {
        chosen = ports[selection].level;
        break;
      }
    } else if (key == key_code_esc) {
      break;
    }
  }
  enter_palette(menu_palette_entry);
  return chosen;
}
