// Effective attributes and skills: the base numbers of the record plus what
// the character wears and what states are on it. Nothing is cached.
#include "characters/skills.h"

#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/body_values.h"
#include "characters/character.h"
#include "items/item_combat.h"
#include "spells/spell_table.h"

namespace {

// A fixed bonus of a named artefact: the whole shown name in one worn slot.
struct ArtefactBonus {
  // The ATTR_ number that the bonus goes to; an artefact that helps several attributes has a row
  // for each.
  int attribute;
  int slot;
  const char *shown_name;
  int bonus;
};

// All matching rows add up. The hand-held charisma pieces have a row for each hand, so Penador's
// club in both hands gives 6. Negative bonuses work the same way.
const ArtefactBonus artefact_bonuses[] = {
    {ATTR_STRENGTH, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_STRENGTH, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_STRENGTH, WORN_RIGHT_HAND, "The Restless Sword", 3},
    {ATTR_CONSTITUTION, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_CONSTITUTION, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_DEXTERITY, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_DEXTERITY, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_INTELLIGENCE, WORN_HELMET, "Sepi's helmet", 4},
    {ATTR_INTELLIGENCE, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_INTELLIGENCE, WORN_HELMET, "La'firg's crown", 1},
    {ATTR_INTELLIGENCE, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_INTELLIGENCE, WORN_RIGHT_HAND, "The Staff of Orion", 4},
    {ATTR_WISDOM, WORN_HELMET, "Bonku's cap", 1},
    {ATTR_WISDOM, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_WISDOM, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_WILLPOWER, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_WILLPOWER, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_CHARISMA, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_CHARISMA, WORN_RIGHT_HAND, "Penador's club", 3},
    {ATTR_CHARISMA, WORN_LEFT_HAND, "Penador's club", 3},
    {ATTR_CHARISMA, WORN_ARMOUR, "Jorma's clothes", 2},
    {ATTR_CHARISMA, WORN_NECK, "Amulet of Choujin", 2},
    {ATTR_CHARISMA, WORN_GAUNTLETS, "The Crimson Gauntlets", 4},
    {ATTR_CHARISMA, WORN_RIGHT_HAND, "The Champion's Fist", 1},
    {ATTR_CHARISMA, WORN_LEFT_HAND, "The Champion's Fist", 1},
    {ATTR_CHARISMA, WORN_RIGHT_HAND, "The Leader's Club", 4},
    {ATTR_CHARISMA, WORN_LEFT_HAND, "The Leader's Club", 4},
    {ATTR_CHARISMA, WORN_ARMOUR, "The Heavenly Plate", 10},
    {ATTR_CHARISMA, WORN_NECK, "Amulet of the evil gods", -15},
    {ATTR_LEARNING, WORN_HELMET, "Destrilor's crown", 1},
    {ATTR_LEARNING, WORN_NECK, "Amulet of Choujin", 2},
};

// Indexed by the attribute's number, so the order must follow the ATTR_ constants.
const char *const attribute_words[8] = {
    "of strength", "of constitution", "of dexterity", "of intelligence",
    "of charisma", "of wisdom",       "of willpower", "of learning",
};

// The slots searched by true name; the gear slots below are searched by shown name for attribute
// words.
const int jewellery_slots[3] = {WORN_NECK, WORN_RIGHT_RING, WORN_LEFT_RING};
const int gear_slots[7] = {WORN_HELMET, WORN_CLOAK,     WORN_RIGHT_HAND, WORN_LEFT_HAND,
                           WORN_ARMOUR, WORN_GAUNTLETS, WORN_BOOTS};

// The whole name must match, including case; a longer name that merely contains it does not count.
bool shown_is(const Character &c, int slot, const char *name) {
  return std::strcmp(c.worn[slot].shown_name, name) == 0;
}

// Part of the true name is enough here, unlike in shown_is.
bool true_contains(const Character &c, int slot, const char *word) {
  return contains_nocase(c.worn[slot].name, word) != nullptr;
}

// Wide sums, kept inside 32 bits at the end: the base values come from the save.
int effective_attribute(Character &c, int attribute) {
  int64_t value = c.attributes[attribute];
  const char *word = attribute_words[attribute];
  for (int slot : jewellery_slots) {
    const char *true_name = c.worn[slot].name;
    // The words below add n + 1, or n + 2 for giants, so even a material bonus of 0 gives
    // something. With n = 2 a ring of strength adds 3 and one of giants adds 4. The tests are
    // separate, so a name that carries two of the phrases earns both.
    int n = material_bonus(true_name);
    if (contains_nocase(true_name, word)) value += n + 1;
    if (contains_nocase(true_name, "of heavens")) value += n + 1;
    if ((attribute == ATTR_STRENGTH || attribute == ATTR_CONSTITUTION) &&
        contains_nocase(true_name, "of giants"))
      value += n + 2;
  }
  // The word is looked for in the shown name, but the size of the bonus comes from the true name's
  // material.
  for (int slot : gear_slots)
    if (contains_nocase(c.worn[slot].shown_name, word))
      value += material_bonus(c.worn[slot].name) + 1;
  for (const ArtefactBonus &a : artefact_bonuses)
    if (a.attribute == attribute && shown_is(c, a.slot, a.shown_name)) value += a.bonus;
  // Disease halves the total after all bonuses, so gear is halved too: 15 with 4 from gear becomes
  // 9. Willpower and learning are spared.
  if (attribute != ATTR_WILLPOWER && attribute != ATTR_LEARNING &&
      c.status[STATUS_DISEASED] == 1)
    value /= 2;
  // The floor comes after the penalties and the halving, so charisma never leaves here below 1.
  if (attribute == ATTR_CHARISMA && value < 1) value = 1;
  return clamp_to_int(value);
}

// Lowers a positive tactic until the skill stays above 100; clears it when the
// skill is 100 or less. The lowered tactic is the largest t with v - 3t > 100.
int64_t tactic_step(Character &c, int64_t v) {
  // At 100 or less a negative tactic is cleared as well as a positive one.
  if (v <= 100) {
    c.combat_tactic = 0;
    return v;
  }
  // With v = 130 the highest tactic is 29 / 3 = 9, which leaves 103; a tactic of 10 would leave
  // exactly 100.
  const int64_t highest = (v - 101) / 3;
  // The cut is stored in the character, so merely asking get_skill for a melee skill can change
  // the tactic. A negative tactic passes through and raises the result: -5 adds 15.
  if (c.combat_tactic > highest) c.combat_tactic = static_cast<int32_t>(highest);
  return v - 3 * int64_t{c.combat_tactic};
}

// Each of the three jewellery pieces counts by itself: one with a material bonus of 1 adds 15, and
// two of them add 30.
int jewellery_word_bonus(Character &c, const char *word) {
  int bonus = 0;
  for (int slot : jewellery_slots)
    if (true_contains(c, slot, word)) bonus += 5 * (material_bonus(c.worn[slot].name) + 2);
  return bonus;
}

}  // namespace

int Character::effective_strength() { return effective_attribute(*this, ATTR_STRENGTH); }
int Character::effective_constitution() { return effective_attribute(*this, ATTR_CONSTITUTION); }
int Character::effective_dexterity() { return effective_attribute(*this, ATTR_DEXTERITY); }
int Character::effective_intelligence() { return effective_attribute(*this, ATTR_INTELLIGENCE); }
int Character::effective_charisma() { return effective_attribute(*this, ATTR_CHARISMA); }
int Character::effective_wisdom() { return effective_attribute(*this, ATTR_WISDOM); }
int Character::effective_willpower() { return effective_attribute(*this, ATTR_WILLPOWER); }
int Character::effective_learning() { return effective_attribute(*this, ATTR_LEARNING); }



// Worked in 64 bits and kept inside 32 at the end: attributes and base values
// come from the save, and no sum of them may wrap.
int Character::get_skill(int32_t skill_id) {
  int64_t scaled[8];
  // Attributes count three and a half times, with the fraction dropped: 15 becomes 52. All eight
  // are recomputed on each call, so a change of gear or state shows at once.
  for (int a = 0; a < 8; a++) scaled[a] = static_cast<int64_t>(3.5 * effective_attribute(*this, a));
  const int64_t st = scaled[ATTR_STRENGTH], co = scaled[ATTR_CONSTITUTION];
  const int64_t dx = scaled[ATTR_DEXTERITY], in = scaled[ATTR_INTELLIGENCE];
  const int64_t ch = scaled[ATTR_CHARISMA], wi = scaled[ATTR_WISDOM], wp = scaled[ATTR_WILLPOWER];
  const int entry = skill_value_entry(skill_id);
  // Stored values may hold fractions, which are dropped only here; small raises therefore build up
  // in the record until they make a whole point.
  const int64_t base = entry >= 0 ? truncate_to_int(values[entry]) : 0;
  const bool blessed = status[SPELL_BLESS] != 0;
  const bool heroic = status[SPELL_HEROISM] != 0;
  int64_t v;
  switch (skill_id) {
    case SKILL_SWORD:
    case SKILL_AXE:
    case SKILL_TWO_HANDED_SWORD:
    case SKILL_TWO_HANDED_AXE:
    case SKILL_MACE:
    case SKILL_STAFF:
    case SKILL_POLEARM:
    case SKILL_MARTIAL_ARTS:
      // Strength weighs twice as much as dexterity except in martial arts. Scaled values of 52 and
      // 35 give 46 for a sword and 43 for martial arts.
      v = base + (skill_id == SKILL_MARTIAL_ARTS ? (st + dx) / 2 : (2 * st + dx) / 3);
      if (blessed) v += 10;
      v += accuracy_bonus(own_index);
      // The order matters: bless and accuracy count towards the 100 that the tactic needs, but
      // heroism does not. A skill of 95 under heroism loses its tactic and ends at 145.
      v = tactic_step(*this, v);
      if (heroic) v += 50;
      break;
    case SKILL_DAGGER:
      v = base + (st + dx) / 2 + accuracy_bonus(own_index);
      v = tactic_step(*this, v);
      if (shown_is(*this, WORN_RIGHT_HAND, "The Thieves' Spike")) v += 50;
      break;
    case SKILL_BOW:
    case SKILL_CROSSBOW:
      v = base + (st + 2 * dx) / 3;
      if (blessed) v += 10;
      // Accuracy helps only while the matching weapon is wielded; 5 and 6 are the same class
      // numbers that best_weapon_class returns for bow and crossbow.
      if (wielded_weapon_class() == (skill_id == SKILL_BOW ? 5 : 6)) v += accuracy_bonus(own_index);
      if (heroic) v += 50;
      v += jewellery_word_bonus(*this, "precision");
      break;
    case SKILL_THROWING:
      // Gives the same result as (st + dx) / 2.
      v = base + (2 * (st + dx)) / 4;
      if (shown_is(*this, WORN_RIGHT_HAND, "The Thieves' Spike")) v += 50;
      if (heroic) v += 50;
      break;
    case SKILL_TOUGHNESS:
      v = base + co + (heroic ? 50 : 0);
      break;
    case SKILL_SHIELD:
    case SKILL_SWIMMING:
    case SKILL_DODGE:
      v = base + dx + (heroic ? 50 : 0);
      break;
    case SKILL_KICKING:
      v = base + st + (heroic ? 50 : 0);
      break;
    case SKILL_STEALING:
    case SKILL_LOCKPICKS:
    case SKILL_TWO_WEAPON:
    case SKILL_STEALTH:
      v = base + dx;
      break;
    case SKILL_HUNTING:
      v = base + (in + dx) / 2;
      break;
    case SKILL_BLACKSMITH:
      v = base + (st + dx) / 2;
      break;
    case SKILL_MUSIC:
      v = base + (wi + wp) / 2;
      break;
    case SKILL_TRADING:
      v = base + (in + ch) / 2;
      if (shown_is(*this, WORN_HELMET, "Cap of merchants")) v += 35;
      break;
    case SKILL_DETECTING:
      v = base + in + jewellery_word_bonus(*this, "searching");
      break;
    case SKILL_ALCHEMY:
      v = base + in + (shown_is(*this, WORN_RIGHT_HAND, "The Mixer") ? 50 : 0);
      break;
    case SKILL_SCRIBING:
      v = base + in + (shown_is(*this, WORN_RIGHT_HAND, "The Inky Dagger") ? 50 : 0);
      break;
    case SKILL_MAGIC:
      v = base + in;
      // Only the strongest of the three states counts; they do not add up.
      if (status[STATUS_MAGIC_75] == 1) v += 75;
      else if (status[STATUS_MAGIC_35] == 1) v += 35;
      else if (status[STATUS_MAGIC_15] == 1) v += 15;
      if (shown_is(*this, WORN_HELMET, "Destrilor's crown")) v += 20;
      if (shown_is(*this, WORN_RIGHT_HAND, "The Magicmace")) v += 5;
      if (shown_is(*this, WORN_NECK, "The Eternal Pendant")) v += 300;
      // Dividing first drops the units: 187 becomes 162. It comes after the item bonuses, so those
      // shrink too.
      if (status[SPELL_ANTI_MAGIC] == 1) v = 9 * (v / 10);
      break;
    case SKILL_PRAYER:
      v = base + wi;
      if (status[STATUS_PRAYER_75] == 1) v += 75;
      else if (status[STATUS_PRAYER_35] == 1) v += 35;
      else if (status[STATUS_PRAYER_15] == 1) v += 15;
      if (shown_is(*this, WORN_CLOAK, "The Cleric's Cloak")) v += 15;
      break;
    default:
      // An id that is no skill comes back as its own value, though the reductions below still
      // apply to it.
      v = skill_id;
      break;
  }
  // Confusion is asked about only in a battle, and it touches only magic and prayer. The cut drops
  // the units first, so 125 becomes 72.
  if (battle_flag && (skill_id == SKILL_MAGIC || skill_id == SKILL_PRAYER) &&
      battle_creature_is_confused(own_index))
    v = 6 * (v / 10);
  // Each enfeebling piece cuts again, and the weakened state after them once more. Two pieces take
  // 200 to 120 and then to 72.
  for (int slot : jewellery_slots)
    if (true_contains(*this, slot, "enfeeblement")) v = 6 * (v / 10);
  if (status[STATUS_WEAKENED] == 1) v = 6 * (v / 10);
  return clamp_to_int(v);
}

// Each ring or neck piece of accuracy adds 5 * (n + 1), so a material bonus of 1 gives 10. The
// Rakaring adds its 25 for each ring slot but not at the neck. An index outside 0 to 8 gives 0, so
// get_skill can pass own_index unchecked.
int accuracy_bonus(int party_index) {
  if (party_index < 0 || party_index > 8) return 0;
  Character &c = characters[party_index];
  int bonus = 0;
  const int slots[3] = {WORN_RIGHT_RING, WORN_LEFT_RING, WORN_NECK};
  for (int slot : slots)
    if (true_contains(c, slot, "of accuracy")) bonus += 5 * (material_bonus(c.worn[slot].name) + 1);
  if (true_contains(c, WORN_RIGHT_RING, "The Rakaring")) bonus += 25;
  if (true_contains(c, WORN_LEFT_RING, "The Rakaring")) bonus += 25;
  return bonus;
}



// Compares the stored values and not get_skill, so attributes, gear and states have no say. The
// result is the weapon class, the second number of each pair, not a skill id. When all values are
// equal it is 0, the sword's class.
int Character::best_weapon_class() {
  // Order of comparison; a later skill wins only when strictly greater.
  static const int order[9][2] = {
      {SKILL_SWORD, 0},   {SKILL_AXE, 1},      {SKILL_TWO_HANDED_AXE, 3},
      {SKILL_TWO_HANDED_SWORD, 2}, {SKILL_POLEARM, 9}, {SKILL_BOW, 5},
      {SKILL_CROSSBOW, 6}, {SKILL_STAFF, 7},   {SKILL_MACE, 4},
  };
  int best_class = order[0][1];
  double best = values[skill_value_entry(order[0][0])];
  for (int i = 1; i < 9; i++) {
    double v = values[skill_value_entry(order[i][0])];
    if (v > best) {
      best = v;
      best_class = order[i][1];
    }
  }
  return best_class;
}

// Asks get_skill of each filled slot, dead members included, and the first of equals wins. Asking
// about a melee skill can lower or clear the combat_tactic of every member asked, not only the
// winner's.
int best_party_member_at_skill(int32_t skill_id) {
  int best_index = -1;
  // A member must be above -100 to be chosen. If none is, the result stays -1, which callers must
  // check before indexing.
  int best = -100;
  for (int i = 0; i < 8; i++) {
    // An empty slot of a one-character game may hold a previous game's values.
    if (is_empty_party_slot(i)) continue;
    int v = characters[i].get_skill(skill_id);
    if (v > best) {
      best = v;
      best_index = i;
    }
  }
  return best_index;
}
