// The magic suite's fixture: the battle suite's world kept and put back
// around every test (the spells act on battle creatures, the party's
// records and the options), the magic's own values from their reset, and
// small helpers to give members exact skills and spells.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "battle/support/battle_fixture.h"
#include "battle/support/battle_views.h"

namespace magic_test {

class MagicTest : public battle_test::BattleTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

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
