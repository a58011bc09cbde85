// The steps the quests need beyond the plain road's: talking to a person
// till he changes, leading a follower, waiting for the level's people to
// act, taking what lies on a cell, using a key toward a lock or a hole,
// searching for a secret door, a way in that asks first; and the screens
// they open, and the story's end.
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

// An item the road's later steps hand over or use (the idol, a key) that
// lies on this level with no member carrying it, living or dead (a member
// who fell let it fall where the fallen's belongings were not all taken
// up): the keys that take it up again; false when there is none, or no way.
bool fallen_road_item_keys(std::vector<int> &keys, const std::vector<Step> &road, size_t from, PlainKeys plain_keys);

// The keys of a screen a quest step opened (the inventory a key is used
// from, the list of what lies where something is taken) or the story's end
// shows (the victory ending's pages); false when none is up.
bool quest_screen_keys(std::vector<int> &keys, const Step *s);

// A step whose goal comes by a death, in a run whose battles the cheat key
// wins: passed once its fight is won (the person gone from his level).
bool passed_without_kill(const Step &s);

}  // namespace autoplay
