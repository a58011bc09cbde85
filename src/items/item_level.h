// What the item rules read of the level in memory: which level it is,
// whether a cell hides what lies on it, and how rich a level's random items
// are. The world, which holds the level, installs it (install_item_level).
#pragma once

struct ItemLevel {
  // The number of the level in memory.
  int (*current_level_number)();
  // 1 when the Block of the cell (0..96 each way) hides items lying on it.
  int (*cell_hides_items)(int x, int y);
  // 1 when the cell (any x, y) holds an open chest, whose items are listed as its contents.
  int (*cell_holds_chest)(int x, int y);
  // Highest tier of random items found on the level (the lowest is 0).
  int (*get_level_tier)(int level);
};
extern ItemLevel item_level;
