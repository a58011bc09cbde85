// The inventory screen's entry, key loop, navigation, the choice of the shown
// record and leaving; the key actions live in the units named for them.
#include "inventory_screen/inventory_screen.h"

#include <cstdio>
#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/character_sheet.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/inventory_entry.h"
#include "characters/party_view.h"
#include "inventory/acting_creature.h"
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/equipping.h"
#include "inventory_screen/inventory_links.h"
#include "inventory_screen/inventory_view.h"
#include "inventory_screen/item_keys.h"
#include "inventory_screen/item_services.h"
#include "inventory_screen/trading.h"
#include "inventory_screen/use_places.h"
#include "items/ground_items.h"
#include "magic/perform_spell.h"
#include "map_turn/exploration_turn.h"
#include "spells/spell_table.h"
#include "ui/help_entry.h"
#include "ui/keys.h"
#include "ui/message_window.h"

// Runs the inventory as a key loop over one shown record, either a party member or record 8.
// run_inventory_screen settles the record, the list and the cursors, then draws, reads a key and
// passes it to handle_key until a handler returns a code that is not one of the "stay" codes. The
// handlers share global state: the shown record, the list rows, the list cursor with its first
// visible row, and the focus between list and equipment. Code that changes the record or its items
// must rebuild the list and repair the cursor before the next drawing. The UsePlace handed down
// separates map from battle, so the same loop serves both.
const int equipment_line_slots[equipment_lines] = {
    WORN_HELMET,    WORN_NECK,       WORN_CLOAK,     WORN_ARMOUR,    WORN_RIGHT_HAND,
    WORN_LEFT_HAND, WORN_RIGHT_RING, WORN_LEFT_RING, WORN_GAUNTLETS, WORN_BOOTS,
};
// Matched to equipment_line_slots by index, so a line moved in one table must move in the other.
const char *const equipment_line_labels[equipment_lines] = {
    "Head:", "Neck:", "Cloak:", "Body:", "Right hand:", "Left hand:", "Right ring:", "Left ring:", "Gauntlets:",
    "Boots:",
};

namespace {

// The inventory a sheet or the skills screen was left for, in the same place.
void inventory_if_asked(int exit, const UsePlace &place);

// What a cursor move gives the loop: the panels it changed are already on
// the screen.
constexpr int panels_drawn = -102;
// A page is six single steps, fewer than the fifteen rows shown, so some rows of the old page stay
// in view.
constexpr int page_step = 6;
constexpr int last_equipment_line = equipment_lines - 1;

// The bounds are tested before the name, so trade_list is never read outside its filled rows. Row
// trade_list_count counts as empty, which is how a move down notices the end of the list.
bool row_empty(int r) { return r < 0 || r >= trade_list_count || trade_list[r].name[0] == 0; }

// Gives 0 for an empty list too, so the cursor keeps a legal value there; whoever uses the row
// must still ask row_empty.
int last_row() { return trade_list_count > 0 ? trade_list_count - 1 : 0; }

// Scrolls once the cursor would enter the top four rows: with list_top 5 and cursor 9 the cursor
// becomes 8, 8 - 5 is below 4, and list_top drops to 4. The caller makes sure the cursor is above
// 0.
void cursor_up_one() {
  list_cursor--;
  if (list_cursor - list_top < 4 && list_top > 0) list_top--;
}

// The mirror of cursor_up_one: with 20 rows and list_top 0, moving from 10 to 11 scrolls to
// list_top 1. The second test stops list_top at 5, where the last fifteen rows fill the panel. The
// caller checks that the next row is filled.
void cursor_down_one() {
  list_cursor++;
  if (list_cursor - list_top > 10 && list_top + list_rows_shown < trade_list_count) list_top++;
}

// With 20 rows the cursor goes to 19 and list_top to 5. With 8 rows list_top would be -7 and is
// set to 0.
void cursor_to_end() {
  list_cursor = last_row();
  list_top = list_cursor - (list_rows_shown - 1);
  if (list_top < 0) list_top = 0;
}

// The cursor always stands inside the list and inside the rows shown.
void keep_cursor_in_list() {
  if (list_cursor > last_row()) list_cursor = last_row();
  if (list_cursor < 0) list_cursor = 0;
  // The window moves only after the cursor is final, since both of its limits are measured from
  // the cursor.
  if (list_top > list_cursor) list_top = list_cursor;
  // Cursor 17 with list_top 0 lies below the fifteen rows shown, so list_top becomes 3.
  if (list_top < list_cursor - (list_rows_shown - 1)) list_top = list_cursor - (list_rows_shown - 1);
  if (list_top < 0) list_top = 0;
}

// For moves inside the list: draws and shows just the two panels that depend on the list cursor,
// and its result tells the loop to skip the full redraw.
int list_panels() {
  draw_item_list_panel(1);
  draw_item_detail_panel(1);
  return panels_drawn;
}

// Used by the equipment keys, because a move there can hand the focus to the list and so change
// all three panels.
int all_panels() {
  draw_item_list_panel(1);
  draw_equipment_panel(1);
  draw_item_detail_panel(1);
  return panels_drawn;
}

// List and equipment lines form one ring when the list belongs to a member: up from the first row
// enters the last equipment line, down from the last row enters the first. For any other list the
// cursor stops at the ends.
int navigate_list(int key) {
  const bool ring = trade_list_of_member == 1;
  switch (key) {
    case key_code_north:
      if (list_cursor <= 0) {
        if (!ring) return inventory_unchanged;
        equipment_focus = 1;
        equipment_cursor = last_equipment_line;
        return inventory_stays;
      }
      cursor_up_one();
      return list_panels();
    case key_code_south:
      // An empty row ends the list here, so the cursor never steps onto one by moving down.
      if (row_empty(list_cursor + 1)) {
        if (!ring) return inventory_unchanged;
        equipment_focus = 1;
        equipment_cursor = 0;
        return inventory_stays;
      }
      cursor_down_one();
      return list_panels();
    case key_code_north_east:
      // Repeating the single step keeps the scroll margins of cursor_up_one, and the loop ends
      // early at row 0.
      for (int n = 0; n < page_step && list_cursor > 0; n++) cursor_up_one();
      return inventory_stays;
    case key_code_south_east:
      for (int n = 0; n < page_step && !row_empty(list_cursor + 1); n++) cursor_down_one();
      return inventory_stays;
    case key_code_north_west:
      list_cursor = 0;
      list_top = 0;
      return list_panels();
    case key_code_south_west:
      cursor_to_end();
      return list_panels();
  }
  return inventory_unchanged;
}

// Closes the ring of navigate_list from the other side: up from the first line enters the last
// list row, down from the last line enters the list again.
int navigate_equipment(int key) {
  switch (key) {
    case key_code_north:
      if (equipment_cursor > 0) {
        equipment_cursor--;
      } else {
        cursor_to_end();
        equipment_cursor = 0;
        equipment_focus = 0;
      }
      return all_panels();
    case key_code_south:
      if (equipment_cursor < last_equipment_line) {
        equipment_cursor++;
      } else {
        equipment_cursor = last_equipment_line;
        // Enters at the first visible row rather than row 0, so the list keeps its scroll
        // position.
        list_cursor = list_top;
        equipment_focus = 0;
      }
      return all_panels();
    case key_code_north_west:
      equipment_cursor = 0;
      return all_panels();
    case key_code_south_west:
      equipment_cursor = last_equipment_line;
      return all_panels();
  }
  return inventory_unchanged;
}

// An x of -1 marks a slot to pass over, and it is tested first so that a searched cell with x -1
// matches nothing.
bool items_on_ground_cell() {
  const Item *table = current_ground_table();
  for (int n = 0; n < current_ground_capacity(); n++)
    if (table[n].x != -1 && table[n].x == inventory_ground_x && table[n].y == inventory_ground_y) return true;
  return false;
}

// The record is set first because the armour figures and the list are both computed from it. The
// list cursor starts over, while the equipment line and its focus are kept between members, so the
// same worn line can be compared from one to the next.
int show_record(int record) {
  current_character = record;
  // Record 8 has no equipment lines to stand on, so the focus must return to the list.
  if (record == pseudo_record) equipment_focus = 0;
  refresh_shown_armour();
  list_cursor = 0;
  list_top = 0;
  rebuild_list();
  return inventory_stays;
}

int step_record(int key) {
  const int step = key == '.' ? 1 : -1;
  const bool with_record_8 = trade_mode == 1 || ground_items_here == 1;
  // In a battle only the acting creature and, when items lie on the cell, record 8 can be reached,
  // and the key switches between the two.
  if (in_battle()) {
    if (current_character == pseudo_record) return show_record(acting_creature());
    return show_record(ground_items_here == 1 ? pseudo_record : current_character);
  }
  if (is_one_character_game()) {
    if (!with_record_8) return show_record(0);
    return show_record(current_character == pseudo_record ? 0 : pseudo_record);
  }
  // Records 0 to 7 form the ring, with record 8 added when there are wares or ground items to
  // show.
  const int ring = with_record_8 ? 9 : 8;
  int here = current_character;
  // A record outside the ring is moved to an end so that the step lands on a member: record 8 in a
  // ring of 8 gives 0 going forward and 7 going back.
  if (here < 0 || here >= ring) here = step > 0 ? ring - 1 : 0;
  // Adding the ring's size keeps the remainder from going negative: back from 0 in a ring of 9 is
  // (0 - 1 + 9) % 9 = 8.
  return show_record((here + step + ring) % ring);
}

// Key '1' is record 0. In a battle only the acting creature's own digit works, and in a
// one-character game only '1'.
int digit_record(int key) {
  const int member = key - '1';
  if (in_battle()) return member == acting_creature() ? show_record(member) : inventory_unchanged;
  if (member != 0 && is_one_character_game()) return inventory_unchanged;
  return show_record(member);
}

bool identify_mode(int mode) { return mode == inventory_identify_for_gold || mode == inventory_identify_spell; }

// The two recharge modes are left out on purpose: they work on list rows only, and space_action
// handles them further down.
bool item_service_mode(int mode) {
  return identify_mode(mode) || mode == SPELL_UNCURSE || mode == inventory_repair_by_member ||
         mode == inventory_repair_for_gold || mode == inventory_enchant_for_gold || mode == SPELL_ENCHANT_WEAPON ||
         mode == SPELL_DUPLICATE_ITEM || mode == SPELL_ENCHANT_ITEM;
}

// The order of the tests decides what the key means: wares and ground items first, then a service
// on the selected item, then recharging or putting on a list row, and last taking off a worn item.
int space_action(const UsePlace &place) {
  const Item *row = selected_row();
  if (current_character == pseudo_record && row) {
    if (trade_mode == 1) {
      buy_selected_ware();
      return inventory_stays;
    }
    if (trade_mode == 0) {
      pick_up_selected_item();
      return inventory_stays;
    }
  }
  if (item_service_mode(inventory_mode)) {
    // Follows the focus, so a service can be done on a worn item as well as on one in the
    // backpack.
    Item *item = selected_item();
    if (!identify_mode(inventory_mode)) {
      if (!item) return inventory_unchanged;
      return perform_item_service(place) == 1 ? inventory_visit_ended : inventory_stays;
    }
    // An identified item is simply put on, as in the plain mode.
    if (item && party_member_shown() && std::strcmp(item->shown_name, item->name) != 0)
      return perform_item_service(place) == 1 ? inventory_visit_ended : inventory_stays;
  }
  if (equipment_focus == 0) {
    if (!row) return inventory_unchanged;
    if (inventory_mode == inventory_recharge_for_gold || inventory_mode == SPELL_RECHARGE_WAND) {
      recharge_selected_wand();
      return inventory_stays;
    }
    // Putting an item on in a battle needs at least one point left. The test stands after the
    // services and the recharge, so it does not hold those back.
    if (in_battle() && acting_points() < 1) {
      inventory_message("Not enough movement points.");
      return inventory_stays;
    }
    return put_on_selected_item();
  }
  return take_off_selected_item();
}

int show_spell_of_row() {
  const Item *row = selected_row();
  if (!row) return inventory_unchanged;
  int spell = spell_of_item(*row);
  // The sign test guards the table index, as a negative number from spell_of_item stands for no
  // spell.
  message_box(spell >= 0 ? spell_table[spell].name : "This item carries no spell.");
  read_key();
  return inventory_unchanged;
}

// Hands the game back a party member rather than record 8. While trading, trading_character takes
// precedence over the member who opened the screen.
int leave() {
  if (current_character == pseudo_record && return_character >= 0 && return_character <= 7)
    current_character = return_character;
  if (trade_mode == 1) {
    if (trading_character >= 0 && trading_character <= 7) current_character = trading_character;
    return inventory_left;
  }
  // Only outside trading is the party view drawn again here.
  if (trade_mode == 0) party_view.redraw_screen(0);
  return inventory_left;
}

// The caller has checked that a party member is shown, so current_character is a valid index. The
// item keys work only while the focus is on the list, and reading and using also need a living
// member.
int member_key(int key, const UsePlace &place) {
  const bool list = equipment_focus == 0;
  const bool alive = characters[current_character].dead == 0;
  switch (key) {
    case 'D': return list ? drink_selected(place) : inventory_unchanged;
    case 'e': return list ? eat_selected(place) : inventory_unchanged;
    case 'r': return list && alive ? read_selected(place) : inventory_unchanged;
    case 'u': return list && alive ? use_selected(place) : inventory_unchanged;
    case 'Z': return list ? zap_selected(place) : inventory_unchanged;
    case 'T': return list && in_battle() ? throw_selected() : inventory_unchanged;
    case 'd': return list ? drop_selected() : inventory_unchanged;
    case 't': return list && !in_battle() ? transfer_selected() : inventory_unchanged;
    case 'g': return list && !in_battle() ? give_selected() : inventory_unchanged;
    case 's':
      if (!list) return inventory_unchanged;
      sell_selected_item();
      return inventory_stays;
    case 'x':
      // The sheet can ask for the inventory again, which opens a nested visit. When that one ends,
      // this outer visit ends too instead of going on with outdated state.
      inventory_if_asked(view_character_sheets(), place);
      party_view.redraw_screen(0);
      return inventory_visit_ended;
    case 'z':
      inventory_if_asked(skill_upgrade_screen(0), place);
      party_view.redraw_screen(0);
      return inventory_visit_ended;
  }
  return inventory_unchanged;
}

// Keys that make sense for every record come first, then the digits, and the letters that act on a
// member's items come last, so record 8 never reaches member_key.
int handle_key(int key, const UsePlace &place) {
  switch (key) {
    case key_code_space:
    case key_code_enter: return space_action(place);
    case key_code_west:
    case key_code_east:
      // In a battle the receiver is the acting member, and no strip shows another.
      if (is_one_character_game() || in_battle()) return inventory_unchanged;
      // West adds 7, which is one step back modulo 8: from 0 it gives 7, from 3 it gives 2.
      transfer_target = (transfer_target + (key == key_code_east ? 1 : 7)) % 8;
      if (transfer_target < 0) transfer_target = 0;
      return inventory_stays;
    case key_code_north:
    case key_code_south:
    case key_code_north_east:
    case key_code_south_east:
    case key_code_north_west:
    case key_code_south_west: return equipment_focus == 1 ? navigate_equipment(key) : navigate_list(key);
    case key_code_tab:
      // Without a member's list there are no equipment lines, so the focus has to stay on the
      // list.
      if (trade_list_of_member != 1) return inventory_unchanged;
      equipment_focus = equipment_focus == 1 ? 0 : 1;
      return inventory_stays;
    case '.':
    case ',': return step_record(key);
    case 'I': return identify_by_spell();
    case 'E': return split_selected_stack();
    case 'C': return combine_stacks();
    case 'Q': return empty_quiver();
    case 'L': return cheat_mode == 1 ? show_spell_of_row() : inventory_unchanged;
    case key_code_backspace:
      show_help(help_topic_inventory);
      return inventory_stays;
    case key_code_esc: return leave();
  }
  if (key >= '1' && key <= '8') return digit_record(key);
  if (party_member_shown()) return member_key(key, place);
  return inventory_unchanged;
}

}  // namespace

int party_member_shown() { return current_character >= 0 && current_character <= 7 ? 1 : 0; }

int ground_list_shown() { return current_character == pseudo_record && trade_mode == 0 ? 1 : 0; }

// The pointer leads into trade_list itself, so after a rebuild it may show a different item; take
// what is needed from it before that.
const Item *selected_row() {
  if (row_empty(list_cursor)) return nullptr;
  return &trade_list[list_cursor];
}

// A row is only a copy for display, and its x holds the backpack slot it came from. Changes to an
// item must go through this pointer, as the next rebuild overwrites the row.
Item *backpack_item_of_row(int row) {
  if (row_empty(row) || ground_list_shown()) return nullptr;
  // Record 8 is let through because a trader's wares lie in that record's backpack.
  if (current_character < 0 || current_character > pseudo_record) return nullptr;
  const int slot = trade_list[row].x;
  if (slot < 0 || slot >= backpack_size) return nullptr;
  return &characters[current_character].backpack[slot];
}

Item *selected_item() {
  if (equipment_focus == 0) {
    const Item *row = selected_row();
    if (!row) return nullptr;
    if (ground_list_shown()) {
      // A ground row names a slot of the ground table, never a backpack slot.
      if (row->x < 0 || row->x >= current_ground_capacity()) return nullptr;
      return &current_ground_table()[row->x];
    }
    return backpack_item_of_row(list_cursor);
  }
  if (!party_member_shown() || equipment_cursor < 0 || equipment_cursor >= equipment_lines) return nullptr;
  Item &worn = characters[current_character].worn[equipment_line_slots[equipment_cursor]];
  // An empty worn slot is reported as null, just like an empty list row, so callers need one test
  // for both.
  return worn.name[0] != 0 ? &worn : nullptr;
}

void inventory_message(const char *text) {
  message_box(text);
  read_key();
}

// The pattern must hold exactly one "%s". The text is built in the shared format_buffer, so
// anything kept there is lost.
void inventory_message_named(const char *pattern, const char *name) {
  char shown_name[17];
  // The precision stops the copy after 16 characters, leaving the last of the 17 bytes for the
  // terminator.
  std::snprintf(shown_name, sizeof shown_name, "%.16s", name);
  std::snprintf(format_buffer, sizeof format_buffer, pattern, shown_name);
  inventory_message(format_buffer);
}

void rebuild_list() { list_backpack_lines(); }

void rebuild_list_after(ListChange change, int rows_before) {
  // The same scroll margin as in cursor_up_one, applied once after the cursor may have moved up.
  auto top_follows_up = [] {
    if (list_cursor - list_top < 4 && list_top > 0) list_top--;
  };
  switch (change) {
    case ListChange::row_taken:
    case ListChange::row_taken_up:
      rebuild_list();
      // The next row slides under the cursor by itself. Only taking the last row leaves it on an
      // empty one: of 3 rows with the cursor on 2, it steps back to 1.
      if (row_empty(list_cursor) && list_cursor > 0) list_cursor--;
      if (change == ListChange::row_taken_up) top_follows_up();
      break;
    case ListChange::passed_on:
      // Judged by the count before the change: with 5 rows and the cursor on 4, it goes to 3
      // before the list is rebuilt.
      if (list_cursor == rows_before - 1 && rows_before > 1) list_cursor--;
      top_follows_up();
      rebuild_list();
      break;
    case ListChange::dropped:
      rebuild_list();
      if (list_cursor == trade_list_count && trade_list_count != 0) list_cursor--;
      top_follows_up();
      break;
    case ListChange::combined:
      rebuild_list();
      // Combining can remove several rows at once, so the cursor climbs until it meets a filled
      // row.
      while (list_cursor > 0 && (list_cursor >= trade_list_count || trade_list[list_cursor].shown_name[0] == 0))
        list_cursor--;
      break;
  }
  // Each case moves the cursor only by its own rule; this brings cursor and window back into range
  // whatever the case left.
  keep_cursor_in_list();
}

// The equipment panel prints these stored figures and does not compute them, so a change of record
// or worn items must be followed by this call or the old values stay on the screen.
void refresh_shown_armour() {
  inventory_shown_armour_class = armour_class_bonus(current_character);
  inventory_shown_defence_bonus = defence_bonus(current_character);
}

namespace {

// The screen, its items used as the place of the visit asks.
int run_inventory_screen(int mode, int reset, const UsePlace &place) {
  inventory_mode = mode;
  // Leaving record 8 goes back to the member who opened the screen, not to
  // whoever an earlier visit left there.
  if (party_member_shown()) return_character = current_character;
  // Comes after return_character is stored, otherwise the member who opened the ground list would
  // be forgotten.
  if (mode == inventory_ground_list) current_character = pseudo_record;
  // A receiver left from an earlier game may name a slot this party leaves empty.
  if (transfer_target < 0 || transfer_target > 7 || is_empty_party_slot(transfer_target)) transfer_target = 0;
  refresh_shown_armour();
  ground_items_here = 0;
  rebuild_list();
  // This flag lets step_record offer record 8 among the records.
  if (items_on_ground_cell()) ground_items_here = 1;
  if (reset == 1) {
    list_top = 0;
    list_cursor = 0;
    equipment_focus = 0;
  }
  if (trade_list_of_member != 1) equipment_focus = 0;
  if (equipment_cursor < 0 || equipment_cursor > last_equipment_line) equipment_cursor = 0;
  // Without a reset the cursor comes from the last visit, and the list may have become shorter
  // since then.
  keep_cursor_in_list();
  bool draw = true;
  for (;;) {
    if (draw) draw_inventory_screen();
    const int result = handle_key(read_key(), place);
    if (result == inventory_stays) {
      draw = true;
    } else if (result == inventory_unchanged || result == panels_drawn) {
      // Either nothing changed or the handler has already drawn its panels, so the next key is
      // read without a redraw.
      draw = false;
    } else {
      return result;
    }
  }
}

// Any other exit code leaves at once; otherwise a fresh visit in mode 0 runs to its end before the
// caller goes on.
void inventory_if_asked(int exit, const UsePlace &place) {
  if (exit != party_screen_to_inventory) return;
  run_inventory_screen(0, 1, place);
  party_view.redraw_screen(0);
}

// Fills the turn's place in use_in_battle, so code that takes a turn through the place needs no
// battle test of its own.
void no_turn_of_the_map() {}
void choose_item_on_the_map(int mode, int reset) { run_inventory_screen(mode, reset, use_on_the_map); }
void choose_item_in_battle(int mode, int reset) { run_inventory_screen(mode, reset, use_in_battle); }

}  // namespace

// Each place names the turn to take, the way to perform a spell and the way to open the screen
// again to choose an item. The order must match the fields of UsePlace.
const UsePlace use_on_the_map = {exploration_turn, perform_spell, choose_item_on_the_map};
const UsePlace use_in_battle = {no_turn_of_the_map, perform_spell_in_battle, choose_item_in_battle};

int inventory_screen(int mode, int reset) { return run_inventory_screen(mode, reset, use_on_the_map); }

int battle_inventory_screen(int mode, int reset) { return run_inventory_screen(mode, reset, use_in_battle); }

void view_sheets_then_inventory() { inventory_if_asked(view_character_sheets(), use_on_the_map); }

void browse_skills_then_inventory() { inventory_if_asked(skill_upgrade_screen(0), use_on_the_map); }

void install_inventory_entry() {
  // The result is dropped here, so callers through this interface do not learn how the visit
  // ended.
  inventory_entry.inventory_screen = [](int mode, int reset) { inventory_screen(mode, reset); };
  inventory_entry.battle_inventory_screen = [](int mode, int reset) { battle_inventory_screen(mode, reset); };
}
