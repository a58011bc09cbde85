// The readable source of the item-type table (content/items/items.txt) and
// its compilation into the items.dos image. The builder and the tests share it.
#pragma once

#include <string>
#include <vector>

#include "items/item_types.h"

struct ItemTypeSourceError {
  int line = 0;       // 1-based line of the fault, 0 for the whole table
  std::string reason;
};

// Parses the whole source text into records in file order; false with the
// first fault in error.
bool parse_item_type_source(const std::string &text, std::vector<ItemType> &types, ItemTypeSourceError &error);
// The 30004-byte items.dos image of the records (unused records zero).
std::vector<unsigned char> item_types_image(const std::vector<ItemType> &types);
