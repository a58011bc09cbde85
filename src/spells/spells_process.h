// What the spells keep for the whole process, not reset with the game: the
// spell table built at start-up and the F-key shortcuts read from tamv.cfg
// (a game started from the title menu keeps them).
#pragma once

#include <cstdint>

#include "spells/spell_state.h"
#include "spells/spell_table.h"

struct spells_process_record {
  SpellRecord spell_table[spell_table_size]{};
  // Table positions bound to F1..F8, -1 for none.
  int32_t spell_shortcuts[spell_shortcut_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
extern spells_process_record spells_process;

inline constexpr auto &spell_table = spells_process.spell_table;
inline constexpr auto &spell_shortcuts = spells_process.spell_shortcuts;
