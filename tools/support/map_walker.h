// The way a party walks over the level in memory, for the tools that play
// the game: which cells a step may enter (the game's own rule for the
// party's step), the steps from a cell to every other, and the first step
// of the shortest way, round burning and poisonous ground where there is a
// way round it.
#pragma once

#include <functional>
#include <vector>

#include "world_data/level_grid.h"

namespace tool_support {

// The played cells of a level, (x, y) at x * walk_side + y.
constexpr int walk_side = level_playable_side;
constexpr int walk_cells = walk_side * walk_side;
constexpr int walk_cell(int x, int y) { return x * walk_side + y; }
constexpr int walk_x(int cell) { return cell / walk_side; }
constexpr int walk_y(int cell) { return cell % walk_side; }

// A step onto the cell takes the party there, as the party's step rules
// on the current level: the step goes on or walks through, or it opens a
// closed door (entered at the next step). A way out of the level, water no
// one wades, a sign, a locked door and a wall are not entered; whoever
// stands on the cell is the caller's to weigh.
bool may_enter(int x, int y);

// The same, and a locked door as one its lock is opened at (by a key or a
// kick): the way of a party that opens the locks on it.
bool may_enter_opening_locks(int x, int y);

// The same without the closed doors: a step onto the cell stands the party
// there at once.
bool may_stand(int x, int y);

// Ground that burns or poisons whoever stands on it (lava, burning coals,
// poisonous swamp and mire).
bool harmful_ground(int x, int y);

// A cell the walk may enter; the tools add the people standing in the way
// and the ground they keep off to may_enter.
using CellTest = std::function<bool(int x, int y)>;

// A way over harmful ground counts as this many steps more than any way
// round it.
constexpr int harm_detour = walk_cells;

// The steps from (x, y) to every cell over the cells `enter` admits, eight
// ways, (x, y) itself 0; a cell reached only over harmful ground counts
// harm_detour more. -1 where there is no way. The cell (keep_x, keep_y),
// where the party stands, is admitted whatever lies there.
std::vector<int> walk_distances(int x, int y, const CellTest &enter, int keep_x = -1, int keep_y = -1);

// The shortest way from (x, y) to (tx, ty) over the cells `enter` admits,
// round harmful ground where there is a way round: the cells from (x, y)
// to (tx, ty), both ends among them; the target itself need not be
// enterable (a person, a way out). Empty when there is no way. On a world
// map the way keeps to the roads: a step off them counts as three on them.
std::vector<int> walk_way(int x, int y, int tx, int ty, const CellTest &enter);

// The first step (dx, dy) of that way; false when there is none.
bool first_step(int x, int y, int tx, int ty, const CellTest &enter, int &dx, int &dy);

// The keypad scancode of a step (dx, dy), y growing southward.
int step_scancode(int dx, int dy);

}  // namespace tool_support
