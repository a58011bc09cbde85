// The artificer's order: the item is nothing but its name, and all of its
// properties follow from the name.
#include "inventory/artificer.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "inventory/item_pages.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "ui/keys.h"
#include "ui/list_chooser.h"
#include "ui/message_window.h"

namespace {

constexpr int chooser_x = 2, chooser_y = 64, chooser_kind = 120;
// Added before artificer_shop doubles the sum, so each plus raises the cost by 6000.
constexpr int gold_per_bonus_point = 3000;
constexpr int lowest_cost = 10000;

enum Kind { WEAPON = 0, ARMOUR, SHIELD, HELMET };

// Indexed by Kind, as base_questions is: the rows of both must keep the enum's order.
const char *const base_lists[4] = {
    ("Sabre|Broadsword|2-h sword|Greatsword|Hand axe|Greataxe|Spear|Mace|Flail|Morning star|Maul|Long bow|Crossbow|"
     "Dagger|Quarterstaff|"),
    "Leather armour|Ring mail|Scale mail|Light plate|Full plate|",
    "Small shield|Large shield|Tower shield|",
    "Helmet|Full helm|",
};
const char *const base_questions[4] = {
    "What kind of weapon do you want?",
    "What kind of armour do you want?",
    "What kind of shield do you want?",
    "What kind of helmet do you want?",
};
// Weapons may also stun or paralyse: the other kinds' list ends before those two.
const char *const weapon_powers =
    "No special powers|Resist fire: +40%|Resist cold: +40%|Resist shock: +40%|Resist magic: +40%|Resist all: +10%|"
    "Resist all: +20%|Bonus to health|Bonus to mana|Giant strength|Stunning|Paralysing|";
const char *const other_powers =
    "No special powers|Resist fire: +40%|Resist cold: +40%|Resist shock: +40%|Resist magic: +40%|Resist all: +10%|"
    "Resist all: +20%|Bonus to health|Bonus to mana|Giant strength|";

// Ties a chooser entry to the words it adds to the name. The entry must equal the list's text
// letter for letter, or the power silently drops out of the name.
struct Power {
  const char *entry;
  const char *suffix;
};
const Power powers[] = {
    {"Resist fire: +40%", " of fire resistance"}, {"Resist cold: +40%", " of cold resistance"},
    {"Resist shock: +40%", " of shock resistance"}, {"Resist magic: +40%", " of magic resistance"},
    {"Resist all: +10%", " of tolerance"},        {"Resist all: +20%", " of resistance"},
    {"Bonus to health", " of health"},            {"Bonus to mana", " of mana"},
    {"Giant strength", " of giant strength"},     {"Stunning", " of stunning"},
    {"Paralysing", " of paralysing"},
};

// One question screen; the chosen entry's text is left in text_line_buffer.
int ask(const char *question, const char *list) {
  draw_artificer_question(question);
  return choose_from_list(list, chooser_x, chooser_y, chooser_kind);
}

// "No special powers" has no row in the table and so ends at the empty suffix.
std::string suffix_of(const std::string &entry) {
  for (const Power &p : powers)
    if (entry == p.entry) return p.suffix;
  return "";
}

// Waits for a key, since the caller redraws its screen as soon as the order returns.
void tell(const char *text) {
  message_box(text);
  read_key();
}

}  // namespace

// Asks five questions, joins the answers into a name, prices that name and offers the item. Each
// question leaves its answer in the same text_line_buffer, so the text must be copied out before
// the next one is asked.
int artificer_shop() {
  const int kind = ask("What kind of item do you want?", "Weapon|Armour|Shield|Helmet|");
  // The answer indexes both tables on the next line, so anything outside them has to leave here.
  if (kind < WEAPON || kind > HELMET) return -1;
  if (ask(base_questions[kind], base_lists[kind]) < 0) return -1;
  std::string base = text_line_buffer;
  const int bonus = ask("How high bonus do you want?", "+0|+1|+2|+3|+4|+5|+6|+7|+8|+9|+10|");
  if (bonus < 0) return -1;
  // The row number is the bonus itself: row 3 gives the prefix "+3 ", and row 0 adds nothing to
  // the name.
  const std::string bonus_prefix = bonus == 0 ? "" : std::string(text_line_buffer) + " ";
  const int material = ask("What material do you want?", "Normal|Iron|Mithril|Eternium|");
  if (material < 0) return -1;
  std::string material_prefix;
  if (material != 0) {
    material_prefix = std::string(text_line_buffer) + " ";
    // Behind a material the base loses its capital: "+2", "Mithril", "Broadsword" and "Resist
    // cold: +40%" make "+2 Mithril broadsword of cold resistance". With a bonus alone it stays "+2
    // Broadsword".
    for (char &c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (ask("Do you want any special powers?", kind == WEAPON ? weapon_powers : other_powers) < 0) return -1;
  const std::string name = bonus_prefix + material_prefix + base + suffix_of(text_line_buffer);

  // current_character is swapped only around the item_price call and must be put back at once,
  // because the buyer below is found through it.
  trading_character = current_character;
  const int kept = current_character;
  current_character = pseudo_record;  // priced as the buyer sees it
  const int price = item_price(name.c_str(), 0);
  current_character = kept;
  // Summed in 64 bits so that the doubling cannot overflow before the clamp. A price of 2500 with
  // bonus 2 costs 2 * (2500 + 6000) = 17000; a price of 500 without bonus gives 1000 and is raised
  // to 10000.
  int64_t cost = 2 * (static_cast<int64_t>(price) + static_cast<int64_t>(gold_per_bonus_point) * bonus);
  if (cost < lowest_cost) cost = lowest_cost;
  const int asked = clamp_to_int(cost);

  // An index outside the eight party records falls back to the first member.
  Character &buyer = characters[current_character >= 0 && current_character <= 7 ? current_character : 0];
  char text[240];
  // The work is paid for once it lies in the backpack: with no room for it
  // there is no order.
  if (backpack_full(buyer)) {
    std::snprintf(text, sizeof text, "There's no room in %.16s's backpack.", buyer.name);
    tell(text);
    return 0;
  }
  if (party_gold < asked) {
    std::snprintf(text, sizeof text, "'%s' costs %d gold pieces. You don't have that much.", name.c_str(), asked);
    tell(text);
    return 0;
  }
  std::snprintf(text, sizeof text, "'%s' costs %d gold pieces. Do you want to purchase it? (y/N)", name.c_str(),
                asked);
  message_box(text);
  if (wait_key(0) != 'y') return 0;
  // Gold is taken only when the hand-over returns 0; any other result leaves party_gold as it was.
  if (buyer.receive_named_item(name.c_str(), name.c_str(), 0) == 0) party_gold -= asked;
  return 0;
}
