// What a player sees and how he moves, for the autoplayer: the shortest way
// over the cells the party may enter, the keypad key of a step, and the
// conversation on the memory screen with the jumps of its answers.
#pragma once

#include <map>
#include <vector>

namespace autoplay {

// The keypad scancode of a step (dx, dy), y growing southward.
int step_scancode(int dx, int dy);

// A trap hidden in the cell; one searched for is found, and is harmless then.
bool hidden_trap(int x, int y);

// The keys of a step (dx, dy); onto a cell that hides a trap, a search
// toward it first (s, the direction), as a careful player searches a
// corridor ahead, the step itself at the next key.
void step_keys(std::vector<int> &keys, int dx, int dy);

// A step onto the cell moves the party there (a closed door opens first).
bool enterable(int x, int y);

// The steps from (x, y) to every cell (index tool_support::walk_cell) over the cells the
// party may enter, the party's own cell among them; -1 where there is no way.
std::vector<int> distances_from(int x, int y);

// Ground that burns or poisons whoever stands on it (lava, burning coals,
// poisonous swamp).
bool harmful_ground(int x, int y);

// Open land away from water and marsh, whose meetings poison (training
// walks there).
bool dry_wild_land(int x, int y);

// The first step (dx, dy) of the shortest way from the party to (tx, ty)
// over cells it may enter (no wall, nobody standing there); the target
// itself may be a way out or a person. False when there is no way.
bool first_step_toward(int tx, int ty, int &dx, int &dy);

// The same over the cells off the marsh only (the training's walks: its
// meetings poison), the party's own cell among them.
bool first_dry_step_toward(int tx, int ty, int &dx, int &dy);

// The row of the inventory screen's list that shows the backpack slot, or -1.
int list_row_of_slot(int slot);

// A key as the scripted device takes it: its scancode and its character.
void send(std::vector<int> &keys, int scancode, int character);

// The list's cursor a row toward the row (Down or Up); true when it stands
// there already and no key was sent.
bool cursor_on_row(std::vector<int> &keys, int row);

// A free cell next to (x, y) the party can reach: the nearest by the way.
bool reachable_neighbour(int x, int y, int &nx, int &ny);

// The first step of the shortest way out of the level: over the map's edge
// or onto a way out's cell; leaves is true when this step leaves.
bool way_out_step(int &dx, int &dy, bool &leaves);

// The jumps of the conversation the game prepared (its talk file), by
// answer node.
std::map<int, int> talk_jumps();

}  // namespace autoplay
