// The party the tools make as a new player would: one member of each way of
// fighting, picked in party creation's lists by keys.
#pragma once

namespace tool_support {

struct MemberPlan {
  int race;
  int class_index;
  const char *name;
};
extern const MemberPlan road_party[8];

// The class's row in the race's list of party creation: the classes the
// race may not take are left out of it (the prepared race data, tamvdat.tmp,
// says which).
int class_row(int race, int class_index);

// The skill that fights with a weapon of the class (weapon classes 0 to 10;
// anything else fights bare-handed).
int skill_of_weapon_class(int weapon_class);

}  // namespace tool_support
