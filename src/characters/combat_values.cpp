// Hit points, magic points and the combat values of a party member.
#include "characters/combat_values.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/body_values.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_combat.h"
#include "items/item_properties.h"
#include "spells/spell_table.h"

namespace {

// Jewellery and gear are kept apart because their names are matched differently: the bare word
// health or mana is enough on jewellery, while gear needs "of health" or "of mana".
const int jewellery_slots[3] = {WORN_NECK, WORN_RIGHT_RING, WORN_LEFT_RING};
const int gear_slots[7] = {WORN_HELMET, WORN_CLOAK,     WORN_ARMOUR, WORN_RIGHT_HAND,
                           WORN_LEFT_HAND, WORN_GAUNTLETS, WORN_BOOTS};

// Compares the whole true name, and case matters.
bool true_is(const Character &c, int slot, const char *name) {
  return std::strcmp(c.worn[slot].name, name) == 0;
}
// Compares the name the item is shown under, which is a separate field from its true name.
bool shown_is(const Character &c, int slot, const char *name) {
  return std::strcmp(c.worn[slot].shown_name, name) == 0;
}
// Finds the word anywhere in the true name, whatever its case.
bool true_contains(const Character &c, int slot, const char *word) {
  return contains_nocase(c.worn[slot].name, word) != nullptr;
}
int bonus_of(const Character &c, int slot) { return material_bonus(c.worn[slot].name); }

// Per-level gains by class: Fighter Mage Priest Thief Bard Ranger Barbarian Monk Merchant.
const int hp_per_level[9] = {4, 2, 2, 3, 3, 3, 4, 3, 3};
const int mp_per_level[9] = {0, 4, 4, 0, 2, 2, 0, 2, 0};

// The maxima are summed wide and kept inside 32 bits at the end: every term
// comes from the record, and the record from the save.
int max_hit_points_of(Character &c) {
  // Each division drops its fraction by itself: constitution 50 and toughness 100 give 66 + 33 =
  // 99.
  int64_t h = (4 * int64_t{c.effective_constitution()}) / 3 + c.get_skill(SKILL_TOUGHNESS) / 3;
  h += truncate_to_int(c.values[VALUE_BONUS_HP]);
  // The check keeps a class number outside the table from reading past it; such a member gains
  // nothing by level.
  if (c.class_index >= 0 && c.class_index < 9) h += int64_t{c.level} * hp_per_level[c.class_index];
  // The order of the steps matters: this quarter is taken of the sum so far, so 100 becomes 125,
  // and the bonuses below are not raised by it.
  if (true_contains(c, WORN_NECK, "The Devotee's Amulet")) h = (h * 5) / 4;
  // An item with a material bonus of 3 adds 5 * (3 + 2) = 25. Each matching slot counts, so two
  // rings add up.
  for (int slot : jewellery_slots)
    if (true_contains(c, slot, "health")) h += 5 * (bonus_of(c, slot) + 2);
  for (int slot : gear_slots)
    if (true_contains(c, slot, "of health")) h += 5 * (bonus_of(c, slot) + 2);
  // The halving comes before the fixed bonuses below, which therefore count in full.
  if (true_is(c, WORN_RIGHT_HAND, "The Fool's Arm")) h /= 2;
  if (true_is(c, WORN_RIGHT_HAND, "Jakhob's maul")) h += 33;
  if (true_is(c, WORN_LEFT_HAND, "The Defender Of The Faith") && c.alignment == 2) h += 66;
  if (true_is(c, WORN_NECK, "The Pendant of Life")) h += 100;
  if (true_is(c, WORN_NECK, "Amulet of Choujin")) h += 25;
  if (true_is(c, WORN_RIGHT_HAND, "The Bonecrusher")) h += 15;
  // The states multiply the complete sum and stack: with all three, 100 becomes 125, then 187,
  // then 374. Only a counter of exactly 1 counts.
  if (c.status[STATUS_ANESTHESIA] == 1) h = static_cast<int64_t>(h * 1.25);
  if (c.status[SPELL_GREAT_ANESTHESIA] == 1) h = static_cast<int64_t>(h * 1.5);
  if (c.status[STATUS_HALLUCINATION] == 1) h = h * 2;
  return clamp_to_int(h);
}

int max_magic_points_of(Character &c) {
  int ma = c.get_skill(SKILL_MAGIC);
  int pr = c.get_skill(SKILL_PRAYER);
  // The higher skill decides which attribute counts, and a tie goes to prayer and wisdom.
  // Intelligence 70 with magic 100 and a lower prayer gives 40 + 25 - 25 = 40.
  int64_t m = ma > pr ? (4 * int64_t{c.effective_intelligence()}) / 7 + ma / 4 - 25
                      : (4 * int64_t{c.effective_wisdom()}) / 7 + pr / 4 - 25;
  int wp = c.effective_willpower();
  // Each point of willpower above 15 is worth one magic point.
  if (wp > 15) m += wp - 15;
  m += truncate_to_int(c.values[VALUE_BONUS_MP]);
  if (c.class_index >= 0 && c.class_index < 9) m += int64_t{c.level} * mp_per_level[c.class_index];
  for (int slot : jewellery_slots)
    if (true_contains(c, slot, "mana")) m += 5 * (bonus_of(c, slot) + 2);
  for (int slot : gear_slots)
    if (true_contains(c, slot, "of mana")) m += 5 * (bonus_of(c, slot) + 2);
  // These artefacts are matched by their shown names, unlike those for hit points above.
  if (shown_is(c, WORN_LEFT_HAND, "Starntor's small shield")) m += 10;
  if (shown_is(c, WORN_HELMET, "Destrilor's crown")) m += 25;
  if (shown_is(c, WORN_HELMET, "La'firg's crown")) m += 10;
  if (shown_is(c, WORN_CLOAK, "The Azure Cloak")) m += 25;
  if (shown_is(c, WORN_RIGHT_HAND, "The Magicmace")) m += 25;
  if (shown_is(c, WORN_RIGHT_HAND, "The Staff of Orion")) m += 30;
  if (shown_is(c, WORN_NECK, "Amulet of Choujin")) m += 25;
  if (shown_is(c, WORN_NECK, "The Eternal Pendant")) m += 500;
  // The fixed 25 taken off above can leave a weak member below zero, so the maximum stops at 0.
  return m < 0 ? 0 : clamp_to_int(m);
}

// The strength states: the record's status outside a battle, the body's effects in one.
int strength_state(int index, const Character &c, int slot) {
  return battle_flag ? battle_creature_effect(index, slot) : c.status[slot];
}

bool is_weapon(const Item &item) { return shown_name_slot_kind(item) == 4; }

// A flat bonus from the neck and both rings. A ring of damage with a material bonus of 3 adds 2 *
// 3 + 5 = 11, and two matching rings both count.
double jewellery_damage(const Character &c) {
  double d = 0;
  if (true_contains(c, WORN_NECK, "of damage")) d += 2 * bonus_of(c, WORN_NECK) + 5;
  if (true_contains(c, WORN_NECK, "of the evil gods")) d += 30;
  for (int slot : {WORN_RIGHT_RING, WORN_LEFT_RING}) {
    if (true_contains(c, slot, "of damage")) d += 2 * bonus_of(c, slot) + 5;
    if (true_contains(c, slot, "The Rakaring")) d += 20;
  }
  return d;
}

// Works out the damage of the item in the right slot, rearranging the record for a while when
// there is only one weapon. The index must be 0 to 7. The hand h is 0 for right and 1 for left,
// and matters only with two weapons.
double member_melee(int index, int h) {
  Character &c = characters[index];
  const Item right_copy = c.worn[WORN_RIGHT_HAND];
  const Item left_copy = c.worn[WORN_LEFT_HAND];
  const bool two = c.wields_two_weapons();
  if (!two) {
    h = 0;
    // A single weapon in the left hand is moved to the right slot, since all the reading below
    // starts there. The left slot is emptied so that the weapon does not stand in both hands.
    if (is_weapon(c.worn[WORN_LEFT_HAND])) {
      c.worn[WORN_RIGHT_HAND] = c.worn[WORN_LEFT_HAND];
      std::memset(&c.worn[WORN_LEFT_HAND], 0, sizeof(Item));
      h = 1;
    }
  }
  // This is a reference into the record, so it sees the weapon just moved.
  const Item &right = c.worn[WORN_RIGHT_HAND];
  const int w = weapon_class(right.shown_name);
  const int k = shown_name_slot_kind(right);
  const int st = c.effective_strength(), dx = c.effective_dexterity();
  double d;
  bool strength_states = true;
  if (k == SLOT_SHIELD || w == WEAPON_NONE) {
    // Bare hands: strength 60 and dexterity 45 give 20 + 15 = 35. Above 100 a fifth of the whole
    // skill is added, not of the excess, so skill 150 adds 30.
    d = st / 3 + dx / 3;
    int skill = c.active_weapon_skill();
    if (skill > 100) d += skill / 5;
    if (d < 1.0) d = 1.0;
    if (c.class_index == CLASS_MONK) d += 4.0 * c.level;
    bool right_shield = shown_name_slot_kind(c.worn[WORN_RIGHT_HAND]) == 5;
    bool left_shield = shown_name_slot_kind(c.worn[WORN_LEFT_HAND]) == 5;
    // One shield halves the blow and two leave only 1, even for a monk.
    if (right_shield && left_shield) d = 1.0;
    else if (right_shield || left_shield) d *= 0.5;
  } else if (w == WEAPON_BOW || w == WEAPON_CROSSBOW) {
    int a = artefact_weapon_bonus(right.shown_name);
    // With a bonus of 5, dexterity 60, strength 50 and skill 120 this is 15 + 71 + 2 = 88.
    d = static_cast<double>(3 * a + ((2 * int64_t{dx} - 63 + st) * 2) / 3 +
                            (int64_t{c.active_weapon_skill()} - 100) / 8);
    // The weapon's own bonus is the least it does, however weak the member.
    if (a > d) d = a;
    int precision = battle_flag ? battle_creature_effect(index, SPELL_PRECISION) : c.status[SPELL_PRECISION];
    if (precision > 0) d *= 1.25;
    // Giant strength and rage do not help a shot.
    strength_states = false;
  } else {
    int a = artefact_weapon_bonus(right.shown_name);
    // Strength 50, a bonus of 5 and skill 130 give 100 - 42 + 15 + 5 = 78.
    d = static_cast<double>(2 * int64_t{st} - 42 + 3 * a + (int64_t{c.active_weapon_skill()} - 100) / 6);
    if (a > d) d = a;
  }
  if (strength_states) {
    if (strength_state(index, c, STATUS_GIANT_STRENGTH) > 0) d *= 1.12;
    int rage = strength_state(index, c, STATUS_RAGE);
    if (rage == 1) d *= 2;
    else if (rage == 2) d *= 0.5;
  }
  // Added after strength and rage, so these do not multiply it, but before the hand penalties,
  // which do reduce it.
  d += jewellery_damage(c);
  // The wrong hand costs a quarter, except with a two-handed weapon or for a member whose
  // handedness is 2, both hands.
  if (h != -1 && !requires_two_hands(c.worn[WORN_RIGHT_HAND].shown_name) &&
      c.values[VALUE_HANDEDNESS] != 2.0 && (double)h != c.values[VALUE_HANDEDNESS])
    d *= 0.75;
  if (!two) {
    // The record must be put back as it was before returning; a return added above this point
    // would leave the weapon moved.
    c.worn[WORN_RIGHT_HAND] = right_copy;
    c.worn[WORN_LEFT_HAND] = left_copy;
  } else {
    int tw = c.get_skill(SKILL_TWO_WEAPON);
    // Each of two weapons does only part of its damage: 35 percent at skill 100, 67.5 at 200 and
    // the whole at 300.
    d = d * ((int64_t{tw} - 100) * (double)0.005f * 6.5 + 3.5) * 0.1;
  }
  return d;
}

}  // namespace

void recompute_max_hp_mp(int party_index) {
  if (party_index < 0 || party_index > 8) return;
  Character &c = characters[party_index];
  c.max_hit_points = max_hit_points_of(c);
  c.max_magic_points = max_magic_points_of(c);
}

// Keeps the share of points left when the maxima change: 30 of 60 becomes 40 when the new maximum
// is 80.
void rescale_hit_points_and_mana() {
  if (current_character < 0 || current_character > 8) return;
  Character &c = characters[current_character];
  // A maximum of 0 has no proportion to keep: the points follow the new maximum.
  double rh = c.max_hit_points == 0 ? 1.0 : (double)c.hit_points / c.max_hit_points;
  double rm = c.max_magic_points == 0 ? 1.0 : (double)c.magic_points / c.max_magic_points;
  // The shares must be taken before this call, which overwrites both maxima.
  recompute_max_hp_mp(current_character);
  c.hit_points = truncate_to_int(c.max_hit_points * rh);
  c.magic_points = truncate_to_int(c.max_magic_points * rm);
  if (c.hit_points > c.max_hit_points) c.hit_points = c.max_hit_points;
  if (c.magic_points > c.max_magic_points) c.magic_points = c.max_magic_points;
}

// The shared function acts on current_character, so this member takes that place for the call and
// the former one is then restored.
void Character::rescale_hp_mp() {
  int kept = current_character;
  current_character = own_index;
  rescale_hit_points_and_mana();
  current_character = kept;
}

// Returns a mean damage of at least 1. Indexes 0 to 7 are party members, reckoned from their
// records; 8 and above are creatures, reckoned from their battle bodies.
int melee_damage_range(int index, int hand) {
  if (index < 0) return 1;
  double d;
  bool missile = false;
  if (index >= 8) {
    d = battle_creature_damage(index);
    if (battle_creature_attack_mode(index) == 1) {
      missile = true;
      if (battle_creature_effect(index, SPELL_PRECISION) > 0) d *= 1.25;
    } else {
      if (battle_creature_effect(index, STATUS_GIANT_STRENGTH) == 1) d += 6.0;
      int rage = battle_creature_effect(index, STATUS_RAGE);
      if (rage == 1) d *= 2;
      else if (rage == 2) d *= 0.5;
    }
    if (battle_creature_effect(index, STATUS_DISEASED) == 1) d *= 0.6;
  } else {
    Character &c = characters[index];
    // With two weapons the right one decides whether the blow counts as a shot, which weakness
    // below spares.
    int w = c.wields_two_weapons() ? weapon_class(c.worn[WORN_RIGHT_HAND].shown_name)
                                   : c.wielded_weapon_class();
    missile = (w == WEAPON_BOW || w == WEAPON_CROSSBOW);
    d = member_melee(index, hand);
  }
  if (battle_flag) {
    int n = battle_creature_effect(index, 390);
    // The effect compounds by a tenth for each point: 2 gives a factor of 1.21.
    if (n > 0) d *= std::pow(1.1, n);
    if (battle_creature_effect(index, SPELL_WEAKNESS) > 0 && !missile) d *= 0.7;
    if (battle_creature_is_confused(index)) d *= 0.35;
  }
  if (d < 1.0) d = 1.0;
  return truncate_to_int(d);
}

int Character::ranged_damage_range(int hand) {
  Item *item = hand_slot(hand);
  // Here -1 means that the hand holds nothing to throw.
  if (!item || !is_throwing_weapon(*item)) return -1;
  double d = static_cast<double>(
      (5 * int64_t{effective_strength()}) / 4 - 18 + 2 * throw_damage(*item) +
      ((int64_t{weapon_skill_of_hand(hand)} - 100) / 8 + (int64_t{get_skill(SKILL_THROWING)} - 100) / 8) / 2);
  if (values[VALUE_HANDEDNESS] != 2.0 && (double)hand != values[VALUE_HANDEDNESS]) d *= 0.75;
  // The base is raised to 1 before the states, so a weak throw starts their bonuses from 1 and not
  // from a negative number. The same floor is needed again at the end, after the reductions.
  if (d < 1.0) d = 1.0;
  if (strength_state(own_index, *this, STATUS_GIANT_STRENGTH) > 0) d += 6.0;
  int rage = strength_state(own_index, *this, STATUS_RAGE);
  if (rage == 1) d *= 2;
  else if (rage == 2) d *= 0.5;
  for (int slot : jewellery_slots)
    if (true_contains(*this, slot, "of damage")) d += 2 * bonus_of(*this, slot) + 5;
  if (battle_flag) {
    if (battle_creature_effect(own_index, SPELL_WEAKNESS) > 0) d *= 0.7;
    if (battle_creature_is_confused(own_index)) d *= 0.35;
  }
  if (d < 1.0) d = 1.0;
  return truncate_to_int(d);
}

int armour_class_bonus(int party_index) {
  if (party_index < 0 || party_index > 7) return -1;
  Character &c = characters[party_index];
  // Wide: the armour values of items.dos may lie anywhere in their 32 bits.
  int64_t ac = 0;
  for (int slot : {WORN_CLOAK, WORN_ARMOUR, WORN_HELMET, WORN_BOOTS, WORN_GAUNTLETS})
    ac += armour_value(c.worn[slot], 1);
  // A shield protects from either hand, while a weapon adds nothing here.
  for (int slot : {WORN_LEFT_HAND, WORN_RIGHT_HAND})
    if (shown_name_slot_kind(c.worn[slot]) == 5) ac += armour_value(c.worn[slot], 1);
  // Jewellery counts only when this fragment is in its name, as in "protection".
  for (int slot : jewellery_slots)
    if (true_contains(c, slot, "rotect")) ac += armour_value(c.worn[slot], 1);
  // During a battle the spells are read from the member's body, otherwise from the record.
  int holy = battle_flag ? battle_creature_effect(party_index, STATUS_HOLY_SHIELD) : c.status[STATUS_HOLY_SHIELD];
  int magic = battle_flag ? battle_creature_effect(party_index, STATUS_MAGIC_ARMOUR) : c.status[STATUS_MAGIC_ARMOUR];
  if (holy == 1) ac += 8;
  if (magic == 1) ac += 5;
  return clamp_to_int(ac);
}

int defence_bonus(int party_index) {
  if (party_index < 0 || party_index > 7) return -1;
  Character &c = characters[party_index];
  // This takes the plain dexterity, not the effective one: 62 gives 20.
  int64_t d = c.attributes[ATTR_DEXTERITY] / 3;  // wide, as the armour class
  for (int slot : {WORN_CLOAK, WORN_ARMOUR, WORN_HELMET, WORN_LEFT_HAND, WORN_RIGHT_HAND, WORN_BOOTS,
                   WORN_GAUNTLETS})
    d += item_armour(c.worn[slot], 1);
  for (int slot : {WORN_RIGHT_RING, WORN_LEFT_RING})
    if (true_contains(c, slot, "rability")) d += item_armour(c.worn[slot], 1);
  for (int slot : {WORN_RIGHT_RING, WORN_LEFT_RING, WORN_NECK})
    if (true_contains(c, slot, "of defence")) d += item_armour(c.worn[slot], 1);
  for (int slot : {WORN_RIGHT_HAND, WORN_LEFT_HAND}) {
    if (true_is(c, slot, "The Monstersword")) d -= 15;
    if (true_is(c, slot, "The Fool's Arm")) d -= 10;
    if (true_is(c, slot, "The Bloody Mace")) d += 7;
  }
  // The chosen tactic is itself the number added, so a negative one lowers the defence.
  d += c.combat_tactic;
  if (c.status[STATUS_ANESTHESIA] == 1) d -= 5;
  if (c.status[SPELL_GREAT_ANESTHESIA] == 1) d -= 10;
  if (c.status[STATUS_PETRIFIED] == 1) d -= 40;
  if (c.race == RACE_GOLEM) d -= 30;
  if (battle_flag) {
    if (c.status[STATUS_RAGE] == 1) d -= 25;
    else if (c.status[STATUS_RAGE] == 2) d -= 5;
  }
  int dodge = c.get_skill(SKILL_DODGE);
  // Only the skill above 100 counts: a dodge of 150 adds 10.
  if (dodge > 100) d += (dodge - 100) / 5;
  int shield = c.get_skill(SKILL_SHIELD);
  // The shield skill needs a left-hand item with an armour value above 0; a skill of 150 then adds
  // 5.
  if (item_armour(c.worn[WORN_LEFT_HAND], 1) > 0 && shield > 100) d += (shield - 100) / 10;
  return clamp_to_int(d);
}
