// The inventory, equipment and trade screen: one member's backpack, worn
// items and the party's gold, or record 8 (a trader's wares or the items on
// one cell), with the keys that equip, use, pass on, buy and sell items and
// choose the item of a paid service or a spell.
#pragma once

#include <cstdint>

#include "characters/inventory_entry.h"
#include "items/item.h"

// What inventory_screen returns: left with ESC; an item was drunk, eaten,
// zapped or used; or a visit ended by reading, throwing, a repair, the sheet
// or the upgrade screen.
constexpr int inventory_left = -1;
constexpr int inventory_item_used = 66;
constexpr int inventory_visit_ended = 0;
// What a key action gives the key loop when the screen stays: redraw it, or
// nothing changed.
constexpr int inventory_stays = -100;
constexpr int inventory_unchanged = -101;

// The record that stands for a trader's wares or the items on one cell.
constexpr int pseudo_record = 8;
// Rows the list panel shows, and lines of the equipment panel.
constexpr int list_rows_shown = 15;
constexpr int equipment_lines = 10;

// The screen's state, which keeps its values between visits:
// inventory_mode, list_top, list_cursor, equipment_focus, equipment_cursor,
// ground_items_here (inventory/inventory_state.h).

// The worn slot each line of the equipment panel shows, and its label.
extern const int equipment_line_slots[equipment_lines];
extern const char *const equipment_line_labels[equipment_lines];

// Opens the screen in the mode; reset 1 puts the list cursor on the first row.
// On the map an item used takes a turn of the map; in a battle it is a
// battle's action.
int inventory_screen(int mode, int reset);
int battle_inventory_screen(int mode, int reset);

// The character sheets and the skills screen (browsing), then the inventory
// when the player asked for it there; the caller redraws its own screen.
void view_sheets_then_inventory();
void browse_skills_then_inventory();

// The item the cursor designates: the backpack item behind the list row (the
// ground item behind it on the ground list) or the worn item of the line;
// null for an empty row.
Item *selected_item();
// The backpack item behind a row of the list, or null (the ground list's rows
// stand for ground items, not for a backpack).
Item *backpack_item_of_row(int row);
// The list row under the cursor, or null when it is empty.
const Item *selected_row();

// 1 when the shown record is a party member, not record 8.
int party_member_shown();
// 1 when record 8 shows the ground list rather than a trader's wares.
int ground_list_shown();

// A refusal or result of the screen: the message box, any key; the caller
// redraws.
void inventory_message(const char *text);
// The same with the member's name in a "%s" text.
void inventory_message_named(const char *pattern, const char *name);

// The list rebuilt after a row left it, with the cursor repaired as each
// kind of change asks.
enum class ListChange {
  row_taken,        // buy, equip, filling the quiver
  row_taken_up,     // pick-up, sale: also the list_top rule of moving up
  passed_on,        // transfer, give (rows counted before the change)
  dropped,
  combined,
};
void rebuild_list_after(ListChange change, int rows_before);
// list_backpack_lines for the shown record.
void rebuild_list();
// "AC:" and "DB:" of the shown record.
void refresh_shown_armour();

#include "inventory/inventory_state.h"
