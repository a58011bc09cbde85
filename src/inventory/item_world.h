// What using items asks of the world above: the turn and the clock, travel
// to another level, the map view, a wish, the cells, Block kinds and cell
// notes of the level in memory, and the quest variables the key holes and
// the repairer live in. The world installs it (install_item_world).
#pragma once

struct ItemWorld {
  // One exploration turn: traps, the clock, the people of the level.
  void (*exploration_turn)();
  void (*advance_time)(int seconds);
  // Puts the party on the cell of the level and loads that level.
  void (*travel_to_level)(int level, int x, int y);
  // Redraws the map view on the screen.
  void (*draw_map_view)();
  // Asks what the member wishes for and puts that item into his backpack.
  void (*wish)(int member);
  // The Block id of a cell of the level in memory (0..96 each way; -1 outside).
  int (*block_at)(int x, int y);
  // Sets it; cells outside the level and ids outside the tile table are refused.
  void (*set_block_at)(int x, int y, int block);
  // The kind of a Block id (0 for ids outside the table).
  int (*block_kind)(int block);
  // Cell notes: the index of the last used one (-1 none), and note n's cell
  // and text (null for an index outside the table).
  int (*last_cell_note)();
  const char *(*cell_note)(int n, int *x, int *y);
  // Quest variables 0..999, saved with the game.
  int (*quest_variable)(int n);
  void (*set_quest_variable)(int n, int value);
};
extern ItemWorld item_world;
