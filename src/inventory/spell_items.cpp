/*
 * Finds which spell rows a name carries, with the row count clamped to the table so that scans
 * stay inside it.
 */
#include "inventory/spell_items.h"

#include <cstdint>

#include "base/game.h"
#include "items/type_scan.h"

int spells_in_table() {
  const int n = game.spell_count;
  if (n < 0) return 0;
  return n > spell_table_size ? spell_table_size : n;
}

int spell_item_level(const SpellRecord &spell) { return static_cast<int16_t>(spell.item_level); }

int spell_scroll_level(const SpellRecord &spell) { return static_cast<int16_t>(spell.scroll_level); }

// To list several spells, call again from the last result plus one; rows with an empty suffix are
// skipped.
int next_spell_in_name(const char *name, int from) {
  const int count = spells_in_table();
  for (int i = from < 0 ? 0 : from; i < count; i++)
    if (spell_table[i].item_suffix[0] && has_word(name, spell_table[i].item_suffix)) return i;
  return -1;
}
