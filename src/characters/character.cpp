// The character tables and the small operations on one record: death, the
// drop of belongings, burden, movement, body measures, hands, worn-item
// tests, damage, receiving items, the spell-caster flags, levitation, hunger.
#include "characters/character.h"

#include <cstdio>
#include <cstring>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/body_values.h"
#include "characters/backpack.h"
#include "characters/characters_links.h"
#include "characters/game_over_page.h"
#include "characters/member_body.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/party_frame.h"

// Works out what one character record can do and suffers: death, burden, speed, weapons in hand,
// damage and known spells. Burden rules go through own_index to the party table, so own_index must
// name the record's own place there; a detached copy would be judged by the table's backpack.
// Carrying capacity feeds is_overloaded, which in turn halves movement_points. The weapon methods
// share one test, is_weapon, and the single-weapon ones prefer the right hand. Death is recorded
// in the dead field, which check_party_dead reads to end the game.
int is_empty_party_slot(int party_index) {
  if (party_index < 0 || party_index > 7) return 1;
  return std::strcmp(characters[party_index].name, "#NOTHING") == 0;
}

int is_one_character_game() { return std::strcmp(characters[1].name, "#NOTHING") == 0; }

void install_party_frame() { party_frame.is_one_character_game = is_one_character_game; }

void Character::kill_character() {
  dead = 1;
  hit_points = 0;
  // Must follow the setting of dead, since the check reads this member's field too. It may raise
  // game_over_flag, and the portraits and panel are then left undrawn.
  check_party_dead();
  values[VALUE_ENCUMBRANCE] = 0.0;
  if (game_over_flag) return;
  draw_party_portraits();
  if (!battle_flag) draw_party_panel(0);
}

void Character::drop_character_belongings() {
  // An item the ground cannot take stays with the dead member rather than vanish.
  for (int slot = 0; slot < backpack_size; slot++) {
    Item &item = backpack[slot];
    // A result of 0 means the ground took the item. Clearing the slot directly moves no other
    // item, so the loop index stays valid; the encumbrance is not recomputed here.
    if (item.name[0] && drop_item_on_ground(item, party_x, party_y) == 0) clear_item(item);
  }
  static const int worn_order[worn_slot_count] = {
      WORN_HELMET,     WORN_NECK,      WORN_CLOAK,     WORN_ARMOUR,    WORN_RIGHT_HAND,
      WORN_LEFT_HAND,  WORN_RIGHT_RING, WORN_LEFT_RING, WORN_GAUNTLETS, WORN_BOOTS,
  };
  for (int slot : worn_order) {
    Item &item = worn[slot];
    if (item.name[0] && drop_item_on_ground(item, party_x, party_y) == 0) clear_item(item);
  }
  char stack[60];
  if (arrows > 0) {
    std::snprintf(stack, sizeof stack, "%d arrows", arrows);
    // The whole stack becomes one item named after its count, such as "7 arrows"; the counter is
    // zeroed only once the ground has it.
    if (drop_item_on_ground(make_item(stack, stack, 0), party_x, party_y) == 0) arrows = 0;
  }
  if (bolts > 0) {
    std::snprintf(stack, sizeof stack, "%d bolts", bolts);
    if (drop_item_on_ground(make_item(stack, stack, 0), party_x, party_y) == 0) bolts = 0;
  }
}

void check_party_dead() {
  // Goes by the dead field alone, so an empty slot must also have it nonzero before the party
  // counts as defeated.
  for (int m = 0; m < 8; ++m)
    if (characters[m].dead == 0) return;
  game_over_flag = 1;
  game_over_page.show_party_defeated();
}

// Wide, and kept inside 32 bits at the end: the attributes come from the save.
int Character::carrying_capacity() {
  int64_t e = int64_t{effective_constitution()} + effective_strength();
  // Constitution 15, strength 15 and body weight 180 give 180 - 20 + 18 = 178.
  int64_t k = 6 * e - 20 + body_weight(own_index) / 10;
  if (race == RACE_GOLEM) k += 200;
  const int jewellery[3] = {WORN_NECK, WORN_RIGHT_RING, WORN_LEFT_RING};
  for (int slot : jewellery)
    if (contains_nocase(worn[slot].name, "of carrying")) k += 10 * (material_bonus(worn[slot].name) + 2);
  if (std::strcmp(worn[WORN_BOOTS].name, "The boots of the fairies") == 0) k += 50;
  return clamp_to_int(k);
}

int Character::within_double_capacity() {
  // Doubled in 64 bits because a capacity near the int limit would overflow.
  return carried_weight(own_index) <= 2 * int64_t{carrying_capacity()} ? 1 : 0;
}

int Character::is_overloaded() { return carried_weight(own_index) > carrying_capacity() ? 1 : 0; }

int rest_heal_spell(int party_index) {
  if (party_index < 0 || party_index > 7) return -1;
  int prayer = characters[party_index].get_skill(SKILL_PRAYER);
  // The serious-wounds spell comes first, so it is chosen whenever both qualify.
  const int candidates[2] = {SPELL_HEAL_SERIOUS_WOUNDS, SPELL_HEAL_MINOR_WOUNDS};
  for (int spell : candidates) {
    int position = find_spell_index(spell);
    if (position < 0) continue;
    // A spell of level 10 needs a prayer skill of at least 181.
    if (int64_t{prayer} - 100 - spell_table[position].level > 70) return spell;
  }
  return -1;
}

int movement_points(int party_index) {
  if (party_index < 0 || party_index > 8) return 0;
  Character &c = characters[party_index];
  const int d = c.attributes[ATTR_DEXTERITY];
  const bool golem = c.race == RACE_GOLEM;
  // Uses the raw attribute: up to 6 gives 3, 7..24 gives 4, 25..30 gives 5 and above 30 gives 6.
  // Halflings stop at 4.
  double m = 4 * int64_t{d} <= 24 ? 3.0 : 4.0;
  if (d > 24 && c.race != RACE_HALFLING) m = 5.0;
  if (d > 30 && c.race != RACE_HALFLING) m = 6.0;
  // Burden replaces the dexterity figure instead of reducing it. Exact comparison works because
  // update_encumbrance stores just 0.0, 1.0 or 2.0.
  if (c.values[VALUE_ENCUMBRANCE] == 1.0 || c.values[VALUE_ENCUMBRANCE] == 2.0) m = 2.0;
  if (golem) m = 2.0;
  auto quick = [&](int slot, const char *word) {
    if (!contains_nocase(c.worn[slot].name, word)) return;
    int n = material_bonus(c.worn[slot].name);
    // A material bonus of 2 adds 3 points, but for a golem (2 + 2) / 2 = 2, in integer division.
    m += golem ? (double)((n + 2) / 2) : n + 1.0;
  };
  quick(WORN_NECK, "quickness");
  quick(WORN_RIGHT_RING, "quickness");
  quick(WORN_LEFT_RING, "quickness");
  quick(WORN_BOOTS, "of quickness");
  if (std::strcmp(c.worn[WORN_BOOTS].name, "Nastur's champons") == 0) m += 1.0;
  if (std::strcmp(c.worn[WORN_CLOAK].name, "The Green Cloak") == 0) m += 1.0;
  // The factors come after the additions, so they scale the item bonuses as well. Haste and
  // hallucination together give four times the points.
  if (c.is_overloaded()) m *= 0.5;
  if (c.status[SPELL_HASTE] == 1) m *= 2;
  if (c.status[STATUS_HALLUCINATION] == 1) m *= 2;
  if (battle_flag && !golem && battle_creature_is_swimming(party_index)) {
    int s = c.get_skill(SKILL_SWIMMING);
    if (s < 100) m *= 0.25;
    else if (s < 150) m *= 0.5;
    else if (s < 200) m *= 0.75;
  }
  // Fractions are cut off: an overloaded member with no bonuses and swimming skill 50 gets 2 * 0.5
  // * 0.25 = 0.25 in water, thus 0.
  return (int)m;
}

namespace {
// Height and weight terms by race: Human Dwarf Elf Golem Halfling Fairy Lizardman Orc Troll.
const int race_height_terms[9] = {160, 100, 170, 200, 50, 55, 140, 140, 200};
const int race_weight_terms[9] = {60, 55, 60, 2000, 15, 4, 45, 60, 200};
}  // namespace

int Character::height_in_feet() {
  int h = race >= 0 && race < 9 ? race_height_terms[race] : 0;
  // For positive sums this is the whole thirties plus one: a human with height_base 0 gives 190 /
  // 30 = 6.
  return static_cast<int>((int64_t{height_base} + 30 + h) / 30);
}

int body_weight(int index) {
  if (index >= 0 && index < 8) {
    Character &c = characters[index];
    int g = c.race >= 0 && c.race < 9 ? race_weight_terms[c.race] : 0;
    // The race term counts twice: a human with weight_base 60 weighs 60 + 120 = 180.
    return c.weight_base + 2 * g;
  }
  // The pseudo-character outside a battle has no battle body: its own terms.
  if (index == 8 && !battle_flag) {
    Character &c = characters[8];
    int g = c.race >= 0 && c.race < 9 ? race_weight_terms[c.race] : 0;
    return c.weight_base + 2 * g;
  }
  // Reached by creature numbers above 8, and by 8 itself during a battle; a number with no battle
  // record weighs 0.
  return battle_creature_body_weight(index);
}

Item *Character::hand_slot(int hand) {
  if (hand == 0) return &worn[WORN_RIGHT_HAND];
  if (hand == 1) return &worn[WORN_LEFT_HAND];
  return nullptr;
}

namespace {
// Judged by the shown name, so the weapon tests do not depend on the true name.
bool is_weapon(const Item &item) { return shown_name_slot_kind(item) == 4; }
}  // namespace

Item *Character::wielded_weapon_slot() {
  if (is_weapon(worn[WORN_RIGHT_HAND])) return &worn[WORN_RIGHT_HAND];
  if (is_weapon(worn[WORN_LEFT_HAND])) return &worn[WORN_LEFT_HAND];
  return nullptr;
}

int Character::wields_two_weapons() {
  return is_weapon(worn[WORN_RIGHT_HAND]) && is_weapon(worn[WORN_LEFT_HAND]) ? 1 : 0;
}

int Character::weapon_hand_code() {
  bool right = is_weapon(worn[WORN_RIGHT_HAND]);
  bool left = is_weapon(worn[WORN_LEFT_HAND]);
  if (right && left) return both_hands_code;
  if (left) return 1;
  // 0 covers both a right-hand weapon and no weapon; wielded_weapon_slot tells them apart.
  return 0;
}

int Character::wielded_weapon_class() {
  if (is_weapon(worn[WORN_RIGHT_HAND])) return weapon_class(worn[WORN_RIGHT_HAND].shown_name);
  if (is_weapon(worn[WORN_LEFT_HAND])) return weapon_class(worn[WORN_LEFT_HAND].shown_name);
  return WEAPON_NONE;
}

namespace {
int skill_of_weapon_class(int weapon_class_value) {
  if (weapon_class_value >= WEAPON_SWORD && weapon_class_value <= WEAPON_STAFF) return 3000 + weapon_class_value;
  if (weapon_class_value == WEAPON_POLEARM) return SKILL_POLEARM;
  if (weapon_class_value == WEAPON_DAGGER) return SKILL_DAGGER;
  // Classes without a branch above, bare hands included, use martial arts.
  return SKILL_MARTIAL_ARTS;
}
}  // namespace

int Character::weapon_skill_of_hand(int hand) {
  int cls = WEAPON_NONE;
  Item *item = hand_slot(hand);
  // One weapon in either hand is enough to classify the asked hand's item, even if that item is
  // not itself a weapon.
  if (wielded_weapon_slot() && item) cls = weapon_class(item->shown_name);
  return get_skill(skill_of_weapon_class(cls));
}

int Character::active_weapon_skill() {
  Item *item = wielded_weapon_slot();
  int cls = item ? weapon_class(item->shown_name) : 8;
  return get_skill(skill_of_weapon_class(cls));
}

int Character::wears_neck_item_with(const char *text) {
  return contains_nocase(worn[WORN_NECK].name, text) ? 1 : 0;
}
int Character::wears_right_ring_with(const char *text) {
  return contains_nocase(worn[WORN_RIGHT_RING].name, text) ? 1 : 0;
}
int Character::wears_left_ring_with(const char *text) {
  return contains_nocase(worn[WORN_LEFT_RING].name, text) ? 1 : 0;
}
int Character::wears_item_with(const char *text) {
  for (const Item &item : worn)
    if (contains_nocase(item.name, text)) return 1;
  return 0;
}

// Wide: the points may come from a save at either end of their range.
void Character::take_damage(int32_t amount) {
  int64_t left = amount;
  if (status[SPELL_MANA_SHIELD] == 1) {
    // With 10 magic points, damage 9 leaves 1 and the shield up. Damage 14 empties them, ends the
    // shield and passes 4 on to the hit points.
    if (left < magic_points) {
      magic_points = clamp_to_int(magic_points - left);
      return;
    }
    left -= magic_points;
    magic_points = 0;
    status[SPELL_MANA_SHIELD] = 0;
    // The party's spell state holds the shield as well, so both are cleared together.
    if (own_index >= 0 && own_index < 8) party_spell_states[own_index][SPELL_MANA_SHIELD] = 0;
  }
  int64_t after = hit_points - left;
  // Reaching 0 does not mark the member dead; that is left to kill_character.
  hit_points = after < 0 ? 0 : clamp_to_int(after);
}

// Takes the shown name first, the reverse of make_item and add_item_by_names.
int Character::receive_named_item(const char *shown_name, const char *true_name, uint16_t count) {
  Item item = make_item(true_name, shown_name, (int16_t)count);
  return add_item(own_index, item);
}

int Character::receive_item_with_count(Item item, uint16_t count) {
  item.charges = (int16_t)count;
  return add_item(own_index, item);
}

int Character::receive_item(Item item) { return add_item(own_index, item); }

// Rebuilds the flags from the spell table, so a known id without a table entry makes nobody a
// caster. learn_spell does not refresh them.
void update_spellcaster_flags() {
  for (int i = 0; i < 8; i++) {
    spellcaster_flags[i] = 0;
    for (int p = 0; p < game.spell_count; p++)
      if (characters[i].knows_spell(spell_table[p].spell_id)) {
        spellcaster_flags[i] = 1;
        break;
      }
  }
}

int Character::is_levitating() { return status[SPELL_LEVITATION] != 0 || race == RACE_FAIRY ? 1 : 0; }

int Character::is_hungry() { return hunger < 41.0 ? 1 : 0; }

int Character::knows_spell(int spell_id) {
  if (spell_id < 0 || spell_id >= 400) return 0;
  return known_spells[spell_id] == 1 ? 1 : 0;
}

int Character::learn_spell(int spell_id) {
  if (spell_id < 0 || spell_id >= 400) return -1;
  // Set before the lookup: a return of -1 for an id in 0..399 still leaves the spell known.
  known_spells[spell_id] = 1;
  return find_spell_index(spell_id);
}
