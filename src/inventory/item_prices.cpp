// Item prices from names and charges, with the trading adjustment.
#include "inventory/item_prices.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "inventory/spell_items.h"
#include "inventory/trade_state.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"
#include "spells/spell_table.h"

namespace {
// These replace the base price only. Words in the name still change the value factor, so the final
// price can differ from the number here.
const NamedValue fixed_prices[] = {
    {"Summoner's Orb", 2000},         {"The Thieves' Spike", 450},
    {"The Green Cloak", 3500},        {"The Spidersword", 2200},
    {"The Cleric's Cloak", 5000},     {"The Sword of Hector", 7500},
    {"Perzel's sword", 2500},         {"The Orcslicer", 600},
    {"The Demonaxe", 4000},           {"Ex's spear", 5500},
    {"Jakhob's maul", 9550},          {"The Hellraiser", 55000},
    {"Nastur's champons", 195},       {"The Heartseeker", 6000},
    {"The Crimson Gauntlets", 1000},  {"The Devotee's Amulet", 12000},
    {"The Pendant of Life", 35000},   {"The sword of roots", 5500},
    {"Ghaner's crossbow", 40000},     {"The Adamantium Plate", 250000},
    {"The Eternal Pendant", 3500000}, {"The Steel Claw", 5500},
    {"The Rataxe", 2000},             {"Apprentice's boots", 5500},
    {"The Elemental Axe", 4000},      {"La'firg's crown", 300},
    {"Yakko's mace", 12000},          {"The Elemental Shield", 10000},
    {"The Bonecrusher", 20000},       {"The Rakaring", 10000},
    {"The Staff of Orion", 35000},    {"Starntor's small shield", 4000},
    {"The Magicmace", 1200},          {"The Defender Of The Faith", 100000},
    {"The Restless Sword", 1000},     {"The Elemental Gauntlets", 3000},
    {"The Kalmasword", 2000},         {"Sepi's helmet", 1000},
    {"The Freezer", 20000},           {"The Ring of Rats", 5},
    {"The Exhauster", 9200},          {"Cap of merchants", 800},
    {"Strongarm", 20000},             {"Badori's helmet", 150},
    {"The Mixer", 1000},              {"Bonku's cap", 200},
    {"The Deathbringer", 35000},      {"Destrilor's crown", 3500},
    {"The Inky Dagger", 1000},        {"The Glorious Mail", 20000},
    {"The Deadly Dagger", 1000},      {"The Plate of the Stars", 40000},
    {"The Sword of the Aggressor", 20000}, {"The Crown of Dsudas", 4000},
    {"The Fool's Arm", 120},          {"Penador's club", 200},
    {"The Monstersword", 95000},      {"The Leader's Club", 1200},
    {"The Champion's Fist", 4000},    {"The Demonic Club", 8000},
    {"Jorma's clothes", 6000},        {"Seldar's boots", 300},
    {"The Assassin's Cloak", 600},    {"The Divine Lockpicks", 5000},
    {"The Azure Cloak", 950},         {"Sthumphi's club", 300},
    {"Alvar's coat", 7000},           {"The Bloody Mace", 5000},
};

// Changes of the value factor m by the words of the name.
struct Affix {
  const char *word;
  // Added to the factor, which starts at 1, and not multiplied: words worth 4 and 6 together make
  // 11.
  double change;
  bool not_consumables;  // not for kinds 12, 13, 14, 16
  bool not_potions;      // not for kind 12
};
const Affix affixes[] = {
    {"of fire resistance", 4, false, false},  {"of shock resistance", 4, false, false},
    {"of cold resistance", 4, false, false},  {"of magic resistance", 4, false, false},
    {"of poison resistance", 4, false, false}, {"of giant strength", 4, true, false},
    {"of repel undead", 10, true, false},     {"of charm", 3, true, false},
    {"of fire tolerance", 2, false, false},   {"of shock tolerance", 2, false, false},
    {"of cold tolerance", 2, false, false},   {"of magic tolerance", 2, false, false},
    {"of poison tolerance", 2, false, false}, {"of giants", 4, false, false},
    {"of heavens", 10, false, false},         {"of fire immunity", 22, false, false},
    {"of shock immunity", 22, false, false},  {"of cold immunity", 22, false, false},
    {"of magic immunity", 22, false, false},  {"of poison immunity", 22, false, false},
    {"of bloodthirst", 4, false, false},      {"of water breathing", 2, false, false},
    {"of levitation", 4, false, false},       {"of returning", 4, false, false},
    {"of carrying", 2, false, false},         {"of health", 5, false, true},
    {"of mana", 6, true, false},              {"of strength", 6, false, true},
    {"of dexterity", 6, false, true},         {"of intelligence", 6, false, true},
    {"of constitution", 6, false, true},      {"of charisma", 6, false, true},
    {"of willpower", 6, false, true},         {"of wisdom", 6, false, true},
    {"of learning", 6, false, true},          {"paralysing", 5, false, false},
    {"of fear", 4, false, false},             {"of drain life", 5, false, false},
    {"of stunning", 3, false, false},         {"of weakness", 3, false, false},
    {"of quickness", 5, false, false},        {"of resistance", 10, false, false},
    {"of tolerance", 5, false, false},        {"of immunity", 100, false, false},
    {"Godly", 400, false, false},             {"Rusty", -0.5, false, false},
    {"Orcish", -0.25, false, false},          {"Elven", 8, false, false},
    {"Obsidian", 15, false, false},           {"Mithril", 10, false, false},
    {"Eternium", 20, false, false},           {"Reinforced", 15, false, false},
    {"Dragonscale", 20, false, false},        {"Dwarven", 6, false, false},
    {"Gnomish", 6, false, false},             {"Strong ", 2, false, false},
    {"Silver", 6, false, false},              {"Iron", 1, false, false},
    {"Weightless", 8, false, false},          {"Blessed", 8, false, false},
    {"Flaming", 3, false, false},             {"Icy", 3, false, false},
    {"Shocking", 3, false, false},            {"Deadly poisonous", 6, false, false},
};

// Indexed by the plus number in the name, 1..20. Up to 10 the value is two to that power; above
// that it climbs far more slowly, from 1140 at 11 to 2140 at 20.
const int enchantment_values[21] = {0,   2,   4,   8,    16,   32,   64,   128,  256,  512, 1024,
                                    1140, 1240, 1340, 1440, 1540, 1640, 1840, 1940, 2040, 2140};

// For these kinds the price grows with the spell's level, and affix words that belong to the spell
// must not count a second time.
bool is_spell_kind(int k) { return k == SLOT_BOOK || k == SLOT_SCROLL || k == SLOT_WAND || k == SLOT_POTION; }

}  // namespace

// Collects a base price B, a value factor m and a flat bonus from the name, then joins them at the
// end. Later steps overwrite earlier ones, so the order of the tests is the order of precedence,
// from the general type to the single named item. The result also depends on the shared
// trading_character and current_character.
int item_price(const char *name, int charges) {
  // Money is worth its count and leaves before the trading adjustment can touch it.
  if (has_word(name, " coins")) return parse_stack_count(name);
  int k = item_slot_kind(name);
  double B = 1.0, m = 1.0;
  int bonus = 0;

  // A name without a matching type keeps the base of 1.
  if (const ItemType *type = last_matching_type(name)) B = type->price;
  if (is_exactly(name, "Royal meal")) B = 4;
  if (is_exactly(name, "Food ration")) B = 2;
  if (is_exactly(name, "Basic meal")) B = 2;
  if (has_word(name, "ring of")) B = 500;
  if (has_word(name, "amulet of")) B = 600;
  if (has_word(name, "necklace of")) B = 600;
  if (any_word(name, {"Beef", "Pork", "Chicken", "Fish"})) B = 2;

  if (k == SLOT_INSTRUMENT) {
    B = 20;
  } else if (k == SLOT_GEM) {
    static const NamedValue gems[] = {{"Ruby", 450},    {"Diamond", 435}, {"Sapphire", 390}, {"Emerald", 414},
                                      {"Topaz", 387},   {"Pearl", 420},   {"Giant pearl", 6000}};
    // A gem missing from the list is worth 40.
    B = 40;
    if (const NamedValue *gem = find_named(gems, name)) B = gem->value;
  }

  static const NamedValue words[] = {
      {"Bear meat", 2}, {"Tiger meat", 1}, {"Lion meat", 1},   {"Boar meat", 1},    {"Rabbit meat", 0},
      {"Ape meat", 0},  {"Snake meat", 0}, {"Partly eaten", 0}, {"book", 15},        {"scroll", 2},
      {"Wand", 20},     {"Pitchfork of", 4000}, {"potion", 2},  {"Elixir of", 1500}, {"Pint", 2},
      {"bottle", 3},
  };
  // The last matching row wins, as the loop doesn't stop. That is why Partly eaten stands after
  // the meats: it brings their price down to 0.
  for (const NamedValue &row : words)
    if (has_word(name, row.name)) B = row.value;
  // Ammunition costs one gold piece for each shot in the bundle.
  if (has_word(name, "arrows")) B = parse_small_count(name);
  if (has_word(name, "bolts")) B = parse_small_count(name);
  // These scale the base just found, so they must follow the word table: a bottle at 3 becomes 6
  // with wine and 0.75 with water.
  if (has_word(name, "of water")) B *= 0.25;
  if (has_word(name, "of wine")) B *= 2;
  if (has_word(name, "of booze")) B *= 2;

  if (is_spell_kind(k)) {
    int found = -1, n = spells_in_table();
    // Keeps the last matching spell, unlike spell_of_item, which returns the first.
    for (int i = 0; i < n; i++)
      if (spell_table[i].item_suffix[0] && has_word(name, spell_table[i].item_suffix)) found = i;
    if (found >= 0) {
      double I = spell_item_level(spell_table[found]);
      double S = spell_scroll_level(spell_table[found]);
      if (k == SLOT_SCROLL) {
        // Scrolls rise with the cube of the level: a base of 2 at scroll level 2 gives 2 * (8 + 1)
        // = 18.
        B = B * (S * S * S + 1);
      } else if (k == SLOT_WAND) {
        // A spell too strong for wands (item level 10 or more) leaves no
        // charge scale; such a wand counts as full instead of dividing by 0.
        int n_full = 10 - (int)I;
        if (n_full <= 0) {
          B = (S * S * S + 1) * B + 5;
        } else {
          // Charges above full add nothing to the price. For a base of 20, scroll level 2 and 3 of
          // 7 charges, the result is 3 * 9 * 20 / 7 + 5, about 82.
          int c = charges < n_full ? charges : n_full;
          if (c < 0) c = 0;  // an emptied wand is worth its wood, not less
          B = c * (S * S * S + 1) * B / n_full + 5;
        }
      } else {
        // Books and potions rise with the square of the item level, written so that a negative
        // level keeps its sign: level 4 gives 17 times the base, level -2 gives -3 times.
        B = B * (std::abs(I) * I + 1);
      }
    }
  }

  // All matching words add up, so one item can gain from several rows.
  for (const Affix &a : affixes) {
    if (!has_word(name, a.word)) continue;
    if (a.not_consumables && is_spell_kind(k)) continue;
    if (a.not_potions && k == SLOT_POTION) continue;
    m += a.change;
  }
  // Deadly poisonous has its own row in the table, so it is excluded here to keep it from being
  // counted twice.
  if (has_word(name, "Poisonous") && !has_word(name, "Deadly poisonous")) m += 3;
  if (has_word(name, "of invisibility") && !is_spell_kind(k)) {
    m += 10;
    // Kept apart from m so that the factor doesn't multiply it: a base of 100 with m at 11 gives
    // 120 * 11 + 10000 = 11320.
    bonus = 10000;
  }
  // Counts downwards because the text +1 is also found inside +15; the higher number must be tried
  // first, and the break stops the shorter one from counting too.
  for (int level = 20; level >= 1; level--) {
    char text[8];
    std::snprintf(text, sizeof text, "+%d", level);
    if (has_word(name, text)) {
      m += enchantment_values[level];
      break;
    }
  }

  static const NamedValue set_gems[] = {{"Gold", 60},     {"Ruby", 70},    {"Diamond", 68},
                                        {"Sapphire", 60}, {"Emerald", 64}, {"Topaz", 60}};
  // Precious material is paid by weight on top of the base: 3 pounds with ruby add 210.
  for (const NamedValue &row : set_gems)
    if (has_word(name, row.name)) B += item_weight(name) * row.value;

  if (has_word(name, "Huge") && has_word(name, "idol")) m += 3;
  if (has_word(name, "Ancient") && has_word(name, "idol")) m += 3;
  // Sets the factor outright and so discards what the words above added, while the Holy test below
  // can still raise it.
  if (is_exactly(name, "Bone idol")) m = 0.1;
  if (is_exactly(name, "Wooden idol")) m = 0.2;
  if (is_exactly(name, "Coral idol")) B = 200;
  if (is_exactly(name, "Remu's painting")) B = 20;
  if (has_word(name, "Holy") && !has_word(name, "holy shield") && !has_word(name, "idol")) m += 200;
  if (is_exactly(name, "Gold unholy idol")) B = 4500;

  static const NamedValue herbs[] = {
      {"Purple tulip flower", 15}, {"Black orchid flower", 100}, {"Toadstool", 10},
      {"Lotus flower", 10},        {"Black mushroom", 400},      {"Yannick's mushroom", 400},
      {"Redwood root", 400},       {"Glowing fungus", 1000},     {"Psilocybe cubensis", 1000},
      {"Dryad leaf", 1000},        {"Yellow morel", 1000},       {"Shining boletus", 1000},
      {"Deep-blue lily", 1000},    {"Glowing sunflower", 1000},
  };
  // From here on whole names decide, and the last source that knows the item wins: herbs, then
  // fixed prices, then the artefact's template.
  if (const NamedValue *herb = find_named(herbs, name)) B = herb->value;
  if (const NamedValue *fixed = find_named(fixed_prices, name)) B = fixed->value;
  if (const ArtefactTemplate *t = artefact_named(name))
    if (t->price != -1) B = t->price;
  // Replaces the price worked out from the spell's level with a flat base, which is why it must
  // come after that step.
  if (has_word(name, "of duplicate item")) B = 500;
  if (has_word(name, "of enchant item")) B = 500;
  if (k == SLOT_BOOK) {
    if (any_exact(name, {"Book of politics", "Book of human history", "Book of elven history",
                         "Book of dwarven history", "Book of geography", "Book of elven philosophy",
                         "Book of linguistics", "Book of dark arts"}))
      B = 200;
    if (is_exactly(name, "The Necronomicon")) B = 2000;
    if (is_exactly(name, "Empty book")) B = 1;
  }
  if (m < 0.1) m = 0.1;
  // The factor works twice, as a multiplier and as a small addition that lifts cheap goods: a base
  // of 100 with m at 5 gives (100 + 8) * 5 = 540.
  double P = (B + 2 * (m - 1)) * m + bonus;

  // Any other value, such as the 10 set by item_base_price, skips the adjustment and the minimum
  // of 1 with it.
  if (trading_character >= 0 && trading_character <= 8) {
    double T = characters[trading_character].get_skill(SKILL_TRADING);
    // Skill 100 is the turning point, where x is 0; skill 0 gives -2 and skill 150 gives 1.
    double x = (T - 100) * 0.02;
    double factor;
    // With record 8 shown the factor falls from 5 at skill 0 to 3 at 100 and 2 at 150, nearing 1.
    // Otherwise it rises from about 0.07 to 0.2 and 0.6 at the same skills, also staying below 1.
    // In both cases the two halves meet at x = 0, so the price doesn't jump there.
    if (current_character == 8) factor = x <= 0 ? 3 - x : 1 + 2 / (1 + x);
    else factor = x <= 0 ? 0.2 / (1 - x) : 0.2 + 0.8 * (1 - 1 / (1 + x));
    P *= factor;
    // In a trade nothing is free, however low the factor or the base.
    if (P < 1) P = 1;
  }
  return truncate_to_int(P);  // a base price near the top, raised by its words, stays at the top
}

// Prices the shown name, so an unidentified item is worth what it appears to be. The shared
// trading_character is changed only for the length of the call and then restored.
int item_base_price(const Item &item) {
  int saved = trading_character;
  trading_character = 10;
  int price = item_price(item.shown_name, item.charges);
  trading_character = saved;
  return price;
}

// Falls back to level 0 when the wand has no known spell, which costs 8 * 14 * 1 = 112. Level 3
// costs 8 * 11 * 28 = 2464. The cost reaches 0 at level 14.
int wand_recharge_cost(const Item &item) {
  int spell = spell_of_item(item);
  int I = spell >= 0 ? spell_item_level(spell_table[spell]) : 0;
  return 8 * (14 - I) * (I * I * I + 1);
}

// Reads the true name and returns a row of spell_table, or -1 when no suffix fits; callers must
// check for that before indexing.
int spell_of_item(const Item &item) {
  int n = spells_in_table();
  auto suffix_equal = [](const char *suffix, const char *text) {
    return strcasecmp(suffix, text) == 0;
  };
  // The longer name contains the shorter one, so it is tested first. Both branches compare the
  // whole suffix instead of searching within the name, which keeps the two spells apart whatever
  // their order in the table.
  if (has_word(item.name, "of lightning bolt")) {
    for (int i = 0; i < n; i++)
      if (suffix_equal(spell_table[i].item_suffix, "of lightning bolt")) return i;
  } else if (has_word(item.name, "of lightning")) {
    for (int i = 0; i < n; i++)
      if (suffix_equal(spell_table[i].item_suffix, "of Lightning")) return i;
  }
  // Also reached when a lightning name found no row with an equal suffix, so such an item can
  // still match here.
  for (int i = 0; i < n; i++)
    if (spell_table[i].item_suffix[0] && has_word(item.name, spell_table[i].item_suffix)) return i;
  return -1;
}
