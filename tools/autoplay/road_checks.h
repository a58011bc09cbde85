// What the story's milestones leave in the game, checked as a run reaches
// their steps: the quest variables, the gold and the gifts a reward brings,
// the map a talk marks, the portal the keys open, the end of the last fight.
// A check only reads the game's state: it sends no key, so a run's replay is
// the same with the checks as without them. One that fails stops the run.
#pragma once

#include <string>

#include "autoplay/road.h"

namespace autoplay {

// The step not reached yet, at a key the road gives on the map: what its
// check compares with (the gold, the gifts carried) is noted.
void note_before_step(const Step &s);

// The battle the world asked for: the kind of its group (0 for none).
void note_battle(int group_kind);

// What is wrong once the step is reached, or "" (a step with no check, and
// one passed without its goal in a run whose battles the cheat key wins).
std::string check_step(const Step &s, bool won_by_cheat);

// What is wrong once the victory ending is over, or "".
std::string check_story_won();

// False, with the step named on stderr, when a checked step is on neither
// road (renamed, say, so that its check would never run).
bool checked_steps_on_roads();

}  // namespace autoplay
