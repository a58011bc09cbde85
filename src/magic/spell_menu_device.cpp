// The spell menu's keys and its tamv.cfg writes: every read answers ESC and
// nothing is written.
#include "magic/spell_menu_device.h"

#include "ui/key_codes.h"

int read_spell_menu_key() { return key_code_esc; }
void save_spell_view_option() {}
void save_spell_shortcuts() {}
