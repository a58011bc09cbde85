// Generators of rings and amulets, potions, elixirs, wands, scrolls, books,
// gems, food and herbs. Every draw loop has a bound with a fallback.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/game.h"
#include "base/utilities.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {
// Shared by the draw loops for spells, rings and amulets, gems and herbs. Reaching it leads to a
// fallback result rather than an endless loop.
constexpr int draw_bound = 5000;

// random_wand draws with a literal 42, so the array size and that call must change together. An
// array size larger than its list would leave null pointers to be drawn.
const char *const wand_looks[42] = {
    "Ivory wand", "Iron wand", "Curved wand", "Long wand", "Short wand", "Setre wood wand", "Pine wand",
    "Wooden wand", "Crystal wand", "Bone wand", "Black wand", "White wand", "Copper wand", "Bronze wand",
    "Small wand", "Snake-shaped wand", "Birch wand", "Spruce wand", "Angled wand", "Decorated wand",
    "Eel-shaped wand", "Thin wand", "Spine wand", "Spiky wand", "Glowing wand", "Ebony wand", "Sharp wand",
    "Runed wand", "Ornamented wand", "Elastic wand", "Hollow wand", "Transparent wand", "Perforated wand",
    "Forky wand", "Branched wand", "Stone wand", "Lava stone wand", "Granite wand", "Knotty wand",
    "Brass wand", "Clay wand", "Tigereye wand"};

// Colours of potions and elixirs; the noun follows.
const char *const potion_colours[35] = {
    "Dark", "Blue", "Smelly", "Oily", "White", "Dirty", "Yellow", "Murky", "Bubbly", "Cloudy", "Cyan",
    "Crimson", "Clear", "Azure", "Pink", "Rainbow", "Purple", "Smoky", "Blurry", "Obscure", "Gooey",
    "Slimy", "Dusty", "Gold", "Red", "Orange", "Green", "Brown", "Bloody red", "Multicoloured", "Brassy",
    "Gaseous", "Lumpy", "Sedimented", "Gray"};

// All eleven are equally likely. "Elixir of gain level" is not among them because random_elixir
// substitutes it by a separate, rarer roll.
const char *const elixirs[11] = {
    "Elixir of strength", "Elixir of dexterity", "Elixir of intelligence", "Elixir of constitution",
    "Elixir of charisma", "Elixir of willpower",  "Elixir of wisdom",       "Elixir of learning",
    "Elixir of mana",     "Elixir of life",       "Elixir of weaponry"};

// level is the power's base cost, to which random_ring_or_amulet adds the cost of an enchantment.
// Only an enchantable power ever gets a plus in its name.
struct Power {
  const char *word;
  int level;
  bool enchantable;
};
// Each row is equally likely to be drawn, so rarity comes only from how well its level fits the
// requested range. The 37 is repeated in the draw.
const Power powers[37] = {
    {"protection", 1, true},       {"defence", 1, true},          {"fire resistance", 2, false},
    {"magic resistance", 2, false}, {"cold resistance", 2, false}, {"shock resistance", 2, false},
    {"poison resistance", 1, false}, {"mana", 2, true},           {"health", 2, true},
    {"strength", 2, true},         {"dexterity", 2, true},        {"constitution", 2, true},
    {"intelligence", 2, true},     {"wisdom", 2, true},           {"willpower", 2, true},
    {"charisma", 2, true},         {"learning", 2, true},         {"concentration", 1, false},
    {"damage", 2, false},          {"resistance", 4, false},      {"searching", 1, true},
    {"precision", 2, true},        {"quickness", 2, true},        {"clear mind", 1, false},
    {"duration", 1, false},        {"giants", 2, true},           {"fire tolerance", 1, false},
    {"magic tolerance", 1, false}, {"cold tolerance", 1, false},  {"shock tolerance", 1, false},
    {"poison tolerance", 1, false}, {"tolerance", 3, false},      {"carrying", 1, true},
    {"invisibility", 10, false},   {"accuracy", 1, true},         {"heavens", 5, true},
    {"painlessness", 2, false}};

// This table and amulet_looks are both drawn with random(40), so each must keep its own size in
// step with its draw.
const char *const ring_looks[40] = {
    "Crystal ring", "Bronze ring", "Jade ring", "Diamond ring", "Sapphire ring", "Emerald ring", "Ruby ring",
    "Silver ring", "Golden ring", "Brass ring", "Small ring", "Large ring", "Oval ring", "Flat ring",
    "Iron ring", "Glowing ring", "Wooden ring", "Setre wood ring", "Bone ring", "Ivory ring", "Slippery ring",
    "Slimy ring", "Transparent ring", "Black ring", "White ring", "Ornamented ring", "Leather ring",
    "Stone ring", "Tigereye ring", "Moonstone ring", "Amber ring", "Shining ring", "Spiked ring", "Glass ring",
    "Blue glass ring", "Runed ring", "Octagonal ring", "Pearl ring", "Copper ring", "Mithril ring"};

const char *const amulet_looks[40] = {
    "Crystal amulet", "Bronze necklace", "Jade amulet", "Diamond amulet", "Sapphire amulet",
    "Emerald necklace", "Ruby amulet", "Silver necklace", "Golden amulet", "Octagonal amulet",
    "Hexagonal amulet", "Glowing necklace", "Shiny amulet", "Iron necklace", "Oval amulet",
    "Brass necklace", "Round amulet", "Mithril necklace", "Bone amulet", "Dragonscale amulet",
    "Cubical amulet", "Light necklace", "Heavy necklace", "Leather necklace", "Wooden amulet",
    "Pearl amulet", "Tigereye amulet", "Rat skull amulet", "Feather amulet", "Spine necklace",
    "Birdeye amulet", "Star amulet", "Rune amulet", "Rusty necklace", "Topaz amulet", "Pyrite amulet",
    "Lava stone amulet", "Pentagram amulet", "Pentagon amulet", "Moon shaped amulet"};

// Each name has to begin with a capital letter, because random_gem lowers the first letter by
// arithmetic for huge gems.
const char *const gems[5] = {"Topaz", "Diamond", "Sapphire", "Emerald", "Ruby"};

// Repetition is the weighting: "Food ration" fills three of the eight places and so comes up in 3
// of 8 draws.
const char *const foods[8] = {"Food ration", "Food ration", "Apple", "Loaf of bread",
                              "Cabbage",     "Carrot",      "Food ration", "Raw meat"};

// keep_above is compared with a roll of 0 to 99, and the herb stays only if the roll is higher. 84
// keeps 15 rolls in 100 (85 to 99), and 90 keeps 9.
struct Herb {
  const char *name;
  bool mushroom;
  int keep_above;  // -1: always kept
};
// Repeated rows are weights: Lotus flower and Toadstool fill five of the 21 places each. The rows
// with a threshold are rarer still, as most of their draws are thrown away.
const Herb herb_table[21] = {
    {"Lotus flower", false, -1},      {"Lotus flower", false, -1},       {"Lotus flower", false, -1},
    {"Toadstool", true, -1},          {"Toadstool", true, -1},           {"Toadstool", true, -1},
    {"Redwood root", false, -1},      {"Black mushroom", true, -1},      {"Purple tulip flower", false, -1},
    {"Black orchid flower", false, -1}, {"Dryad leaf", false, 84},       {"Glowing fungus", true, 84},
    {"Lotus flower", false, -1},      {"Lotus flower", false, -1},       {"Toadstool", true, -1},
    {"Toadstool", true, -1},          {"Yellow morel", true, 90},        {"Shining boletus", true, 90},
    {"Deep-blue lily", false, 90},    {"Glowing sunflower", false, 90},  {"Psilocybe cubensis", true, 90}};

// The appearance, or the true name once the kind is identified.
Item with_look(const char *name, const char *look, int16_t charges = 0) {
  // The item is made first because identification is asked of the finished item. If its kind is
  // already known, the disguise is replaced by the true name.
  Item item = make_item(name, look, charges);
  if (is_item_identified(item)) copy_text(item.shown_name, item.name);
  return item;
}

std::string potion_look(const char *noun) {
  char text[60];
  std::snprintf(text, sizeof text, "%s %s", potion_colours[random(35)], noun);
  return text;
}

// Clamps the game's count to between 0 and the table's size, so the loops in draw_spell cannot run
// past spell_table whatever the count says.
int spell_count_used() {
  int n = game.spell_count;
  if (n < 0) return 0;
  return n > spell_table_size ? spell_table_size : n;
}
// The cast reads the low 16 bits as a signed number, so a stored 0xFFFF counts as level -1.
int item_level_of(int i) { return (int16_t)spell_table[i].item_level; }
int scroll_level_of(int i) { return (int16_t)spell_table[i].scroll_level; }

// Draws table positions 1.. until one fits. After the bound, the first
// fitting position in table order, else the one whose level lies nearest.
template <typename Fits, typename Level>
int draw_spell(int low, int high, Fits fits, Level level_of) {
  int n = spell_count_used();
  // With no spells this returns -1, which spell_item_name turns into "of nothing". With one spell
  // it returns position 0 without asking fits.
  if (n < 2) return n - 1;
  for (int attempt = 0; attempt < draw_bound; attempt++) {
    // random(n - 1) gives 0 to n - 2, so i runs from 1 to n - 1 and position 0 is left out, as it
    // is in both loops below.
    int i = 1 + random(n - 1);
    if (fits(i)) return i;
  }
  // Counted as soon as the random draws fail, even if the scan in table order then finds a fitting
  // spell.
  count_generation_fallback();
  for (int i = 1; i < n; i++)
    if (fits(i)) return i;
  // Position 1 exists here because n is at least 2. This last pass measures level alone and no
  // longer asks fits.
  int best = 1, best_gap = 1 << 30;
  for (int i = 1; i < n; i++) {
    // The gap is the distance to the nearer end of the range. For 3 to 6, level 1 and level 8 both
    // give 2, and level 5 gives 0. The strict comparison below keeps the earlier position on a
    // tie.
    int l = level_of(i), gap = l < low ? low - l : (l > high ? l - high : 0);
    if (gap < best_gap) best = i, best_gap = gap;
  }
  return best;
}

// Compares the spell_id stored in the row, not the table position i, so reordering the table does
// not affect the exclusion.
bool is_excluded_from_wands(int i) {
  int id = spell_table[i].spell_id;
  return id == SPELL_RECHARGE_WAND || id == SPELL_ENCHANT_WEAPON || id == SPELL_DUPLICATE_ITEM ||
         id == SPELL_ENCHANT_ITEM;
}

// Accepts the -1 that draw_spell returns for an empty table, which must not be used as an index.
std::string spell_item_name(const char *noun, int i) {
  if (i < 0) return std::string(noun) + " of nothing";
  return std::string(noun) + " " + spell_table[i].item_suffix;
}
}  // namespace

// Rejection draw over power and enchantment together, remembering the closest miss. A strength
// power (level 2) at +3 costs 4 more and has level 6, so it fits a range of 5 to 7.
Item random_ring_or_amulet(int lowest, int highest) {
  int power = 0, enchant = 0, best_gap = 1 << 30, best_power = 0, best_enchant = 0;
  // Indexed by the enchantment 0 to 8. From +2 on each plus adds two levels, so +8 on a level 2
  // power gives 16.
  static const int enchant_levels[9] = {0, 1, 2, 4, 6, 8, 10, 12, 14};
  bool found = false;
  for (int attempt = 0; attempt < draw_bound && !found; attempt++) {
    power = random(37);
    enchant = 0;
    if (powers[power].enchantable) {
      int v = random(100);
      // Out of 100 rolls, 80 give no enchantment. The rest split 2, 3, 2, 3, 2, 3, 3, 2 over +1 to
      // +8.
      enchant = v < 80 ? 0 : v < 82 ? 1 : v < 85 ? 2 : v < 87 ? 3 : v < 90 ? 4 : v < 92 ? 5 : v < 95 ? 6 : v < 98 ? 7 : 8;
    }
    int level = powers[power].level + enchant_levels[enchant];
    int gap = level < lowest ? lowest - level : (level > highest ? level - highest : 0);
    if (gap == 0) found = true;
    // A fitting draw has gap 0 and ends the loop, so it is recorded here as well. That is why the
    // best values can be used below whether or not a fit was found.
    if (gap < best_gap) best_gap = gap, best_power = power, best_enchant = enchant;
  }
  // A range no power meets takes the nearest one drawn.
  if (!found) count_generation_fallback();
  power = best_power;
  enchant = best_enchant;
  bool ring = random(100) < 66;
  const char *look = ring ? ring_looks[random(40)] : amulet_looks[random(40)];
  char name[80];
  // An unenchanted item gets no prefix, so its name reads "Ring of strength" rather than "+0 Ring
  // of strength".
  if (enchant > 0)
    std::snprintf(name, sizeof name, "+%d %s of %s", enchant, ring ? "Ring" : "Amulet", powers[power].word);
  else
    std::snprintf(name, sizeof name, "%s of %s", ring ? "Ring" : "Amulet", powers[power].word);
  return with_look(name, look);
}

// The colour is drawn anew on each call, so it gives no hint of the kind. One call in 100 has its
// name replaced by the gain level elixir.
Item random_elixir() {
  const char *name = elixirs[random(11)];
  if (random(100) == 50) name = "Elixir of gain level";
  std::string look = potion_look("elixir");
  return with_look(name, look.c_str());
}

Item random_potion(int lowest, int highest) {
  // The lower limit is capped at 4, so a high request still admits modest spells: a range of 6 to
  // 8 becomes 4 to 8 and, with the slack below, accepts levels 3 to 11.
  int low = lowest > 4 ? 4 : lowest;
  // The elixir chance, one in 40, exists only from a lower limit of 2. Below that the roll is not
  // made at all.
  if (low >= 2 && random(40) == 20) return random_elixir();
  auto fits = [&](int i) {
    int l = item_level_of(i);
    return spell_table[i].potion_flag != 0 && low - 1 <= l && l <= highest + 3;
  };
  // The limits passed here repeat those inside fits, so the nearest-level fallback measures
  // against the same window. Change both together.
  int i = draw_spell(low - 1, highest + 3, fits, item_level_of);
  std::string name = spell_item_name("Potion", i);
  // Two rolls of 20 replace the drawn spell whatever the level asked for. This comes before
  // with_look so that identification is checked against the final name.
  int v = random(20);
  if (v == 0) name = "Potion of rage";
  if (v == 1) name = "Potion of poison";
  std::string look = potion_look("potion");
  return with_look(name.c_str(), look.c_str());
}

Item random_wand(int lowest, int highest) {
  int low = lowest > 4 ? 4 : lowest;
  auto fits = [&](int i) {
    int l = item_level_of(i);
    return low - 1 <= l && l <= highest + 2 && !is_excluded_from_wands(i);
  };
  int i = draw_spell(low - 1, highest + 2, fits, item_level_of);
  std::string name = spell_item_name("Wand", i);
  const char *look = wand_looks[random(42)];
  // Stronger spells get fewer charges: level 4 gives 6 to 9. A wand of nothing counts as level 0
  // and gets 10 to 13.
  int charges = 10 - (i >= 0 ? item_level_of(i) : 0) + random(4);
  return with_look(name.c_str(), look, (int16_t)charges);
}

// One call in 15 gives an empty scroll. Otherwise the draw goes by scroll_level rather than the
// item_level used for potions, wands and books. The shown name equals the true name, so a scroll
// has no disguise.
Item random_scroll(int lowest, int highest) {
  int low = lowest > 4 ? 4 : lowest;
  if (random(15) == 5) return make_item("Empty scroll", "Empty scroll", 0);
  auto fits = [&](int i) {
    int l = scroll_level_of(i);
    return low - 1 <= l && l <= highest + 2;
  };
  int i = draw_spell(low - 1, highest + 2, fits, scroll_level_of);
  std::string name = spell_item_name("Scroll", i);
  return make_item(name.c_str(), name.c_str(), 0);
}

Item random_book(int lowest, int highest) {
  int low = lowest > 4 ? 4 : lowest;
  auto fits = [&](int i) {
    int l = item_level_of(i);
    // A row whose no_random_book is 1 is passed over by the draw and by the scan in table order.
    return spell_table[i].no_random_book != 1 && low - 1 <= l && l <= highest + 1;
  };
  int i = draw_spell(low - 1, highest + 1, fits, item_level_of);
  std::string name = spell_item_name("Book", i);
  return make_item(name.c_str(), name.c_str(), 0);
}

// Builds a gem whose level is 1 when plain, 3 as an idol and 5 as a huge idol, and redraws while
// that exceeds highest. A limit of 3 therefore allows idols but no huge ones.
Item random_gem(int highest) {
  char name[60];
  // A highest tier below 1 admits no gem at all; a plain gem is the nearest.
  for (int attempt = 0; attempt < draw_bound; attempt++) {
    int level = 1;
    const char *gem = gems[random(5)];
    bool idol = false, huge = false;
    if (random(20) == 5) {
      idol = true;
      level += 2;
    }
    // The roll comes before the idol test, so it is made on every attempt. Only an idol can become
    // huge, which makes it 1 draw in 200.
    if (random(10) == 5 && idol) {
      huge = true;
      level += 2;
    }
    // The last attempt is let through even when too high, so that the branch below can strip it to
    // a plain gem.
    if (level > highest && attempt < draw_bound - 1) continue;
    if (level > highest) {
      count_generation_fallback();
      idol = huge = false;
    }
    std::string word = gem;
    // Lowers the first letter so that the name reads "Huge ruby idol".
    if (huge) word[0] = (char)(word[0] - 'A' + 'a');
    std::snprintf(name, sizeof name, "%s%s%s", huge ? "Huge " : "", word.c_str(), idol ? " idol" : "");
    return make_item(name, name, 0);
  }
  return make_item("Topaz", "Topaz", 0);
}

Item random_food() {
  const char *name = foods[random(8)];
  return make_item(name, name, 0);
}

// A filter of 1 gives herbs only, 2 gives mushrooms only, and other values allow both. Rejected
// rows lead to a fresh draw, so the table's weights still hold among those allowed.
Item random_herb(int filter) {
  for (int attempt = 0; attempt < draw_bound; attempt++) {
    const Herb &h = herb_table[random(21)];
    if (filter == 1 && h.mushroom) continue;
    if (filter == 2 && !h.mushroom) continue;
    // Rows with -1 skip the roll because the left side is tested first.
    if (h.keep_above >= 0 && random(100) <= h.keep_above) continue;
    return with_look(h.name, h.mushroom ? "Strange mushroom" : "Strange herb");
  }
  count_generation_fallback();
  // The fallback respects the filter: a mushroom for 2, a herb otherwise.
  return filter == 2 ? with_look("Toadstool", "Strange mushroom") : with_look("Lotus flower", "Strange herb");
}
