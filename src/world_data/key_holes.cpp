/*
 * Maps hole 0..2 onto three consecutive quest variables, so hole 1 reads and writes entry 48; a
 * key counts as placed only at exactly 1.
 */
#include "world_data/key_holes.h"

#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

static_assert(quest_key_of_the_stars - quest_key_of_the_sun + 1 == key_hole_count);

namespace {

constexpr int key_placed = 1;

bool is_hole(int hole) { return hole >= 0 && hole < key_hole_count; }

}  // namespace

int key_in_hole(int hole) { return is_hole(hole) && quest_vars[quest_key_of_the_sun + hole] == key_placed ? 1 : 0; }

void put_key_in_hole(int hole) {
  if (is_hole(hole)) quest_vars[quest_key_of_the_sun + hole] = key_placed;
}
