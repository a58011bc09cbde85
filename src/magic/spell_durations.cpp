// How long lasting spell states hold: a fifth of the caster's casting skill
// (doubled with a worn item "of duration"), or the fixed base of an item's
// or a blow's effect.
#include "magic/spell_durations.h"

#include "base/mode_words.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "magic/casting_skill.h"
#include "magic/lasting_states.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

constexpr const char *duration_word = "of duration";

bool is_party_member(int index) { return index >= 0 && index < party_spell_members; }

// The duration a party member gives its own spell.
SpellDuration from_caster(int member, int spell) {
  Character &caster = characters[member];
  SpellDuration d{spell_casting_skill(caster, find_spell_index(spell)) / 5, 1};
  if (caster.wears_left_ring_with(duration_word) || caster.wears_right_ring_with(duration_word) ||
      caster.wears_neck_item_with(duration_word))
    d.factor = 2;
  return d;
}

// An item's effect (a potion, a scroll, a weapon) starts from the fixed base.
SpellDuration for_item_effects(SpellDuration d) {
  if (context_mode == context_item_effect) d.base = item_duration_base;
  return d;
}

}  // namespace

SpellDuration outside_battle_duration(int spell) {
  SpellDuration d{item_duration_base, 1};
  if (spell_auto_target == -1 && spell != rage_potion_state && is_party_member(current_character))
    d = from_caster(current_character, spell);
  return for_item_effects(d);
}

SpellDuration beneficial_spell_duration(int spell) {
  SpellDuration d{item_duration_base, 1};
  if (spell_auto_target == -1 && is_party_member(active_creature)) d = from_caster(active_creature, spell);
  return for_item_effects(d);
}

SpellDuration hostile_spell_duration(int spell, int quiet) {
  // The bard's music lasts by the player's Music and by nothing else.
  if (quiet == 1) {
    int music = is_party_member(active_creature) ? characters[active_creature].get_skill(SKILL_MUSIC) : 0;
    return {music / 5, 1};
  }
  SpellDuration d{item_duration_base, 1};
  if (is_party_member(active_creature)) d = from_caster(active_creature, spell);
  return for_item_effects(d);
}
