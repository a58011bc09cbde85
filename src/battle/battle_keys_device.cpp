// The battle's command keys: every read answers ESC.
#include "battle/battle_keys.h"

int read_battle_key() { return key_code_esc; }
