// The soak's check of the battlefield against the spells that move a
// creature: the parking of Reality Ripple is no fault, any other place off
// the field still is.
#include <gtest/gtest.h>

#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "magic/spell_conditions.h"
#include "magic/support/magic_fixture.h"
#include "support/table_checks.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::put_creature;
using magic_test::feed;

// Puts one enemy on a plain battlefield, takes it off the field, and asks two checks about it.
// battle_creature_placed_soundly answers 1 or 0 for one creature; table_fault answers a null
// pointer or the text of a fault. The first test lets the spell itself move the creature, the
// second writes coordinates and effect by hand.
class SoakChecks : public magic_test::MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    battle_test::party_on_plain_field(1, 10, 10);
    active_creature = 0;
  }
};

TEST_F(SoakChecks, ACreatureTheRippleTookAwayIsNoFaultUntilItComesBack) {
  const int bear = put_creature(20, 21, side_enemy, 20, 50, ",");
  battle_creatures[bear].resistances[2] = 0;
  mana_usage = 1;
  feed({50, 1});
  apply_hostile_spell(side_party, bear, SPELL_REALITY_RIPPLE, hostile_loud);
  // Without this the two checks below would also pass for a bear still standing on the field.
  ASSERT_FALSE(on_battlefield(battle_creatures[bear].x, battle_creatures[bear].y));
  EXPECT_EQ(battle_creature_placed_soundly(bear), 1);
  EXPECT_EQ(table_fault(), nullptr);
}

TEST_F(SoakChecks, ACreatureOffTheFieldInAnyOtherWayIsAFault) {
  const int bear = put_creature(20, 21, side_enemy, 20, 50, ",");
  BattleCreature &b = battle_creatures[bear];
  struct Case {
    const char *what;
    int x, y, rippled;
  } cases[] = {
      {"on the ripple's square without the spell", rippled_away_square, rippled_away_square, 0},
      {"rippled, but elsewhere off the field", -1, 5, 3},
      {"rippled, one coordinate parked", rippled_away_square, 5, 3},
      {"past the stored grid", battle_grid_stride, 5, 0},
  };
  for (const Case &c : cases) {
    b.x = c.x;
    b.y = c.y;
    // Place and effect count together: the parking square is a fault while the effect is 0, and an
    // effect of 3 is no excuse when only x is parked.
    b.effects[SPELL_REALITY_RIPPLE] = c.rippled;
    EXPECT_EQ(battle_creature_placed_soundly(bear), 0) << c.what;
    EXPECT_STREQ(table_fault(), "a battle creature stands off the battlefield") << c.what;
  }
  // The dead lie wherever they fell.
  b.dead = 1;
  // The bear still has the last case's x of battle_grid_stride, so being dead is the only thing
  // that clears the fault.
  EXPECT_EQ(table_fault(), nullptr);
}

}  // namespace
