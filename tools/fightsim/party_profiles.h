// The parties of the fight simulator: eight members made by the game's own
// party creation, raised by its own level-up, dressed by a plain plan for
// each step of the road.
#pragma once

#include <string>
#include <vector>

namespace fightsim {

struct PartyProfile {
  const char *name;
  const char *what;  // one line for the listing
  int level;         // every member is raised to it
  int gear_step;     // 0 the kit, 1 Odrewold's shops, 2 the shops of the east road, 3 the late
                     // shops' best +2, 4 the same +3, 5 with holy weapons for the front line
};

const std::vector<PartyProfile> &party_profiles();
const PartyProfile *find_profile(const std::string &name);

// A fresh game with the party of the profile standing in Odrewold; the
// generator is seeded with the seed first, so the rolls follow it.
void make_party(const PartyProfile &profile, unsigned seed);

// Dresses the member as a player does at that gear step (see PartyProfile),
// by the way of fighting of the weapon the member was made with, and fills
// its quiver.
void dress_member(int member, int step, const char *kit_weapon);

// The keys of a new battle: each battle gets its own bound of keys.
void begin_battle_keys();

// The keys the simulator gives when the game asks for one; installed as the
// scripted device's refill.
void give_key(bool blocking);

}  // namespace fightsim
