// The one road from level to level.
#pragma once

// Stores the level being left, brings in the target (from its state file,
// or on the first entry from its level map, then fills it) and runs the
// arrival rules. A visited level whose state file or saved copy is damaged
// is entered as on the first entry, and the player is told which file was
// damaged and that the level's saved state is lost. Returns 0, or -1 when
// the target cannot be entered (a number without a map file, a missing or
// damaged map file, or the level being left could not be written); the
// level in memory is then unchanged and the player has been told.
int change_level(int target);
