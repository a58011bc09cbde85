// The item information window: the lines that describe an item in the lower
// right panel of the inventory screen (name, weight, value, the facts of its
// kind and every power its name reveals), laid out line by line.
#pragma once

#include <string>
#include <vector>

#include "items/item.h"

// The panel: x 382..639, y 216..479; every line starts at x 384.
constexpr int info_panel_x = 382;
constexpr int info_panel_y = 216;
constexpr int info_panel_width = 258;
constexpr int info_panel_height = 264;
constexpr int info_text_x = 384;
// The list_row of an item that does not come from the list (a worn item).
constexpr int info_not_from_list = 2000;

struct InfoLine {
  int y;
  int colour;
  bool wrapped;  // drawn wrapped to 256 pixels, '|' breaking lines
  std::string text;
};

// The lines of the window for a copy of the item; list_row is the list row
// it comes from, or info_not_from_list.
std::vector<InfoLine> item_information(const Item &item, int list_row);

// The two power lists, from the line position y on (added to lines).
void describe_jewellery_powers(const Item &item, int y, std::vector<InfoLine> &lines);
void describe_weapon_armour_powers(const Item &item, int y, std::vector<InfoLine> &lines);

// Draws the window for the item; redraw 1 restores the panel first and
// copies it to the screen afterwards.
void describe_item(const Item &item, int redraw, int list_row);
