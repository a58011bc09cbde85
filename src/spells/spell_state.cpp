// The spells' part of the game's state (see spell_state.h). The F-key
// shortcuts are options read from tamv.cfg: a game started from the title
// menu keeps them, so the reset leaves them.
#include "spells/spell_state.h"

#include "base/base_state.h"
#include "base/game.h"
#include "ui/key_codes.h"

constinit spells_state_record spells_state;

void reset_spell_state() { spells_state = spells_state_record{}; }

void reset_spell_menu_memory() { spells_state.menu_memory = spells_state_record::SpellMenuMemory{}; }

int Game::spell_for_shortcut(int code) {
  if (code < key_code_f1 || code > key_code_f8) return 0;
  int index = spell_shortcuts[code - key_code_f1];
  // A shortcut read from the options file may name no row of the table.
  if (index < -1 || index >= spell_count) return -1;
  return index;
}
