// What using items asks of the world above: the turn and the clock, travel
// to another level, the map view, a wish, the cells, Block kinds and cell
// notes of the level in memory, the key holes of the magic portal and the
// member who repairs, which the world keeps with the quest variables. The
// world installs it (install_item_world).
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
  // 1 when the cell holds a locked door or a locked chest.
  int (*lock_at)(int x, int y);
  // Cell notes: the index of the last used one (-1 none), and note n's cell
  // and text (null for an index outside the table).
  int (*last_cell_note)();
  const char *(*cell_note)(int n, int *x, int *y);
  // The holes of the keys of the sun, the moon and the stars (0, 1, 2):
  // 1 when the key lies in it; and the key put in.
  int (*key_in_hole)(int hole);
  void (*put_key_in_hole)(int hole);
  // The party member the repair command chose to repair.
  int (*repairing_character)();
};
extern ItemWorld item_world;
