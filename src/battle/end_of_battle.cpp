// The end of a battle and what it carries back. Not built yet: no battle is
// ever decided and nothing is carried back.
#include "battle/end_of_battle.h"

void check_victory() {}
void check_defeat() {}
void win_battle(int) {}
void store_party_after_battle() {}
void store_surviving_enemies() {}
void import_level_items() {}
void export_battle_items() {}
