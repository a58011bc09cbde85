// Slot kinds, weapon classes, weights and the small name tests.
#include "items/item_properties.h"

#include "items/item_operations.h"
#include "items/type_scan.h"

namespace {
// Fixed values of artefacts by exact true name; -1 = no exact value.
struct ArtefactValues {
  // Compared with the whole name; a longer name that merely contains it gets none of these values.
  const char *name;
  // Each value falls back by itself: "The Mystery Bow" fixes only its class 5, so its slot kind
  // and weight come from the later lookups.
  int slot_kind, weapon_class, weight;
};
const ArtefactValues fixed_artefacts[] = {
    {"The Pendant of Life", 1, -1, -1},
    {"The Eternal Pendant", 1, -1, -1},
    {"The Demonaxe", 4, 3, 35},
    {"Jakhob's maul", 4, 4, 70},
    {"Perzel's sword", 4, 0, 4},
    {"The Rataxe", 4, 3, 36},
    {"The Elemental Axe", 4, 1, 36},
    {"Yakko's mace", 4, 4, 9},
    {"The Bonecrusher", 4, 4, 32},
    {"The Magicmace", 4, 4, 30},
    {"The Restless Sword", 4, 0, 20},
    {"The Champion's Fist", 4, 4, 25},
    {"The Kalmasword", 4, 0, 20},
    {"The Freezer", 4, 0, 15},
    {"The Exhauster", 4, 0, 15},
    {"Strongarm", 4, 4, 40},
    {"The Inky Dagger", 4, 10, 1},
    {"The Mixer", 4, 10, 1},
    {"The Deathbringer", 4, 10, 1},
    {"The Deadly Dagger", 4, 10, 1},
    {"The Sword of the Aggressor", 4, 2, 50},
    {"The Rakaring", 6, -1, -1},
    {"The Fool's Arm", 4, 0, 10},
    {"The Monstersword", 4, 2, 55},
    {"The Thieves' Spike", 4, 10, 1},
    {"The Spidersword", 4, 2, 32},
    {"The Sword of Hector", 4, 0, 17},
    {"Ex's spear", 4, 9, 10},
    {"The Hellraiser", 4, 9, 10},
    {"The Heartseeker", 4, 9, 10},
    {"The Devotee's Amulet", 1, -1, -1},
    {"The sword of roots", 4, 0, 10},
    {"The Orcslicer", 4, 0, 14},
    {"The Steel Claw", 4, 4, 55},
    {"The Adamantium Plate", 3, -1, 45},
    {"Sepi's helmet", 9, -1, 4},
    {"Cap of merchants", 9, -1, 1},
    {"Badori's helmet", 9, -1, 4},
    {"Bonku's cap", 9, -1, 4},
    {"Destrilor's crown", 9, -1, 3},
    {"The Glorious Mail", 3, -1, 60},
    {"The Plate of the Stars", 3, -1, 30},
    {"The Crown of Dsudas", 9, -1, 3},
    {"La'firg's crown", 9, -1, 3},
    {"The Elemental Shield", 5, -1, 30},
    {"Starntor's small shield", 5, -1, 6},
    {"The Defender Of The Faith", 5, -1, 30},
    {"The Elemental Gauntlets", 7, -1, 1},
    {"The Mystery Bow", -1, 5, -1},
};

// Returns a pointer into the static table, or null when the name has no row, so callers test it
// before reading a value.
const ArtefactValues *fixed_artefact(const char *name) {
  for (const ArtefactValues &row : fixed_artefacts)
    if (is_exactly(name, row.name)) return &row;
  return nullptr;
}

}  // namespace

// Sources are asked from the most specific to the least: fixed artefact, artefact template, words
// in the name, then the matching item type. A -1 from either of the first two passes the question
// on.
int item_slot_kind(const char *name) {
  const ArtefactValues *fixed = fixed_artefact(name);
  if (fixed && fixed->slot_kind != -1) return fixed->slot_kind;
  const ArtefactTemplate *t = artefact_named(name);
  if (t && t->slot_kind != -1) return t->slot_kind;

  // This is only a fallback. A matching type replaces the "key" guess even when its own slot kind
  // is -1, and every word test below that succeeds returns before the fallback is used.
  int provisional = has_word(name, "key") ? SLOT_KEY : SLOT_NONE;
  if (const ItemType *type = last_matching_type(name)) provisional = type->slot_kind;

  // The first test that succeeds decides, so the order of these lines settles names that contain
  // several of the words.
  if (has_word(name, "arrows")) return SLOT_ARROWS;
  if (has_word(name, "bolts")) return SLOT_BOLTS;
  if (has_word(name, "potion of")) return SLOT_POTION;
  if (has_word(name, "elixir of")) return SLOT_POTION;
  // A name with "of recharge" speaks of wands without being one, so it goes on to the later tests;
  // rechargeable_kind makes the same exception.
  if (has_word(name, "wand") && !has_word(name, "of recharge")) return SLOT_WAND;
  if (has_word(name, "book")) return SLOT_BOOK;
  if (has_word(name, "scroll of")) return SLOT_SCROLL;
  if (has_word(name, "Empty scroll")) return SLOT_SCROLL;

  // is_food_item names the same plants except "Strange herb" and "Strange mushroom", which are
  // herbs here but not food there.
  if (any_exact(name, {"Lotus flower", "Purple tulip flower", "Black orchid flower", "Redwood root",
                       "Dryad leaf", "Toadstool", "Black mushroom", "Yannick's mushroom",
                       "Psilocybe cubensis", "Glowing fungus", "Glowing sunflower", "Deep-blue lily",
                       "Yellow morel", "Shining boletus", "Strange herb", "Strange mushroom"}))
    return SLOT_HERB;
  if (is_exactly(name, "The Necronomicon")) return SLOT_BOOK;

  if (any_word(name, {"Lute", "Flute", "Harp"})) return SLOT_INSTRUMENT;
  if (any_word(name, {"ockpicks", "Thievejenkillanavain"})) return SLOT_LOCKPICKS;
  if (has_word(name, "ring of")) return SLOT_RING;
  if (has_word(name, "amulet of")) return SLOT_NECK;
  if (has_word(name, "necklace of")) return SLOT_NECK;
  if (has_word(name, "gem")) return SLOT_GEM;
  if (has_word(name, "hammer smashed head")) return SLOT_HEAD_TROPHY;

  // Stone names count only when nothing else gave a slot kind, so a type with a slot of its own
  // keeps it even if a stone is part of its name.
  if (provisional == SLOT_NONE &&
      any_word(name, {"Diamond", "Sapphire", "Topaz", "Ruby", "Emerald", "Pearl"}))
    return SLOT_GEM;
  return provisional;
}

int shown_name_slot_kind(const Item &item) { return item_slot_kind(item.shown_name); }

// Artefact templates are not asked here, unlike for slot kind and weight. For worn armour the
// type's field holds the armour value, so the result is a weapon class only for names that are not
// armour.
int weapon_class(const char *name) {
  const ArtefactValues *fixed = fixed_artefact(name);
  if (fixed && fixed->weapon_class != -1) return fixed->weapon_class;
  const ItemType *type = last_matching_type(name);
  return type ? type->class_or_armour : WEAPON_NONE;
}

int requires_two_hands(const char *name) {
  int c = weapon_class(name);
  // Two-handed swords and axes, bows, crossbows and staves need both hands by class; mauls and
  // halberds are recognised by name because their class alone does not say so.
  if (c == 2 || c == 3 || c == 5 || c == 6 || c == 7) return 1;
  return has_word(name, "Maul") || has_word(name, "Halberd") ? 1 : 0;
}

int is_ranged_weapon(const Item &item) {
  // The shown name is used, so an unidentified item is judged by what it appears to be.
  int c = weapon_class(item.shown_name);
  return c == WEAPON_BOW || c == WEAPON_CROSSBOW ? 1 : 0;
}

// Fixed and template weights return at once and are never scaled by the words below. Other weights
// start from the type, may be replaced by a word's weight, are then multiplied, and lose their
// fraction at the end.
int item_weight(const char *name) {
  const ArtefactValues *fixed = fixed_artefact(name);
  if (fixed && fixed->weight != -1) return fixed->weight;
  const ArtefactTemplate *t = artefact_named(name);
  if (t && t->weight != -1) return t->weight;

  double w = 0;
  // The first matching type gives the weight, while slot kind and class use the last one, so a
  // name that matches several types may draw on different rows.
  if (const ItemType *type = first_matching_type(name)) w = type->weight;
  static const NamedValue word_weights[] = {
      {"Warhammer", 27}, {"Basic meal", 5}, {"Royal meal", 7}, {"Food ration", 4}, {"Boar meat", 8},
      {"Bear meat", 12}, {"Rabbit meat", 4}, {"Snake meat", 3}, {"Tiger meat", 12}, {"Lion meat", 12},
      {"Ape meat", 6},   {"Beef", 3},        {"Pork", 3},        {"Chicken", 2},     {"Fish", 1},
      {"Raw meat", 2},   {"Wand of", 1},     {"Book", 2},
  };
  // The loop does not stop at a match, so the last matching row wins over earlier rows and over
  // the type's weight.
  for (const NamedValue &row : word_weights)
    if (has_word(name, row.name)) w = row.value;
  // The count at the start of the name sets the weight: "30 arrows" gives 4.5, cut to 4, and 6 or
  // fewer weigh nothing. Without a readable count the result is 0.
  if (has_word(name, "arrows")) w = (int)(parse_small_count(name) * 0.15);
  if (has_word(name, "bolts")) w = (int)(parse_small_count(name) * 0.15);
  // The factors multiply together: a weight of 10 with both "Huge" and "Iron" becomes 10 * 2 * 1.5
  // = 30.
  if (has_word(name, "Elven")) w *= 0.6;
  if (has_word(name, "Huge")) w *= 2;
  if (has_word(name, "Strong ")) w *= 1.2;
  if (has_word(name, "Godly")) w *= 0.25;
  if (has_word(name, "Holy")) w *= 0.25;
  if (has_word(name, "Iron")) w *= 1.5;
  if (has_word(name, "Orcish")) w *= 1.3;
  // These weights are set after the factors so that no factor changes them.
  if (is_exactly(name, "Giant pearl")) w = 1;
  if (has_word(name, "Pitchfork of")) w = 20;
  if (is_exactly(name, "Remu's painting")) w = 4;
  if (is_exactly(name, "Jubilex's dagger")) w = 50;
  if (has_word(name, "Weightless")) return 0;
  // The fraction is dropped, not rounded: 5 with "Orcish" is 6.5 and returns 6.
  return (int)w;
}

int item_record_weight(const Item &item) { return item_weight(item.name); }

int is_drinkable(const char *name) {
  // Looks for the word in the text passed in. mark_broken sets a flag and leaves the names alone,
  // so a broken item is noticed only if the caller's text carries the word.
  if (has_word(name, "Broken")) return 0;
  return any_word(name, {"Bottle of", "Potion", "Elixir", "Pint of"}) ? 1 : 0;
}

int is_food_item(const char *name) {
  // Tested before ordinary food, so a name that fits both lists counts as 2.
  if (any_word(name, {"Purple tulip flower", "Black orchid flower", "Toadstool", "Lotus flower",
                      "Black mushroom", "Yannick's mushroom", "Glowing fungus", "Redwood root",
                      "Dryad leaf", "Yellow morel", "Shining boletus", "Psilocybe cubensis",
                      "Glowing sunflower", "Deep-blue lily"}))
    return 2;
  if (any_word(name, {"Food ra", "Bear meat", "Boar meat", "meal", "Rabbit meat", "Bread", "Cake",
                      "apple", "unidentifiable meat", "cabbage", "raw meat", "cucumber", "Carrot",
                      "Jar of jam", "Fish", "Pork", "Chicken", "Beef", "Ape meat", "Snake meat",
                      "Lion meat", "Tiger meat"}))
    return 1;
  return 0;
}

int is_readable(const char *name) {
  return any_word(name, {"Book", "Scroll", "Letter", "The Necronomicon"}) ? 1 : 0;
}

int is_bow_name(const char *name) { return has_word(name, "Bow") ? 1 : 0; }

int is_cursed(const Item &item) {
  // The Herobane counts as cursed though its name does not say so.
  return has_word(item.name, "cursed") || has_word(item.name, "The Herobane") ? 1 : 0;
}

int is_artefact(const Item &item) {
  // Counts as an artefact whether or not a template bears its name. The table of fixed values
  // plays no part in this test.
  if (is_exactly(item.name, "Felix's helm")) return 1;
  return artefact_named(item.name) ? 1 : 0;
}

int rechargeable_kind(const Item &item) {
  if (has_word(item.name, "wand") && !has_word(item.name, "of recharge")) return 1;
  if (has_word(item.name, "gem of") || has_word(item.name, "pitchfork of")) return 2;
  return 0;
}

int is_usable_tool(const Item &item) {
  if (any_word(item.name, {"Bandage", "flute", "whistle", "harp", "lute"})) return 1;
  // Keys are found by slot kind, so a type or template that gives the key slot makes its items
  // usable too.
  return item_slot_kind(item.name) == SLOT_KEY ? 1 : 0;
}

IconCell item_record_icon(const Item &item) { return item_icon(item.name); }

int breakage_kind(const char *name) {
  // Starts from "breaks" and lets later tests overrule earlier ones. A potion becomes 2 and
  // normally stays so, because its slot kind is not among those that reset the result to 0.
  int result = 1;
  if (has_word(name, "potion of")) result = 2;
  if (any_word(name, {"book of", "empty book", "scroll of", "wand of", "cloak", "cape", "ring of",
                      "amulet of ", "necklace of ", "coins", "arrows", "bolts", "lockpicks",
                      "gold pieces", "hat"}))
    result = 0;
  int k = item_slot_kind(name);
  if (k == SLOT_HEAD_TROPHY || k == SLOT_HERB || k == SLOT_GEM || k == SLOT_NONE) result = 0;
  // Only ordinary food is tested here; the plants that give 2 are covered by the herb slot above.
  if (is_food_item(name) == 1) result = 0;
  return result;
}
