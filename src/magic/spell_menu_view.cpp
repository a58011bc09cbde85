// The spell menu's pictures: the member's header, the key hints, the list
// view's rows with their scroll bar, the table view's bands of icon cells,
// and the information about the selected spell. Drawn into back_buffer and
// then shown; nothing here changes the menu's state.
#include <allegro.h>

#include <cstdio>

#include "base/battle_switches.h"
#include "characters/character.h"
#include "magic/magic_state.h"
#include "magic/magic_view.h"
#include "magic/spell_menu.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"

namespace {


// Pictures on graphics_sheet.
constexpr int frame_sheet_x = 1934, frame_sheet_y = 366;
constexpr int track_sheet_x = 2548, track_sheet_y = 914, track_sheet_h = 264;
constexpr int knob_sheet_x = 2548, knob_sheet_y = 1186;
constexpr int track_w = 12, knob_h = 14;
// The two pieces add up to 297 rows, more than the 264 of the track picture, so the rows they copy
// from it overlap.
constexpr int track_top_h = 252, track_bottom_h = 45;
constexpr int scroll_bar_x = 626;

// The information area at the bottom right, as media entry 65 holds it.
constexpr int info_x = 273, info_y = 369, info_w = 367, info_h = 111;

// Swaps Allegro's global font for the small one and puts the old one back when the object leaves
// scope, so each return in draw_key_hints restores it. It has to be a named local, since a
// temporary would restore the font at once.
struct TextFont {
  FONT *kept = font;
  TextFont() { font = media_font(media_small_font); }
  ~TextFont() { font = kept; }
};

const Character &member() { return characters[current_character]; }

bool member_shown() { return current_character >= 0 && current_character < 8; }

// The menu counts in list entries, while spell_table, the chances and the F-key bindings go by
// table position. Nothing is checked here, so index must lie in 0..castable_spell_count - 1.
int position_of(int index) { return castable_spell_list[index]; }

// icon_x and icon_y count in steps of two sheet pixels: 10 reads from column 20. Masked pixels are
// skipped, so the frame drawn before shows through.
void draw_icon(const SpellRecord &spell, int x, int y) {
  if (graphics_sheet) masked_blit(graphics_sheet, back_buffer, 2 * spell.icon_x, 2 * spell.icon_y, x, y, 32, 32);
}

void draw_frame(int x, int y) {
  if (graphics_sheet) masked_blit(graphics_sheet, back_buffer, frame_sheet_x, frame_sheet_y, x, y, 36, 36);
}

// A table cell: the frame, the icon and a marker for every F-key bound to it.
void draw_cell(int index, int x, int y, bool selected) {
  const int position = position_of(index);
  draw_frame(x, y);
  draw_icon(spell_table[position], x + 2, y + 2);
  // The markers are strips of 10 x 5 pixels stacked six rows apart: F3 (k = 2) is read from row
  // 12.
  if (BITMAP *markers = media_bitmap(media_fkey_markers))
    for (int k = 0; k < spell_shortcut_count; ++k)
      if (shortcut_holds(k, position)) masked_blit(markers, back_buffer, 0, 6 * k, x + 2, y + 2, 10, 5);
  if (selected) rect(back_buffer, x, y, x + 35, y + 35, colour_selection_frame);
}

void draw_header() {
  if (!member_shown()) return;
  const Character &c = member();
  if (graphics_sheet) masked_blit(graphics_sheet, back_buffer, 2 * c.portrait_x, 2 * c.portrait_y, 0, 0, 32, 32);
  char line[48];
  std::snprintf(line, sizeof line, "%s (%d mp)", c.name, c.magic_points);
  textout_ex(back_buffer, font, line, 40, 8, colour_heading, -1);
}

void draw_key_hints() {
  TextFont text_font;
  switch (spell_menu_mode) {
    case spell_menu_scroll:
      textout_ex(back_buffer, font, "ENTER: create scroll, ESC: cancel", 2, 462, colour_text, -1);
      textout_ex(back_buffer, font, "F1-F8: set spell shortcuts", 2, 446, colour_text, -1);
      return;
    case spell_menu_potion:
      textout_ex(back_buffer, font, "ENTER: create potion, ESC: cancel", 2, 462, colour_text, -1);
      textout_ex(back_buffer, font, "F1-F8: set spell shortcuts", 2, 446, colour_text, -1);
      return;
    default:
      textout_ex(back_buffer, font, "ENTER: cast the spell, ESC: cancel", 2, 462, colour_text, -1);
      textout_ex(back_buffer, font, ", and . : change magic point usage", 2, 446, colour_text, -1);
      textout_ex(back_buffer, font, "F1-F8: set spell shortcuts", 2, 430, colour_text, -1);
      textout_ex(back_buffer, font, "TAB: switch between list/table view", 2, 414, colour_text, -1);
      return;
  }
}

void draw_usage() {
  char line[40];
  std::snprintf(line, sizeof line, "Magic point usage: %dx", mana_usage);
  textout_ex(back_buffer, font, line, 10, 376, colour_text, -1);
}

void draw_scroll_bar() {
  if (!graphics_sheet || castable_spell_count <= spell_menu_visible_rows) return;
  blit(graphics_sheet, back_buffer, track_sheet_x, track_sheet_y, scroll_bar_x, 51, track_w, track_top_h);
  // The lower piece is the end of the same track, so the bar closes with its rim.
  blit(graphics_sheet, back_buffer, track_sheet_x, track_sheet_y + track_sheet_h - track_bottom_h, scroll_bar_x, 303,
       track_w, track_bottom_h);
  // Runs from y 56 for the first entry to 330 for the last, which keeps the 14-row knob inside the
  // bar's 51..347. Index 10 of 21 entries gives 56 + 274 * 10 / 20 = 193. Multiplying first
  // matters: dividing first would give 0 for every entry but the last.
  const int knob_y = 56 + 274 * spell_menu_selection / (castable_spell_count - 1);
  masked_blit(graphics_sheet, back_buffer, knob_sheet_x, knob_sheet_y, scroll_bar_x, knob_y, track_w, knob_h);
}

void draw_list_row(int index, int y) {
  const int position = position_of(index);
  const SpellRecord &spell = spell_table[position];
  const bool selected = index == spell_menu_selection;
  // The frame starts 3 above y and is 36 high, the same as the row step, so rows touch without
  // overlapping: y 59 covers 56..91 and y 95 starts at 92.
  draw_frame(10, y - 3);
  draw_icon(spell, 12, y - 1);
  if (selected) {
    rect(back_buffer, 10, y - 3, 45, y + 32, colour_selection_frame);
    // With a scroll bar the highlight stops at 625, one pixel short of the bar's left edge.
    const int bar_end = castable_spell_count > spell_menu_visible_rows ? 625 : 640;
    rectfill(back_buffer, 46, y - 3, bar_end, y + 31, colour_highlight_bar);
  }
  // Selection is tested before dimming, so a selected battle-only spell stays readable on the
  // highlight bar. Dimming applies only to casting outside a battle.
  int colour = colour_label;
  if (selected) colour = colour_highlighted_text;
  else if (spell_menu_mode == spell_menu_casting && !battle_flag && spell.battle_only == 1) colour = colour_dimmed;
  char text[16];
  textout_ex(back_buffer, font, spell.name, 80, y + 3, colour, -1);
  // The cost shown includes the chosen usage: a spell of 5 at usage 3 reads "15 mp".
  std::snprintf(text, sizeof text, "%d mp", spell.mp_cost * mana_usage);
  textout_ex(back_buffer, font, text, 380, y, colour, -1);
  std::snprintf(text, sizeof text, "%d%%", shown_spell_chance(position));
  textout_ex(back_buffer, font, text, 480, y, colour, -1);
  // Only the lowest bound F-key has room in a row, whereas draw_cell marks all of them.
  const int key = first_shortcut_of(position);
  if (key >= 0) {
    std::snprintf(text, sizeof text, "F%d", key + 1);
    textout_ex(back_buffer, font, text, 560, y, colour, -1);
  }
}

void draw_list_view() {
  for (int row = 0; row < spell_menu_visible_rows; ++row) {
    const int index = spell_menu_first_row + row;
    if (index < 0 || index >= castable_spell_count) break;
    draw_list_row(index, 59 + 36 * row);
  }
  draw_scroll_bar();
  const char *description = spell_table[position_of(spell_menu_selection)].description;
  // While casting, the usage line takes the bottom left, so the description starts at x 275; the
  // other modes have no such line and start at 2.
  if (spell_menu_mode == spell_menu_casting) {
    draw_usage();
    draw_text_wrapped(description, colour_text, 1, 275, 373, text_mode_spell_screen);
  } else {
    draw_text_wrapped(description, colour_text, 1, 2, 373, text_mode_back_buffer);
  }
}

// Both rectangles are compared by their last covered pixel: a cell at x 238 ends at 273 and meets
// the area, one at 237 does not.
bool cell_meets_info_area(int x, int y) {
  return x + 35 >= info_x && x < info_x + info_w && y + 35 >= info_y && y < info_y + info_h;
}

// The bands of cells; only those reaching into the information area when asked.
void draw_cells(bool only_info_area) {
  for (int index = 0; index < castable_spell_count; ++index) {
    int x, y;
    if (!spell_cell_position(index, x, y)) continue;
    if (only_info_area && !cell_meets_info_area(x, y)) continue;
    // The pass over the information area leaves the outline out, because draw_spell_info draws it
    // afterwards for the entry selected by then.
    draw_cell(index, x, y, index == spell_menu_selection && !only_info_area);
  }
}

void draw_table_info() {
  const int position = position_of(spell_menu_selection);
  const SpellRecord &spell = spell_table[position];
  draw_usage();
  {
    // The small font covers just the name, cost and chance. The usage line before and the
    // description after use the font that was set on entry.
    TextFont text_font;
    char text[16];
    textout_ex(back_buffer, font, spell.name, 275, 373, colour_heading, -1);
    std::snprintf(text, sizeof text, "%d mp", spell.mp_cost * mana_usage);
    textout_ex(back_buffer, font, text, 510, 373, colour_heading, -1);
    std::snprintf(text, sizeof text, "%d%%", shown_spell_chance(position));
    textout_ex(back_buffer, font, text, 600, 373, colour_heading, -1);
  }
  draw_text_wrapped(spell.description, colour_text, 1, 275, 389, text_mode_spell_screen);
}

// Each public function asks this first, so the helpers may use back_buffer and member(), and an
// empty list never has its selection looked up.
bool can_draw() { return back_buffer && member_shown() && castable_spell_count > 0; }

void show() { blit_buffer_rect(0, 0, 640, 480); }

}  // namespace

void draw_spell_view() {
  if (!can_draw()) return;
  if (spell_menu_mode == spell_menu_casting) {
    if (BITMAP *background = media_bitmap(media_spell_background)) blit(background, back_buffer, 0, 0, 0, 0, 640, 480);
    else clear_bitmap(back_buffer);
  } else {
    draw_backdrop(3);
  }
  draw_header();
  draw_key_hints();
  // Cells go before the information, whose text has no background of its own and must end up on
  // top of any cell reaching into that area.
  if (spell_table_view_shown()) {
    draw_cells(false);
    draw_table_info();
  } else {
    draw_list_view();
  }
  show();
}

// First half of moving the selection without a full repaint: call it while spell_menu_selection
// still names the old entry, whose cell is redrawn without the outline. It changes only
// back_buffer; the screen follows with draw_spell_info.
void draw_spell_cursor() {
  if (!can_draw()) return;
  int x, y;
  if (spell_cell_position(spell_menu_selection, x, y)) draw_cell(spell_menu_selection, x, y, false);
  // Cells of a long band reach into the area; they are drawn again over it.
  if (BITMAP *background = media_bitmap(media_spell_background))
    blit(background, back_buffer, info_x, info_y, info_x, info_y, info_w, info_h);
  draw_cells(true);
}

// Second half of the move, called once the selection has its new value. It writes over the area
// that draw_spell_cursor has just cleared; without that step the new text would mix with the old.
void draw_spell_info() {
  if (!can_draw()) return;
  int x, y;
  if (spell_cell_position(spell_menu_selection, x, y)) draw_cell(spell_menu_selection, x, y, true);
  draw_table_info();
  show();
}
