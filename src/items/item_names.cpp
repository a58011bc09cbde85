// Identified kinds, display names and the name rules of cursing and
// enchanting.
#include "items/item_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"

// Keeps the table of identified kinds and works out the texts that items are shown under.
// record_identified_name puts a true name into identified_item_names, is_item_identified looks it
// up there, and refresh_shown_name then copies the true name over the shown one, for one item or
// for the whole ground. item_display_name and plural_item_name only build new text, while
// show_as_cursed and raise_enchantment rewrite the names inside the item.
void clear_identified_item_names() { std::memset(identified_item_names, 0, sizeof identified_item_names); }

// An entry loaded from a save may lack its terminator; compare within the entry.
static bool entry_equals(const char *entry, const char *name) {
  if (entry[0] != name[0]) return false;  // most entries are free: a cheap first test
  // The length test refuses a name of 50 or more characters whose first 50 equal an entry without
  // a terminator.
  return std::strncmp(entry, name, identified_name_size) == 0 && std::strlen(name) < identified_name_size;
}

int record_identified_name(const char *true_name) {
  if (std::strlen(true_name) > 49) return 0;
  int slot = -1;
  for (int i = 0; i < identified_name_capacity; i++) {
    // An empty true name equals a free entry, so it ends here and adds nothing while the table has
    // room.
    if (entry_equals(identified_item_names[i], true_name)) return 0;
    if (identified_item_names[i][0] == 0) {
      slot = i;
      break;
    }
  }
  // With no free entry a random one is overwritten, and the kind it held is no longer identified.
  if (slot < 0) slot = random(identified_name_capacity);
  copy_text(identified_item_names[slot], true_name);
  return 1;
}

int is_item_identified(const Item &item) {
  for (const char *entry : identified_item_names)
    if (entry_equals(entry, item.name)) return 1;
  return 0;
}

void refresh_shown_name(Item &item) {
  // The name comparison comes first, so the table is walked only for items that still show
  // something else.
  if (std::strcmp(item.shown_name, item.name) != 0 && is_item_identified(item))
    copy_text(item.shown_name, item.name);
}

void apply_identified_names_to_ground() {
  for (Item &item : ground_items) refresh_shown_name(item);
}

static std::string lower_first(const char *text) {
  std::string s = text;
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = (char)(s[0] - 'A' + 'a');
  return s;
}

std::string item_display_name(const Item &item) {
  static const char *const first_words[8] = {"", "", "Broken ", "Flaming ", "Icy ", "Shocking ", "Poisonous ",
                                             "Enchanted "};
  static const char *const later_words[8] = {"", "", "broken ", "flaming ", "icy ", "shocking ", "poisonous ",
                                             "enchanted "};
  std::string prefix;
  // The words follow the order of the codes, not of the flag text, and only the first is
  // capitalised: codes 3 and 2 give "Broken flaming ".
  for (int code = 2; code <= 7; code++)
    if (item_has_flag(item, code)) prefix += prefix.empty() ? first_words[code] : later_words[code];
  const char *shown = item.shown_name;
  if (prefix.empty()) return shown;
  // The number stays in front: "+2 Long sword" with code 3 becomes "+2 Flaming long sword".
  if (shown[0] == '+' || shown[0] == '-') {
    const char *blank = std::strchr(shown, ' ');
    if (!blank) return std::string(shown) + " " + prefix;
    return std::string(shown, blank - shown) + " " + prefix + lower_first(blank + 1);
  }
  if (std::strncmp(shown, "The", 3) == 0) {
    // The article is dropped, so "The Freezer" with code 4 becomes "Icy freezer". The length test
    // keeps a bare "The" from being read past its terminator.
    const char *rest = std::strlen(shown) >= 4 ? shown + 4 : "";
    return prefix + lower_first(rest);
  }
  return prefix + lower_first(shown);
}

static std::string lowered(const char *text) {
  std::string s = text;
  // tolower is undefined for negative values, hence the cast.
  for (char &c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

static std::string cut59(const std::string &s) { return s.size() > 59 ? s.substr(0, 59) : s; }

std::string plural_item_name(const char *shown_name, int count) {
  std::string s = shown_name;
  char number[16];
  std::snprintf(number, sizeof number, "%d ", count);
  auto replace = [&s](const char *find, const char *by) {
    size_t at = s.find(find);
    s.replace(at, std::strlen(find), by);
  };
  if (s.find("knife") != std::string::npos) {
    replace("knife", "knives");
    return cut59(number + s);
  }
  if (s.find("Knife") != std::string::npos) {
    replace("Knife", "Knives");
    return cut59(number + s);
  }
  if (has_word(shown_name, "gloves")) return cut59(number + std::string("Pairs of ") + lowered(shown_name));
  if (has_word(shown_name, "lockpicks")) return cut59(number + std::string("Sets of ") + lowered(shown_name));
  if (any_word(shown_name, {"gauntlets", "boots", "champons", "shoes"}))
    return cut59(number + std::string("Pairs of ") + lowered(shown_name));
  // The blank before "of" becomes the plural "s" and a new blank follows it: "potion of healing"
  // for 2 gives "2 potions of healing". At position 0 there is no character to overwrite.
  size_t of = s.find("of");
  if (of != std::string::npos && of > 0) {
    s[of - 1] = 's';
    s.insert(of, " ");
    return cut59(number + s);
  }
  if (s.find("fungus") != std::string::npos) {
    replace("fungus", "fungi");
    return cut59(number + s);
  }
  return cut59(number + s + "s");
}

void show_as_cursed(Item &item) {
  if (!has_word(item.name, "Cursed") || has_word(item.shown_name, "Cursed")) return;
  std::string shown = "Cursed " + lowered(item.shown_name);
  copy_text(item.shown_name, cut59(shown).c_str());
}

void raise_enchantment(Item &item) {
  // This must be settled before the true name changes, or an identified item would stop showing
  // its true name.
  bool identified = std::strcmp(item.shown_name, item.name) == 0;
  const char *N = item.name;
  char raised[128];
  int number = 0;
  const char *rest = N;
  // One digit or two: "+3 Mace" gives 3 and "Mace", "+12 Mace" gives 12 and "Mace". Anything else
  // after the sign resets the number to 0, and "+1 " goes before the whole name.
  if (N[0] == '+' && N[1]) {
    if (N[2] == ' ' || N[2] == 0) {
      number = N[1] - '0';
      rest = N[2] ? N + 3 : N + 2;
    } else {
      number = (N[1] - '0') * 10 + (N[2] - '0');
      rest = N[3] ? N + 4 : N + 3;
    }
    if (!std::isdigit((unsigned char)N[1]) ||
        (N[2] != ' ' && N[2] != 0 && !std::isdigit((unsigned char)N[2])))
      number = 0;
  }
  if (number != 0) std::snprintf(raised, sizeof raised, "+%d %s", number + 1, rest);
  else std::snprintf(raised, sizeof raised, "+1 %s", N);
  copy_text(item.name, raised);
  if (identified) copy_text(item.shown_name, item.name);
}

int enchantment_level(const char *name) {
  char text[8];
  // Counting down matters because "+12" also contains "+1".
  for (int n = 20; n >= 1; n--) {
    std::snprintf(text, sizeof text, "+%d", n);
    if (std::strstr(name, text)) return n;
  }
  return 0;
}

int can_be_enchanted(const Item &item) {
  if (is_artefact(item)) return 0;
  // +19 can still be raised; +20 is the ceiling.
  if (enchantment_level(item.name) > 19) return 0;
  if (any_word(item.name, {"elixir of", "arrows", "bolts"})) return 0;
  return 1;
}
