// The game's own directory and state for the figures: a scratch copy of the
// built game data, a party, a level loaded as its file holds it.
#pragma once

#include <utility>
#include <vector>

namespace figures {

// A copy of the built game data, so the files start-up writes stay out of
// the build: on a memory file system where there is one, or on the disk the
// build is on (for save and load, whose figures include the disk's syncing).
enum class Where { memory, disk };
void enter_scratch_copy(Where where = Where::memory);
void leave_scratch_copy();

// Eight living members, none hungry, the hour at noon.
void install_party();
// The level's map, things and people as its file holds them, and its light map.
bool load_level(int level);
int level_named(const char *name);
// Every cell the party can stand on, in column order.
std::vector<std::pair<int, int>> standing_cells();
// The scripted device's record of waits and keys emptied between calls.
void keep_the_script_quiet();

}  // namespace figures
