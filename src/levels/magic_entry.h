// What the world (and the battle above it) calls of the magic: the menu and
// the shortcut casts, scribing and brewing, the clock's end of a shape
// change and the temple's resurrection. Magic, which sits above the world,
// installs these (install_magic_links).
#pragma once

struct MagicEntry {
  void (*spell_menu)();
  // Casts the spell of that spell_table position for current_character.
  void (*cast_spell)(int position);
  void (*create_scroll)();
  void (*create_potion)();
  // Gives the member back the skills and the portrait Nallemorph changed;
  // what he gained meanwhile (experience, items, hit points) stays.
  void (*restore_morphed_party_member)(int party_index, int spell_id);
  // Brings a dead member back.
  void (*resurrect_character)(int member);
};
extern MagicEntry magic_entry;
