// The party's step: leaving a level over its edge or through an exit cell,
// what stops a step, and what happens on the new cell.
#pragma once

// Steps the party toward (x, y), a neighbour of its cell. The caller runs
// the exploration turn afterwards in every case.
void move_party(int x, int y);
// 0 when a step onto (x, y) may go on, 1 when it is stopped or dealt with.
// probe 1 only asks (the gate-travel spell).
int bump_cell(int x, int y, int probe);
// What a step onto a cell of Block b on the level meets, before whoever
// stands there: the step goes on, walks through (the woods of a world map,
// even over a mimic), stops at the water no one wades, reads a sign or an
// inscription, asks to open a door (a closed one opens and is entered at
// the next step, a coffin's door at once; a locked one stays shut), or is
// stopped by a wall.
constexpr int step_goes_on = 0;
constexpr int step_walks_through = 1;
constexpr int step_stopped_by_water = 2;
constexpr int step_reads_sign = 3;
constexpr int step_reads_inscription = 4;
constexpr int step_opens_door = 5;
constexpr int step_tries_lock = 6;
constexpr int step_stopped = 7;
int step_onto_block(int level, int block);

// One row of the level exit table.
struct LevelExit {
  int level;
  int condition;  // exit_any, or one of the tests below
  int value;      // the row or column the condition tests
  int target;
  int arrival_x;  // -1: the party keeps its coordinates
  int arrival_y;
  const char *question;  // null: silent
  int followers;         // 1: the followers come along
};
constexpr int exit_any = 0;
constexpr int exit_party_row = 1;        // the party stands on row value
constexpr int exit_party_column = 2;     // the party stands in column value
constexpr int exit_target_west_edge = 3;  // the target's x is -1
constexpr int exit_target_on_grid = 4;   // the target's x and y are >= 0
constexpr int exit_party_row_from = 5;   // the party's y is value or more
constexpr int exit_party_cell_82_28 = 6;  // the party stands on (82, 28)
// The row that decides a step from the party's cell to (tx, ty) on the
// level; null when the level has none.
const LevelExit *find_level_exit(int level, int tx, int ty);
// The terrain text of the party's new cell (Block b at (x, y)); "" for none.
const char *terrain_text(int block, int x, int y);
// The seconds a step onto Block b costs on world map `level`; 0 elsewhere.
int travel_seconds(int level, int block);
