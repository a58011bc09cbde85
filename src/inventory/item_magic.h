// What using an item asks of the magic: a potion, scroll or wand casts its
// spell, a book teaches one, an instrument is played. The magic installs these.
#pragma once

#include "items/item.h"

// The rage a potion of rage gives (status 6), passed as the spell.
constexpr int rage_potion_state = 1001;

struct ItemMagicLinks {
  void (*perform_spell)(int caster, int spell);
  void (*apply_spell_status)(int member, int spell);
  void (*learn_from_spellbook)(const char *book_name, int slot);
  void (*play_music)(int member, const Item &instrument);
};
extern ItemMagicLinks item_magic;
