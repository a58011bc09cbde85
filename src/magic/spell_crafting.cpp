// Spell books, scrolls and potions: a book teaches nothing, and scribing
// and brewing return at once.
#include "magic/spell_crafting.h"

void learn_from_spellbook(const char *, int) {}
void create_scroll() {}
void create_potion() {}
int crafting_chance(int, int, int) { return 0; }
