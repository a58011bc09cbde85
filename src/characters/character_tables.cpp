// The character tables and the member commands act for.
#include "characters/character.h"

Character characters[9];
Character character_backups[8];
uint32_t spellcaster_flags[8];
int current_character = 0;
