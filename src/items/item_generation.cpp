// The general random item generator: a kind, a base type and affixes,
// drawn until the item's level lies in the tier range of the code.
#include "items/item_generation.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "items/item_combat.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/item_types.h"
#include "items/type_scan.h"
#include "world_data/level_tiers.h"

long item_generation_fallbacks() { return items_process.generation_fallbacks; }
// One item can add more than one: when no type fits the kind, draw_base_type counts its failed
// draws and equipment_item then counts the junk it returns.
void count_generation_fallback() { items_process.generation_fallbacks++; }

namespace {
// These bounds end the random loops even when the type table or the mode leaves nothing that fits;
// each loop then has its own fallback.
constexpr int kind_draw_bound = 1000;
constexpr int base_draw_bound = 20000;
constexpr int candidate_bound = 5000;

enum SelectionMode { MODE_ANY = 0, MODE_EQUIPMENT = 1, MODE_WEAPONS = 2, MODE_ARMOUR = 3, MODE_JEWELLED = 4 };

// lowest and highest are tiers, both inclusive, compared with Candidate::level. artefact_chance
// allows the rare artefact in place of a normal item.
struct CodeRow {
  int code, lowest, highest, mode;
  bool artefact_chance;
};
const CodeRow code_rows[] = {
    {666, 0, 3, MODE_EQUIPMENT, false},  {668, 0, 3, MODE_WEAPONS, false},  {669, 0, 3, MODE_ARMOUR, false},
    {670, 0, 4, MODE_EQUIPMENT, false},  {671, 0, 5, MODE_EQUIPMENT, false}, {672, 6, 10, MODE_JEWELLED, false},
    {673, 2, 5, MODE_EQUIPMENT, false},  {6000, 4, 12, MODE_ANY, false},    {6001, 1, 6, MODE_ANY, false},
    {6002, 2, 6, MODE_ANY, false},       {8001, 0, 1, MODE_ANY, true},      {8002, 1, 2, MODE_ANY, true},
    {8003, 2, 3, MODE_ANY, true},        {8004, 3, 5, MODE_ANY, true},      {8005, 3, 6, MODE_ANY, true},
    {8006, 5, 8, MODE_ANY, true},        {8007, 7, 10, MODE_ANY, true},     {8008, 8, 12, MODE_ANY, true},
    {9999, 0, 8, MODE_ANY, false},
};

// random(35) to slot kind.
const int kind_draw[35] = {9, 1, 2, 4, 3, 6, 5, 12, 7, 15, 16, 13, 14, 4, 3, 8, 9, 2,
                           4, 3, 5, 12, 16, 13, 14, 4, 3, 8, 19, 19, 17, 17, 21, 15, 15};

bool in_group_a(int k) {
  return k == SLOT_NECK || k == SLOT_RING || k == SLOT_POTION || k == SLOT_SCROLL || k == SLOT_BOOK ||
         k == SLOT_HEAD_TROPHY || k == SLOT_WAND || k == SLOT_HERB || k == SLOT_GEM || k == SLOT_INSTRUMENT;
}

bool mode_keeps(int mode, int code, int k) {
  switch (mode) {
    // Code 6002 draws from all kinds like its mode, but leaves out those of in_group_a.
    case MODE_ANY: return code != 6002 || !in_group_a(k);
    case MODE_EQUIPMENT:
      return k == SLOT_CLOAK || k == SLOT_ARMOUR || k == SLOT_WEAPON || k == SLOT_SHIELD || k == SLOT_GAUNTLETS ||
             k == SLOT_BOOTS || k == SLOT_HELMET;
    case MODE_WEAPONS: return k == SLOT_WEAPON;
    case MODE_ARMOUR:
      return k == SLOT_CLOAK || k == SLOT_ARMOUR || k == SLOT_SHIELD || k == SLOT_GAUNTLETS || k == SLOT_BOOTS ||
             k == SLOT_HELMET;
    // This is a numeric range, so it depends on the order of the slot constants; renumbering them
    // changes what the mode keeps.
    case MODE_JEWELLED: return k >= SLOT_NECK && k <= SLOT_HELMET;
  }
  return true;
}

// The kind a mode falls back on when the draws never give a kept kind.
int fallback_kind(int mode) { return mode == MODE_ARMOUR ? SLOT_ARMOUR : SLOT_WEAPON; }

Item junk() {
  char name[20];
  switch (random(4)) {
    case 0: std::snprintf(name, sizeof name, "Bones"); break;
    case 1: std::snprintf(name, sizeof name, "Skull"); break;
    case 2: std::snprintf(name, sizeof name, "Garbage"); break;
    // random(5) gives 0 to 4, so the pile holds 2 to 6 coins.
    default: std::snprintf(name, sizeof name, "%d coins", 2 + random(5)); break;
  }
  return make_item(name, name, 0);
}

// Clamping the count keeps loops and draws inside item_types even if the stored count is negative
// or too large.
int used_type_count() {
  if (item_type_count < 0) return 0;
  return item_type_count > item_type_capacity ? item_type_capacity : item_type_count;
}

// A base type of the kind (the first drawn for instruments); -1 when the
// table holds none that may be drawn.
int draw_base_type(int k) {
  int n = used_type_count();
  if (n == 0) return -1;
  // An instrument accepts a type of any kind, because build_candidate replaces its name with a
  // harp, flute or lute; the type still sets the starting level.
  if (k == SLOT_INSTRUMENT) return random(n);
  // Drawing again until a type fits gives each fitting type the same chance. The scan after the
  // loop always picks the first one, so -1 means that there really is none.
  for (int attempt = 0; attempt < base_draw_bound; attempt++) {
    int t = random(n);
    if (item_types[t].slot_kind == k && item_types[t].not_random != 1) return t;
  }
  count_generation_fallback();
  for (int t = 0; t < n; t++)
    if (item_types[t].slot_kind == k && item_types[t].not_random != 1) return t;
  return -1;
}

struct Candidate {
  std::string name, base;
  int level = 0;
};

std::string lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char &c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// The level starts at the type's generation_base - 1 and grows with the affixes drawn. With a base
// of 3, "+4 " adds 6, Elven 1 and Mithril 3, which makes 2 + 6 + 1 + 3 = 12. The caller decides
// whether that fits the range.
Candidate build_candidate(int code, int mode, int k, int type) {
  Candidate c;
  std::string base = item_types[type].name;
  if (code == 6001) {
    static const char *const bows[3] = {"Short bow", "Long bow", "Crossbow"};
    base = bows[random(3)];
  }
  // soft keeps most metals and stones off cloth and leather; plain goods skip the whole affix
  // block.
  bool soft = any_word(base.c_str(), {"cloak", "rags", "shoes", "cape", "coat", "leather", "hat"});
  bool plain = any_word(base.c_str(), {"food", "bandage", "rope", "shovel", "crowbar"});
  c.level = item_types[type].generation_base - 1;
  if (k == SLOT_INSTRUMENT) {
    static const char *const instruments[3] = {"Harp", "Flute", "Lute"};
    base = instruments[random(3)];
  }

  std::string enchant, race, material, suffix;
  bool obsidian = false;
  if (!plain) {
    static const int enchant_levels[10] = {0, 1, 2, 4, 6, 8, 10, 12, 14, 16};
    int e = random(40);
    // Of the 40 draws, 1 to 9 give a plus level and the other 31 give none. The level stays at one
    // digit, which the capital letter's position below relies on.
    if (e >= 1 && e <= 9) {
      enchant = "+" + std::to_string(e) + " ";
      c.level += enchant_levels[e];
    }
    switch (random(20)) {
      case 1: race = "Orcish "; break;
      case 2: race = "Elven "; c.level += 1; break;
      case 3: race = "Dwarven "; c.level += 3; break;
      case 4: race = "Gnomish "; c.level += 2; break;
      default: break;
    }
    // The code's own race replaces the one drawn. Plain goods never get here, so a rope stays
    // without it.
    if (code == 673) {
      race = "Dwarven ";
      c.level += 3;
    }
    if (code == 6002) {
      race = "Elven ";
      c.level += 1;
    }
    auto take = [&](const char *word, int level) {
      material = word;
      c.level += level;
    };
    // A material that does not suit the kind is dropped, not drawn again, so the item simply has
    // none.
    switch (random(50)) {
      case 4: take("Strong ", 1); break;
      case 5: take("Godly ", 13); break;
      case 6: if (!soft) take("Mithril ", 3); break;
      case 7: if (!soft && k != SLOT_INSTRUMENT) take("Iron ", 1); break;
      case 8: take("Holy ", 9); break;
      case 9:
        if (k == SLOT_WEAPON) {
          static const char *const elements[4] = {"Flaming ", "Icy ", "Shocking ", "Poisonous "};
          const char *word = elements[random(4)];
          // One time in 100 this replaces whichever element was drawn, at the same level cost.
          if (random(100) == 66) word = "Deadly poisonous ";
          take(word, 2);
        }
        break;
      case 10: if (k == SLOT_ARMOUR || k == SLOT_SHIELD) take("Dragonscale ", 5); break;
      case 12: if (!soft) take("Silver ", 2); break;
      case 13: if (k == SLOT_WEAPON) take("Huge ", 1); break;
      case 14: if (!soft) take("Gold ", 1); break;
      case 15: if (!soft) take("Sapphire ", 1); break;
      case 16: if (!soft) take("Ruby ", 1); break;
      case 17: if (!soft) take("Emerald ", 1); break;
      case 18: if (!soft) take("Diamond ", 1); break;
      case 19: if (!soft) take("Rusty ", 0); break;
      case 20: if (!soft) take("Eternium ", 5); break;
      case 21: take("Weightless ", 2); break;
      case 22: take("Reinforced ", 7); break;
      case 23:
        if (k != SLOT_HEAD_TROPHY && k != SLOT_INSTRUMENT) {
          take("Obsidian ", 3);
          // The flag bars the five tolerance suffixes below from obsidian items.
          obsidian = true;
        }
        break;
      case 24: take("Blessed ", 3); break;
      default: break;
    }
    auto power = [&](const char *word, int level) {
      suffix = word;
      c.level += level;
    };
    bool odd_kind = k == SLOT_HEAD_TROPHY || k == SLOT_INSTRUMENT;
    switch (int p = random(125)) {
      case 1: case 2: case 3: case 4: case 5:
        if (!odd_kind && !obsidian) {
          static const char *const tolerances[5] = {" of fire tolerance", " of cold tolerance",
                                                     " of shock tolerance", " of poison tolerance",
                                                     " of magic tolerance"};
          power(tolerances[p - 1], 1);
        }
        break;
      case 6: if (k != SLOT_WEAPON && k != SLOT_SHIELD && !odd_kind) power(" of invisibility", 12); break;
      case 7: if (!odd_kind) power(" of giant strength", 1); break;
      case 8: if (k != SLOT_CLOAK && k != SLOT_BOOTS) power(" of levitation", 1); break;
      case 9: if (k != SLOT_WEAPON && k != SLOT_SHIELD) power(" of water breathing", 1); break;
      case 10: case 22: case 23:
        if (k == SLOT_WEAPON) {
          c.level += 2;
          // is_throwing_weapon reads an Item, so a temporary one is made from the base name
          // without affixes.
          Item probe = make_item(base.c_str(), base.c_str(), 0);
          if (is_throwing_weapon(probe)) suffix = " of returning";
        }
        break;
      case 11: if (k == SLOT_WEAPON) power(" of bloodthirst", 1); break;
      case 12: if (k == SLOT_WEAPON) power(" of stunning", 1); break;
      case 13: if (!odd_kind) power(" of health", 2); break;
      case 14: if (k == SLOT_WEAPON) power(" of paralysing", 1); break;
      case 15: if (!odd_kind) power(" of mana", 2); break;
      case 16: if (k == SLOT_WEAPON) power(" of drain life", 1); break;
      case 17: if (k == SLOT_WEAPON) power(" of fear", 1); break;
      case 18: if (k == SLOT_BOOTS) power(" of quickness", 1); break;
      case 19: if (k == SLOT_WEAPON) power(" of weakness", 1); break;
      case 20: if (k == SLOT_WEAPON) power(" of charm", 1); break;
      case 21: if (k == SLOT_ARMOUR) power(" of repel undead", 4); break;
      default: break;
    }
  }
  // The random draw stands first, so it is made for plain goods too. The trailing spaces must
  // match the words given to take, or blessed and holy items could be cursed.
  bool cursed = random(15) == 0 && !plain && material != "Blessed " && material != "Holy ";
  std::string name = enchant + (cursed && mode == MODE_ANY ? "Cursed " : "") + race + material + base + suffix;
  name = lower(name);
  // After "+4 " the first letter is at index 3, so "+4 elven long bow" becomes "+4 Elven long
  // bow"; without a plus level it is at index 0.
  size_t capital = name[0] == '+' ? 3 : 0;
  if (capital < name.size()) name[capital] = (char)std::toupper((unsigned char)name[capital]);
  c.name = name;
  c.base = base;
  return c;
}

// The shown name has no effect on the draws, so it is worked out only for
// the candidate that is kept.
Item finished(const Candidate &c) {
  Item item = make_item(c.name.c_str(), c.name.c_str(), 0);
  if (is_item_identified(item)) return item;
  // An unidentified item without affixes shows its plain base name. With affixes, "Elven long bow"
  // shows as "Strange long bow", which hides what they are.
  if (lower(c.name) == lower(c.base)) copy_text(item.shown_name, c.base.c_str());
  else copy_text(item.shown_name, ("Strange " + lower(c.base)).c_str());
  return item;
}

Item equipment_item(int code, int mode, int k, int lowest, int highest) {
  Candidate best;
  int best_gap = 1 << 30;
  for (int attempt = 0; attempt < candidate_bound; attempt++) {
    int type = draw_base_type(k);
    if (type < 0) {
      count_generation_fallback();
      return junk();
    }
    Candidate c = build_candidate(code, mode, k, type);
    // Item::name has 60 bytes, so 59 characters and the closing NUL just fit; a longer name is
    // drawn again.
    if (c.name.size() > 59) continue;
    // The gap is the distance to the nearer end of the range: for 4 to 8, level 2 gives 2, level
    // 11 gives 3 and level 6 gives 0.
    int gap = c.level < lowest ? lowest - c.level : (c.level > highest ? c.level - highest : 0);
    if (gap == 0) return finished(c);
    if (gap < best_gap) best = c, best_gap = gap;
  }
  // No candidate came out inside the range: the nearest one drawn stands in.
  count_generation_fallback();
  // best is still empty when every candidate had too long a name.
  if (best.name.empty()) return junk();
  return finished(best);
}
}  // namespace

int generation_highest_tier(int code) {
  for (const CodeRow &row : code_rows)
    if (row.code == code) return row.highest;
  return get_level_tier(code);
}

Item generate_random_item(int code, int kind) {
  if (code == GEN_JUNK) return junk();
  int lowest = 0, highest = 0, mode = MODE_ANY;
  // These defaults serve codes without a row, which count as level numbers: tiers from 0 to the
  // level's own, with the artefact chance on.
  bool artefact_chance = true;
  bool known = false;
  for (const CodeRow &row : code_rows) {
    if (row.code != code) continue;
    lowest = row.lowest;
    highest = row.highest;
    mode = row.mode;
    artefact_chance = row.artefact_chance;
    known = true;
    break;
  }
  if (!known) {
    lowest = 0;
    highest = get_level_tier(code);
  }
  // 98 and 99 pass, so about 2 items in 100 come from the better range.
  if (code == 670 && random(100) > 97) lowest = 4, highest = 8;
  if (code == 671 && random(100) > 97) lowest = 6, highest = 10;
  if (random(100) == 66) {
    // The top rises while lowest stays: 3 becomes 8, and one time in 100 after that, 18.
    highest = 2 * highest + 2;
    if (random(100) == 66) highest = 2 * highest + 2;
  }
  // The artefact's class follows the top after the rises above, so a code with highest 3 moves
  // from 1 to 2 when it is raised to 8.
  if (artefact_chance && kind == -1 && random(300) == 50) return random_artefact(highest < 5 ? 1 : 2);

  int k = kind;
  if (k == -1) {
    k = -1;
    for (int attempt = 0; attempt < kind_draw_bound && k == -1; attempt++) {
      int drawn = kind_draw[random(35)];
      // Kinds 6 and 1 are thrown back for draws of 41 to 99, so only 41 in 100 of them stay.
      if ((drawn == 6 || drawn == 1) && random(100) > 40) continue;
      if (!mode_keeps(mode, code, drawn)) continue;
      k = drawn;
    }
    if (k == -1) {
      count_generation_fallback();
      k = fallback_kind(mode);
    }
  }
  // Code 6001 forces kind 4 whatever the caller asked for, since build_candidate turns its base
  // into a bow.
  if (code == 6001) k = 4;
  else {
    // These kinds have generators of their own. Gems take just the top tier and herbs no tier; the
    // kinds not listed go on to equipment_item.
    switch (k) {
      case 6: case 1: return random_ring_or_amulet(lowest, highest);
      case 14: return random_book(lowest, highest);
      case 13: return random_scroll(lowest, highest);
      case 12: return random_potion(lowest, highest);
      case 16: return random_wand(lowest, highest);
      case 19: return random_gem(highest);
      case 17: return random_herb(0);
      default: break;
    }
  }
  return equipment_item(code, mode, k, lowest, highest);
}
