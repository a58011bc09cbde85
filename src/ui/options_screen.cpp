// The options screen and the writing of its six values to tamv.cfg.
#include "ui/options_screen.h"

#include <allegro.h>

#include <cstdio>

#include "base/config.h"
#include "base/game.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/program_end.h"
#include "ui/screen_copies.h"

namespace {

// The row number ties the screen together: row_labels, change_row and value_text all go by it, so
// a row added or moved must change in all three, and its value must be stored in write_options.
constexpr int row_count = 6;

const char *const row_labels[row_count] = {
    "Sounds",
    "Sound volume",
    "Text delay speed (milliseconds)",
    "Transparent items during battles",
    "Graphics mode",
    "Show enemies' facing during battles",
};

template <typename T>
void toggle(T &value) {
  // Whatever is not 1 becomes 1, so a stray stored value is back in range after one key press.
  value = value == 1 ? 0 : 1;
}

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// The step is -1 or +1 and matters only to the two numeric rows; the toggles flip either way.
// Volume 253 raised by 5 is held at 255, and the next step down gives 250.
void change_row(int row, int step) {
  switch (row) {
    case 0: toggle(game.SoundsOn); break;
    case 1: game.Volume = clamp(game.Volume + 5 * step, 0, 255); break;
    case 2: game.MessageSpeed = clamp(game.MessageSpeed + 100 * step, 200, 3000); break;
    case 3: toggle(game.TransparentItems); break;
    case 4: toggle(game.GraphicsMode); break;
    case 5: toggle(game.AlwaysShowEnemyFacing); break;
  }
}

// The value text of a row; null where a stored value has no text.
const char *value_text(int row, char *number, int size) {
  // Row 1 falls to the default on purpose of the layout: the volume is drawn as a bar, not as
  // text. The speed's text lives in the caller's buffer and lasts no longer than that.
  switch (row) {
    case 0: return game.SoundsOn == 1 ? "ON" : game.SoundsOn == 0 ? "OFF" : nullptr;
    case 2: std::snprintf(number, size, "%d", game.MessageSpeed); return number;
    case 3: return game.TransparentItems == 1 ? "ON" : game.TransparentItems == 0 ? "OFF" : nullptr;
    case 4: return game.GraphicsMode == 0 ? "Full screen" : game.GraphicsMode == 1 ? "Window" : nullptr;
    case 5:
      return game.AlwaysShowEnemyFacing == 0 ? "OFF" : game.AlwaysShowEnemyFacing == 1 ? "ON" : nullptr;
    default: return nullptr;
  }
}

void write_options() {
  begin_config_change(options_file_name);
  set_config_int("Sounds", "SoundsOn", game.SoundsOn == 1 ? 1 : 0);
  set_config_int("Battles", "MessageSpeed", game.MessageSpeed);
  set_config_int("Battles", "TransparentItems", game.TransparentItems);
  set_config_int("Battles", "AlwaysShowEnemyFacing", game.AlwaysShowEnemyFacing);
  set_config_int("Sounds", "Volume", game.Volume);
  set_config_int("Main", "GraphicsMode", game.GraphicsMode);
  finish_config_change(options_file_name);
}

// A mode the system refuses sends the game back to the mode it was in (and
// the options file with it); only if that fails too does the game end.
void apply_graphics_mode(int old_mode) {
  // The palette is read before the switch and set again after it, whichever mode the game ends up
  // in.
  PALETTE kept;
  platform::current_palette(kept);
  if (platform::set_graphics_mode(game.GraphicsMode == 1 ? 1 : 0) != 0) {
    // Set back first, because the config entry and the rest of the game take the mode from this
    // field.
    game.GraphicsMode = old_mode;
    begin_config_change(options_file_name);
    set_config_int("Main", "GraphicsMode", game.GraphicsMode);
    finish_config_change(options_file_name);
    if (platform::set_graphics_mode(old_mode == 1 ? 1 : 0) != 0) program_end.shutdown_game();
  }
  platform::set_palette_now(kept);
}

}  // namespace

void draw_options_screen() {
  if (!back_buffer) return;
  draw_backdrop(3);
  textout_ex(back_buffer, font, "Options", 8, 8, colour_heading, -1);
  int bar_y = 56 + 22 * options_row;
  rectfill(back_buffer, 0, bar_y, 640, bar_y + 21, colour_highlight_bar);
  for (int r = 0; r < row_count; ++r) {
    int colour = r == options_row ? colour_highlighted_text : colour_text;
    int y = 56 + 22 * r;
    textout_ex(back_buffer, font, row_labels[r], 2, y, colour, -1);
    char number[16];
    if (const char *value = value_text(r, number, sizeof number))
      textout_ex(back_buffer, font, value, 470, y, colour, -1);
  }
  // The volume box is fixed to row 1: 56 + 22 * 1 = 78, and 21 more is 99. A change of the row
  // order or height must move it too.
  rectfill(back_buffer, 470, 78, 570, 99, colour_highlight_bar);
  rect(back_buffer, 470, 78, 570, 99, colour_black);
  if (game.Volume > 0) {
    int volume = game.Volume > 255 ? 255 : game.Volume;
    // The fill stays one pixel inside the frame: 255 ends at 471 + 98 = 569, and 128 ends at 471 +
    // 49 = 520. Both ends are drawn, so volume 1 still shows one column.
    rectfill(back_buffer, 471, 79, 471 + volume * 98 / 255, 98, colour_highlighted_text);
  }
  textout_ex(back_buffer, font, "Use arrow keys to change settings", 2, 440, colour_label, -1);
  textout_ex(back_buffer, font, "Press ENTER to return to main menu", 2, 458, colour_label, -1);
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

void options_screen() {
  options_row = 0;
  if (RGB *palette = media_palette(media_menu_palette)) platform::set_palette_now(palette);
  if (BITMAP *shown = platform::screen_bitmap()) clear_bitmap(shown);
  platform::wait_retrace();
  draw_options_screen();
  // Taken before any key is read, so a mode toggled there and back compares equal below and causes
  // no switch.
  int old_mode = game.GraphicsMode;

  for (bool leaving = false; !leaving;) {
    while (!platform::key_waiting()) platform::rest_between_key_polls();
    // The scancode is in the high byte of the key value; the low byte holds the character.
    int scancode = (platform::read_key() >> 8) & 0xff;
    // Drops the repeats of a held key, so they do not pile up behind the redraw.
    platform::clear_key_queue();
    switch (scancode) {
      case KEY_UP: options_row = options_row == 0 ? row_count - 1 : options_row - 1; break;
      case KEY_DOWN: options_row = options_row == row_count - 1 ? 0 : options_row + 1; break;
      case KEY_LEFT: change_row(options_row, -1); break;
      case KEY_RIGHT: change_row(options_row, +1); break;
      case KEY_ENTER:
      case KEY_SPACE:
      // Inside the switch, continue goes to the loop's condition: leaving ends the loop and an
      // unknown key waits again, both without a redraw.
      case KEY_ESC: leaving = true; continue;
      default: continue;
    }
    draw_options_screen();
  }

  // Written before the switch, so the options are stored even when a refused mode ends the game;
  // apply_graphics_mode then corrects only the mode's entry.
  write_options();
  if (game.GraphicsMode != old_mode) apply_graphics_mode(old_mode);
}
