// The item keys. Tests by name use the selected row itself; the change acts
// on the backpack slot the row was made from. A refusal changes no item,
// gold, magic point or action point.
#include "inventory_screen/item_keys.h"

#include <cstdio>
#include <cstring>

#include "actions/eating_drinking.h"
#include "actions/reading_using.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/missiles_throwing.h"
#include "bodies/body_values.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_view.h"
#include "characters/skills.h"
#include "inventory/acting_creature.h"
#include "inventory/identification.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "inventory_screen/inventory_view.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/sound_ids.h"

namespace {

// The first two texts hold a %s for a character's name and go through refuse_named; the next two
// go to show_message as they stand.
constexpr const char *no_room = "There's no room in %s's backpack.";
constexpr const char *cannot_carry = "%s is dead and can't carry any items.";
constexpr const char *no_points = "Not enough movement points.";
constexpr const char *not_in_arena = "Not allowed in the gladiator arena.";
// Must agree with the test magic_points <= 9 in identify_by_spell: raising the cost alone would
// let a caster's points fall below zero.
constexpr int identify_cost = 10;
// parse_small_count reads at most four digits, so no stack holds more.
constexpr int largest_stack = 9999;

Character &shown() { return characters[current_character]; }

// Returns inventory_stays so that a key can refuse in a single return statement and leave the
// screen open.
int show_message(const char *text) {
  inventory_message(text);
  return inventory_stays;
}

int refuse_named(const char *pattern, const char *name) {
  inventory_message_named(pattern, name);
  return inventory_stays;
}

// Only the names are cleared; the other fields keep their values. An empty name is what marks the
// slot as free, so callers run compact_backpack and rebuild the list afterwards.
void empty_names(Item &item) {
  item.name[0] = 0;
  item.shown_name[0] = 0;
}

// The slot behind the selected row; -1 when the row is empty.
int selected_slot() { return backpack_item_of_row(list_cursor) ? trade_list[list_cursor].x : -1; }

bool is_orb(const char *name) {
  return any_exact(name, {"Orb of Fire", "Orb of Earth", "Orb of Air", "Orb of Water"});
}

// The receiver of t and g: a reachable party member.
Character *receiver() {
  // The range test must come first, because the slot number is used as an index into characters.
  // Death, weight and room are left to the callers.
  if (transfer_target < 0 || transfer_target > 7 || is_empty_party_slot(transfer_target)) return nullptr;
  return &characters[transfer_target];
}

// Cuts total into stacks of at most largest_stack, so that parse_small_count can read them back:
// 20500 becomes 9999, 9999 and 502. A total of 0 adds nothing, so callers need no test of their
// own. The pattern must hold exactly one %d.
void add_stacks(int total, const char *pattern) {
  while (total > 0) {
    const int count = total > largest_stack ? largest_stack : total;
    char name[60];
    std::snprintf(name, sizeof name, pattern, count);
    add_item_by_names(current_character, name, name);
    total -= count;
  }
}

}  // namespace

int drink_selected(const UsePlace &place) {
  if (shown().dead) return show_message("This character is dead.");
  if (in_battle() && fighting_in_arena()) return show_message(not_in_arena);
  const Item *row = selected_row();
  if (!row) return inventory_unchanged;
  // The point is only tested here, not spent, and outside a battle it is not asked for.
  if (in_battle() && acting_points() < 1) return show_message(no_points);
  if (!is_drinkable(row->name)) return show_message("You can't drink this item.");
  drink_potion(selected_slot(), place);
  return inventory_item_used;
}

int eat_selected(const UsePlace &place) {
  if (shown().dead) return show_message("This character is dead.");
  const Item *row = selected_row();
  Item *item = backpack_item_of_row(list_cursor);
  if (!row || !item) return inventory_unchanged;
  // 0 means not food and 1 a meal, which is refused in a battle; other values may be eaten there
  // too.
  const int food = is_food_item(row->name);
  // The food != 0 part lets a golem with, say, a sword selected fall through to the answer about
  // the item instead.
  if (shown().race == RACE_GOLEM && food != 0) return show_message("This character can not eat.");
  if (food == 0) return show_message("You can't eat this item.");
  // Herbs and mushrooms are quick enough for a battle; a meal is not.
  if (in_battle() && food == 1) return show_message(no_points);
  if (!in_battle()) party_view.redraw_screen(0);
  eat_item(*item, 1, place);
  return inventory_item_used;
}

int read_selected(const UsePlace &place) {
  const Item *row = selected_row();
  Item *item = backpack_item_of_row(list_cursor);
  if (shown().dead || !row || !item) return inventory_unchanged;
  if (in_battle()) {
    // Books are refused in a battle however many points are left, with the same message as a lack
    // of points.
    if (acting_points() < 1 || has_word(row->name, "Book")) return show_message(no_points);
    if (fighting_in_arena()) return show_message(not_in_arena);
    if (battle_creature_effect(acting_creature(), SPELL_BLINDNESS) != 0)
      return show_message("You're blind, you can't read!");
  }
  if (!is_readable(row->name)) return show_message("You can't read this item.");
  read_book(*item, selected_slot(), place);
  return inventory_visit_ended;
}

int use_selected(const UsePlace &place) {
  const Item *row = selected_row();
  Item *item = backpack_item_of_row(list_cursor);
  if (shown().dead || !row || !item) return inventory_unchanged;
  if (!is_usable_tool(*row)) return show_message("You can't use this item.");
  // Only a result of 1 counts as used; after any other result the screen stays open.
  return use_item(*item, selected_slot(), place) == 1 ? inventory_item_used : inventory_stays;
}

int zap_selected(const UsePlace &place) {
  if (shown().dead) return show_message("This character is dead.");
  if (in_battle() && fighting_in_arena()) return show_message(not_in_arena);
  if (in_battle() && acting_points() < 1) return show_message(no_points);
  const Item *row = selected_row();
  // An empty row gets this message too, where the other use keys return inventory_unchanged
  // without a word.
  if (!row || rechargeable_kind(*row) == 0) return show_message("You can't zap this item.");
  if (!in_battle()) party_view.redraw_screen(0);
  zap_wand(selected_slot(), place);
  return inventory_item_used;
}

int throw_selected() {
  if (!selected_row()) return inventory_unchanged;
  // Points are read without asking in_battle first, so the caller must offer this key in a battle
  // only.
  if (acting_points() < 2)
    return show_message("Not enough movement points. You need 2 movement points in order to throw an item.");
  party_view.redraw_screen(0);
  throw_item(selected_slot());
  return inventory_visit_ended;
}

// Chooses the caster among all eight records, not just the shown one, then rolls against that
// member's prayer skill. The refusals come before the magic points are taken.
int identify_by_spell() {
  int caster = -1, prayer = 0;
  for (int m = 0; m < 8; m++) {
    Character &c = characters[m];
    if (!c.knows_spell(SPELL_IDENTIFY) || c.magic_points <= 9 || c.dead) continue;
    const int skill = c.get_skill(SKILL_PRAYER);
    // The strict comparison gives a tie to the lower party slot, and a member without prayer skill
    // is passed over.
    if (skill > 0 && (caster < 0 || skill > prayer)) {
      caster = m;
      prayer = skill;
    }
  }
  if (caster < 0)
    return show_message("No one in your party knows the Identify spell or you don't have enough magic points to cast it.");
  Item *item = selected_item();
  if (!item) return inventory_unchanged;
  // Equal names mean that the item is already identified; the success branch below makes them
  // equal.
  if (std::strcmp(item->shown_name, item->name) == 0) return show_message("There is no need to identify this item.");
  Character &c = characters[caster];
  // Paid before the roll, so a failed cast costs the points as well.
  c.magic_points -= identify_cost;
  const int position = find_spell_index(SPELL_IDENTIFY);
  const int level = position >= 0 ? spell_table[position].level : 0;
  // With prayer 150 and a spell of level 3 the roll must be below 47. At prayer 100 and level 0
  // the bound is already 0, so skill counts only above 100 plus the level.
  if (random(100) < prayer - 100 - level) {
    game.play_sound(sound_casting_roll);
    copy_text(item->shown_name, item->name);
    mark_item_identified(item->name);
    rebuild_list();
    draw_item_list_panel(1);
    char message[240];
    std::snprintf(message, sizeof message, "%.16s identifies the item as: %s", c.name, item->name);
    return show_message(message);
  }
  game.play_sound(sound_casting_roll);
  pause_after_action();
  game.play_sound(sound_cast_failed);
  return refuse_named("%s failed to cast the Identify spell.", c.name);
}

int drop_selected() {
  Item *item = backpack_item_of_row(list_cursor);
  if (!item) return inventory_unchanged;
  Character &c = shown();
  // Outside a battle the item lands on the party's square; in a battle acting_square replaces both
  // values.
  int x = party_x, y = party_y;
  if (in_battle()) {
    if (acting_points() < 1) return show_message(no_points);
    acting_square(&x, &y);
  }
  // A copy, because the slot is emptied below while is_orb still needs the name at the end.
  const Item dropped = *item;
  // A full ground table keeps the item in the backpack rather than lose it.
  if (drop_item_on_ground(dropped, x, y) != 0) return show_message("There is no room on the ground here.");
  ground_items_here = 1;
  // The point is spent only now, after the ground has taken the item.
  if (in_battle()) {
    spend_acting_points(1);
    clear_backpack_slot(c, selected_slot());
  } else {
    empty_names(*item);
  }
  // Items may move to other slots here, so neither item nor the row's slot number may be used
  // until the list is rebuilt.
  compact_backpack(999);
  rebuild_list_after(ListChange::dropped, trade_list_count);
  update_encumbrance(c);
  if (!in_battle() && is_orb(dropped.name)) check_orbs_placed();
  return inventory_stays;
}

int transfer_selected() {
  Character *to = receiver();
  if (!to) return inventory_unchanged;
  if (backpack_full(*to)) return refuse_named(no_room, to->name);
  if (!to->within_double_capacity()) return refuse_named("%s can't carry anymore.", to->name);
  if (to->dead) return refuse_named(cannot_carry, to->name);
  Item *item = backpack_item_of_row(list_cursor);
  if (!item) return inventory_unchanged;
  const int rows_before = trade_list_count;
  // Room was tested above, so the result is not looked at, unlike in give_selected.
  add_item(transfer_target, *item);
  empty_names(*item);
  compact_backpack(999);
  rebuild_list_after(ListChange::passed_on, rows_before);
  update_encumbrance(shown());
  return inventory_stays;
}

int give_selected() {
  Character *to = receiver();
  Item *item = backpack_item_of_row(list_cursor);
  if (!to || !item) return inventory_unchanged;
  const int rows_before = trade_list_count;
  // A nonzero result means the item was not taken. The giver's slot is emptied only after this
  // test, so a refusal leaves the item where it was.
  if (add_item(transfer_target, *item) != 0) return refuse_named(no_room, to->name);
  empty_names(*item);
  compact_backpack(999);
  rebuild_list_after(ListChange::passed_on, rows_before);
  return inventory_stays;
}

int split_selected_stack() {
  // On the ground list the rows are not record 8's own items.
  if (ground_list_shown()) return inventory_unchanged;
  Character &c = shown();
  // One free slot is enough: the old stack's slot is freed and two stacks are added.
  if (backpack_full(c)) return refuse_named(no_room, c.name);
  const Item *row = selected_row();
  // An empty row counts as 0 and gets the same message as an item without a number.
  const int n = row ? parse_small_count(row->name) : 0;
  if (n < 1) return show_message("You must select arrows/bolts first.");
  message_box("How many would you like to extract?| | ");
  if (input_text(240, 202, colour_text, 4, 1) != 1) return inventory_stays;
  Item *item = backpack_item_of_row(list_cursor);
  const int kind = item ? shown_name_slot_kind(*item) : SLOT_NONE;
  if (kind == SLOT_ARROWS || kind == SLOT_BOLTS) {
    int k = 0;
    // The bound on k stops the loop before int can overflow: k ends at 999999 at most. Text that
    // doesn't start with a digit gives 0, which the next test rejects.
    for (const char *p = text_line_buffer; *p >= '0' && *p <= '9' && k < 100000; p++) k = 10 * k + (*p - '0');
    // Both parts must keep at least one piece: from 50 arrows, 20 gives stacks of 20 and 30, while
    // 0 or 50 changes nothing.
    if (k >= 1 && k < n) {
      const char *pattern = kind == SLOT_ARROWS ? "%d arrows" : "%d bolts";
      // The old stack must go before the new ones are added, both to free its slot and to keep the
      // arrows from being counted twice.
      clear_item(*item);
      compact_backpack(current_character);
      add_stacks(k, pattern);
      add_stacks(n - k, pattern);
    }
  }
  rebuild_list();
  return inventory_stays;
}

// Takes the readable stacks out of the backpack while summing them by kind, then adds the sums
// back. Stacks of 6000 and 6000 arrows come back as 9999 and 2001. As no readable stack exceeds
// 9999, the new stacks need no more slots than were cleared.
int combine_stacks() {
  if (ground_list_shown()) return inventory_unchanged;
  Character &c = shown();
  int totals[2] = {0, 0};
  const int kinds[2] = {SLOT_ARROWS, SLOT_BOLTS};
  for (int k = 0; k < 2; k++)
    for (Item &item : c.backpack) {
      if (item.name[0] == 0 || shown_name_slot_kind(item) != kinds[k]) continue;
      // A stack without a readable count is left as it is, not merged away.
      const int count = parse_small_count(item.name);
      if (count < 1) continue;
      totals[k] += count;
      clear_item(item);
    }
  compact_backpack(current_character);
  add_stacks(totals[0], "%d arrows");
  add_stacks(totals[1], "%d bolts");
  // Also shown when the only stacks present have no readable count.
  if (totals[0] == 0 && totals[1] == 0) inventory_message("You don't have any arrows/bolts.");
  rebuild_list_after(ListChange::combined, trade_list_count);
  return inventory_stays;
}

int empty_quiver() {
  if (ground_list_shown()) return inventory_unchanged;
  Character &c = shown();
  // Asks for one free slot only, though arrows and bolts need one each.
  if (backpack_full(c)) return refuse_named(no_room, c.name);
  if (c.dead) return refuse_named(cannot_carry, c.name);
  char name[60];
  if (c.arrows > 0) {
    std::snprintf(name, sizeof name, "%d arrows", (int)c.arrows);
    // The quiver is set to 0 only when receive_item reports 0, so arrows that found no place stay
    // in it.
    if (c.receive_item(make_item(name, name, 0)) == 0) c.arrows = 0;
  }
  if (c.bolts > 0) {
    std::snprintf(name, sizeof name, "%d bolts", (int)c.bolts);
    // The last free slot may have gone to the arrows: the bolts then stay.
    if (c.receive_item(make_item(name, name, 0)) == 0) c.bolts = 0;
  }
  rebuild_list();
  return inventory_stays;
}
