// Carrying out a spell once it is cast, read, drunk or zapped: in battle
// the battle spells take it over, outside battle each spell's own entry
// puts its effect on the party.
#include "magic/perform_spell.h"

#include <cstdio>
#include <iterator>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/inventory_entry.h"
#include "characters/party_panel_view.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/map_view.h"
#include "magic/battle_spells.h"
#include "magic/casting.h"
#include "magic/lasting_states.h"
#include "magic/magic_state.h"
#include "magic/party_spells.h"
#include "magic/party_targets.h"
#include "map_turn/exploration_turn.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"

namespace {

constexpr const char *no_use_outside = "This spell has no use outside battles.";

// What a spell does outside battle. The table of the spells holds no code,
// so that a battle, which reads it too, reaches none of the effects.
enum class Outside : uint8_t {
  lasting_state,
  light,
  nallemorph,
  heal,
  poison_cure,
  dispel,
  weapon,
  create_food,
  resurrect,
  mass_heal,
  mass_dispel,
  gate_travel,
  blink,
  nothing,
  item_choice,  // the item is chosen on the inventory screen, as the caller opens it
};

// One spell's entry outside battle.
struct OutsideSpell {
  int32_t spell;
  Outside effect;
  const char *message;  // about the target, null none
  int32_t value;        // the heal kind or the inventory mode of the entry
};

void say_about_member(const char *message, int member) {
  if (message) tell_about(message, characters[member].name);
}

// A lasting state: on the members a party cast took hold on, else on one.
void lasting_state(const OutsideSpell &row) {
  const int position = find_spell_index(row.spell);
  if (party_cast_flag == 1 && position >= 0 && spell_table[position].party_castable == 1) {
    wipe_spell_prompt();
    for (int m = 0; m < party_spell_members; ++m) {
      if (party_cast_success[m] != 1) continue;
      apply_spell_status(m, row.spell);
      say_about_member(row.message, m);
    }
    return;
  }
  const int member = choose_spell_target(1);
  if (member < 0) return;
  apply_spell_status(member, row.spell);
  say_about_member(row.message, member);
}

// Light shines on the caster (or the drinker) without a question.
void light(const OutsideSpell &row) {
  const int member = spell_auto_target != -1 ? spell_auto_target : current_character;
  wipe_spell_prompt();
  apply_spell_status(member, row.spell);
}

void nallemorph(const OutsideSpell &row) {
  const int member = ask_spell_target(1);
  if (member < 0) return;
  if (characters[member].status[SPELL_NALLEMORPH] == 1) {
    add_message("Nothing happens!");
    return;
  }
  apply_spell_status(member, row.spell);
  say_about_member(row.message, member);
}

void heal(const OutsideSpell &row) {
  const int member = choose_spell_target(1);
  if (member < 0) return;
  cure_poison(member, row.value);
  // A dead member has been told so; nothing was healed.
  if (characters[member].dead == 1) return;
  game.play_sound(sound_healing);
  say_about_member(row.message, member);
}

void poison_cure(const OutsideSpell &row) {
  const int member = choose_spell_target(1);
  if (member >= 0) cure_poison(member, row.spell);
}

void dispel(const OutsideSpell &row) {
  const int member = choose_spell_target(1);
  if (member >= 0) dispel_character(member, row.spell);
}

// The weapon a weapon spell enchants: the one in hand, or the one the
// player names when both hands hold one; null for none.
Item *weapon_to_enchant(int member) {
  Character &c = characters[member];
  Item &right = c.worn[WORN_RIGHT_HAND];
  Item &left = c.worn[WORN_LEFT_HAND];
  const bool right_weapon = shown_name_slot_kind(right) == SLOT_WEAPON;
  const bool left_weapon = shown_name_slot_kind(left) == SLOT_WEAPON;
  if (right_weapon && left_weapon) {
    char question[200];
    std::snprintf(question, sizeof question,
                  "%s has two weapons. Do you want to cast the spell on the weapon in the (r)ight hand or on the "
                  "weapon in the (l)eft hand?",
                  c.name);
    // The question stays in the prompt line; only 'r' and 'l' answer it.
    show_spell_prompt(question);
    int key;
    do key = read_key();
    while (key != 'r' && key != 'l');
    return key == 'r' ? &right : &left;
  }
  if (right_weapon) return &right;
  if (left_weapon) return &left;
  tell_about("%s does not have a weapon.", c.name);
  return nullptr;
}

struct Element {
  int32_t spell;
  const char *word;  // a weapon whose true name holds it keeps its flags
  ItemFlag flag;
};
const Element elements[] = {
    {SPELL_FIRE_WEAPON, "Flaming", FLAG_FLAMING},
    {SPELL_ICE_WEAPON, "Icy", FLAG_ICY},
    {SPELL_SHOCK_WEAPON, "Shocking", FLAG_SHOCKING},
};

// The element of the spell on the weapon, the other two taken off.
void weapon(const OutsideSpell &row) {
  const int member = choose_spell_target(1);
  if (member < 0) return;
  Item *item = weapon_to_enchant(member);
  const Element *element = nullptr;
  for (const Element &e : elements)
    if (e.spell == row.spell) element = &e;
  if (!item || !element || contains_nocase(item->name, element->word)) return;
  item_add_flag(*item, element->flag);
  for (const Element &e : elements)
    if (&e != element) item_remove_flag(*item, e.flag);
}

void create_food(const OutsideSpell &) {
  const int member = current_character;
  const int count = mana_usage * (1 + random(6)) + 1;
  for (int n = 0; n < count; ++n) {
    const char *food = random(2) == 0 ? "Food ration" : "Loaf of bread";
    // What does not fit is lost.
    add_item(member, make_item(food, food, 0));
  }
  draw_party_panel(0);
  tell_about("%s's backpack feels heavier.", characters[member].name);
  update_encumbrance(characters[member]);
  draw_party_panel(0);
}

void resurrect(const OutsideSpell &) {
  const int member = ask_spell_target(0);
  if (member >= 0) resurrect_character(member);
}

void mass_heal(const OutsideSpell &) { cast_mass_heal(); }
void mass_dispel(const OutsideSpell &) { cast_mass_dispel(); }
void gate_travel(const OutsideSpell &) { cast_gate_travel(); }

void blink(const OutsideSpell &) {
  if (spell_auto_target != -1) {
    tell_about("Blink! Suddenly %s is standing at different location!", characters[spell_auto_target].name);
    return;
  }
  add_message(no_use_outside);
  draw_party_panel(0);
}

void nothing(const OutsideSpell &) {}

const OutsideSpell outside_spells[] = {
    {SPELL_HOLY_SHIELD, Outside::lasting_state, "%s feels shielded.", 0},
    {SPELL_MAGIC_ARMOUR, Outside::lasting_state, "%s feels armoured.", 0},
    {SPELL_LEVITATION, Outside::lasting_state, "%s starts to levitate.", 0},
    {SPELL_GIANT_STRENGTH, Outside::lasting_state, "%s feels stronger.", 0},
    {SPELL_HEROISM, Outside::lasting_state, "%s feels heroic.", 0},
    {SPELL_HASTE, Outside::lasting_state, "%s feels very quick.", 0},
    {SPELL_ANESTHESIA, Outside::lasting_state, "%s feels tougher.", 0},
    {SPELL_GREAT_ANESTHESIA, Outside::lasting_state, "%s feels a lot tougher.", 0},
    {SPELL_FIRE_SHIELD, Outside::lasting_state, "%s feels more resistant against fire.", 0},
    {SPELL_BLESS, Outside::lasting_state, "%s is blessed.", 0},
    {SPELL_COLD_SHIELD, Outside::lasting_state, "%s feels more resistant against cold.", 0},
    {SPELL_SHOCK_SHIELD, Outside::lasting_state, "%s feels more resistant against shock.", 0},
    {SPELL_DIABOLIC_AFTERLIFE, Outside::lasting_state, "%s is cursed.", 0},
    {SPELL_CURE_DISEASE, Outside::lasting_state, "%s is cured.", 0},
    {SPELL_REGENERATION, Outside::lasting_state, "%s is regenerating!", 0},
    {SPELL_PRECISION, Outside::lasting_state, "%s feels precise!", 0},
    {SPELL_MANA_SHIELD, Outside::lasting_state, "%s is mana shielded!", 0},
    {SPELL_INVISIBILITY, Outside::lasting_state, "%s becomes invisible.", 0},
    {SPELL_REPEL_UNDEAD, Outside::lasting_state, "%s is surrounded by a holy aura.", 0},
    {SPELL_AURAL_PERCEPTION, Outside::lasting_state, nullptr, 0},
    {SPELL_DETECT_INVISIBLE, Outside::lasting_state, nullptr, 0},
    {SPELL_LIGHT, Outside::light, nullptr, 0},
    {SPELL_NALLEMORPH, Outside::nallemorph, "%s morphes!", 0},
    {SPELL_HEAL_MINOR_WOUNDS, Outside::heal, "%s is begin healed.", heal_minor},
    {SPELL_HEAL_SERIOUS_WOUNDS, Outside::heal, "%s is greatly healed.", heal_serious},
    {SPELL_HEAL_CRITICAL_WOUNDS, Outside::heal, "%s is greatly healed.", heal_critical},
    {SPELL_WEAKEN_POISON, Outside::poison_cure, nullptr, 0},
    {SPELL_NEUTRALISE_POISON, Outside::poison_cure, nullptr, 0},
    {SPELL_DISPEL, Outside::dispel, nullptr, 0},
    {SPELL_FIRE_WEAPON, Outside::weapon, nullptr, 0},
    {SPELL_ICE_WEAPON, Outside::weapon, nullptr, 0},
    {SPELL_SHOCK_WEAPON, Outside::weapon, nullptr, 0},
    {SPELL_CREATE_FOOD, Outside::create_food, nullptr, 0},
    {SPELL_RESURRECT, Outside::resurrect, nullptr, 0},
    {SPELL_IDENTIFY, Outside::item_choice, nullptr, inventory_identify_spell},
    {SPELL_RECHARGE_WAND, Outside::item_choice, nullptr, SPELL_RECHARGE_WAND},
    {SPELL_ENCHANT_WEAPON, Outside::item_choice, nullptr, SPELL_ENCHANT_WEAPON},
    {SPELL_DUPLICATE_ITEM, Outside::item_choice, nullptr, SPELL_DUPLICATE_ITEM},
    {SPELL_ENCHANT_ITEM, Outside::item_choice, nullptr, SPELL_ENCHANT_ITEM},
    {SPELL_UNCURSE, Outside::item_choice, nullptr, SPELL_UNCURSE},
    {SPELL_MASS_HEAL, Outside::mass_heal, nullptr, 0},
    {SPELL_MASS_DISPEL, Outside::mass_dispel, nullptr, 0},
    {SPELL_GATE_TRAVEL, Outside::gate_travel, nullptr, 0},
    {SPELL_BLINK, Outside::blink, nullptr, 0},
    {SPELL_SLIME_BREATH, Outside::nothing, nullptr, 0},
};

using Effect = void (*)(const OutsideSpell &row);
const Effect outside_effects[] = {
    lasting_state, light,     nallemorph, heal,        poison_cure,  dispel,      weapon, create_food,
    resurrect,     mass_heal, mass_dispel, gate_travel, blink,       nothing,
};
static_assert(std::size(outside_effects) == static_cast<size_t>(Outside::nothing) + 1);

void perform_outside(const OutsideSpell &row, ChooseItem choose_item) {
  if (row.effect == Outside::item_choice) choose_item(row.value, 1);
  else outside_effects[static_cast<int>(row.effect)](row);
}

const OutsideSpell *outside_spell(int spell) {
  for (const OutsideSpell &row : outside_spells)
    if (row.spell == spell) return &row;
  return nullptr;
}

// The battle-only spells a potion drunk in battle carries out.
const int32_t potion_battle_spells[] = {
    SPELL_APOCALYPSE,         SPELL_AWAKEN,          SPELL_BLOOD_BOIL,          SPELL_CAUSE_MINOR_WOUND,
    SPELL_CAUSE_SERIOUS_WOUND, SPELL_CAUSE_CRITICAL_WOUND, SPELL_CLEAR_MIND,     SPELL_CONFUSE_MONSTER,
    SPELL_CREATE_FIRE,        SPELL_CREATE_ICE,      SPELL_CREATE_WEB,          SPELL_CURE_BLEEDING,
    SPELL_FIRE_WALL,          SPELL_FLARE,           SPELL_GREATER_FLARE,       SPELL_LIGHTNING,
    SPELL_MASS_CURE,          SPELL_PARALYSIS,       SPELL_SLOW_MONSTER,        SPELL_STUN_MONSTER,
    SPELL_TURN_UNDEAD,        SPELL_WEAKNESS,        SPELL_SUMMON_MINOR_ANIMAL, SPELL_SUMMON_MAJOR_ANIMAL,
    SPELL_SUMMON_UNDEAD,      SPELL_SUMMON_DEMON,    SPELL_SUMMON_ELEMENTAL,    SPELL_SUMMON_GOLEM,
    SPELL_SUMMON_NOCYM,       SPELL_SUMMON_BEHEMOTH,
};

bool is_potion_battle_spell(int spell) {
  for (int32_t s : potion_battle_spells)
    if (s == spell) return true;
  return false;
}

void dispatch_in_battle(int spell) {
  flash_active_creature();
  cast_battle_spell(spell);
}

// A spell of the table in battle: handed to the battle spells, except the
// item spells (their item choice in battle too), Resurrect and Slime
// Breath (nothing), and the battle-only spells a potion does not carry.
void perform_in_battle(int spell, bool battle_only, ChooseItem choose_item) {
  if (battle_only) {
    if (spell_auto_target == -1 || is_potion_battle_spell(spell)) dispatch_in_battle(spell);
    return;
  }
  const OutsideSpell *row = outside_spell(spell);
  if (!row || spell == SPELL_RESURRECT || row->effect == Outside::nothing) return;
  if (row->effect == Outside::item_choice) {
    choose_item(row->value, 1);
    return;
  }
  dispatch_in_battle(spell);
}

// The usage is at least 1; true for a spell the table keeps for battles.
bool prepare_spell(int spell) {
  if (mana_usage == 0) mana_usage = 1;
  const int position = find_spell_index(spell);
  return position >= 0 && spell_table[position].battle_only == 1;
}

}  // namespace

void perform_spell_in_battle(int, int spell, ChooseItem choose_item) {
  perform_in_battle(spell, prepare_spell(spell), choose_item);
}

void perform_spell(int, int spell, ChooseItem choose_item) {
  const bool battle_only = prepare_spell(spell);
  if (battle_only) {
    redraw_screen(0);
    battle_rest(action_pause_delay);
    add_message(no_use_outside);
  } else if (const OutsideSpell *row = outside_spell(spell)) {
    perform_outside(*row, choose_item);
  }
  // Casting outside battle takes a turn, the refusal too.
  exploration_turn();
}
