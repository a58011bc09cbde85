// The battle's command keys. Not read yet: every read answers ESC.
#include "battle/battle_keys.h"
#include "ui/keys.h"

int read_battle_key() { return key_code_esc; }
