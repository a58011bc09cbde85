// The spells' part of the game's state (see spell_state.h). The F-key
// shortcuts are options read from tamv.cfg: a game started from the title
// menu keeps them, so the reset leaves them.
#include "spells/spell_state.h"

#include "base/base_state.h"
#include "base/game.h"
#include "ui/key_codes.h"

int32_t spell_shortcuts[spell_shortcut_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
int32_t party_spell_states[party_spell_members][spell_status_slots];
uint16_t spell_block_flags[party_spell_members][spell_status_slots];
int32_t character_mana_usage[party_spell_members] = {1, 1, 1, 1, 1, 1, 1, 1};
int32_t last_spell_choice[party_spell_members] = {-1, -1, -1, -1, -1, -1, -1, -1};
int32_t mana_usage = 1;
int32_t spell_auto_target = -1;

void reset_spell_state() {
  zero_fill(party_spell_states);
  zero_fill(spell_block_flags);
  reset_spell_menu_memory();
  mana_usage = 1;
  spell_auto_target = -1;
}

void reset_spell_menu_memory() {
  for (int i = 0; i < party_spell_members; i++) {
    character_mana_usage[i] = 1;
    last_spell_choice[i] = -1;
  }
}

int Game::spell_for_shortcut(int code) {
  if (code < key_code_f1 || code > key_code_f8) return 0;
  int index = spell_shortcuts[code - key_code_f1];
  // A shortcut read from the options file may name no row of the table.
  if (index < -1 || index >= spell_count) return -1;
  return index;
}
