// The one road from level to level.
#pragma once

// Stores the level being left, brings in the target (from its state file,
// or on the first entry from its level map, then fills it) and runs the
// arrival rules. Returns 0, or -1 when the target cannot be entered (a
// number without a map file, or a missing or damaged file); the level in
// memory is then unchanged and the player has been told.
int change_level(int target);
