// Key codes, the modal waits, asking for a direction, and text entry.
#include "ui/keys.h"

#include <allegro.h>

#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "platform/device.h"
#include "ui/battle_message_line.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {

struct ScanCode {
  int scancode;
  int code;
};

// The key itself decides, whatever Num Lock and Shift say.
constexpr ScanCode translated_keys[] = {
    {KEY_HOME, key_code_north_west}, {KEY_7_PAD, key_code_north_west},
    {KEY_UP, key_code_north},        {KEY_8_PAD, key_code_north},
    {KEY_PGUP, key_code_north_east}, {KEY_9_PAD, key_code_north_east},
    {KEY_LEFT, key_code_west},       {KEY_4_PAD, key_code_west},
    {KEY_RIGHT, key_code_east},      {KEY_6_PAD, key_code_east},
    {KEY_END, key_code_south_west},  {KEY_1_PAD, key_code_south_west},
    {KEY_DOWN, key_code_south},      {KEY_2_PAD, key_code_south},
    {KEY_PGDN, key_code_south_east}, {KEY_3_PAD, key_code_south_east},
    {KEY_F1, key_code_f1},           {KEY_F2, key_code_f2},
    {KEY_F3, key_code_f3},           {KEY_F4, key_code_f4},
    {KEY_F5, key_code_f5},           {KEY_F6, key_code_f6},
    {KEY_F7, key_code_f7},           {KEY_F8, key_code_f8},
    {KEY_DEL, key_code_delete},
};

struct DirectionCode {
  int code;
  int digit;
};

constexpr DirectionCode direction_digits[] = {
    {key_code_north, 8},      {key_code_south, 2},      {key_code_west, 4},
    {key_code_east, 6},       {key_code_north_west, 7}, {key_code_north_east, 9},
    {key_code_south_west, 1}, {key_code_south_east, 3},
};

constexpr int entry_capacity = 100;

// The question of an ESC while party creation runs. Returns 1 when the
// player confirms; the screen and back_buffer are as before either way.
int confirm_interrupt() {
  BITMAP *kept = create_bitmap(640, 480);
  if (kept && back_buffer) blit(back_buffer, kept, 0, 0, 0, 0, 640, 480);
  // The question stands over the screen as it was before the entry: the
  // entry's text and cursor would show below a box shorter than theirs.
  BITMAP *shown = platform::screen_bitmap();
  if (kept && back_buffer && shown) blit(kept, shown, 0, 0, 0, 0, 640, 480);
  message_box("Are you sure you want to interrupt party creation? (y/N)");
  int answer = read_key();
  if (kept) {
    if (answer != 'y' && shown) blit(kept, shown, 0, 0, 0, 0, 640, 480);
    if (back_buffer) blit(kept, back_buffer, 0, 0, 0, 0, 640, 480);
    destroy_bitmap(kept);
  }
  return answer == 'y';
}

void draw_entry_strip(int x, int y, int colour, const char *text) {
  if (!message_panel_bitmap) return;
  if (back_buffer) blit(back_buffer, message_panel_bitmap, x, y, 0, 0, 640, 40);
  textout_ex(message_panel_bitmap, font, text, 0, 0, colour, -1);
  int w = text_length(font, text);
  rectfill(message_panel_bitmap, w, 14, w + 4, 16, colour);
  if (BITMAP *shown = platform::screen_bitmap()) blit(message_panel_bitmap, shown, 0, 0, x, y, 640, 40);
}

}  // namespace

int translate_key(int library_key) {
  int scancode = (library_key >> 8) & 0xff;
  for (const ScanCode &k : translated_keys)
    if (k.scancode == scancode) return k.code;
  return library_key & 0xff;
}

int read_key() { return translate_key(platform::read_key()); }

int wait_key(int mode) {
  for (;;) {
    int k = read_key();
    switch (mode) {
      case 0:
        if (k == key_code_esc) return 'n';
        if (k == 'y' || k == 'n' || k == key_code_space || k == key_code_enter) return k;
        break;
      case 1:
      case 3:
        if (k == key_code_space || k == key_code_enter || k == key_code_esc) return k;
        break;
      case 2:
        if (k == 'r' || k == 'l' || k == key_code_esc) return k;
        break;
      default:
        return k;
    }
  }
}

int wait_new_key_press() {
  // A key is armed once it has been seen up since the page opened.
  bool armed[KEY_MAX];
  for (int k = 0; k < KEY_MAX; ++k) armed[k] = !platform::key_held(k);
  platform::clear_key_queue();
  for (;;) {
    bool pressed = false;
    for (int k = 1; k < KEY_MAX; ++k) {
      if (!platform::key_held(k))
        armed[k] = true;
      else if (armed[k])
        pressed = true;
    }
    if (platform::key_waiting()) {
      int typed = platform::read_key();
      int scancode = (typed >> 8) & 0xff;
      // A repeat of a key held since before the page does not count.
      if (scancode <= 0 || scancode >= KEY_MAX || armed[scancode]) return translate_key(typed);
      continue;
    }
    if (pressed) return 0;  // a key without a character, such as Shift
    platform::rest_between_key_polls();
  }
}

void wait_space_or_enter() {
  for (;;) {
    int k = read_key();
    if (k == key_code_space || k == key_code_enter) return;
  }
}

int ask_direction(const char *prompt) {
  if (battle_flag)
    battle_message_line.show_battle_message(prompt);
  else
    draw_text_wrapped(prompt, colour_text, 0, 14, 373, text_mode_message_window);
  for (;;) {
    int k = read_key();
    if (k == key_code_esc) return -1;
    for (const DirectionCode &d : direction_digits)
      if (d.code == k) return d.digit;
  }
}

int input_text(int x, int y, int colour, int max_len, int allow_empty) {
  if (max_len < 0) max_len = 0;
  if (max_len > entry_capacity - 1) max_len = entry_capacity - 1;
  char text[entry_capacity] = "";
  int len = 0;
  grab_screen();
  for (;;) {
    draw_entry_strip(x, y, colour, text);
    int k = read_key();
    if (k == key_code_backspace || k == key_code_west || k == key_code_north) {
      if (len > 0) text[--len] = '\0';
    } else if (k == key_code_enter) {
      // Where an empty text is refused, so is one of blanks alone.
      if (allow_empty || std::strspn(text, " ") < static_cast<size_t>(len)) {
        copy_text(text_line_buffer, text);
        return 1;
      }
    } else if (k == key_code_esc) {
      if (new_game_setup != 1 || confirm_interrupt()) {
        copy_text(text_line_buffer, cancelled_text);
        return 0;
      }
    } else if (k == key_code_south || k == key_code_east) {
      // these arrows do nothing in an entry
    } else {
      // Keys without a character give 0; a NUL would end the text early.
      char c = static_cast<char>(k & 0xff);
      if (c != '\0' && len < max_len) {
        text[len++] = c;
        text[len] = '\0';
      }
    }
  }
}

int input_text_small(int x, int y, int colour, int max_len, int allow_empty) {
  FONT *kept = font;
  if (small_font) font = small_font;
  int r = input_text(x, y, colour, max_len, allow_empty);
  font = kept;
  return r;
}
