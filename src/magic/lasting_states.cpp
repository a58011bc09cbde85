// The party's lasting spell states outside battle, heals and poison cures,
// bringing a member back, and Dispel in and out of battle.
#include "magic/lasting_states.h"

#include <cstdio>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "battle/battle_screen.h"
#include "battle/end_of_battle.h"
#include "battle/spawning.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/worn_effects.h"
#include "magic/nallemorph.h"
#include "magic/party_targets.h"
#include "magic/spell_durations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

bool is_member(int member) { return member >= 0 && member < party_spell_members; }

// How a spell's state is set on a member.
enum class StateRule {
  timed,             // on, (base + 10) x factor
  timed_rescaled,    // the same, and the maxima follow (Heroism)
  light,             // on, (base + 40) x factor
  afterlife,         // on, and the body rises on the party's side
  cure_disease,      // the disease taken off
  rage,              // the frenzy of a potion, one minute
  factor_only,       // on for factor minutes, and the worn states set again
  anesthesia,        // on, and the other anesthesia off
  nallemorph,        // on, and the shape changed, unless already changed
};

struct StateRow {
  int32_t spell;
  int32_t slot;
  StateRule rule;
  int32_t other_slot;  // the anesthesia taken off, -1 none
};

const StateRow state_rows[] = {
    {SPELL_MANA_SHIELD, SPELL_MANA_SHIELD, StateRule::timed, -1},
    {SPELL_LEVITATION, SPELL_LEVITATION, StateRule::timed, -1},
    {SPELL_PRECISION, SPELL_PRECISION, StateRule::timed, -1},
    {SPELL_HASTE, SPELL_HASTE, StateRule::timed, -1},
    {SPELL_BLESS, SPELL_BLESS, StateRule::timed, -1},
    {SPELL_MAGIC_ARMOUR, STATUS_MAGIC_ARMOUR, StateRule::timed, -1},
    {SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, StateRule::timed, -1},
    {SPELL_GIANT_STRENGTH, STATUS_GIANT_STRENGTH, StateRule::timed, -1},
    {SPELL_REGENERATION, STATUS_REGENERATION, StateRule::timed, -1},
    {SPELL_FIRE_SHIELD, STATUS_FIRE_SHIELD, StateRule::timed, -1},
    {SPELL_COLD_SHIELD, STATUS_COLD_SHIELD, StateRule::timed, -1},
    {SPELL_SHOCK_SHIELD, STATUS_SHOCK_SHIELD, StateRule::timed, -1},
    {SPELL_HEROISM, SPELL_HEROISM, StateRule::timed_rescaled, -1},
    {SPELL_LIGHT, SPELL_LIGHT, StateRule::light, -1},
    {SPELL_DIABOLIC_AFTERLIFE, SPELL_DIABOLIC_AFTERLIFE, StateRule::afterlife, -1},
    {SPELL_CURE_DISEASE, STATUS_DISEASED, StateRule::cure_disease, -1},
    {rage_potion_state, STATUS_RAGE, StateRule::rage, -1},
    {SPELL_INVISIBILITY, STATUS_INVISIBLE, StateRule::factor_only, -1},
    {SPELL_AURAL_PERCEPTION, SPELL_AURAL_PERCEPTION, StateRule::factor_only, -1},
    {SPELL_DETECT_INVISIBLE, SPELL_DETECT_INVISIBLE, StateRule::factor_only, -1},
    {SPELL_REPEL_UNDEAD, SPELL_REPEL_UNDEAD, StateRule::factor_only, -1},
    {SPELL_ANESTHESIA, STATUS_ANESTHESIA, StateRule::anesthesia, SPELL_GREAT_ANESTHESIA},
    {SPELL_GREAT_ANESTHESIA, SPELL_GREAT_ANESTHESIA, StateRule::anesthesia, STATUS_ANESTHESIA},
    {SPELL_NALLEMORPH, SPELL_NALLEMORPH, StateRule::nallemorph, -1},
};

constexpr int32_t lasting_extra_minutes = 10;
constexpr int32_t light_extra_minutes = 40;

const StateRow *state_row(int spell) {
  for (const StateRow &row : state_rows)
    if (row.spell == spell) return &row;
  return nullptr;
}

void set_state(int member, int slot, int status, int32_t minutes) {
  characters[member].status[slot] = static_cast<uint16_t>(status);
  party_spell_states[member][slot] = minutes;
}

void apply_state(int member, const StateRow &row, const SpellDuration &d) {
  Character &c = characters[member];
  const int32_t lasting = (d.base + lasting_extra_minutes) * d.factor;
  switch (row.rule) {
    case StateRule::timed:
      set_state(member, row.slot, 1, lasting);
      break;
    case StateRule::timed_rescaled:
      set_state(member, row.slot, 1, lasting);
      c.rescale_hp_mp();
      break;
    case StateRule::light:
      set_state(member, row.slot, 1, (d.base + light_extra_minutes) * d.factor);
      break;
    case StateRule::afterlife:
      set_state(member, row.slot, 1, lasting);
      c.status[STATUS_UNDEAD_SIDE] = side_party_ally;
      break;
    case StateRule::cure_disease:
      set_state(member, row.slot, 0, 0);
      c.rescale_hp_mp();
      update_encumbrance(c);
      break;
    case StateRule::rage:
      set_state(member, row.slot, 1, 1);
      break;
    case StateRule::factor_only:
      set_state(member, row.slot, 1, d.factor);
      apply_worn_item_effects(c);
      break;
    case StateRule::anesthesia:
      set_state(member, row.slot, 1, lasting);
      set_state(member, row.other_slot, 0, 0);
      c.rescale_hp_mp();
      break;
    case StateRule::nallemorph:
      if (c.status[row.slot] == 1) break;
      set_state(member, row.slot, 1, lasting);
      morph_party_member(member, SPELL_NALLEMORPH);
      break;
  }
}

// The slots whose state counts in the maxima: when one is dispelled the
// maxima follow (Heroism too, whose raised maximum would otherwise stay).
bool counts_in_maxima(int slot) {
  return slot == STATUS_ANESTHESIA || slot == SPELL_GREAT_ANESTHESIA || slot == SPELL_HEROISM;
}

// Dispel on a creature of the battle that is no party member.
void dispel_creature(BattleCreature &b, int slot) {
  if (b.effects[slot] == 0) return;
  b.effects[slot] = 0;
  if (slot == SPELL_CHARM) b.side = b.initial_side;
}

// Dispel on a party member in battle: the body and the member's record.
void dispel_party_body(int member, int slot) {
  BattleCreature &b = battle_creatures[member];
  if (b.effects[slot] == 0) return;
  Character &c = characters[member];
  b.effects[slot] = 0;
  c.status[slot] = 0;
  if (slot == SPELL_CHARM) b.side = b.initial_side;
  if (counts_in_maxima(slot)) {
    c.hit_points = b.hit_points;
    c.rescale_hp_mp();
    b.hit_points = c.hit_points;
    b.max_hit_points = c.max_hit_points;
  }
}

// Dispel on a party member outside battle; the time left stays, harmless.
void dispel_member(int member, int slot) {
  Character &c = characters[member];
  if (c.status[slot] == 0) return;
  c.status[slot] = 0;
  if (counts_in_maxima(slot)) c.rescale_hp_mp();
}

}  // namespace

void apply_spell_status(int member, int spell) {
  if (!is_member(member)) return;
  const StateRow *row = state_row(spell);
  if (row) apply_state(member, *row, outside_battle_duration(spell));
  draw_party_panel(0);
}

void cure_poison(int member, int kind) {
  if (!is_member(member)) return;
  Character &c = characters[member];
  const bool dead = c.dead == 1;
  switch (kind) {
    case heal_minor:
    case heal_serious:
    case heal_critical: {
      if (dead) {
        add_message("This character is dead. You can't heal him/her!");
        break;
      }
      int healed;
      if (kind == heal_minor) healed = mana_usage * (15 + random(5));
      else if (kind == heal_serious) healed = mana_usage * (50 + random(20));
      else healed = mana_usage * (100 + random(100));
      const int64_t raised = int64_t{c.hit_points} + healed;
      c.hit_points = raised > c.max_hit_points ? c.max_hit_points : static_cast<int32_t>(raised);
      break;
    }
    case SPELL_WEAKEN_POISON: {
      if (dead) {
        add_message("This character is dead!");
        break;
      }
      uint16_t &poison = c.status[STATUS_POISONED];
      const uint16_t weakened = poison == 1 ? 3 : poison == 2 ? 4 : poison == 30 ? 31 : 0;
      if (weakened) {
        poison = weakened;
        tell_about("%s's poisoning is weakened.", c.name);
      } else {
        tell_about("You can't weaken %s's poisoning.", c.name);
      }
      break;
    }
    case SPELL_NEUTRALISE_POISON:
      if (dead) {
        add_message("This character is dead!");
      } else if (c.status[STATUS_POISONED] != 0) {
        c.status[STATUS_POISONED] = 0;
        tell_about("%s's poisoning is neutralised.", c.name);
      } else {
        tell_about("%s is not poisoned.", c.name);
      }
      break;
    default:
      break;
  }
  draw_party_panel(0);
}

void resurrect_character(int member) {
  if (!is_member(member)) return;
  Character &c = characters[member];
  if (c.dead != 1) return;
  c.dead = 0;
  c.hit_points = c.max_hit_points;
  c.magic_points = c.max_magic_points;
  c.death_cause = DEATH_NONE;
  char text[80];
  std::snprintf(text, sizeof text, "%s is resurrected!", c.name);
  draw_party_portraits();
  draw_party_panel(0);
  add_message(text);
}

void dispel_character(int creature, int spell) {
  const bool in_battle = battle_flag != 0;
  const bool member = is_member(creature);
  if (in_battle ? !is_creature_index(creature) : !member) return;
  for (int slot = 0; slot < spell_status_slots; ++slot) {
    if (!is_dispellable_status(slot)) continue;
    if (!member) dispel_creature(battle_creatures[creature], slot);
    else if (party_spell_states[creature][slot] == spell_state_from_item) continue;
    else if (in_battle) dispel_party_body(creature, slot);
    else dispel_member(creature, slot);
  }
  char text[80];
  std::snprintf(text, sizeof text, "%s is being dispelled!",
                member ? characters[creature].name : battle_creatures[creature].name);
  if (!in_battle) {
    if (spell == SPELL_DISPEL) add_message(text);
    draw_party_panel(0);
    return;
  }
  // Innate states (REG, INV, MAR, MSI, HOS) come back from the codes.
  if (!member) apply_template_codes(creature);
  if (spell == SPELL_DISPEL) {
    draw_battle_screen();
    show_battle_message(text);
    pause_message();
  }
  // A charmed creature may have gone back to its side.
  check_victory();
}
