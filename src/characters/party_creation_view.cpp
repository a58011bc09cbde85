/*
 * Composes the screens of party creation in back_buffer and copies each finished picture to the
 * display in one blit, so a half-drawn step is not seen. The step screens begin with a shared
 * heading taken from current_character and party_size. The two functions for questions work as a
 * pair through message_panel_bitmap, which has to stay untouched between them. The opacity test
 * draws nothing and serves the choice of portraits.
 */
#include "characters/party_creation_view.h"

#include <allegro.h>

#include "characters/character.h"
#include "characters/party_creation.h"
#include "characters/party_state.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

// Members count from 0 and are shown from 1. The cast gives the variadic call the int that %d
// expects.
void draw_header() {
  draw_backdrop(3);
  textprintf_ex(back_buffer, font, 2, 8, colour_heading, -1, "Character %d/%d", current_character + 1,
                static_cast<int>(party_size));
}

// attribute is the index into the values passed in, so the rows can stand in another order than
// the attributes. icon_x is the left edge of a 32-pixel icon in the shared strip.
struct Row {
  int y, attribute;
  const char *label;
  int icon_x;
  const char *first, *second;
};
const Row rows[8] = {
    {50, ATTR_STRENGTH, "Strength:", 0,
     "Affects character's weapons skills and carrying capacity. Vital for", "all fighters."},
    {99, ATTR_CONSTITUTION, "Constitution:", 96,
     "Affects character's hit points and carrying capacity. Good",
     "constitution also helps to resist poisons."},
    {148, ATTR_DEXTERITY, "Dexterity:", 32,
     "Dexterity is vital when it comes to using ranged weapons. Also",
     "helps to dodge attacks, swim, pick locks, and more."},
    {197, ATTR_CHARISMA, "Charisma:", 192,
     "Describes how character looks and interacts with other people.",
     "Affects the trading skill: important for merchants."},
    {246, ATTR_INTELLIGENCE, "Intelligence:", 64,
     "Strongly affects character's ability to cast magic spells and", "available magic points."},
    {295, ATTR_WISDOM, "Wisdom:", 128,
     "Strongly affects character's ability to cast prayer spells and", "available magic points."},
    {344, ATTR_WILLPOWER, "Willpower:", 160,
     "Affects available magic points and helps to resist magic attacks",
     "and fear. Characters with high willpower do not panic."},
    {393, ATTR_LEARNING, "Learning:", 224, "Defines character's ability to learn new things.",
     nullptr},
};

}  // namespace

void show_party_generation_title() {
  draw_backdrop(3);
  textout_ex(back_buffer, font, "Party Generation", 8, 8, colour_heading, -1);
  if (BITMAP *picture = media_bitmap(media_party_generation_banner)) draw_sprite(back_buffer, picture, 195, 40);
  show_back_buffer();
}

void show_creation_heading(const char *title) {
  draw_header();
  if (title[0]) textout_ex(back_buffer, small_font ? small_font : font, title, 2, 50, colour_text, -1);
  show_back_buffer();
}

void show_attribute_rolls(const int values[8]) {
  FONT *small = small_font ? small_font : font;
  draw_header();
  BITMAP *icons = media_bitmap(media_attribute_icons);
  for (const Row &row : rows) {
    // Without the icon strip the texts and values are still drawn.
    if (icons) masked_blit(icons, back_buffer, row.icon_x, 0, 2, row.y, 32, 32);
    textout_ex(back_buffer, small, row.label, 40, row.y + 8, colour_text, -1);
    textprintf_ex(back_buffer, font, 140, row.y + 6, colour_label, -1, "%d", values[row.attribute]);
    textout_ex(back_buffer, small, row.first, 200, row.y, colour_label, -1);
    if (row.second) textout_ex(back_buffer, small, row.second, 200, row.y + 16, colour_label, -1);
  }
  textout_ex(back_buffer, small, "Press SPACE to random attributes again", 2, 444, colour_text, -1);
  textout_ex(back_buffer, small, "Press ENTER to accept attributes", 2, 462, colour_text, -1);
  show_back_buffer();
}

// tiles must hold count entries, with sel as an index among them.
void show_image_choice(const PortraitTile *tiles, int count, int sel) {
  draw_header();
  textout_ex(back_buffer, small_font ? small_font : font, "Choose Image", 2, 50, colour_text, -1);
  for (int i = 0; i < count; ++i) {
    int col = i % 16, row = i / 16;
    // A frame is 36 pixels wide and the portrait 32, hence the inset of 2 below. Tile 17 is column
    // 1 of row 1, so its frame stands at (52, 110).
    int fx = 16 + 36 * col, fy = 74 + 36 * row;
    if (graphics_sheet) {
      masked_blit(graphics_sheet, back_buffer, 1934, 366, fx, fy, 36, 36);
      masked_blit(graphics_sheet, back_buffer, tiles[i].x, tiles[i].y + (i == sel ? 32 : 0),
                  fx + 2, fy + 2, 32, 32);
    }
    // Drawn after the pictures so that they do not cover it. rect includes both corners, so +35
    // spans 36 pixels.
    if (i == sel) rect(back_buffer, fx, fy, fx + 35, fy + 35, colour_selection_frame);
  }
  show_back_buffer();
}

void keep_screen_under_question() {
  grab_screen();
  // What is kept is the top left part of the picture as large as message_panel_bitmap; restoring
  // puts back the same area.
  blit(back_buffer, message_panel_bitmap, 0, 0, 0, 0, message_panel_bitmap->w, message_panel_bitmap->h);
}

// Writes straight to the display and leaves back_buffer alone.
void restore_screen_under_question() {
  if (BITMAP *shown = platform::screen_bitmap())
    blit(message_panel_bitmap, shown, 0, 0, 0, 0, message_panel_bitmap->w, message_panel_bitmap->h);
}

// A missing sheet makes every cell fail, and offered_portrait_tiles then falls back to its full
// list.
bool sheet_cell_is_opaque(int x, int y) {
  // The whole cell must lie on the sheet, because getpixel outside a bitmap returns -1 and not a
  // colour of the picture.
  if (!graphics_sheet || x < 0 || y < 0 || x + 32 > graphics_sheet->w || y + 32 > graphics_sheet->h) return false;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (getpixel(graphics_sheet, x + i, y + j) == colour_transparent) return false;
  return true;
}
