// A new adventurer: rolled skills with race and class terms, the class kit,
// a few supplies, the spells its Magic or Prayer allows, a fitting weapon.
#include "characters/new_character.h"

#include <cstring>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/races.h"
#include "characters/skills.h"
#include "items/item_generation.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {

// Fixed adjustments by class: Fighter Mage Priest Thief Bard Ranger Barbarian Monk Merchant.
// Dodge is not here: it follows the aptitude table. The Priest's +15 of the
// Hunting/Detecting pair goes to Detecting.
struct AdjustmentRow {
  int32_t skill;
  // Added to the rolled value, so a negative entry lowers the skill. The column is the class
  // index.
  int16_t by_class[9];
};

const AdjustmentRow adjustment_rows[] = {
    {SKILL_SWORD, {50, 0, 10, 35, 25, 31, 40, 10, 35}},
    {SKILL_AXE, {50, 0, 5, 33, 15, 25, 40, 5, 33}},
    {SKILL_TWO_HANDED_SWORD, {50, 0, 0, 20, 14, 10, 60, 0, 20}},
    {SKILL_TWO_HANDED_AXE, {45, -5, 0, 19, 11, 10, 60, -5, 19}},
    {SKILL_MACE, {50, 0, 10, 30, 19, 25, 60, 5, 30}},
    {SKILL_BOW, {50, 0, 5, 40, 30, 20, -20, 5, 40}},
    {SKILL_CROSSBOW, {45, 0, -5, 40, 30, 32, -20, 3, 40}},
    {SKILL_STAFF, {50, 10, 15, 15, 25, 31, 25, 25, 15}},
    {SKILL_POLEARM, {50, 0, 0, 18, 12, 20, 55, 0, 18}},
    {SKILL_MARTIAL_ARTS, {-15, -15, -15, -5, -15, -20, -50, 45, -5}},
    {SKILL_TOUGHNESS, {40, 0, 5, 10, 10, 20, 55, 10, 10}},
    {SKILL_TRADING, {-20, 10, 10, 10, 30, 15, -50, 10, 70}},
    {SKILL_STEALING, {-50, -80, -80, 40, -50, -5, -50, 5, 20}},
    {SKILL_SHIELD, {40, -20, -5, 5, 10, 40, -30, -30, 5}},
    {SKILL_KICKING, {20, 0, 0, 0, 0, 0, 40, 30, 0}},
    {SKILL_HUNTING, {10, -40, 0, 30, 20, 80, 60, 10, 30}},
    {SKILL_DETECTING, {-10, 10, 15, 50, 15, 25, -50, 20, 20}},
    {SKILL_MAGIC, {-100, 50, -100, -50, 30, -100, -200, -100, -50}},
    {SKILL_PRAYER, {-100, -100, 50, -50, -100, 25, -200, 30, -50}},
    {SKILL_THROWING, {50, -30, -5, 30, 20, 25, 50, 0, 30}},
    {SKILL_LOCKPICKS, {0, -20, -15, 45, 5, 10, -25, 5, 25}},
    {SKILL_BLACKSMITH, {30, -10, 5, 10, 10, 10, 25, -10, 10}},
    {SKILL_SWIMMING, {20, 0, 5, 40, 35, 50, 40, 40, 30}},
    {SKILL_DAGGER, {50, 5, 5, 45, 25, 20, 20, 5, 25}},
    {SKILL_ALCHEMY, {-100, 40, 45, -50, 20, 20, -200, 20, -50}},
    {SKILL_SCRIBING, {-100, 45, 40, -50, 45, 25, -200, 20, -50}},
    {SKILL_MUSIC, {-50, -50, -50, -50, 70, -50, -50, -50, -20}},
    {SKILL_TWO_WEAPON, {50, -50, -40, 10, 15, 75, 25, 0, 15}},
    {SKILL_STEALTH, {25, -10, -25, 50, 15, 15, -15, 50, 0}},
};

struct KitItem {
  // Index into Character::worn.
  int slot;
  const char *name;
};

struct ClassKit {
  // Each entry with a negative slot is skipped. Unused places need the -1 written out, since a
  // zero left by a shorter list would count as a real slot.
  KitItem worn[4];  // slot -1 ends the list
};

const ClassKit class_kits[9] = {
    {{{WORN_LEFT_HAND, "Small shield"}, {WORN_HELMET, "Skull cap"}, {WORN_GAUNTLETS, "Gloves"},
      {WORN_ARMOUR, "Hard leather armour"}}},
    {{{WORN_CLOAK, "Cloak"}, {WORN_ARMOUR, "Robe"}, {WORN_RIGHT_RING, "Ring of fire tolerance"}, {-1, ""}}},
    {{{WORN_CLOAK, "Cloak"}, {WORN_ARMOUR, "Robe"}, {WORN_RIGHT_RING, "Ring of poison resistance"}, {-1, ""}}},
    {{{WORN_LEFT_HAND, "Small shield"}, {WORN_ARMOUR, "Robe"}, {-1, ""}, {-1, ""}}},
    {{{WORN_LEFT_HAND, "Small shield"}, {WORN_ARMOUR, "Robe"}, {-1, ""}, {-1, ""}}},
    {{{WORN_LEFT_HAND, "Small shield"}, {WORN_ARMOUR, "Quilted armour"}, {-1, ""}, {-1, ""}}},
    {{{WORN_ARMOUR, "Rags"}, {-1, ""}, {-1, ""}, {-1, ""}}},
    {{{WORN_ARMOUR, "Leather armour"}, {WORN_GAUNTLETS, "Gloves"}, {WORN_CLOAK, "Cloak"}, {-1, ""}}},
    {{{WORN_LEFT_HAND, "Small shield"}, {WORN_ARMOUR, "Fine clothes"}, {-1, ""}, {-1, ""}}},
};

// What one supply draw yields.
enum Supply { SUPPLY_POTION, SUPPLY_SCROLL, SUPPLY_FOOD, SUPPLY_BANDAGE };

// draws must equal the number of results written in the row, because the places after them are
// zero and would read as SUPPLY_POTION. Repeating a result raises its chance: the Bard's row gives
// a scroll in 3 of 5 draws.
struct SupplyRow {
  int draws;  // random(draws) picks the entry
  Supply results[5];
};

const SupplyRow supply_rows[9] = {
    {2, {SUPPLY_POTION, SUPPLY_FOOD}},                                                  // Fighter
    {2, {SUPPLY_POTION, SUPPLY_SCROLL}},                                                // Mage
    {2, {SUPPLY_POTION, SUPPLY_SCROLL}},                                                // Priest
    {2, {SUPPLY_FOOD, SUPPLY_POTION}},                                                  // Thief
    {5, {SUPPLY_FOOD, SUPPLY_SCROLL, SUPPLY_POTION, SUPPLY_SCROLL, SUPPLY_SCROLL}},      // Bard
    {5, {SUPPLY_FOOD, SUPPLY_SCROLL, SUPPLY_POTION, SUPPLY_SCROLL, SUPPLY_SCROLL}},      // Ranger
    {3, {SUPPLY_FOOD, SUPPLY_FOOD, SUPPLY_BANDAGE}},                                    // Barbarian
    {5, {SUPPLY_FOOD, SUPPLY_SCROLL, SUPPLY_POTION, SUPPLY_SCROLL, SUPPLY_SCROLL}},      // Monk
    {2, {SUPPLY_FOOD, SUPPLY_POTION}},                                                  // Merchant
};

struct StartingWeapon {
  // Compared with the result of best_weapon_class.
  int weapon_class;
  const char *weapon;
  bool empties_left_hand;
  const char *missiles;  // null for none
};

// Class 8 has no row, so a character best at it keeps the default Cudgel.
const StartingWeapon starting_weapons[] = {
    {0, "Short sword", false, nullptr}, {1, "Hand axe", false, nullptr},
    {2, "2-h sword", true, nullptr},    {3, "Battleaxe", true, nullptr},
    {4, "Flail", false, nullptr},       {5, "Short bow", true, "40 arrows"},
    {6, "Crossbow", true, "40 bolts"},  {7, "Staff", true, nullptr},
    {9, "Spear", false, nullptr},
};

// A row of the starting-spell table: a skill above a threshold teaches one
// spell of the choices (one draw), or all of them when draw is false.
struct SpellRow {
  int32_t skill;
  int threshold;
  bool draw;
  int choices[5];
  // Must match the choices written in the row; a larger count would reach the zero-filled places
  // and teach spell id 0.
  int choice_count;
};

// The rows are tested independently, so a high skill collects from several. Magic 160 passes the
// rows at 100, 100 and 150 and gives three draws, while exactly 150 passes only the first two.
const SpellRow spell_rows[] = {
    {SKILL_MAGIC, 100, true, {SPELL_FIRE_DART, SPELL_COLD_DART, SPELL_SHOCK_DART}, 3},
    {SKILL_MAGIC, 100, true, {SPELL_FIRE_SHIELD, SPELL_COLD_SHIELD, SPELL_SHOCK_SHIELD}, 3},
    {SKILL_MAGIC, 150, true,
     {SPELL_BURNING_HANDS, SPELL_ICY_HANDS, SPELL_SHOCKY_HANDS, SPELL_CONFUSE_MONSTER, SPELL_MAGIC_ARMOUR}, 5},
    {SKILL_MAGIC, 180, true, {SPELL_CREATE_FIRE, SPELL_CREATE_ICE, SPELL_SLOW_MONSTER}, 3},
    {SKILL_PRAYER, 100, false, {SPELL_HEAL_MINOR_WOUNDS, SPELL_LIGHT}, 2},
    {SKILL_PRAYER, 150, true, {SPELL_CURE_BLEEDING, SPELL_CREATE_WEB, SPELL_POISON_CLOUD}, 3},
    {SKILL_PRAYER, 180, true, {SPELL_CAUSE_MINOR_WOUND, SPELL_WEAKNESS, SPELL_DISPEL}, 3},
};

Item kit_item(const char *name) { return make_item(name, name, 0); }

}  // namespace

// The steps build on each other: the skills are rolled and adjusted before spells and weapon are
// chosen by them, the backpack is emptied before anything is put in, and the kit is worn before
// the weapon may clear the left hand.
void init_new_character() {
  if (current_character < 0 || current_character > 7) return;
  Character &c = characters[current_character];
  // A class index outside 0..8 uses the Fighter's column and rows; the record's own class_index
  // stays as it was.
  const int cls = c.class_index >= 0 && c.class_index < 9 ? c.class_index : 0;

  std::memset(c.known_spells, 0, sizeof c.known_spells);
  for (Item &item : c.worn) clear_item(item);

  for (const SkillInfo &info : skill_infos) {
    int base = 35;
    if (info.id == SKILL_SWIMMING) base = 50;
    if (info.id == SKILL_DODGE) base = 25;
    // This assigns, dropping whatever value the record held, so it must run before the class
    // terms, which are added. Most skills start at 35..54 before the race term, Swimming at 50..69
    // and Dodge at 25..44.
    c.values[skill_value_entry(info.id)] = base + random(20) + race_skill_modifier(c.race, info.id);
  }

  // The range is 144..191 for most races; a Troll's is 288..335 and that of a Fairy or Halfling
  // 96..143, each from a fresh draw that replaces this one.
  c.hunger_limit = 144 + random(48);
  if (c.race == RACE_TROLL) c.hunger_limit = 288 + random(48);
  else if (c.race == RACE_FAIRY || c.race == RACE_HALFLING) c.hunger_limit = 96 + random(48);

  clear_backpack(current_character);

  // A Fighter who rolled 10 on Sword, with no race term, comes to 35 + 10 + 50 = 95.
  for (const AdjustmentRow &row : adjustment_rows) c.values[skill_value_entry(row.skill)] += row.by_class[cls];
  // An aptitude of 3 adds 30. The Merchant gets no Dodge term at all.
  if (cls != CLASS_MERCHANT) c.values[skill_value_entry(SKILL_DODGE)] += 10 * class_skill_aptitude(SKILL_DODGE, cls);

  for (const KitItem &kit : class_kits[cls].worn)
    if (kit.slot >= 0) c.worn[kit.slot] = kit_item(kit.name);
  if (cls == CLASS_THIEF) add_item_to_current_character("+1 Lockpicks", "+1 Lockpicks");

  // 0 to 5 supplies, so a new character may start with none.
  const int supplies = random(6);
  const SupplyRow &supply = supply_rows[cls];
  for (int i = 0; i < supplies; i++) {
    Supply kind = supply.results[random(supply.draws)];
    if (kind == SUPPLY_BANDAGE) {
      c.receive_named_item("Bandage", "Bandage", 0);
      // Bandages are received by name, so the item draw below is passed over.
      continue;
    }
    // The last branch stands for food, the one kind left after the bandage.
    Item item = kind == SUPPLY_POTION ? random_potion(0, 2)
                : kind == SUPPLY_SCROLL ? random_scroll(0, 2)
                                        : random_food();
    c.receive_item_with_count(item, 0);
  }
  if (cls == CLASS_BARD) c.receive_named_item("Flute", "Flute", 0);
  if (cls == CLASS_RANGER) c.receive_named_item("Cudgel", "Cudgel", 0);

  // Read after the race and class terms are in, so both count towards the thresholds.
  const int magic = c.get_skill(SKILL_MAGIC);
  const int prayer = c.get_skill(SKILL_PRAYER);
  for (const SpellRow &row : spell_rows) {
    int value = row.skill == SKILL_MAGIC ? magic : prayer;
    if (value <= row.threshold) continue;
    if (row.draw) {
      c.learn_spell(row.choices[random(row.choice_count)]);
    } else {
      for (int i = 0; i < row.choice_count; i++) c.learn_spell(row.choices[i]);
    }
  }

  // Stays for the Mage, who skips the search, and for a best weapon class without a row.
  const char *weapon = "Cudgel";
  if (cls != CLASS_MAGE) {
    int best = c.best_weapon_class();
    for (const StartingWeapon &start : starting_weapons) {
      if (start.weapon_class != best) continue;
      weapon = start.weapon;
      // Class 4 is the Flail's row; a Golem gets a Maul in its place.
      if (best == 4 && c.race == RACE_GOLEM) weapon = "Maul";
      if (start.empties_left_hand) {
        // Takes away the Small shield that a class kit may have put there. An empty name marks the
        // place as empty, so the other fields can stay.
        c.worn[WORN_LEFT_HAND].name[0] = 0;
        c.worn[WORN_LEFT_HAND].shown_name[0] = 0;
      }
      // Missiles go to the backpack, so this has to come before the names are copied below.
      if (start.missiles) add_item_by_names(current_character, start.missiles, start.missiles);
    }
  }

  // Whatever was drawn or given shows its real name from the start, random potions and scrolls
  // included.
  for (Item &item : c.backpack)
    if (item.name[0]) copy_text(item.shown_name, item.name);

  // Only the two names are written. No class kit fills this slot, so the other fields are still as
  // clear_item left them.
  Item &hand = c.worn[WORN_RIGHT_HAND];
  copy_text(hand.name, weapon);
  copy_text(hand.shown_name, weapon);
}
