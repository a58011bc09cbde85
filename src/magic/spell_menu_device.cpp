// The spell menu's keys by scan code, and its writes to tamv.cfg, each a
// whole change of the file (a crash leaves the old file or the new one).
#include "magic/spell_menu_device.h"

#include <allegro.h>

#include <cstdio>

#include "base/config.h"
#include "base/game.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "ui/key_codes.h"

namespace {

struct MenuScanCode {
  int scancode;
  int code;
};

// The key itself decides for the arrows, the keypad and the F-keys; Home,
// End, Page Up and Page Down mean nothing here.
constexpr MenuScanCode menu_scan_codes[] = {
    {KEY_UP, menu_key_up},       {KEY_8_PAD, menu_key_up},       {KEY_DOWN, menu_key_down},
    {KEY_2_PAD, menu_key_down},  {KEY_LEFT, menu_key_left},      {KEY_4_PAD, menu_key_left},
    {KEY_RIGHT, menu_key_right}, {KEY_6_PAD, menu_key_right},    {KEY_7_PAD, menu_key_pad_7},
    {KEY_9_PAD, menu_key_pad_9}, {KEY_1_PAD, menu_key_pad_1},    {KEY_3_PAD, menu_key_pad_3},
    {KEY_HOME, 0},               {KEY_END, 0},                   {KEY_PGUP, 0},
    {KEY_PGDN, 0},               {KEY_F1, key_code_f1},          {KEY_F2, key_code_f1 + 1},
    {KEY_F3, key_code_f1 + 2},   {KEY_F4, key_code_f1 + 3},      {KEY_F5, key_code_f1 + 4},
    {KEY_F6, key_code_f1 + 5},   {KEY_F7, key_code_f1 + 6},      {KEY_F8, key_code_f1 + 7},
};

}  // namespace

int read_spell_menu_key() {
  const int key = platform::read_key();
  const int scancode = key >> 8;
  for (const MenuScanCode &m : menu_scan_codes)
    if (m.scancode == scancode) return m.code;
  return key & 0xFF;
}

void save_spell_view_option() {
  begin_config_change(options_file_name);
  set_config_int("Misc", "SpellView", game.SpellView);
  finish_config_change(options_file_name);
}

void save_spell_shortcuts() {
  begin_config_change(options_file_name);
  for (int k = 0; k < spell_shortcut_count; ++k) {
    char key[4];
    std::snprintf(key, sizeof key, "F%d", k + 1);
    const int bound = spell_shortcuts[k];
    // A binding that names no spell of the table is written as none.
    set_config_int("SpellShortcuts", key, bound >= 0 && bound < game.spell_count ? bound : -1);
  }
  finish_config_change(options_file_name);
}
