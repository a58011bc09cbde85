/*
 * Answers the exploration's keyboard and waiting calls through the platform layer, and turns
 * Allegro's key constants into plain ints and command codes, so callers need no Allegro header.
 */
#include <allegro.h>

#include "levels/world_keys.h"
#include "platform/device.h"
#include "ui/keys.h"

int read_typed_key() { return platform::read_key(); }

void drop_typed_keys() { platform::clear_key_queue(); }

int escape_held() { return platform::key_held(KEY_ESC) ? 1 : 0; }

int any_key_pressed() {
  // Allegro numbers its keys from 1, and KEY_MAX is one past the last.
  for (int k = 1; k < KEY_MAX; ++k)
    if (platform::key_held(k)) return 1;
  return 0;
}

void world_rest(int ms) { platform::rest_ms(ms); }

// The header's extern declarations give these constants external linkage; a namespace-scope const
// alone would stay local to this file.
const int scancode_up = KEY_UP, scancode_down = KEY_DOWN, scancode_left = KEY_LEFT, scancode_right = KEY_RIGHT;
const int scancode_enter = KEY_ENTER, scancode_enter_pad = KEY_ENTER_PAD, scancode_space = KEY_SPACE;
const int scancode_delete = KEY_DEL, scancode_delete_pad = KEY_DEL_PAD;
const int scancode_esc = KEY_ESC;

int exploration_command_code(int library_key) {
  struct Pair {
    int scancode, code;
  };
  // Matched on the scan code alone, so keypad 8 gives north even when its low byte holds '8'.
  // Keypad 5 has no entry and falls through to its character.
  static const Pair pairs[] = {
      {KEY_UP, key_code_north},       {KEY_8_PAD, key_code_north},      {KEY_DOWN, key_code_south},
      {KEY_2_PAD, key_code_south},    {KEY_LEFT, key_code_west},        {KEY_4_PAD, key_code_west},
      {KEY_RIGHT, key_code_east},     {KEY_6_PAD, key_code_east},       {KEY_7_PAD, key_code_north_west},
      {KEY_9_PAD, key_code_north_east}, {KEY_1_PAD, key_code_south_west}, {KEY_3_PAD, key_code_south_east},
      {KEY_F1, key_code_f1}, {KEY_F2, key_code_f2}, {KEY_F3, key_code_f3}, {KEY_F4, key_code_f4},
      {KEY_F5, key_code_f5}, {KEY_F6, key_code_f6}, {KEY_F7, key_code_f7}, {KEY_F8, key_code_f8},
  };
  int scancode = (library_key >> 8) & 0xff;
  for (const Pair &p : pairs)
    if (p.scancode == scancode) return p.code;
  return library_key & 0xff;
}
