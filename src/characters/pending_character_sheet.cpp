// WAITING: the character sheet is built with its own Part; this weak form
// lets the upgrade screen's "x" key link until then.
#include "characters/character_sheet.h"

__attribute__((weak)) void view_character_sheets() {}
