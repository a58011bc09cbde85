// The party's care outside battle, as a player gives it: the poisoned
// cured by a member's spell (Neutralise Poison, Weaken Poison) by the
// spell menu's keys, or by a cure he carries (a black orchid flower, a
// potion of those spells) eaten or drunk from his inventory; a poison the
// members outlive is rested through.
#pragma once

#include <vector>

namespace autoplay {

// The keys that begin curing a poisoned member where the party stands on a
// map, each scancode << 8 | character; false when no one poisoned can be
// cured now.
bool cure_poison_keys(std::vector<int> &keys);

// The keys of a screen a cure opened (the spell's "Choose target.", the
// inventory a cure is eaten, drunk or passed on from); false when none waits.
bool care_screen_keys(std::vector<int> &keys);

// Each poisoned member has more hit points than his poison's minutes left
// can take: a rest lets the poison run out.
bool poison_outlived();

}  // namespace autoplay
