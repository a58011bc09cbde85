// How the world hands over to magic: the spell menu, casting, scribing and
// brewing from the exploration loop, and the end of a shape change when the
// clock runs it out. Magic, which sits above the world, installs these
// (install_magic_entry).
#pragma once

struct MagicEntry {
  void (*spell_menu)();
  // Casts the spell of that spell_table row for current_character.
  void (*cast_spell)(int spell_index);
  void (*create_scroll)();
  void (*create_potion)();
  // Gives the member back the record Nallemorph saved when it changed him.
  void (*restore_morphed_party_member)(int party_index, int spell_id);
};
extern MagicEntry magic_entry;
