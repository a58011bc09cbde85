// What the magic fills in of the interfaces the world and the battle
// declare.
#include "magic/magic_links.h"

#include "battle/monster_magic_links.h"
#include "battle/spell_effect_links.h"
#include "levels/magic_entry.h"
#include "magic/area_spells.h"
#include "magic/casting.h"
#include "magic/lasting_states.h"
#include "magic/monster_spell_casting.h"
#include "magic/monster_spell_choice.h"
#include "magic/nallemorph.h"
#include "magic/spell_conditions.h"
#include "magic/spell_crafting.h"
#include "magic/spell_menu.h"

// Hands the magic's functions to three interface records, so that the world and the battle reach
// the spell menu, the monsters' casting and the area effects through their own headers. It only
// assigns and casts nothing, so it has to run before the first call through these entries; a
// second run stores the same values.
void install_magic_links() {
  magic_entry.battle_spell_menu = battle_spell_menu;
  magic_entry.cast_spell_in_battle = cast_spell_in_battle;
  magic_entry.restore_morphed_party_member = restore_morphed_party_member;

  monster_magic_links.choose_monster_spell = choose_monster_spell;
  monster_magic_links.cast_monster_spell = cast_monster_spell;

  spell_effect_links.apply_hostile_spell = apply_hostile_spell;
  spell_effect_links.cast_prismatic_spray = cast_prismatic_spray;
  spell_effect_links.cast_storm = cast_storm;
  spell_effect_links.cast_heatburst = cast_heatburst;
}
