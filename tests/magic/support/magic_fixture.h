// The magic suite's fixture: the battle suite's world, fresh before and
// after every test with the game's state (the magic's own values among
// it), the spells acting on battle creatures, and small helpers to give
// members exact skills and spells.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"

namespace magic_test {

class MagicTest : public battle_test::BattleTest {};

// The member's effective Magic and Prayer are exactly these (no attribute
// adds to them).
void set_casting_skills(int member, int magic, int prayer);
void know_spells(int member, std::initializer_list<int> spell_ids);
// The table position of the spell with that identifier.
int position_of(int spell_id);
// The next raw draws of `random` (each rule takes its own modulo), in the
// order the rules make them.
void feed(std::initializer_list<int> draws);
void feed(const std::vector<int> &draws);

}  // namespace magic_test
