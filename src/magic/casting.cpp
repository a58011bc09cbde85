// Casting a spell: a cast says that it is not possible yet and costs nothing.
#include "magic/casting.h"

#include "ui/message_window.h"

void cast_spell(int) { say("Casting spells is not possible yet."); }
int casting_chance(int, int, int) { return 0; }
int summoner_orb_bonus(int) { return 0; }
void report_spell_failure() {}
void flash_active_creature() {}
