// The lines of the item information window, each computed afresh from the
// item's two names: most from the shown name (what the party knows), a few
// from the true name.
#include "inventory/item_information.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/game.h"
#include "characters/worn_effects.h"
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "items/item_combat.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/item_types.h"
#include "items/type_scan.h"
#include "spells/spell_table.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {

// Rows of the panel step by this height, as the fixed heads do: name at 216, weight at 232, value
// at 248.
constexpr int line_height = 16;
// The facts of the item's kind start here, which leaves one blank row at 264 below the value line
// at 248.
constexpr int kind_lines_y = 280;

// Returns a std::string copy, so the local buffer may go out of scope. Text beyond 399 characters
// is cut off by vsnprintf. The compiler can't check patterns taken from the tables below, so a
// row's placeholders must agree with the arguments its caller passes.
std::string format(const char *pattern, ...) {
  char text[400];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

// Carries the line position from line to line: a fixed line takes one row,
// a wrapped line as many as it breaks into.
struct Page {
  // Lines are appended to the caller's own vector, but y is a private copy. Whoever needs the
  // position after the last line must read page.y back, as kind_lines does.
  std::vector<InfoLine> &lines;
  int y;

  void fixed(const std::string &text) {
    lines.push_back({y, colour_text, false, text});
    y += line_height;
  }
  // The text is stored whole and broken again when drawn. The layout here only serves to learn how
  // many rows it will take, so it must use the same text mode as the drawing or later lines would
  // overlap it or leave gaps.
  void wrapped(const std::string &text) {
    lines.push_back({y, colour_text, true, text});
    int starts[wrapped_line_limit + 1];
    int count = layout_wrapped_text(text.c_str(), text_mode_item_info, starts);
    // A text of three lines moves y by 2 * 16 + 16 = 48. A count of 0 still moves it by one row,
    // so two entries never share a position.
    y += (count > 0 ? count - 1 : 0) * line_height + line_height;
  }
};

// Holds the game's spell count within 0..spell_table_size, so that the loops below can't index
// outside spell_table even if the count is negative or too large.
int spell_rows() {
  int n = game.spell_count;
  if (n < 0) return 0;
  return n > spell_table_size ? spell_table_size : n;
}

// Rows with an empty suffix are ruled out before has_word is asked, so a spell that names no item
// can't match a name.
bool suffix_in(const char *name, const SpellRecord &spell) {
  return spell.item_suffix[0] != 0 && has_word(name, spell.item_suffix);
}

// The spell a name carries: the first in table order, or the last.
const SpellRecord *first_spell_in(const char *name) {
  for (int i = 0; i < spell_rows(); i++)
    if (suffix_in(name, spell_table[i])) return &spell_table[i];
  // No row matched; callers must test for null before they read a description.
  return nullptr;
}
// Runs through the whole table without stopping, so a later matching row replaces an earlier one.
// Books use this order and potions use first_spell_in; the two differ when a name holds the
// suffixes of two spells.
const SpellRecord *last_spell_in(const char *name) {
  const SpellRecord *found = nullptr;
  for (int i = 0; i < spell_rows(); i++)
    if (suffix_in(name, spell_table[i])) found = &spell_table[i];
  return found;
}

// The bounds belong to the harder word: level 19 is Very Easy, 20 is Easy, 60 Intermediate and 150
// Very Hard.
const char *difficulty_word(int level) {
  if (level < 20) return "Very Easy";
  if (level < 60) return "Easy";
  if (level < 100) return "Intermediate";
  if (level < 150) return "Hard";
  return "Very Hard";
}

// Works from the shown name alone, so a book tells no more than the party knows. A shown name
// without a spell suffix gives no lines and leaves the position where it was.
void book_lines(const Item &item, Page &page) {
  const char *shown = item.shown_name;
  // This book is settled before the table is searched, because its text names three spells while
  // the search below yields a single one.
  if (strcasecmp(shown, "Book of the dead") == 0) {
    page.wrapped("Spellbook with the following spells: Summon Demon, Cause Critical Wound and Apocalypse.");
    return;
  }
  if (has_word(shown, "Empty book")) return;
  const SpellRecord *spell = last_spell_in(shown);
  if (!spell) return;
  // Only prayers are cast with Prayer; any other school reads as magic.
  page.y = kind_lines_y;
  page.fixed(format("Spell type:  %s", spell->school == SCHOOL_PRAYER ? "Prayer" : "Magic"));
  page.fixed(format("Difficulty:  %s", difficulty_word(spell->level)));
  // The two lines above end at 280 + 2 * 16 = 312, so the description follows after one blank row.
  page.y = 328;
  page.wrapped(spell->description);
}

const char *weapon_type_word(int cls) {
  switch (cls) {
    case WEAPON_SWORD: return "Sword";
    case WEAPON_AXE: return "Axe";
    case WEAPON_TWO_HANDED_SWORD: return "2h-Sword";
    case WEAPON_TWO_HANDED_AXE: return "2h-Axe";
    case WEAPON_MACE: return "Mace";
    case WEAPON_BOW: return "Bow";
    case WEAPON_CROSSBOW: return "Crossbow";
    case WEAPON_STAFF: return "Staff";
    case WEAPON_POLEARM: return "Polearm";
    case WEAPON_DAGGER: return "Daggers & knives";
    // Classes without a case of their own still get a line, so the caller needs no check.
    default: return "Other";
  }
}

// Bows and crossbows count as shooting weapons here; thrown weapons are handled apart in
// weapon_lines.
bool shoots(const char *name) {
  int cls = weapon_class(name);
  return cls == WEAPON_BOW || cls == WEAPON_CROSSBOW;
}

// Mixes both names: the type, the damage number and the two-hands line follow the shown name,
// while the ranged test and the bow's range follow the true name. The optional lines close up,
// since each one is placed by the page's running position.
void weapon_lines(const Item &item, Page &page) {
  page.fixed(format("Type:  %s", weapon_type_word(weapon_class(item.shown_name))));
  const bool ranged = shoots(item.name);
  // Both patterns take exactly one integer, so the choice between them can't upset the argument.
  page.fixed(format(ranged ? "Ranged damage:  %d" : "Melee damage:  %d", artefact_weapon_bonus(item.shown_name)));
  if (ranged) page.fixed(format("Range:  %d", bow_range(item.name)));
  if (is_throwing_weapon(item)) {
    page.fixed(format("Throw damage:  %d", throw_damage(item)));
    int range = throw_range(item);
    // The value 666 from throw_range is a marker and not a distance, so it must be caught before
    // it is printed as a number.
    page.fixed(range == 666 ? std::string("Throw range:  Unlimited") : format("Throw range:  %d", range));
  }
  if (requires_two_hands(item.shown_name)) page.fixed("Requires two hands.");
}

// The line is a format pattern only when adds_level is true. Otherwise it is shown as it stands,
// so a placeholder in such a row would appear literally in the window.
struct ElixirLine {
  const char *word;
  const char *line;
  bool adds_level;  // the line takes M + 1
};

const ElixirLine elixir_lines[] = {
    {"Elixir of weaponry", "Drinker's all weapon skills are increased by 5.", false},
    {"Elixir of strength", "Permanently adds +%d to strength.", true},
    {"Elixir of intelligence", "Permanently adds +%d to intelligence.", true},
    {"Elixir of dexterity", "Permanently adds +%d to dexterity.", true},
    {"Elixir of constitution", "Permanently adds +%d to constitution.", true},
    {"Elixir of learning", "Permanently adds +%d to learning.", true},
    {"Elixir of willpower", "Permanently adds +%d to willpower.", true},
    {"Elixir of charisma", "Permanently adds +%d to charisma.", true},
    {"Elixir of wisdom", "Permanently adds +%d to wisdom.", true},
    {"Elixir of heavens", "Permanently adds +%d to all attributes.", true},
    {"Elixir of mana", "Drinker's available magic points are permanently increased.", false},
    {"Elixir of life", "Drinker's available HP are permanently increased.", false},
};

// Spell text and elixir lines come from separate searches, so a potion may get both, either or
// neither.
void potion_lines(const Item &item, Page &page) {
  // The spell's description appears only once the shown name equals the true name; until then the
  // spell would give away what the potion is.
  if (is_exactly(item.shown_name, item.name))
    if (const SpellRecord *spell = first_spell_in(item.name)) page.wrapped(spell->description);
  const int M = material_bonus(item.shown_name);
  // The loop doesn't stop at a match, so each elixir named adds its line. With a material bonus of
  // 2, an Elixir of strength reads +3.
  for (const ElixirLine &row : elixir_lines)
    if (has_word(item.shown_name, row.word)) page.wrapped(row.adds_level ? format(row.line, M + 1) : row.line);
  if (is_exactly(item.shown_name, "Elixir of gain level")) page.wrapped("Drinker gains a level.");
}

// Looks the spell up through spell_of_item, which reads the true name. The window for wands
// therefore calls it only after identification.
void spell_description_of(const Item &item, Page &page) {
  int spell = spell_of_item(item);
  // The lookup gives -1 when no spell fits. The upper bound is checked as well because the index
  // comes from a search with its own row count, not from spell_rows.
  if (spell >= 0 && spell < spell_rows()) page.wrapped(spell_table[spell].description);
}

// An unidentified wand admits to endless charges but otherwise hides their number, and it never
// shows its spell.
void wand_lines(const Item &item, Page &page) {
  const int charges = item.charges;
  if (is_item_identified(item)) {
    page.fixed(charges == endless_charges ? std::string("Charges:  Endless") : format("Charges:  %d", charges));
    // The charge line at 280 ends at 296, so the description follows it directly. Both paths use
    // this position, and the power lines continue from wherever it ends up.
    page.y = 296;
    spell_description_of(item, page);
    return;
  }
  page.fixed(charges == endless_charges ? "Charges:  Endless" : "Charges:  Unknown");
  page.y = 296;
}

// With exact set the whole shown name must equal the entry; otherwise it is enough that the name
// contains it, which lets the entry match a longer name.
struct HerbLine {
  const char *name;
  bool exact;
  const char *line;
};

const HerbLine herb_lines[] = {
    {"Lotus flower", true, "Increases Prayer skill by 15 for 10-20 minutes."},
    {"Deep-blue lily", true, "If eaten, permanently increases Resist Cold by 3%."},
    {"Glowing sunflower", true, "If eaten, permanently increases Resist Fire by 3%."},
    {"Shining boletus", true, "If eaten, permanently increases Resist Shock by 3%."},
    {"Yellow morel", true, "If eaten, permanently increases Resist Magic by 3%."},
    {"Purple tulip flower", false, "If eaten, heals a nice amount of hit points."},
    {"Black orchid flower", false, "If eaten, neutralises poison."},
    {"Redwood root", false, "Increases Prayer skill by 35 for 10-20 minutes."},
    {"Dryad leaf", false, "Increases Prayer skill by 75 for 10-20 minutes."},
    {"Toadstool", false, "Increases Magic skill by 15 for 10-20 minutes."},
    {"Black mushroom", false, "Increases Magic skill by 35 for 10-20 minutes."},
    {"Psilocybe cubensis", false, "Gives you a boost - with a cost."},
    {"Glowing fungus", false, "Increases Magic skill by 75 for 10-20 minutes."},
    {"Yannick's mushroom", false, "If eaten, permanently increases Intelligence and Wisdom by 2."},
};

// Stops at the first matching row, so a herb gets at most one line and the table's order decides
// between entries that both fit. A herb without a row gets none.
void herb_lines_of(const Item &item, Page &page) {
  for (const HerbLine &row : herb_lines) {
    bool match = row.exact ? is_exactly(item.shown_name, row.name) : has_word(item.shown_name, row.name);
    if (!match) continue;
    page.wrapped(row.line);
    return;
  }
}

// These kinds get the AC and DB lines. Rings and neck pieces are left out because
// describe_jewellery_powers writes theirs only for certain names.
bool is_armour_kind(int k) {
  return k == SLOT_ARMOUR || k == SLOT_CLOAK || k == SLOT_BOOTS || k == SLOT_GAUNTLETS || k == SLOT_HELMET ||
         k == SLOT_SHIELD;
}

// On entry y is the first free line, and on return it is the line after this section, where
// item_information lets the power list begin. Exactly one branch runs, chosen by the shown name's
// kind; a kind without a branch leaves y unchanged.
void kind_lines(const Item &item, std::vector<InfoLine> &lines, int &y) {
  Page page{lines, y};
  const int K = item_slot_kind(item.shown_name);
  if (K == SLOT_BOOK) {
    book_lines(item, page);
  } else if (K == SLOT_LOCKPICKS || K == SLOT_INSTRUMENT) {
    int M = material_bonus(item.shown_name);
    // A plain or poor tool gets no line, since only a positive bonus is shown. A bonus of 3 reads
    // +15.
    if (M > 0) page.fixed(format(K == SLOT_LOCKPICKS ? "Lockpicking:  %+d" : "Music:  %+d", 5 * M));
  } else if (K == SLOT_WEAPON) {
    weapon_lines(item, page);
  } else if (is_armour_kind(K)) {
    // The plus flag in the pattern prints a sign either way, so a penalty shows as a negative
    // number.
    page.fixed(format("AC:  %+d", armour_value(item, 0)));
    page.fixed(format("DB:  %+d", item_armour(item, 0)));
    // Two rows from 280 end at 312, the same position the page has reached by itself.
    page.y = 312;
  } else if (K == SLOT_SCROLL) {
    spell_description_of(item, page);
  } else if (K == SLOT_POTION) {
    potion_lines(item, page);
  } else if (K == SLOT_WAND) {
    wand_lines(item, page);
  } else if (has_word(item.shown_name, "Bandage")) {
    // Bandages are recognised by name rather than by kind, so this test stands after the kinds
    // above and applies only to items none of them claimed.
    page.fixed("You can use bandage to cure");
    page.fixed("bleeding.");
    page.y = 312;
  } else if (K == SLOT_HERB) {
    herb_lines_of(item, page);
  } else if (K == SLOT_RING || K == SLOT_NECK) {
    // Both power lists of jewellery start at the same line.
    describe_jewellery_powers(item, kind_lines_y, lines);
    // The jewellery list advanced a Page of its own, so its rows are not counted in this one.
    page.y = kind_lines_y;
  }
  // Hands the position back, since Page worked on a copy of y.
  y = page.y;
}

// Items from the list use the price stored in their row, while worn items are priced on the spot.
// A row outside the list, such as -1, is worth 0 rather than being read.
int value_of(const Item &item, int list_row) {
  if (list_row < info_not_from_list) {
    if (list_row < 0 || list_row >= trade_list_capacity) return 0;
    return trade_list_info[list_row].base_price;
  }
  // The neutral price: no member's Trading adjusts it.
  int kept = trading_character;
  // item_price reads this shared variable and adjusts only for 0..8, so 10 switches the adjustment
  // off. The old value must be put back before returning, or the next trade price would lose the
  // member's skill.
  trading_character = 10;
  int price = item_price(item.shown_name, (int16_t)item.charges);
  trading_character = kept;
  return price;
}

}  // namespace

// Builds the window from top to bottom: three fixed heads, then the kind's facts, then the powers.
// The last two must run in this order because the second starts where the first left y.
std::vector<InfoLine> item_information(const Item &item, int list_row) {
  std::vector<InfoLine> lines;
  lines.push_back({info_panel_y, colour_heading, false, item_display_name(item)});
  int weight = item_record_weight(item);
  // The weight is tested before formatting, so a weight of 0 is worded instead of printed as a
  // number.
  lines.push_back({232, colour_text, false,
                   weight < 1 ? std::string("Weight:  Less than 1 pound") : format("Weight:  %d pounds", weight)});
  lines.push_back({248, colour_text, false, format("Value:  %d gold pieces", value_of(item, list_row))});
  int y = kind_lines_y;
  kind_lines(item, lines, y);
  describe_weapon_armour_powers(item, y, lines);
  return lines;
}

// Words are sought in the shown name, so hidden powers stay hidden, but the size of a bonus comes
// from the material in the true name. The first chain gives at most one power; the tests after it
// are independent and can add more. The caller's position is not moved.
void describe_jewellery_powers(const Item &item, int y, std::vector<InfoLine> &lines) {
  Page page{lines, y};
  const char *shown = item.shown_name;
  const int M = material_bonus(item.name);
  auto has = [shown](const char *word) { return has_word(shown, word); };
  // strstr heeds letter case, so the powers tested this way appear only when the name has exactly
  // this spelling.
  auto has_exact_case = [shown](const char *word) { return std::strstr(shown, word) != nullptr; };

  // The fragment leaves off the first letter and the ending, so several forms of the word match.
  // As the head of the chain it also wins over the powers below when a name holds two of them.
  if (has("rotect")) {
    page.fixed(format("AC: +%d", armour_value(item, 0)));
  } else if (has("of precision")) {
    // Even a bonus of 0 gives +10 here, and a bonus of 3 gives 5 * 5 = +25.
    page.fixed(format("Bow and crossbow skills: +%d", 5 * (M + 2)));
  } else if (has("of damage")) {
    // Has its own scale: a bonus of 0 gives +5 and each further step adds 2.
    page.fixed(format("Damage: +%d", 2 * M + 5));
  } else if (has("of carrying")) {
    page.fixed(format("Carrying capacity: +%d", 10 * (M + 2)));
  } else if (has("of painlessness")) {
    page.wrapped(
        "Removes all feel of pain so you can always figth with full power: melee damage is not reduced even if "
        "you have just one hit point left.");
  } else if (has("of quickness")) {
    page.fixed(format("Movement points: +%d", M + 1));
  } else if (has("of searching")) {
    page.fixed(format("Detecting skill: +%d", 5 * (M + 2)));
  } else if (has("rability")) {
    page.fixed(format("AC: +%d", armour_value(item, 0)));
    page.fixed(format("DB: +%d", item_armour(item, 0)));
  } else if (has("concentration")) {
    page.fixed("Occasionally (10%) doubles spell");
    page.fixed("damage.");
  } else if (has("regeneration")) {
    page.fixed("Very fast healing");
  } else if (has("of health")) {
    page.fixed(format("Hit points: +%d", 5 * (M + 2)));
  } else if (has("of mana")) {
    page.fixed(format("Magic points: +%d", 5 * (M + 2)));
  } else if (has("gods") && !has("evil")) {
    // This line's number is fixed, so the material doesn't matter; a name that also mentions evil
    // is passed over and goes on down the chain.
    page.fixed("+25 to all attributes");
  } else if (has("defence")) {
    page.fixed(format("DB: +%d", item_armour(item, 0)));
  } else if (has_exact_case("of heavens")) {
    page.fixed(format("+%d to all attributes", M + 1));
  } else if (has_exact_case("of accuracy")) {
    page.fixed(format("+%d to active weapon skill", 5 * (M + 1)));
  }

  if (has("of enfeeblement")) page.wrapped("Carrier's all skills are strongly reduced.");
  if (is_exactly(shown, "The Devotee's Amulet")) {
    // Moves down one row first, so this text leaves the list's first line free.
    page.y += line_height;
    page.wrapped("Hit points: +25%");
  }
  if (has("of duration")) page.wrapped("Spell durations are doubled.");
  if (has("of clear mind")) page.wrapped("Halves confusion time.");
  // One power with two lines: a bonus of 1 gives +3 to both attributes.
  if (has("of giants")) {
    page.wrapped(format("+%d to strength", M + 2));
    page.wrapped(format("+%d to constitution", M + 2));
  }
}

namespace {

struct AttributeWord {
  const char *word;
  const char *line;
};

const AttributeWord attribute_words[] = {
    {"of strength", "+%d to strength"},         {"of constitution", "+%d to constitution"},
    {"of intelligence", "+%d to intelligence"}, {"of dexterity", "+%d to dexterity"},
    {"of wisdom", "+%d to wisdom"},             {"of willpower", "+%d to willpower"},
    {"of learning", "+%d to learning"},         {"of charisma", "+%d to charisma"},
};

struct ResistanceLine {
  int kind;
  const char *line;
};

// The doubled percent signs turn into single ones in format, so these lines must go through it and
// not straight to the page.
const ResistanceLine resistance_lines[] = {
    {HARM_FIRE, "Resist fire: +%d%%"},   {HARM_COLD, "Resist cold: +%d%%"},
    {HARM_SHOCK, "Resist shock: +%d%%"}, {HARM_MAGIC, "Resist magic: +%d%%"},
    {HARM_POISON, "Resist poison: +%d%%"}, {HARM_FEAR, "Resist fear: +%d%%"},
};

// The tests are independent, so a weapon lists all the powers its name holds, in this order.
// Charged only with weapons; the caller checks the kind.
void weapon_powers(const Item &item, Page &page) {
  auto has = [&item](const char *word) { return has_word(item.shown_name, word); };
  if (has("Godly") || has("Holy")) page.wrapped("Double damage against demons and the undead.");
  if (has("Silver")) page.wrapped("Double damage against the undead.");
  if (has("Emerald")) page.wrapped("Double damage against ethereal creatures.");
  // The space after Strong is part of the search, which keeps a name like Strongarm from matching.
  // Ranged weapons are excluded whatever their name says.
  if (any_word(item.shown_name, {"Godly", "Holy", "Strong ", "Mithril", "Butcher's axe", "Huge", "Tuuppaaja"}) &&
      !is_ranged_weapon(item))
    page.wrapped("Throws target back.");
  if (has("Flaming")) page.wrapped("Extra fire damage 10-20.");
  if (has("Icy")) page.wrapped("Extra ice damage 10-20.");
  if (has("Shocking")) page.wrapped("Extra shock damage 10-20.");
  if (has("Paralysing")) page.wrapped("40% chance to paralyse target.");
  if (has("of charm")) page.wrapped("40% chance to charm target.");
  if (has("of weakness")) page.wrapped("Weakness on target.");
  if (has("of drain life")) page.wrapped("Drains life from target.");
  if (has("of fear")) page.wrapped("Fear on target.");
  int backstab = backstab_bonus(item);
  // The bonus is used directly as a percentage, and a bonus of 0 writes nothing.
  if (backstab > 0) page.wrapped(format("%d%% chance to cause critical hit.", backstab));
  if (is_bloodthirsty_weapon(item)) page.wrapped("Causes great bleeding.");
  // No value is inserted, but the text still passes through format so that its doubled percent
  // sign becomes one.
  if (can_stun(item)) page.wrapped(format("50%% chance to stun enemy."));
}

// Names of these kinds can hold the same words as a power because of the spell they carry, so the
// words must not be read as an effect on the carrier.
bool not_consumable(int k) { return k != SLOT_POTION && k != SLOT_SCROLL && k != SLOT_BOOK; }

// Runs for items of any kind, so several tests have to rule out kinds for which the word means
// something else or is already described.
void general_powers(const Item &item, int K2, int M, Page &page) {
  const char *shown = item.shown_name;
  auto has = [shown](const char *word) { return has_word(shown, word); };
  // The four excluded names are spell items: there the words name the spell, and carrying the item
  // hides nobody.
  if (has("of invisibility") &&
      !any_word(shown, {"Potion of invisibility", "Book of invisibility", "Wand of invisibility",
                        "Scroll of invisibility"}))
    page.wrapped("Carrier becomes invisible.");
  if ((has("of giant strength") || has("Felo")) && not_consumable(K2)) page.wrapped("Carrier gains giant strength.");
  if (has("of returning")) page.wrapped("Returns back to thrower's hand.");
  if (has("of water breathing")) page.wrapped("Carrier can breath in water.");
  // Rings and neck pieces are left out because describe_jewellery_powers has already written this
  // line for them.
  if (has("of quickness") && K2 != SLOT_RING && K2 != SLOT_NECK) page.wrapped(format("Movement points: +%d", M + 1));
  if (has("of levitation") && not_consumable(K2)) page.wrapped("Carrier can safely walk on water, lava, etc.");
  if (has("of health")) page.wrapped(format("Hit points: +%d", 5 * (M + 2)));
  // The name of the mana shield contains the shorter words, so it has to be excluded expressly.
  if (has("of mana") && K2 != SLOT_POTION && !has("of mana shield"))
    page.wrapped(format("Magic points: +%d", 5 * (M + 2)));
  // Fire stands for all kinds of harm here. resistance_powers leaves obsidian items alone further
  // down so that the same facts aren't listed again one by one.
  if (has("obsidian")) page.wrapped(format("Resist all: +%d%%", item_resistances(item, HARM_FIRE)));
}

// Goes from the general to the particular and returns early: an item that resists everything gets
// one summary line, and the single resistances are listed only if nothing before them applied.
void resistance_powers(const Item &item, int K2, int M, Page &page) {
  const char *shown = item.shown_name;
  if (any_word(shown, {"of resistance", "of tolerance", "of immunity"}) ||
      any_exact(shown, {"The Adamantium Plate", "Destrilor's crown"})) {
    page.wrapped(format("Resist all: +%d%%", item_resistances(item, HARM_FIRE)));
    return;
  }
  for (const AttributeWord &row : attribute_words)
    if (has_word(shown, row.word) && K2 != SLOT_POTION) {
      page.wrapped(format(row.line, M + 1));
      return;
    }
  if (any_exact(shown, {"Amulet of Choujin", "The Cleric's Cloak"})) {
    page.wrapped(format("Resist all: +%d%%", item_resistances(item, HARM_FIRE)));
    return;
  }
  if (has_word(shown, "obsidian")) return;
  for (const ResistanceLine &row : resistance_lines) {
    // Each kind of harm is asked separately. Zero and negative values write no line, so the
    // pattern's fixed plus sign is always right.
    int r = item_resistances(item, row.kind);
    if (r > 0) page.wrapped(format(row.line, r));
  }
}

}  // namespace

// The closing section for items of all kinds, despite the weapon part inside it. Words are read
// from the shown name and bonus sizes from the true name, as for jewellery. The order of the calls
// is the order on the panel.
void describe_weapon_armour_powers(const Item &item, int y, std::vector<InfoLine> &lines) {
  Page page{lines, y};
  const char *shown = item.shown_name;
  const int K2 = shown_name_slot_kind(item);
  const int M = material_bonus(item.name);
  if (any_word(shown, {"Aarth's helmet", "Jubilex's dagger"})) page.wrapped("Very heavy.");
  if (K2 == SLOT_WEAPON) weapon_powers(item, page);
  general_powers(item, K2, M, page);
  resistance_powers(item, K2, M, page);

  static const struct {
    int code;
    const char *line;
  } flag_lines[] = {
      {FLAG_FLAMING, "Extra fire damage 10-20."}, {FLAG_ICY, "Extra ice damage 10-20."},
      {FLAG_SHOCKING, "Extra shock damage 10-20."}, {FLAG_ENCHANTED, "Double damage."},
      {FLAG_BROKEN, "Broken."},
  };
  // Flags belong to the item itself and not to its name, so these lines appear even when the name
  // says nothing of them.
  for (const auto &row : flag_lines)
    if (item_has_flag(item, row.code)) page.wrapped(row.line);

  for (int i = 0; i < artefact_total; i++) {
    const ArtefactTemplate &a = artefact_templates[i];
    // The description is tested first because a null pointer can't be turned into the string that
    // wrapped takes. The shown name must match, so an unidentified artefact keeps its story to
    // itself.
    if (a.description && is_exactly(a.name, shown)) page.wrapped(a.description);
  }
  if (is_exactly(shown, "Summoner's Orb")) page.wrapped("+30% to carrier's summoning spells.");
  if (is_exactly(shown, "Felix's helm")) page.wrapped("Carrier gains bless.");
  // Comes last so that it closes the list; it appears whenever the two names differ.
  if (!is_exactly(shown, item.name)) page.wrapped("You need to identify this item.");
}
