// The inventory screen's panels, drawn from the screen state, the shown
// record and the list; every name is built anew at each drawing.
#include "inventory_screen/inventory_view.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "inventory/acting_creature.h"
#include "inventory/item_information.h"
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/level_grid.h"

namespace {


// The scroll bar's track and thumb on graphics_sheet.
constexpr int track_sheet_x = 2548, track_sheet_y = 914, track_w = 12, track_h = 264;
// The thumb lies on the sheet below the track and is drawn with the track's width.
constexpr int thumb_sheet_x = 2548, thumb_sheet_y = 1186, thumb_h = 14;
constexpr int scroll_bar_x = 366;

// 216 + 264 = 480, so the list panel reaches the bottom edge of the screen.
constexpr int list_panel_y = 216;
constexpr int list_panel_w = 378;
constexpr int list_panel_h = 264;
// Fifteen rows of 16 pixels from 236 end at 476, just inside the panel.
constexpr int first_row_y = 236;
constexpr int row_height = 16;
// The panel ends at 38 + 174 = 212, above the list panel's 216, so restoring one background does
// not wipe the other.
constexpr int equipment_x = 2, equipment_y = 38, equipment_w = 376, equipment_h = 174;
constexpr int first_line_y = 42;
constexpr int item_column_x = 84;
// Names end at 84 + 286 = 370, inside the panel's right edge at 378.
constexpr int item_column_width = 286;
// Eight portraits of 32 pixels from 384 end exactly at 640, the screen's right edge.
constexpr int strip_x = 384;
constexpr int strip_y = 138;

const char *const sun_moon_star_keys[] = {"Key of the Sun", "Key of the Moon", "Key of the Stars"};

// Callers pass the item's real name, not the shown one, and the whole name must match.
bool is_sky_key(const char *name) {
  for (const char *key : sun_moon_star_keys)
    if (std::strcmp(name, key) == 0) return true;
  return false;
}

// Copies the same rectangle of the background picture, which wipes old text before a panel is
// drawn again. Without the picture the area is filled with black; rectfill includes its far
// corner, hence the - 1.
void restore_background(int x, int y, int w, int h) {
  if (!back_buffer) return;
  if (BITMAP *background = media_bitmap(media_inventory_background))
    blit(background, back_buffer, x, y, x, y, w, h);
  else
    rectfill(back_buffer, x, y, x + w - 1, y + h - 1, colour_black);
}

// Drawing goes to back_buffer first and reaches the screen in one copy, so half-drawn panels are
// not seen. The caller must have checked back_buffer.
void copy_to_screen(int x, int y, int w, int h) {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, x, y, x, y, w, h);
}

// The background colour -1 makes the text transparent, so the bar or picture behind it stays
// visible. The font is the global one, which a FontScope sets.
void text(int x, int y, int colour, const char *t) { textout_ex(back_buffer, font, t, x, y, colour, -1); }

// The pattern must hold exactly one "%d", and the finished text is cut to 39 characters.
void number(int x, int y, int colour, const char *pattern, int value) {
  char t[40];
  std::snprintf(t, sizeof t, pattern, value);
  text(x, y, colour, t);
}

// A portrait cell stored as halves of its picture's corner.
void portrait(BITMAP *sheet, int cell_x, int cell_y, int x, int y) {
  // The corner is doubled to get pixels: a stored 48 means 96 on the sheet. masked_blit leaves out
  // the mask colour, so the background shows around the face.
  if (sheet) masked_blit(sheet, back_buffer, 2 * cell_x, 2 * cell_y, x, y, 32, 32);
}

// Switches to a media font for the length of a drawing and back.
struct FontScope {
  // Holds the font that was active before, so scopes can nest: the header's large font gives way
  // to the small one of the full drawing when the header is done.
  FONT *kept;
  explicit FontScope(int entry) : kept(font) { font = media_font(entry); }
  ~FontScope() { font = kept; }
};

// Record 8 is asked first, as its list is about wares or ground items whatever the mode. For a
// member the mode names the service.
const char *list_title() {
  if (current_character == pseudo_record) {
    if (trade_mode == 1) return "Items for sale:";
    if (trade_mode == 0) {
      if (cell_holds_chest(inventory_ground_x, inventory_ground_y))
        return "Items in the chest:";
      return "Items:";
    }
  }
  switch (inventory_mode) {
    case inventory_identify_for_gold:
    case inventory_identify_spell: return "Choose an item to identify:";
    case inventory_recharge_for_gold:
    case SPELL_RECHARGE_WAND: return "Choose a wand to recharge:";
    case SPELL_ENCHANT_WEAPON: return "Choose a weapon to enchant:";
    case SPELL_DUPLICATE_ITEM: return "Choose an item to duplicate:";
    case inventory_enchant_for_gold:
    case SPELL_ENCHANT_ITEM: return "Choose an item to enchant:";
    case SPELL_UNCURSE: return "Choose an item to remove curse from:";
    case inventory_repair_for_gold:
    case inventory_repair_by_member: return "Choose an item to repair:";
    default: return "Backpack:";
  }
}

// Later tests override earlier ones, so a sky key wins over broken, broken over unidentified, and
// unidentified over valuable. The caller keeps r below trade_list_capacity, and an empty row gets
// the plain bar.
int row_bar_colour(int r) {
  const Item &row = trade_list[r];
  int colour = colour_highlight_bar;
  // An empty row's facts are left over from an earlier list.
  if (r >= trade_list_count || row.name[0] == 0) return colour;
  // The price must be above the limit; an item exactly at it keeps the plain colour.
  if (trade_list_info[r].base_price > valuable_item_price) colour = colour_special;
  if (trade_list_info[r].looks_unidentified == 1) colour = colour_unidentified;
  if (item_has_flag(row, FLAG_BROKEN)) colour = colour_warning;
  if (is_sky_key(row.name)) colour = colour_sky_key_bar;
  return colour;
}

// Here broken comes after the sky key and wins, unlike in row_bar_colour. The caller passes filled
// rows only, so there is no test for an empty one.
int row_text_colour(int r) {
  const Item &row = trade_list[r];
  int colour = colour_label;
  if (trade_list_info[r].base_price > valuable_item_price) colour = colour_special;
  if (trade_list_info[r].looks_unidentified == 1) colour = colour_unidentified;
  if (is_sky_key(row.name)) colour = colour_sky_key;
  if (item_has_flag(row, FLAG_BROKEN)) colour = colour_warning;
  // Last, so the text under the cursor always contrasts with the bar, which then carries the
  // item's own colour.
  if (r == list_cursor && equipment_focus == 0) colour = colour_highlighted_text;
  return colour;
}

std::string row_text(int r) {
  const Item &row = trade_list[r];
  if (trade_list_info[r].recharge_kind == 1) {
    // The count is held back until the item is identified, so the list does not give it away;
    // endless charges show no number either.
    if (row.charges == endless_charges || trade_list_info[r].identified != 1) return row.shown_name;
    char t[80];
    // An identified item with 5 charges reads as its shown name followed by " (5)".
    std::snprintf(t, sizeof t, "%s (%d)", row.shown_name, (int)row.charges);
    return t;
  }
  return item_display_name(row);
}

void draw_transfer_strip() {
  text(strip_x, 114, colour_label, "Transfer to:");
  const int members = is_one_character_game() ? 1 : 8;
  BITMAP *dead_mark = media_bitmap(media_dead_mark);
  for (int i = 0; i < members; i++) {
    const Character &c = characters[i];
    const int x = strip_x + 32 * i;
    // An empty party slot can also be marked dead, and it must not get the dead mark.
    const bool dead = c.dead == 1 && !is_empty_party_slot(i);
    portrait(dead ? see_through_pictures() : graphics_sheet, c.portrait_x, c.portrait_y, x, strip_y);
    if (dead && dead_mark) draw_sprite(back_buffer, dead_mark, x, strip_y);
  }
  // rect includes both corners, so 31 is added for a frame 32 pixels wide: target 2 is framed from
  // x 448 to 479.
  if (transfer_target >= 0 && transfer_target < members)
    rect(back_buffer, strip_x + 32 * transfer_target, strip_y, strip_x + 31 + 32 * transfer_target, strip_y + 31,
         colour_text);
}

// The three cases follow what the list holds: a member with the weight carried, the items on a
// cell, or the trader with portrait and name.
void draw_header() {
  if (party_member_shown()) {
    Character &c = characters[current_character];
    portrait(graphics_sheet, c.portrait_x, c.portrait_y, 0, 0);
    FontScope large(media_library_font);
    char t[80];
    std::snprintf(t, sizeof t, "%.16s (%d/%d pounds)", c.name, carried_weight(current_character),
                  c.carrying_capacity());
    text(40, 8, colour_heading, t);
  } else if (trade_mode == 0) {
    text(2, 8, colour_text, "Choose items to pick up:");
  } else {
    portrait(graphics_sheet, trader_portrait[0], trader_portrait[1], 0, 0);
    FontScope large(media_library_font);
    char name[sizeof trader_name];
    std::memcpy(name, trader_name, sizeof name);
    // The copy is closed by force, so a trader's name that fills its whole array loses its last
    // character instead of running on past the end.
    name[sizeof name - 1] = 0;
    text(40, 8, colour_heading, name);
  }
}

}  // namespace

// Everything is drawn on back_buffer with the panels told not to show themselves, and a single
// copy at the end brings the finished screen up.
void draw_inventory_screen() {
  if (!back_buffer) return;
  // Must come first, since it wipes the whole buffer. draw_item_detail_panel relies on it and
  // clears nothing itself when it is not to show its result.
  restore_background(0, 0, 640, 480);
  FontScope small(media_small_font);
  draw_header();
  draw_item_list_panel(0);
  draw_equipment_panel(0);
  text(strip_x, 78, colour_label, "Gold:");
  number(468, 78, colour_text, "%d", party_gold);
  // The strip is left out in a battle, where the keys that choose a receiver do nothing.
  if (!in_battle()) draw_transfer_strip();
  if (trade_mode == 1 && trading_character >= 0 && trading_character <= 7) {
    char t[40];
    std::snprintf(t, sizeof t, "Trading: %.16s", characters[trading_character].name);
    text(strip_x, 180, colour_label, t);
  }
  if (in_battle()) number(560, 8, colour_heading, "Mo: %d", acting_points());
  draw_item_detail_panel(0);
  copy_to_screen(0, 0, 640, 480);
}

void draw_equipment_panel(int to_screen) {
  if (!back_buffer) return;
  FontScope small(media_small_font);
  restore_background(equipment_x, equipment_y, equipment_w, equipment_h);
  // For record 8 the panel stays as bare background, without lines or figures.
  if (trade_list_of_member == 1 && party_member_shown()) {
    Character &c = characters[current_character];
    for (int i = 0; i < equipment_lines; i++) {
      const int y = first_line_y + row_height * i;
      text(equipment_x, y, colour_text, equipment_line_labels[i]);
      const Item &worn = c.worn[equipment_line_slots[i]];
      const bool cursor = equipment_focus == 1 && i == equipment_cursor;
      if (worn.shown_name[0] == 0) {
        if (cursor) rectfill(back_buffer, item_column_x, y, 376, y + 15, colour_highlight_bar);
        text(item_column_x, y, cursor ? colour_highlighted_text : colour_dimmed, "[None]");
        continue;
      }
      int colour = colour_highlight_bar;
      const bool valuable = item_base_price(worn) > valuable_item_price;
      const bool unknown = std::strcmp(worn.shown_name, worn.name) != 0;
      const bool broken = item_has_flag(worn, FLAG_BROKEN);
      // The last test that holds decides, so broken wins over unidentified and unidentified over
      // valuable; the ink below keeps the same order.
      if (valuable) colour = colour_special;
      if (unknown) colour = colour_unidentified;
      if (broken) colour = colour_warning;
      // The bar has to be filled before the name is written, or it would cover it.
      if (cursor) rectfill(back_buffer, item_column_x, y, 376, y + 15, colour);
      int ink = colour_label;
      if (valuable) ink = colour_special;
      if (unknown) ink = colour_unidentified;
      if (broken) ink = colour_warning;
      if (cursor) ink = colour_highlighted_text;
      std::string name = item_display_name(worn);
      // Measured in the current font. fit_text leaves the shortened text in text_line_buffer,
      // which is copied at once because the next call may reuse it.
      if (text_length(font, name.c_str()) > item_column_width) {
        fit_text(name.c_str(), item_column_width);
        name = text_line_buffer;
      }
      text(item_column_x, y, ink, name.c_str());
    }
    // These figures stand to the right of the rectangle copied below, so a key that changes them
    // must ask for the full redraw to make them visible.
    text(strip_x, 42, colour_label, "Arrows:");
    text(strip_x, 60, colour_label, "Bolts:");
    number(468, 42, colour_text, "%d/20", c.arrows);
    number(468, 60, colour_text, "%d/20", c.bolts);
    text(536, 42, colour_label, "AC:");
    text(536, 60, colour_label, "DB:");
    number(584, 42, colour_text, "%d", inventory_shown_armour_class);
    number(584, 60, colour_text, "%d", inventory_shown_defence_bonus);
  }
  if (to_screen == 1) copy_to_screen(equipment_x, equipment_y, equipment_w, equipment_h);
}

void draw_item_list_panel(int to_screen) {
  if (!back_buffer) return;
  FontScope small(media_small_font);
  restore_background(0, list_panel_y, list_panel_w, 480 - list_panel_y);
  text(2, list_panel_y, colour_text, list_title());
  // The bar appears from 16 rows on, which also keeps the divisor of the thumb's position above
  // zero.
  const bool scroll_bar = trade_list_count > list_rows_shown;
  if (scroll_bar && graphics_sheet) {
    blit(graphics_sheet, back_buffer, track_sheet_x, track_sheet_y, scroll_bar_x, list_panel_y, track_w, track_h);
    // The cursor's place in the list, scaled to 248 pixels of travel: with 31 rows and the cursor
    // on 15 it is 248 * 15 / 30 = 124. Multiplying first keeps the whole-number division from
    // giving 0.
    int thumb = 248 * list_cursor / (trade_list_count - 1);
    masked_blit(graphics_sheet, back_buffer, thumb_sheet_x, thumb_sheet_y, scroll_bar_x, list_panel_y + thumb,
                track_w, thumb_h);
  }
  // With a scroll bar at 366 the rows stop at 364; without one they may use the full width.
  const int right = scroll_bar ? 364 : 376;
  const int r = list_cursor - list_top;
  // Drawn even when the row under the cursor is empty, so an empty list still shows where the
  // focus is. The capacity test protects the read in row_bar_colour.
  if (equipment_focus == 0 && r >= 0 && r < list_rows_shown && list_cursor < trade_list_capacity)
    rectfill(back_buffer, 0, first_row_y + row_height * r, right, first_row_y + 15 + row_height * r,
             row_bar_colour(list_cursor));
  for (int i = 0; i < list_rows_shown; i++) {
    const int row = list_top + i;
    if (row < 0 || row >= trade_list_count || trade_list[row].name[0] == 0) continue;
    std::string t = row_text(row);
    // A long name stops at the panel's edge rather than run into the next one.
    if (text_length(font, t.c_str()) > right - 4) {
      fit_text(t.c_str(), right - 4);
      t = text_line_buffer;
    }
    text(2, first_row_y + row_height * i, row_text_colour(row), t.c_str());
  }
  if (to_screen == 1) copy_to_screen(0, list_panel_y, list_panel_w, list_panel_h);
}

// Describes what the focus is on: the list row, or the worn item of the current line. When neither
// exists the panel is wiped.
void draw_item_detail_panel(int to_screen) {
  if (!back_buffer) return;
  if (equipment_focus == 0) {
    if (const Item *row = selected_row()) {
      const Item *described = row;
      // For such a row the backpack item itself is described instead of the row made from it. The
      // row remains the fallback where no backpack slot stands behind it, as on the ground list.
      if (row->y >= 2)
        if (const Item *one = backpack_item_of_row(list_cursor)) described = one;
      describe_item(*described, to_screen, list_cursor);
      return;
    }
  } else if (party_member_shown()) {
    // The remainder keeps a line number past the table's end from reading beyond it.
    const Item &worn = characters[current_character].worn[equipment_line_slots[equipment_cursor % equipment_lines]];
    if (worn.name[0] != 0) {
      describe_item(worn, to_screen, info_not_from_list);
      return;
    }
  }
  // Needed only when the panel is drawn alone; in a full drawing the background has just been
  // restored.
  if (to_screen == 1) {
    restore_background(info_panel_x, info_panel_y, info_panel_width, info_panel_height);
    copy_to_screen(info_panel_x, info_panel_y, info_panel_width, info_panel_height);
  }
}
