// Reading the item-type source: one type a line, "keyword value" pairs.
#include "items/item_type_source.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "items/item_properties.h"

namespace {
// Reads one line from left to right. Each reader first skips blanks, then moves the position past
// what it took, so the calls must follow the order of the words on the line. Carriage returns
// count as blanks, which lets files with CR LF line ends be read.
struct Cursor {
  // Only a reference, so the line must outlive the cursor.
  const std::string &line;
  size_t at = 0;
  void blanks() {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) at++;
  }
  // A '#' starts a comment only where a word could begin; inside a word, as in "12#", it is part
  // of that word.
  bool done() {
    blanks();
    return at >= line.size() || line[at] == '#';
  }
  // Returns an empty string at the end of the line, which number() refuses.
  std::string word() {
    blanks();
    size_t from = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') at++;
    return line.substr(from, at - from);
  }
  // Quotes let a name contain blanks. There is no escape, so a name cannot contain a double quote.
  // Without a closing quote the position stays at the opening one.
  bool quoted(std::string &out) {
    blanks();
    if (at >= line.size() || line[at] != '"') return false;
    size_t close = line.find('"', at + 1);
    if (close == std::string::npos) return false;
    out = line.substr(at + 1, close - at - 1);
    at = close + 1;
    return true;
  }
  // A whole decimal number inside lo..hi; anything else (no number, a
  // number too long for any field) is refused.
  bool number(long lo, long hi, long &out) {
    std::string w = word();
    if (w.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char *end = nullptr;
    out = std::strtol(w.c_str(), &end, 10);
    // The end test refuses trailing characters such as "12x" and words with no digits at all. The
    // word is used up even when it is refused.
    return *end == 0 && errno == 0 && out >= lo && out <= hi;
  }
};

// The range of every number of a type line. Each fits its field of the
// record; within that, what the rules can use: weapon classes 0..10, item
// levels up to the highest tier a draw asks for, throw ranges up to the
// "unlimited" 666. The rest are generous bounds that still catch a slip.
struct NumberRange {
  // Serves both as the word looked up on the line and as the text of the error message. The two
  // "throw" entries contain a blank and so can never match a word; they serve only the message.
  const char *keyword;
  long lo, hi;
};
constexpr NumberRange price_range{"price", 0, 1000000};
constexpr NumberRange attack_range{"attack", -100, 100};
constexpr NumberRange class_range{"class", WEAPON_SWORD, WEAPON_DAGGER};
constexpr NumberRange armour_range{"armour", 0, 100};
constexpr NumberRange defence_range{"defence", -100, 100};
constexpr NumberRange weight_range{"weight", 0, 1000};
constexpr NumberRange level_range{"level", 0, 12};
constexpr NumberRange throw_damage_range{"throw damage", 0, 100};
constexpr NumberRange throw_range_range{"throw range", 1, 666};

std::string range_reason(const NumberRange &r) {
  return std::string(r.keyword) + " must be a number " + std::to_string(r.lo) + ".." + std::to_string(r.hi);
}

// Slot kinds by name, one name a kind.
struct SlotName {
  const char *name;
  int kind;
};
// The words differ from the constants in places: "body" is SLOT_ARMOUR and "curio" is
// SLOT_HEAD_TROPHY. SLOT_NONE has no word; a type gets it by leaving "slot" out.
constexpr SlotName slot_names[] = {
    {"neck", SLOT_NECK},       {"cloak", SLOT_CLOAK},
    {"body", SLOT_ARMOUR},     {"weapon", SLOT_WEAPON}, {"shield", SLOT_SHIELD},
    {"ring", SLOT_RING},       {"gauntlets", SLOT_GAUNTLETS}, {"boots", SLOT_BOOTS},
    {"helmet", SLOT_HELMET},   {"arrows", SLOT_ARROWS}, {"bolts", SLOT_BOLTS},
    {"potion", SLOT_POTION},   {"scroll", SLOT_SCROLL}, {"book", SLOT_BOOK},
    {"curio", SLOT_HEAD_TROPHY}, {"wand", SLOT_WAND},   {"herb", SLOT_HERB},
    {"gem", SLOT_GEM},         {"key", SLOT_KEY},       {"instrument", SLOT_INSTRUMENT},
    {"lockpicks", SLOT_LOCKPICKS},
};

std::string slot_reason() {
  std::string reason = "slot must be one of";
  // Built from the table, so a new slot name appears in the message by itself.
  for (const SlotName &s : slot_names) reason += std::string(" ") + s.name;
  return reason;
}

bool fail(ItemTypeSourceError &error, int line, const std::string &reason) {
  error.line = line;
  error.reason = reason;
  return false;
}
}  // namespace

// Stops at the first error and returns false; types then still holds the lines read before it, so
// callers should use it only after true.
bool parse_item_type_source(const std::string &text, std::vector<ItemType> &types, ItemTypeSourceError &error) {
  types.clear();
  size_t start = 0;
  int line_number = 0;
  // The last line needs no newline. If the text ends with one, an empty last line is read and
  // leaves through the break below.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the reported number matches the source, starting
    // at 1.
    line_number++;
    Cursor c{line};
    if (c.done()) {
      if (end == text.size()) break;
      continue;
    }
    if (c.word() != "type") return fail(error, line_number, "a line must begin with 'type'");
    ItemType t;
    // Clears the padding and the unused name bytes as well, which item_types_image later copies as
    // they are.
    std::memset(&t, 0, sizeof t);
    t.slot_kind = -1;
    std::string name;
    if (!c.quoted(name)) return fail(error, line_number, "the type name must follow in double quotes");
    // The copy below brings no terminator; it comes from the zeroed record, so the name must leave
    // a byte for it.
    if (name.empty() || name.size() > 39) return fail(error, line_number, "a type name has 1 to 39 characters");
    std::memcpy(t.name, name.c_str(), name.size());
    bool class_given = false;
    while (!c.done()) {
      std::string key = c.word();
      long v = 0, w = 0;
      if (key == "hidden") {
        t.not_random = 1;
        continue;
      }
      if (key == "throw") {
        // Takes two numbers: "throw 6 20" sets damage 6 and range 20 and makes the type throwable.
        // Giving only one is an error.
        if (!c.number(throw_damage_range.lo, throw_damage_range.hi, v))
          return fail(error, line_number, range_reason(throw_damage_range));
        if (!c.number(throw_range_range.lo, throw_range_range.hi, w))
          return fail(error, line_number, range_reason(throw_range_range));
        t.throwable = 1;
        t.throw_damage = (int16_t)v;
        t.throw_range = (int16_t)w;
        continue;
      }
      if (key == "slot") {
        const std::string name = c.word();
        const SlotName *found = nullptr;
        for (const SlotName &s : slot_names)
          if (name == s.name) found = &s;
        if (!found) return fail(error, line_number, slot_reason());
        t.slot_kind = (int16_t)found->kind;
        continue;
      }
      // Pointers to the shared constants, so that the entry found also tells, by its address,
      // which field to fill.
      static constexpr const NumberRange *numbers[] = {&price_range,   &attack_range, &class_range,
                                                        &armour_range,  &defence_range, &weight_range,
                                                        &level_range};
      const NumberRange *range = nullptr;
      for (const NumberRange *r : numbers)
        if (key == r->keyword) range = r;
      if (!range) return fail(error, line_number, "unknown keyword '" + key + "'");
      if (!c.number(range->lo, range->hi, v)) return fail(error, line_number, range_reason(*range));
      // "class" and "armour" write the same field, so the later one on the line wins. A level is
      // stored one higher: level 0 becomes 1, which keeps 0 for types that give no level.
      if (range == &price_range) t.price = (int32_t)v;
      else if (range == &attack_range) t.attack_bonus = (int16_t)v;
      else if (range == &class_range || range == &armour_range) t.class_or_armour = (int32_t)v, class_given = true;
      else if (range == &defence_range) t.armour_bonus = (int32_t)v;
      else if (range == &weight_range) t.weight = (int16_t)v;
      else if (range == &level_range) t.generation_base = (int16_t)(v + 1);
    }
    // The field doubles as the weapon class, so a type that is neither a
    // weapon nor armour reads as "no weapon" unless it says otherwise.
    bool worn_armour = t.slot_kind == SLOT_CLOAK || t.slot_kind == SLOT_ARMOUR || t.slot_kind == SLOT_SHIELD ||
                       t.slot_kind == SLOT_GAUNTLETS || t.slot_kind == SLOT_BOOTS || t.slot_kind == SLOT_HELMET;
    // A field left at 0 would read as WEAPON_SWORD. Worn armour keeps the 0, where it means an
    // armour value of 0.
    if (!class_given && !worn_armour) t.class_or_armour = WEAPON_NONE;
    // Tested before adding, so a full table is accepted and the first type beyond it is reported
    // with its own line.
    if ((int)types.size() >= item_type_capacity) return fail(error, line_number, "more than 300 types");
    types.push_back(t);
    if (end == text.size()) break;
  }
  char reason[160];
  // Runs on the finished table, so the reason it returns belongs to no single line.
  if (validate_item_types(types.data(), (int)types.size(), reason, sizeof reason) != 0)
    return fail(error, 0, reason);
  // The game reads a table without them (its draws fall back), but the
  // game's own table gives the generator a type of every kind it draws.
  static const int drawn_kinds[] = {SLOT_CLOAK,     SLOT_ARMOUR, SLOT_WEAPON, SLOT_SHIELD,
                                    SLOT_GAUNTLETS, SLOT_BOOTS,  SLOT_HELMET, SLOT_HEAD_TROPHY};
  for (int kind : drawn_kinds) {
    bool found = false;
    // Hidden types do not count: a kind whose types are all hidden is refused.
    for (const ItemType &t : types) found = found || (t.slot_kind == kind && t.not_random != 1);
    if (!found) return fail(error, 0, "no randomly drawable item type of slot kind " + std::to_string(kind));
  }
  return true;
}

// The image has a fixed size: the count in the first four bytes, then the records exactly as they
// lie in memory, then zeros. Changing the layout of ItemType therefore changes the image. The list
// must fit the image, which the limit in parse_item_type_source is there to ensure.
std::vector<unsigned char> item_types_image(const std::vector<ItemType> &types) {
  std::vector<unsigned char> image(items_dos_size, 0);
  int32_t count = (int32_t)types.size();
  std::memcpy(image.data(), &count, 4);
  if (!types.empty()) std::memcpy(image.data() + 4, types.data(), types.size() * sizeof(ItemType));
  return image;
}
