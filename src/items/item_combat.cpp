// Material bonus, damage, armour, defence, ranges and weapon powers.
#include "items/item_combat.h"

#include "base/utilities.h"
#include "items/item_operations.h"
#include "items/type_scan.h"

namespace {
// The first "+N" from "+20" down (or "-N" from "-12" down) the name holds; 0 when none.
// A sign and its digits hold every N their leading digits spell ("+15" holds
// "+1" and "+15"), so one pass keeps the largest of those up to the top; the
// combat rules ask this for every worn item many times a turn.
int signed_level(const char *name, char sign, int top) {
  if (!name) return 0;
  int best = 0;
  for (const char *p = name; *p; ++p) {
    // A digit from 1 to 9 must follow the sign at once, so "+0" and "+05" count as no level.
    if (*p != sign || p[1] < '1' || p[1] > '9') continue;
    int n = 0;
    for (const char *d = p + 1; *d >= '0' && *d <= '9'; ++d) {
      n = n * 10 + (*d - '0');
      // Stopping past the top leaves the shorter reading in best: with top 20, "+25" gives 2, not
      // 20 or 25. It also keeps n from overflowing on a long run of digits.
      if (n > top) break;
      if (n > best) best = n;
    }
  }
  return best;
}

// A row here takes the place of the type's attack_bonus in artefact_weapon_bonus; the material
// bonus is still added on top.
const NamedValue damage_values[] = {
    {"Perzel's sword", 6},   {"Ex's spear", 8},        {"The Demonaxe", 8},
    {"The Heartseeker", 5},  {"Jakhob's maul", 11},    {"The sword of roots", 11},
    {"The Rataxe", 9},       {"The Orcslicer", 7},     {"The Elemental Axe", 8},
    {"The Spidersword", 12}, {"Yakko's mace", 9},      {"The Sword of Hector", 9},
    {"The Bonecrusher", 10}, {"The Steel Claw", 14},   {"The Magicmace", 5},
    {"Penador's club", 5},   {"The Restless Sword", 7}, {"The Leader's Club", 3},
    {"The Kalmasword", 4},   {"The Champion's Fist", 8}, {"The Freezer", 12},
    {"The Demonic Club", 9}, {"The Exhauster", 6},     {"The Mixer", 4},
    {"Strongarm", 11},       {"The Deathbringer", 8},  {"The Sword of the Aggressor", 18},
    {"The Inky Dagger", 4},  {"The Fool's Arm", 24},   {"The Deadly Dagger", 6},
    {"The Monstersword", 29}, {"Ghaner's crossbow", 5}, {"The Bloody Mace", 11},
    {"Sthumphi's club", 5},  {"The Vicious Sword", 42}, {"The Hellraiser", 8},
    {"The Thieves' Spike", 6}, {"The Mystery Bow", 8},
};

// Armour class and defence of artefacts by exact name; "none" uses the type scan.
constexpr int none = -9999;
// The two columns fall back separately, and 0 is a real value, unlike none: "The Assassin's Cloak"
// takes its armour from the type scan but has a fixed defence of 3.
struct ArmourValues {
  const char *name;
  int ac, db;
};
const ArmourValues armour_values[] = {
    {"The Crimson Gauntlets", 4, 4}, {"The Adamantium Plate", 28, -2}, {"Sepi's helmet", 0, 0},
    {"Cap of merchants", 0, 0},      {"Badori's helmet", 2, 1},         {"Bonku's cap", 4, 3},
    {"Destrilor's crown", 5, 5},     {"The Glorious Mail", 12, 2},      {"The Plate of the Stars", 12, 0},
    {"The Crown of Dsudas", 2, 2},   {"La'firg's crown", 0, 1},         {"The Elemental Shield", 7, 7},
    {"Starntor's small shield", 4, 6}, {"The Defender Of The Faith", 9, 9}, {"The Elemental Gauntlets", 3, 3},
    {"Seldar's boots", 2, 1},        {"Black crown", 3, none},          {"The Assassin's Cloak", none, 3},
    {"The Azure Cloak", 2, 2},       {"The Green Cloak", 4, 3},         {"The Cleric's Cloak", none, 0},
    {"Alvar's coat", none, 5},       {"The Heavenly Plate", 15, none},
};
// Null means that no row has exactly this name, so callers must test the row before its columns.
const ArmourValues *armour_row(const char *name) {
  for (const ArmourValues &row : armour_values)
    if (is_exactly(name, row.name)) return &row;
  return nullptr;
}

struct ThrowValues {
  const char *name;
  int damage, range;  // range none: the type rule
};
// Thrown damage is separate from the value in damage_values: "The Hellraiser" counts 8 there and
// 14 when thrown.
const ThrowValues throwing_artefacts[] = {
    {"Ex's spear", 9, none},       {"The Hellraiser", 14, 18}, {"The Heartseeker", 5, 666},
    {"The Thieves' Spike", 13, 15}, {"The Inky Dagger", 4, 8},  {"The Deadly Dagger", 6, 14},
    {"The Mixer", 4, 8},           {"The Deathbringer", 7, 8},
};
const ThrowValues *throw_row(const char *name) {
  for (const ThrowValues &row : throwing_artefacts)
    if (is_exactly(name, row.name)) return &row;
  return nullptr;
}

// Halving towards zero, as a broken item's values are.
int64_t halve(int64_t v) { return v / 2; }
}  // namespace

// Sign levels and word values add up, so "+3 Elven Mithril" in a name gives 3 + 1 + 2 = 6. The
// lockpicks return 25 before anything else is counted.
int material_bonus(const char *name) {
  if (has_word(name, "The Divine Lockpicks")) return 25;
  int bonus = signed_level(name, '+', 20) - signed_level(name, '-', 12);
  static const NamedValue words[] = {
      {"Orcish", -1}, {"Reinforced", 5}, {"Rusty", -2},  {"Holy", 4},         {"Elven", 1},
      {"Iron", 1},    {"Dwarven", 2},    {"Broken", -5}, {"Gnomish", 2},      {"Dragonscale", 5},
      {"Godly", 8},   {"Silver", 1},     {"Strong ", 1}, {"Sapphire", -2},    {"Mithril", 2},
      {"Emerald", -1}, {"Eternium", 3},  {"Ruby", -1},
  };
  for (const NamedValue &row : words)
    if (has_word(name, row.name)) bonus += row.value;
  return bonus;
}

// The multipliers come after the material bonus, so they also scale Godly's own 8 and Holy's own
// 4. With a type bonus of 5, Godly gives (5 + 8) * 4 = 52, Holy (5 + 4) * 2 = 18, and both
// together (5 + 8 + 4) * 8 = 136.
int artefact_weapon_bonus(const char *name) {
  int value = 0;
  if (const NamedValue *fixed = find_named(damage_values, name)) value = fixed->value;
  else if (const ItemType *type = last_matching_type(name)) value = type->attack_bonus;
  value += material_bonus(name);
  if (has_word(name, "Godly")) value *= 4;
  if (has_word(name, "Holy")) value *= 2;
  return value;
}

// The armour and defence values are worked wide and kept inside 32 bits at
// the end: items.dos may give a type any 32-bit value.
int armour_value(const Item &item, int mode) {
  const char *name = mode == 0 ? item.shown_name : item.name;
  int64_t value = 0;
  const ArmourValues *row = armour_row(name);
  if (row && row->ac != none) value = row->ac;
  else if (const ItemType *type = last_matching_type(name)) value = type->class_or_armour;
  // The suffix replaces the table or type value instead of adding to it; with a +2 in the name the
  // result is 3 + 2 = 5.
  if (has_word(name, "of protection")) value = 3;
  value += material_bonus(name);
  if (has_word(name, "Godly")) value *= 4;
  if (has_word(name, "Holy")) value *= 2;
  // Halving comes last, after the multipliers: 5 becomes 2 and -3 becomes -1.
  if (item_has_flag(item, FLAG_BROKEN)) value = halve(value);
  return clamp_to_int(value);
}

// Unlike armour_value, this has no Godly or Holy multiplier; those words count just through
// material_bonus, as 8 and 4.
int artefact_armour_bonus(const char *name) {
  int64_t value = 0;
  const ArmourValues *row = armour_row(name);
  if (row && row->db != none) value = row->db;
  else if (const ItemType *type = last_matching_type(name)) value = type->armour_bonus;
  // Both tests overwrite the value found above, and the material bonus is added afterwards.
  if (has_word(name, "of defence")) value = 3;
  if (has_word(name, "Black crown")) value = 3;
  return clamp_to_int(value + material_bonus(name));
}

// The mode is read differently from armour_value: a mode of 2 picks the shown name here but the
// true name there. The value is already clamped to an int before it is halved.
int item_armour(const Item &item, int mode) {
  int value = artefact_armour_bonus(mode == 1 ? item.name : item.shown_name);
  return item_has_flag(item, FLAG_BROKEN) ? static_cast<int>(halve(value)) : value;
}

// The bow kind sets the base and later matches overwrite earlier ones; the other words then add to
// it. An Elven long bow reaches 35 + 3 = 38, and "The Mystery Bow", which matches no kind, 4 + 38
// = 42.
int bow_range(const char *name) {
  int range = 4;
  if (has_word(name, "ort bow")) range = 22;
  if (has_word(name, "ong bow")) range = 35;
  if (has_word(name, "ossbow")) range = 40;
  if (has_word(name, "Light")) range += 2;
  if (has_word(name, "Elven")) range += 3;
  if (has_word(name, "Holy")) range += 3;
  if (has_word(name, "Godly")) range += 10;
  if (has_word(name, "The Mystery Bow")) range += 38;
  return range;
}

// build_candidate also calls this with a bare base name to decide whether a weapon can be "of
// returning".
int is_throwing_weapon(const Item &item) {
  if (throw_row(item.name)) return 1;
  const ItemType *type = last_matching_type(item.name);
  return type && type->throwable == 1 ? 1 : 0;
}

int throw_damage(const Item &item) {
  // The artefact row is looked up by the shown name, the type by the true name. An artefact shown
  // under another name therefore gets its type's damage, not the row's.
  if (const ThrowValues *row = throw_row(item.shown_name)) return row->damage;
  const ItemType *type = last_matching_type(item.name);
  int damage = (type ? type->throw_damage : 0) + material_bonus(item.name);
  // The factor applies to the type damage and material bonus together, and not to a row's fixed
  // damage, which has already returned.
  if (has_word(item.shown_name, "Li'oop")) damage *= 6;
  return damage;
}

int throw_range(const Item &item) {
  const ThrowValues *row = throw_row(item.shown_name);
  // A fixed range returns without the word bonuses below. "Ex's spear" has a row but no range in
  // it, so it goes on to the type's range.
  if (row && row->range != none) return row->range;
  const ItemType *type = last_matching_type(item.name);
  int range = type ? type->throw_range : 0;
  if (has_word(item.name, "Light")) range += 2;
  if (has_word(item.name, "Elven")) range += 3;
  if (has_word(item.name, "Holy")) range += 3;
  if (has_word(item.name, "Godly")) range += 10;
  return range;
}

int is_magic_weapon(const char *name) {
  // One plus level is enough; a minus level does not count.
  if (signed_level(name, '+', 20) > 0) return 1;
  if (any_word(name, {"Reinforced", "Godly", "Holy", "Mithril", "Silver", "Elven", "Dwarven", "Gnomish",
                      "Eternium", "Adamantium"}))
    return 1;
  // These artefacts have neither a plus level nor one of the words above in their names, so each
  // has to be listed whole.
  return any_exact(name, {"The Demonaxe", "Jakhob's maul", "Perzel's sword", "The Rataxe",
                          "The Elemental Axe", "Yakko's mace", "The Bonecrusher", "The Staff of Orion",
                          "The Restless Sword", "The Sword of the Aggressor", "The Fool's Arm",
                          "The Monstersword", "The Thieves' Spike", "The Steel Claw", "The Deadly Dagger",
                          "The Demonic Club", "The Kalmasword", "The Freezer", "The Exhauster",
                          "Strongarm"})
             ? 1
             : 0;
}

// The shown name decides: a generated weapon "of bloodthirst" that is still shown as "Strange ..."
// gives 0.
int is_bloodthirsty_weapon(const Item &item) {
  const char *n = item.shown_name;
  if (any_exact(n, {"The Thieves' Spike", "The Kalmasword", "The Bonecrusher", "The Bloody Mace"})) return 1;
  return has_word(n, "of bloodthirst") ? 1 : 0;
}

int can_stun(const Item &item) {
  const char *n = item.shown_name;
  if (any_exact(n, {"The Steel Claw", "The Kalmasword", "Jakhob's maul", "Sthumphi's club",
                    "The Champion's Fist", "The Bonecrusher"}))
    return 1;
  // As with bloodthirst, the suffix counts once the shown name carries it.
  return has_word(n, "of stunning") ? 1 : 0;
}

int backstab_bonus(const Item &item) { return has_word(item.shown_name, "The Backstabber") ? 30 : 0; }
