// A member's magic meeting items outside battle: a spell book teaches its
// spell, Scribing turns an empty scroll into a scroll of a known spell and
// Alchemy an empty potion into a potion.
#include "magic/spell_crafting.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/game.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/skills.h"
#include "magic/spell_menu.h"
#include "levels/map_view.h"
#include "magic/casting.h"
#include "magic/casting_skill.h"
#include "magic/magic_state.h"
#include "magic/party_targets.h"
#include "map_turn/exploration_turn.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

constexpr int chance_cap = 100;
constexpr int book_chance_penalty = 20;
constexpr const char *book_prefix = "Book ";
constexpr const char *book_of_the_dead = "Book of the dead";

bool is_member(int member) { return member >= 0 && member < 8; }
int spell_count() { return game.spell_count < spell_table_size ? game.spell_count : spell_table_size; }

// The chance of learning the spell at that position from a book.
int book_chance(Character &reader, int position) {
  const int chance = spell_casting_skill(reader, position) - book_chance_penalty - spell_table[position].level;
  return chance > chance_cap ? chance_cap : chance;
}

// The spell a book's true name teaches: the text after "Book " is a
// spell's item suffix, ignoring case. -1 for none (a name too short too).
int book_spell_position(const char *name) {
  const size_t prefix = std::strlen(book_prefix);
  if (std::strlen(name) < prefix) return -1;
  for (int p = 0; p < spell_count(); ++p)
    if (strcasecmp(name + prefix, spell_table[p].item_suffix) == 0) return p;
  return -1;
}

// After a failed reading the book vanishes when random(60) passes the bound.
void maybe_lose_book(Character &reader, int slot, int kept_up_to) {
  if (random(60) > kept_up_to) {
    add_message("The spellbook suddenly disappears!");
    clear_backpack_slot(reader, slot);
    draw_party_panel(0);
  }
}

// A book learnt from is used up.
void use_up_book(int member, int slot) {
  Character &reader = characters[member];
  reader.backpack[slot].name[0] = '\0';
  reader.backpack[slot].shown_name[0] = '\0';
  compact_backpack(member);
  update_encumbrance(reader);
  draw_party_panel(0);
  update_spellcaster_flags();
}

void read_book_of_the_dead(int member, int slot) {
  Character &reader = characters[member];
  const int chance = book_chance(reader, find_spell_index(SPELL_APOCALYPSE));
  // The book gives itself to anyone not far below the spell: chance + 100 in 100.
  if (random(100) - 100 >= chance) {
    tell_about("This book seems too complex for %s.", reader.name);
    maybe_lose_book(reader, slot, 55);
    return;
  }
  reader.learn_spell(SPELL_APOCALYPSE);
  reader.learn_spell(SPELL_CAUSE_CRITICAL_WOUND);
  reader.learn_spell(SPELL_SUMMON_DEMON);
  tell_about("%s now knows the spells Summon Demon, Cause Critical Wounds and Apocalypse.", reader.name);
  use_up_book(member, slot);
}

// What scribing and brewing differ in.
struct Craft {
  const char *empty_item;
  const char *missing;
  int32_t menu_mode;
  int32_t skill;
  const char *made_prefix;
  const char *made;
  const char *failed;
};

const Craft scribing = {"Empty scroll", "You need an empty scroll!", spell_menu_scroll, SKILL_SCRIBING,
                        "Scroll", "%s succesfully created the scroll.", "%s failed to create the scroll."};
const Craft brewing = {"Empty potion", "You need an empty potion!", spell_menu_potion, SKILL_ALCHEMY,
                       "Potion", "%s succesfully created the potion.", "%s failed to create the potion."};

// The spell the member chose in the menu of the craft's mode (its cost
// already taken), -1 for none. The menu shows its list view meanwhile; it
// is the one the exploration loop opens.
int choose_spell_to_store(const Craft &craft) {
  spell_menu_mode = craft.menu_mode;
  spell_scroll_choice = -1;
  const int32_t kept_view = game.SpellView;
  game.SpellView = 0;
  spell_menu();
  game.SpellView = kept_view;
  return spell_scroll_choice;
}

void create(const Craft &craft) {
  const int member = current_character;
  if (!is_member(member)) return;
  Character &maker = characters[member];
  const int slot = find_backpack_item(member, craft.empty_item);
  if (slot < 0) {
    add_message(craft.missing);
    return;
  }
  const int position = choose_spell_to_store(craft);
  if (position < 0 || position >= spell_count()) {
    spell_menu_mode = spell_menu_casting;
    return;
  }
  Item &item = maker.backpack[slot];
  if (random(100) < crafting_chance(member, position, craft.skill)) {
    char name[sizeof item.name];
    std::snprintf(name, sizeof name, "%s %s", craft.made_prefix, spell_table[position].item_suffix);
    copy_text(item.name, name);
    copy_text(item.shown_name, name);
    item.charges = 0;
    redraw_screen(0);
    tell_about(craft.made, maker.name);
  } else {
    redraw_screen(0);
    tell_about(craft.failed, maker.name);
    item.name[0] = '\0';
    item.shown_name[0] = '\0';
    compact_backpack(member);
  }
  spell_menu_mode = spell_menu_casting;
  exploration_turn();
}

}  // namespace

void learn_from_spellbook(const char *book_name, int slot) {
  const int member = current_character;
  if (!is_member(member) || !book_name || slot < 0 || slot >= backpack_size) return;
  if (strcasecmp(book_name, book_of_the_dead) == 0) {
    read_book_of_the_dead(member, slot);
    return;
  }
  const int position = book_spell_position(book_name);
  if (position < 0) return;
  Character &reader = characters[member];
  const SpellRecord &spell = spell_table[position];
  if (reader.knows_spell(spell.spell_id)) {
    tell_about("%s already knows this spell.", reader.name);
    return;
  }
  if (random(100) >= book_chance(reader, position)) {
    tell_about("This spell seems too complex for %s.", reader.name);
    maybe_lose_book(reader, slot, 45);
    return;
  }
  reader.learn_spell(spell.spell_id);
  // The suffix without its "of ": the spell's name in lower case.
  char text[120];
  std::snprintf(text, sizeof text, "%s now knows the spell %s.", reader.name, spell.item_suffix + 3);
  add_message(text);
  use_up_book(member, slot);
}

void create_scroll() { create(scribing); }
void create_potion() { create(brewing); }

int crafting_chance(int member, int position, int craft_skill) {
  if (!is_member(member) || position < 0 || position >= spell_count()) return 0;
  Character &maker = characters[member];
  const int skill = spell_casting_skill(maker, position);
  const int craft = maker.get_skill(craft_skill);
  const int chance =
      (skill < craft ? skill : craft) - 100 + summoner_orb_bonus(position) - spell_table[position].level;
  return chance > chance_cap ? chance_cap : chance;
}
