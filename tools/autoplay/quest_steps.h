// The steps the quests of the quest log need beyond the story's: talking to
// a person till he changes, leading a follower, waiting for the level's
// people to act.
#pragma once

#include <vector>

#include "autoplay/road.h"

namespace autoplay {

// True for the hows kept here.
bool quest_how(How how);

// The step's goal reached.
bool quest_step_done(const Step &s);

// The keys of the step on the map, each scancode << 8 | character; false
// when the step can't go on. plain_keys gives the keys of the road's other
// hows, which some of these reuse.
using PlainKeys = bool (*)(std::vector<int> &keys, const Step &s);
bool quest_step_keys(std::vector<int> &keys, const Step &s, PlainKeys plain_keys);

// The keys on a screen a quest's step opened (the inventory a key is used
// from, the list of what lies where something is taken); false when none is
// up.
bool quest_screen_keys(std::vector<int> &keys, const Step *s);

}  // namespace autoplay
