// What the battle and the clock call of the magic: the spell menu and the
// shortcut casts of a battle member, and the end of a shape change when
// its time runs out (the places above the magic call it directly). The battle and the clock sit below the magic, which
// acts on them; the magic installs these (install_magic_links).
#pragma once

struct MagicEntry {
  void (*battle_spell_menu)();
  // Casts the spell of that spell_table position for current_character, the
  // battle's acting member.
  void (*cast_spell_in_battle)(int position);
  // Gives the member back the skills and the portrait Nallemorph changed;
  // what he gained meanwhile (experience, items, hit points) stays.
  void (*restore_morphed_party_member)(int party_index, int spell_id);
};
extern MagicEntry magic_entry;
