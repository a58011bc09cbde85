// Eating and drinking. Every effect acts on current_character, the eater or
// drinker; in a battle his body is battle creature current_character.
#include "actions/eating_drinking.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "actions/item_use.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/creature_death.h"
#include "bodies/battle_creatures.h"
#include "bodies/body_values.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_panel_view.h"
#include "characters/party_view.h"
#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "inventory/acting_creature.h"
#include "inventory/identification.h"
#include "inventory/spell_items.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"
#include "magic/lasting_states.h"
#include "map_turn/small_commands.h"
#include "spells/spell_state.h"
#include "ui/battle_message_line.h"
#include "ui/keys.h"
#include "ui/message_window.h"

namespace {

// ---- eating ---------------------------------------------------------------

struct Food {
  // Looked for in the item's true name with has_word; the first row that fits is taken.
  const char *word;
  // Added to hunger, which counts upward to hunger_limit: a higher number means better fed.
  int value;
  const char *message;
  const char *stays_as;  // the partly eaten item left in the slot, or null
};

// Tested in this order before the herbs...
const Food foods[] = {
    {"Royal meal", 130, "Wov! This really tastes royal!", nullptr},
    {"Rabbit meat", 40, "Mmm. Good.", nullptr},
    {"Snake meat", 40, "Tastes okay!", nullptr},
    {"Beef", 120, "Very tasty beef!", nullptr},
    {"Pork", 120, "Very tasty pork!", nullptr},
    {"Smelly cheese", 2, "Yuck!", nullptr},
    {"Cheese", 20, "Mmm! Good!", nullptr},
    {"Chicken", 80, "Very tasty chicken!", nullptr},
    {"Fish", 90, "This fish tastes good!", nullptr},
    {"Cabbage", 5, "Mmm. Good.", nullptr},
    {"Jar of jam", 30, "Mmm. Tastes very good.", nullptr},
    {"Raw meat", 100, "Ouh! Raw!", nullptr},
    {"Apple", 5, "Mmm. Juicy!", nullptr},
    {"Unidentifiable meat", 70, "Yuck! What a terrible flavour!", nullptr},
    {"Cucumber", 5, "Mmm. Not bad at all!", nullptr},
    {"Carrot", 5, "Mmm. Good.", nullptr},
    {"Piece of cake", 30, "Great cake!", nullptr},
    {"Loaf of bread", 80, "The bread tastes good.", nullptr},
    {"Partly eaten boar meat", 120, "The boar meat tastes great!", nullptr},
    {"Boar meat", 120, "The boar meat tastes great!", "Partly eaten boar meat"},
    {"Partly eaten bear meat", 1000, "The bear meat tastes great!", nullptr},
    {"Bear meat", 1000, "The bear meat tastes great!", "Partly eaten bear meat"},
    {"Basic meal", 120, "Mmm! Tastes good.", nullptr},
    {"Food ration", 120, "Mmm. Not bad.", nullptr},
};
// ...and these after them.
const Food foods_after_herbs[] = {
    {"Partly eaten tiger meat", 1200, "Mmm. Good!", nullptr},
    {"Tiger meat", 1200, "Mmm. Good!", "Partly eaten tiger meat"},
    {"Partly eaten lion meat", 1200, "Mmm. Good!", nullptr},
    {"Lion meat", 1200, "Mmm. Good!", "Partly eaten lion meat"},
    {"Partly eaten ape meat", 120, "Mmm. Good!", nullptr},
    {"Ape meat", 120, "Mmm. Good!", "Partly eaten ape meat"},
};

// What eat_herb does with the row: FOR_A_WHILE and HALLUCINATE set a timed status, WISER raises
// two attributes with no time limit, UNPOISON clears the poisoning, HEAL gives hit points back and
// RESIST adds to a status entry used as a number.
enum HerbEffect { FOR_A_WHILE, HALLUCINATE, WISER, UNPOISON, HEAL, RESIST };

struct Herb {
  const char *name;
  // True asks is_exactly for the whole name, false asks has_word for a part of it.
  bool exact;
  HerbEffect effect;
  // Read for FOR_A_WHILE and RESIST alone; the other effects name their status, if they have one,
  // in eat_herb itself.
  int status;  // the status the effect sets or raises
  const char *message;
};

const Herb herbs[] = {
    {"Toadstool", true, FOR_A_WHILE, STATUS_MAGIC_15, "%s feels intelligent!"},
    {"Lotus flower", true, FOR_A_WHILE, STATUS_PRAYER_15, "%s feels wise!"},
    {"Black mushroom", false, FOR_A_WHILE, STATUS_MAGIC_35, "%s feels intelligent!"},
    {"Psilocybe cubensis", false, HALLUCINATE, STATUS_HALLUCINATION, "Wow! What the hell is this?!!!"},
    {"Yannick's mushroom", false, WISER, 0, "%s feels very intelligent and wise!"},
    {"Redwood root", false, FOR_A_WHILE, STATUS_PRAYER_35, "%s feels wise!"},
    {"Glowing fungus", false, FOR_A_WHILE, STATUS_MAGIC_75, "%s feels intelligent!"},
    {"Dryad leaf", false, FOR_A_WHILE, STATUS_PRAYER_75, "%s feels wise!"},
    {"Black orchid flower", false, UNPOISON, STATUS_POISONED, "%s's poisoning is neutralised."},
    {"Purple tulip flower", false, HEAL, 0, "%s feels healed!"},
    {"Yellow morel", true, RESIST, 380, "%s feels more resistant against magic!"},
    {"Shining boletus", true, RESIST, 381, "%s feels more resistant against shock!"},
    {"Deep-blue lily", true, RESIST, 383, "%s feels more resistant against cold!"},
    {"Glowing sunflower", true, RESIST, 382, "%s feels more resistant against fire!"},
};

// The base of the running time; eat_herb adds random(1000) to it.
constexpr int hallucination_minutes = 8020;
// Poison kinds of status 4 a potion may poison: none yet, or the weakened light poison.
constexpr int not_poisoned = 0, weakened_light_poison = 3;
constexpr int disease_minutes = 1000;

Character &eater() { return user(); }

// The member's state minutes of a status (only party members keep them).
void last_for(int status, int minutes) {
  // user() also accepts index 8, but the minutes are kept for 0 to 7, so another eater gets the
  // status without a running time.
  if (current_character < 0 || current_character > 7) return;
  party_spell_states[current_character][status] = minutes;
}

// The maxima recomputed while the body in a battle keeps the hit points:
// they come from the body and go back to it with the new maximum.
void rescale_with_battle_body() {
  Character &c = eater();
  // During a battle the body holds the current hit points, so they are fetched before the rescale;
  // otherwise the record's older number would be written over the body's.
  if (in_battle()) c.hit_points = battle_creature_hit_points(current_character);
  c.rescale_hp_mp();
  if (in_battle())
    set_battle_creature_hit_points(current_character, c.hit_points, c.max_hit_points);
}

bool matches(const char *name, const char *word, bool exact) {
  return exact ? is_exactly(name, word) : has_word(name, word);
}

// Returns the first row that fits, so a longer name must stand above a shorter one it contains:
// with "Boar meat" above "Partly eaten boar meat" the remains would be renamed to remains again
// and would not run out. Null when no row fits.
template <int N>
const Food *food_row(const char *name, const Food (&rows)[N]) {
  for (const Food &row : rows)
    if (has_word(name, row.word)) return &row;
  return nullptr;
}

const Herb *herb_row(const char *name) {
  for (const Herb &row : herbs)
    if (matches(name, row.name, row.exact)) return &row;
  return nullptr;
}

// Feeds the eater and, where the row has stays_as, renames the item to its partly eaten form. It
// does not clear the slot: eat_item does that through eat_up when stays_as is null.
void eat_food(Item &item, const Food &row, bool mouldy, int with_messages) {
  Character &c = eater();
  const bool meat_of_mystery = is_exactly(row.word, "Unidentifiable meat");
  if (with_messages == 1) {
    add_message(mouldy && !meat_of_mystery ? "This tastes horrible!" : row.message);
    // The illness is rolled only with messages on; a higher poison resistance leaves fewer rolls
    // above it.
    if (meat_of_mystery && random(100) > resistance_value(current_character, HARM_POISON)) {
      c.status[STATUS_DISEASED] = 1;
      last_for(STATUS_DISEASED, disease_minutes + random(disease_minutes));
      c.rescale_hp_mp();
      add_message(with_name("%s is diseased.", c.name));
    }
  }
  c.hunger += row.value;
  // With hunger 50 and a limit of 100, Beef makes 170 and is cut to 100; the surplus is lost.
  if (c.hunger > c.hunger_limit) c.hunger = c.hunger_limit;
  // Whole boar meat feeds twice: 120 now, and 120 again when the renamed item is eaten and
  // cleared. Both names change, so the lookup and the player see the same remains.
  if (row.stays_as) {
    copy_text(item.name, row.stays_as);
    copy_text(item.shown_name, row.stays_as);
  }
}

// Applies the effect first and tells of it afterwards. The item itself is left alone; eat_item
// clears it once this returns.
void eat_herb(const Herb &row, int with_messages) {
  Character &c = eater();
  switch (row.effect) {
    case FOR_A_WHILE:
      c.status[row.status] = 1;
      last_for(row.status, 20 + random(10));
      break;
    case HALLUCINATE:
      // The body in a battle carries effects of its own, so the status is set on both the body and
      // the record.
      if (in_battle()) set_battle_creature_effect(current_character, STATUS_HALLUCINATION, 1);
      c.status[STATUS_HALLUCINATION] = 1;
      last_for(STATUS_HALLUCINATION, hallucination_minutes + random(1000));
      break;
    case WISER:
      // These gains have no running time. The maxima are rescaled after them, so that they are
      // worked out from the new attributes.
      c.attributes[ATTR_INTELLIGENCE] += 2;
      c.attributes[ATTR_WISDOM] += 2;
      c.rescale_hp_mp();
      break;
    case UNPOISON:
      c.status[STATUS_POISONED] = 0;
      if (in_battle()) set_battle_creature_effect(current_character, STATUS_POISONED, 0);
      break;
    case HEAL: {
      // The gain stops at the maximum: with 40 of 120 hit points and a gain of 150, the sum 190
      // becomes 120. In a battle the body's numbers are used and changed, not the record's.
      const int gain = 100 + random(100);
      if (in_battle()) {
        const int hp = battle_creature_hit_points(current_character);
        const int max = battle_creature_max_hit_points(current_character);
        const int healed = hp + gain > max ? max : hp + gain;
        set_battle_creature_hit_points(current_character, healed, max);
      } else {
        c.hit_points = c.hit_points + gain > c.max_hit_points ? c.max_hit_points : c.hit_points + gain;
      }
      break;
    }
    // Here the status entry is a running number, not a flag: two of the same herb take it from 0
    // to 6.
    case RESIST: c.status[row.status] = static_cast<uint16_t>(c.status[row.status] + 3); break;
  }
  // The message lies in format_buffer, so it has to be told before another with_name call replaces
  // it. A pattern without %s, such as the hallucination one, comes out unchanged.
  const char *message = with_name(row.message, c.name);
  // The healing and the antidote are told even to the silent eat command.
  const bool always_told = row.effect == UNPOISON || row.effect == HEAL;
  if (always_told) {
    if (in_battle()) {
      show_message(message);
    } else {
      add_message(message);
      draw_party_panel(0);
    }
  } else if (with_messages == 1) {
    say_message(message);
  }
  // Must follow the switch, which sets the status that the new maxima are to take into account.
  if (row.effect == HALLUCINATE) rescale_with_battle_body();
  if (!in_battle()) draw_party_panel(0);
}

// The eat command gets the emptied slot back where it was, with no compacting, new encumbrance or
// drawing. On the other path compacting may put a different item in this slot, so callers must not
// read the reference afterwards.
void eat_up(Item &item) {
  clear_item(item);
  if (context_mode == context_eat_command) return;
  compact_backpack(current_character);
  update_encumbrance(eater());
  if (!in_battle()) draw_party_panel(0);
}

// ---- drinking ---------------------------------------------------------------

void use_up(Item &item) {
  // The name has to be read before clear_item wipes it, or the kind would not become known.
  mark_item_identified(item.name);
  clear_item(item);
  compact_backpack(current_character);
  spell_auto_target = -1;
}

// A "said" row: the screen is redrawn first.
void said(const char *text) {
  party_view.redraw_screen(0);
  say_message(text);
}

// The drinker dies of the potion. Outside a battle the potion is one of
// the belongings he leaves on the ground; in a battle it is used up.
void die_of_potion(Item &item, const char *first_line) {
  // first_line chooses between two potions: filled for the acid, empty for the potion of death. It
  // opens the message outside a battle; inside one it only decides whether the acid line is shown
  // and what the drink costs.
  Character &c = eater();
  c.death_cause = DEATH_POTION;
  if (!in_battle()) {
    char text[240];
    std::snprintf(text, sizeof text, "%s%.16s dies!", first_line, c.name);
    add_message(text);
    c.kill_character();
    c.drop_character_belongings();
    return;
  }
  if (first_line[0]) {
    battle_message_line.show_battle_message("Aargh! This seems to be acid!");
    battle_message_line.pause_message();
  }
  battle_message_line.show_battle_message(with_name("%s dies!", c.name));
  kill_creature(current_character, 0);
  battle_message_line.draw_battle_screen();
  battle_message_line.pause_message();
  battle_message_line.show_battle_message("");
  // Acid costs the usual points of an item, the potion of death all that the creature has left.
  if (first_line[0]) spend_item_use_points();
  else spend_all_acting_points();
  use_up(item);
}

// Raises the value entry of each listed skill by the amount; a skill whose entry comes back
// negative has none and is passed over.
void add_to_skills(Character &c, std::initializer_list<int> skills, double amount) {
  for (int skill : skills) {
    const int entry = skill_value_entry(skill);
    if (entry >= 0) c.values[entry] += amount;
  }
}

void poison_roll() {
  Character &c = eater();
  const int resistance = resistance_value(current_character, HARM_POISON);
  // The open roll must reach 20 plus the resistance: with resistance 30, a roll of 55 gives 55 +
  // 80 - 30 = 105 and poisons, while 45 gives 95 and only tastes awful.
  const int roll = roll_open_d100() + 80 - resistance;
  const int kind = c.status[STATUS_POISONED];
  // A kind other than these two is left as it is, so a drink does not replace it with kind 1. The
  // separate test for resistance 100 keeps even a very high open roll from poisoning.
  if ((kind == not_poisoned || kind == weakened_light_poison) && roll >= 100 && resistance < 100) {
    if (in_battle()) set_battle_creature_effect(current_character, STATUS_POISONED, 1);
    else c.status[STATUS_POISONED] = 1;
    // The minutes are noted for a party member in either case, whether the body or the record took
    // the poison.
    last_for(STATUS_POISONED, 15 + random(30));
    show_message(with_name("%s feels poisoned!", c.name));
  } else {
    show_message("Yuck! This tastes awful!");
  }
}

// Has three outcomes: a golem feels nothing, a drinker outside a battle gets the lasting state,
// and one in a battle gets the effect and some frenzy rounds on his body. The potion is used up in
// all three, and each costs a turn or action points.
void rage(Item &item, const UsePlace &place) {
  Character &c = eater();
  party_view.redraw_screen(0);
  if (c.race == RACE_GOLEM) {
    if (in_battle()) {
      say_message("Nothing happens!");
      spend_item_use_points();
    } else {
      add_message("Nothing happens!");
      battle_message_line.pause_message();
      draw_party_panel(0);
      place.pass_turn();
    }
  } else if (!in_battle()) {
    add_message(with_name("%s shrieks in anger!", c.name));
    apply_spell_status(current_character, rage_potion_state);
    draw_party_panel(0);
    place.pass_turn();
  } else {
    show_message(with_name("%s shrieks in anger!", c.name));
    set_battle_creature_effect(current_character, STATUS_RAGE, 1);
    const int16_t frenzy = static_cast<int16_t>(5 + random(2));
    // battle_record may give null, and then only the effect above is set.
    if (BattleCreature *body = battle_record(current_character)) body->frenzy_rounds = frenzy;
    spend_item_use_points();
  }
  use_up(item);
}

// Refused in a battle, where the early return leaves the potion in its slot and costs no points.
// Otherwise the text waits for a key before the level changes.
void dimensional_travel(Item &item) {
  if (in_battle()) {
    battle_message_line.show_battle_message(with_name("%s doesn't feel like drinking it right now.", eater().name));
    return;
  }
  // Longer than format_buffer: it goes to the message window as it stands.
  add_message(
      "As you drink the potion, you feel the reality twist and change around you. You feel your body being torn "
      "away from the world around you, and transported through a tunnel of multicoloured lights into a different "
      "reality... (Press any key to continue)");
  show_messages();
  read_key();
  show_messages();
  travel_to_level(114, 46, 8);
  use_up(item);
}

// Relies on apply_elixir to leave its last message in format_buffer, or an empty string when it
// had none. Outside a battle the empty string adds no line to the message window.
void drink_elixir(Item &item) {
  party_view.redraw_screen(0);
  apply_elixir(item);
  rescale_hit_points_and_mana();
  if (!in_battle()) {
    if (format_buffer[0]) add_message(format_buffer);
    draw_party_panel(0);
  } else {
    spend_item_use_points();
    char text[240];
    // Copied out because format_buffer is shared: a with_name call made while the screen is
    // redrawn would otherwise change the text before it is shown.
    copy_text(text, format_buffer);
    show_message(text);
  }
  use_up(item);
}

void drink_spell_potion(Item &item, const UsePlace &place) {
  party_view.redraw_screen(0);
  // Kept apart from the item, since the search for further spells and for the potion itself goes
  // on after casts that may move the backpack's contents.
  char name[sizeof item.name];
  copy_text(name, item.name);
  // Every spell the name carries is cast, in table order.
  for (int s = next_spell_in_name(name); s >= 0; s = next_spell_in_name(name, s + 1)) {
    spell_auto_target = current_character;
    cast_item_spell(s, place);
    spend_item_use_points();
  }
  // A spell that opened the inventory screen may have moved the potion.
  Character &c = eater();
  // The original slot is trusted only while it still holds the same name. Otherwise the backpack
  // is searched from its last slot down, and the first potion of that name is used up in its
  // place.
  Item *potion = is_exactly(item.name, name) ? &item : nullptr;
  for (int slot = backpack_size - 1; slot >= 0 && !potion; slot--)
    if (is_exactly(c.backpack[slot].name, name)) potion = &c.backpack[slot];
  if (potion) {
    use_up(*potion);
    return;
  }
  // No such potion is left, so nothing is cleared; the other two steps of use_up are still done.
  mark_item_identified(name);
  spell_auto_target = -1;
}

// The drinks of the table that only taste; each is said.
struct Taste {
  const char *word;
  const char *message;
};
// drink_potion tests these before the other drinks. A hit has no effect on the drinker: it is
// said, costs the item points in a battle and is used up.
const Taste tastes[] = {
    {"Bottle of wine", "The wine tastes great."},
    {"Bottle of elven wine", "The wine tastes fantastic!"},
    {"Bottle of booze", "Oh! This booze tastes very strong!"},
    {"Pint of beer", "The beer tastes great."},
    {"Bottle of water", "Ah! Refreshing."},
    {"Potion of water", "Ah! Refreshing."},
    {"Bottle of beer", "The beer tastes great."},
};

// A drink whose effect is one message, shown; false when the name is none of them.
bool drink_with_shown_effect(const char *name, Character &c) {
  // The branches only choose the message; the shared end shows it and spends the points. The
  // caller uses the potion up on true, and on false goes on to its own tests.
  const char *message = nullptr;
  if (has_word(name, "Eller's potion")) {
    // Bonus mana is one of the values the rescale works from, so the rescale has to come after it.
    c.values[VALUE_BONUS_MP] += 5.0;
    rescale_hit_points_and_mana();
    message = "%s's mana increases!";
  } else if (has_word(name, "Elixir of weaponry")) {
    add_to_skills(c,
                  {SKILL_SWORD, SKILL_AXE, SKILL_TWO_HANDED_SWORD, SKILL_TWO_HANDED_AXE, SKILL_MACE, SKILL_BOW,
                   SKILL_CROSSBOW, SKILL_STAFF, SKILL_POLEARM, SKILL_MARTIAL_ARTS, SKILL_DAGGER, SKILL_THROWING},
                  5.0);
    message = "%s's feels more skilled with weapons!";
  } else if (has_word(name, "Potion of blood") || has_word(name, "Bottle of blood")) {
    message = "Yuck! This is some kind of blood!";
  } else if (has_word(name, "Elixir of adomize")) {
    c.portrait_x = 256;
    c.portrait_y = 560;
    draw_party_portraits();
    message = "%s looks a little bit different now!";
  } else if (has_word(name, "Elixir of enfeeblement")) {
    c.status[STATUS_WEAKENED] = 1;
    // Called after the status is set, and in the form that also carries a battle body's hit points
    // over to the new maximum.
    rescale_with_battle_body();
    message = "%s feels very weak!";
  } else if (has_word(name, "Elixir of wizards")) {
    add_to_skills(c, {SKILL_MAGIC}, 15.0);
    c.attributes[ATTR_INTELLIGENCE] += 1;
    rescale_hit_points_and_mana();
    message = "%s feels more skilled in magic.";
  } else if (has_word(name, "Elixir of priests")) {
    add_to_skills(c, {SKILL_PRAYER}, 15.0);
    c.attributes[ATTR_WISDOM] += 1;
    rescale_hit_points_and_mana();
    message = "%s feels more skilled in prayers.";
  } else if (has_word(name, "Elixir of demonblood")) {
    // Alignment 0 is the evil end, so a drinker already there gets no change, though the potion is
    // spent as well.
    if (c.alignment == 0) {
      message = "Nothing happens!";
    } else {
      c.alignment = 0;
      message = "%s starts to look evil!";
    }
  } else {
    return false;
  }
  show_message(with_name(message, c.name));
  spend_item_use_points();
  return true;
}

}  // namespace

// Names the meal, looks the item up, applies the food or herb and then charges for the action. The
// lookup goes through the first foods, the herbs and the remaining foods, and stops at the first
// hit, so food and herb are not both set.
void eat_item(Item &item, int with_messages, const UsePlace &place) {
  Character &c = eater();
  char name[60];
  // The item may be renamed or cleared while it is eaten, so the lookups and the identification
  // work on this copy.
  copy_text(name, item.name);
  const bool mouldy = has_word(name, "Mouldy");
  // The eat command gets no such line, and in a battle the window is not used for it. The name is
  // lowered only in a second copy, for the text.
  if (context_mode != context_eat_command && !in_battle()) {
    char lowered[60];
    copy_text(lowered, name);
    for (char &ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    char text[240];
    std::snprintf(text, sizeof text, "%.16s eats the %s.", c.name, lowered);
    add_message(text);
  }
  const Food *food = food_row(name, foods);
  const Herb *herb = food ? nullptr : herb_row(name);
  if (!food && !herb) food = food_row(name, foods_after_herbs);
  if (food) {
    eat_food(item, *food, mouldy, with_messages);
    // A row with stays_as has already put the remains in the slot, and clearing it here would
    // throw them away.
    if (!food->stays_as) eat_up(item);
  } else if (herb) {
    mark_item_identified(name);
    eat_herb(*herb, with_messages);
    eat_up(item);
  } else if (with_messages == 1) {
    add_message("You can't eat that.");
  }
  // This is outside the lookup, so an attempt to eat something that is not food also costs the
  // points or the turn.
  if (in_battle()) spend_item_use_points();
  else if (context_mode != context_eat_command) place.pass_turn();
}

// A chain of name tests where the first hit decides. Apart from the checks at the top, the order
// matters: the special drinks come first, then whole families such as "of poison" and "Elixir",
// and what is left is treated as a spell potion.
void drink_potion(int slot, const UsePlace &place) {
  // Cleared before anything can return, so a target left from an earlier cast does not reach this
  // drink.
  spell_auto_target = -1;
  if (slot < 0 || slot >= backpack_size) return;
  Character &c = eater();
  Item &item = c.backpack[slot];
  if (!is_drinkable(item.name)) {
    party_view.redraw_screen(0);
    say_message("You can't drink that.");
    return;
  }
  // Points into the slot itself, so it must not be read once the item has been used up; the
  // branches that use it up return at once.
  const char *name = item.name;
  for (const Taste &t : tastes)
    if (has_word(name, t.word)) {
      said(t.message);
      spend_item_use_points();
      use_up(item);
      return;
    }
  if (has_word(name, "Potion of acid")) return die_of_potion(item, "Aargh! This seems to be acid! ");
  if (has_word(name, "Potion of dimensional travel")) return dimensional_travel(item);
  if (has_word(name, "Potion of death")) return die_of_potion(item, "");
  // Has to stand above the "Elixir" test: "Elixir of wizards" would otherwise go to drink_elixir,
  // which knows none of the words in it.
  if (drink_with_shown_effect(name, c)) return use_up(item);
  if (has_word(name, "Potion of Djinni")) {
    wish(current_character);
    spend_item_use_points();
    if (in_battle()) battle_message_line.pause_message();
    return use_up(item);
  }
  if (has_word(name, "Potion of starvation")) {
    c.hunger = 8.0;
    show_message(with_name("%s's starts to starve!", c.name));
    spend_item_use_points();
    spell_auto_target = -1;
    copy_text(item.shown_name, item.name);
    return;
  }
  // Catches any drink whose name carries these words, whatever container it comes in; the same
  // holds for "of rage" below.
  if (has_word(name, "of poison")) {
    poison_roll();
    spend_item_use_points();
    return use_up(item);
  }
  if (has_word(name, "of rage")) return rage(item, place);
  if (has_word(name, "Elixir")) return drink_elixir(item);
  // No test guards this call, so a drinkable item without a spell in its name also comes here: the
  // loop casts nothing and the drink is used up.
  drink_spell_potion(item, place);
}

// Works on its own copy of the item and goes through all the words without stopping, so a name
// with two of them gives both gains. Using up the potion is left to the caller.
void apply_elixir(Item elixir) {
  Character &c = eater();
  const char *name = elixir.name;
  // The material in the name sets the strength of the attribute gains: a bonus of 0 gives 1 point,
  // a bonus of 2 gives 3.
  const int b = material_bonus(name);
  // Cleared first, so that a text from an earlier call is not taken for this elixir's message.
  format_buffer[0] = 0;
  struct Gain {
    const char *word;
    int attribute;
    const char *message;
  };
  static const Gain gains[] = {
      {"strength", ATTR_STRENGTH, "%s's strength increases."},
      {"dexterity", ATTR_DEXTERITY, "%s's dexterity increases."},
      {"intelligence", ATTR_INTELLIGENCE, "%s's intelligence increases."},
      {"constitution", ATTR_CONSTITUTION, "%s's constitution increases."},
      {"wisdom", ATTR_WISDOM, "%s's wisdom increases."},
      {"willpower", ATTR_WILLPOWER, "%s's willpower increases."},
      {"learning", ATTR_LEARNING, "%s's learning increases."},
      {"charisma", ATTR_CHARISMA, "%s's charisma increases."},
  };
  for (const Gain &g : gains) {
    // The level gain is tested between strength and dexterity.
    if (g.attribute == ATTR_DEXTERITY && has_word(name, "gain level")) {
      const int threshold = c.check_level_up();
      // Experience is set to 10 above the threshold and the level check is run again: a threshold
      // of 5000 gives 5010. The sum is made in 64 bits and clamped, since near the top of int it
      // would overflow.
      c.experience = clamp_to_int(static_cast<int64_t>(threshold) + 10);
      c.check_level_up();
    }
    if (!has_word(name, g.word)) continue;
    c.attributes[g.attribute] += b + 1;
    // Called for what it leaves in format_buffer, not for its result; a later gain writes over it.
    with_name(g.message, c.name);
  }
  if (has_word(name, "mana")) {
    // Unlike the attribute gains, this one and the life gain below do not depend on the material.
    c.values[VALUE_BONUS_MP] += 3 + random(5);
    with_name("%s's mana increases.", c.name);
  }
  if (has_word(name, "life")) {
    c.values[VALUE_BONUS_HP] += 3 + random(5);
    with_name("%s's life increases.", c.name);
  }
  if (has_word(name, "heavens")) {
    for (int &a : c.attributes) a += b + 1;
    with_name("%s feels great!", c.name);
  }
  // Done once at the end, when all the attributes and bonuses the maxima depend on are in place.
  rescale_hit_points_and_mana();
}
