// The spell menu, casting outside battle, scribing scrolls and brewing
// potions. Each returns at once and changes nothing: no spell is cast, no
// scroll scribed and no potion brewed.
#include "magic/spell_menu.h"

#include "magic/magic_links.h"
#include "magic/nallemorph.h"
#include "world/magic_entry.h"

void spell_menu() {}
void cast_spell(int) {}
void create_scroll() {}
void create_potion() {}

void install_magic_entry() {
  magic_entry.spell_menu = spell_menu;
  magic_entry.cast_spell = cast_spell;
  magic_entry.create_scroll = create_scroll;
  magic_entry.create_potion = create_potion;
  magic_entry.restore_morphed_party_member = restore_morphed_party_member;
}
