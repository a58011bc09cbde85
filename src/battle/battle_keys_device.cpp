// The battle's command keys, read by scan code: in a battle only the arrows
// and the keypad digits step, so Home, End, Page Up and Page Down type
// nothing that moves.
#include <allegro.h>

#include "battle/battle_keys.h"
#include "platform/device.h"
#include "ui/keys.h"

namespace {

struct KeyByScanCode {
  int scancode;
  int code;
};

constexpr KeyByScanCode command_keys[] = {
    {KEY_UP, key_code_north},         {KEY_8_PAD, key_code_north},     {KEY_DOWN, key_code_south},
    {KEY_2_PAD, key_code_south},      {KEY_LEFT, key_code_west},       {KEY_4_PAD, key_code_west},
    {KEY_RIGHT, key_code_east},       {KEY_6_PAD, key_code_east},      {KEY_7_PAD, key_code_north_west},
    {KEY_9_PAD, key_code_north_east}, {KEY_1_PAD, key_code_south_west}, {KEY_3_PAD, key_code_south_east},
    {KEY_F1, 801}, {KEY_F2, 802}, {KEY_F3, 803}, {KEY_F4, 804},
    {KEY_F5, 805}, {KEY_F6, 806}, {KEY_F7, 807}, {KEY_F8, 808},
};

}  // namespace

int read_battle_key() {
  platform::clear_key_queue();
  int typed = platform::read_key();
  int scancode = (typed >> 8) & 0xff;
  for (const KeyByScanCode &k : command_keys)
    if (k.scancode == scancode) return k.code;
  return typed & 0xff;
}
