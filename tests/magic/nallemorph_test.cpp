// The shape change of Nallemorph and the return of a member's own skills.
#include <gtest/gtest.h>

#include <cstring>

#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "magic/lasting_states.h"
#include "magic/nallemorph.h"
#include "map_turn/game_clock.h"
#include "party_magic_fixture.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;

// Adds nothing to the party fixture. The name groups the tests that follow one shape change from
// three sides: direct calls, the clock, and a creature in battle.
class Nallemorph : public PartyMagicTest {};

// Reads the stored base value and not get_skill, whose result may include what attributes add, so
// a number written by a test or by the shape can be compared exactly.
double value_of(const Character &c, int skill) { return c.values[skill_value_entry(skill)]; }

// Follows one member through the whole cycle: record, morph, gains made in the shape, return. The
// return is a merge, so the test needs values that must come from the kept record and others that
// must survive from the nalle.
TEST_F(Nallemorph, AMemberBecomesANalleAndComesBackWithWhatItGained) {
  // The constant needs its namespace here: the reference is already in scope in its own
  // initializer and hides the shorter name.
  Character &bob = characters[party_magic_test::bob];
  // Every skill of the member a value of its own, to see which the shape sets.
  for (int i = 0; i < skill_count; ++i) bob.values[skill_value_entry(skill_infos[i].id)] = 40 + i;
  // Two recognisable numbers, so that the checks at the end can tell the member's own portrait
  // from the nalle's.
  bob.portrait_x = 12;
  bob.portrait_y = 34;
  // The maximum must follow the new skill values before it is halved. With a stale maximum, the
  // share kept by the morph and the maximum expected after the return would not agree with this
  // record.
  recompute_max_hp_mp(party_magic_test::bob);
  bob.hit_points = bob.max_hit_points / 2;
  // Taken last, because the backup is compared with it byte for byte: a change to bob between this
  // copy and the morph would fail that check.
  const Character own = bob;

  morph_party_member(party_magic_test::bob, SPELL_NALLEMORPH);
  EXPECT_EQ(std::memcmp(&character_backups[party_magic_test::bob], &own, sizeof own), 0) << "the whole record kept";
  EXPECT_EQ(value_of(bob, SKILL_MARTIAL_ARTS), 250.0);
  EXPECT_EQ(value_of(bob, SKILL_TOUGHNESS), 200.0);
  // These entries started at 40 or more, so a 0 can only have been written by the shape. The same
  // list is used again after the return, when the old values must be back.
  const int zeroed[] = {SKILL_SWORD,  SKILL_AXE,       SKILL_TWO_HANDED_SWORD, SKILL_TWO_HANDED_AXE, SKILL_MACE,
                        SKILL_BOW,    SKILL_CROSSBOW,  SKILL_STAFF,            SKILL_POLEARM,        SKILL_MAGIC,
                        SKILL_PRAYER, SKILL_SHIELD,    SKILL_KICKING,          SKILL_HUNTING,        SKILL_DETECTING,
                        SKILL_LOCKPICKS, SKILL_BLACKSMITH, SKILL_SWIMMING,     SKILL_ALCHEMY,        SKILL_SCRIBING};
  for (int skill : zeroed) EXPECT_EQ(value_of(bob, skill), 0.0) << skill;
  const int kept[] = {SKILL_DAGGER, SKILL_THROWING, SKILL_TWO_WEAPON, SKILL_DODGE,
                      SKILL_TRADING, SKILL_STEALING, SKILL_MUSIC, SKILL_STEALTH};
  for (int skill : kept) EXPECT_EQ(value_of(bob, skill), value_of(own, skill)) << skill;
  EXPECT_EQ(bob.portrait_x, nalle_portrait_x);
  EXPECT_EQ(bob.portrait_y, nalle_portrait_y);
  EXPECT_GT(bob.max_hit_points, own.max_hit_points) << "the nalle's Toughness";
  // The share is worked out first and the product cut to a whole number afterwards. With 22 of 45
  // points and a new maximum of 100, 0.488... x 100 gives 48. The comparison is exact, so the
  // order of the steps matters.
  const double share = static_cast<double>(own.hit_points) / own.max_hit_points;
  EXPECT_EQ(bob.hit_points, static_cast<int>(bob.max_hit_points * share)) << "the points kept in proportion";

  // Meanwhile the nalle fights, learns and carries.
  bob.experience += 500;
  // One gain on each side of the merge. Dagger was left alone by the shape, so its 77 must last;
  // Sword was zeroed by it, so this 5 must give way to the member's own value.
  bob.values[skill_value_entry(SKILL_DAGGER)] = 77;
  bob.values[skill_value_entry(SKILL_SWORD)] = 5;
  bob.backpack[0] = own.backpack[0];
  std::strcpy(bob.backpack[0].name, "Nalle tooth");

  // Only what the shape had set may come back from the kept record. Copying the whole record back
  // would also pass the skill checks, but would lose the 500 experience, the Dagger gain and the
  // renamed item.
  restore_morphed_party_member(party_magic_test::bob, SPELL_NALLEMORPH);
  for (int skill : zeroed) EXPECT_EQ(value_of(bob, skill), value_of(own, skill)) << skill;
  EXPECT_EQ(value_of(bob, SKILL_MARTIAL_ARTS), value_of(own, SKILL_MARTIAL_ARTS));
  EXPECT_EQ(value_of(bob, SKILL_TOUGHNESS), value_of(own, SKILL_TOUGHNESS));
  EXPECT_EQ(bob.portrait_x, 12);
  EXPECT_EQ(bob.portrait_y, 34);
  EXPECT_EQ(bob.experience, own.experience + 500);
  EXPECT_EQ(value_of(bob, SKILL_DAGGER), 77.0) << "a skill the shape left alone keeps its gain";
  EXPECT_STREQ(bob.backpack[0].name, "Nalle tooth");
  EXPECT_EQ(bob.max_hit_points, own.max_hit_points);
}

// Reaches the same change through the status functions: apply_spell_status starts the shape and
// the clock ends it, with no direct call of the morph or the restore.
TEST_F(Nallemorph, TheClockEndsTheShapeAndGivesTheSkillsBack) {
  set_skill(cid, SKILL_MAGIC, 100);
  // The stored value may differ from the 100 asked for, since set_skill allows for what the
  // attributes add. It is therefore read back for the later comparisons.
  const double own_magic = value_of(characters[cid], SKILL_MAGIC);
  apply_spell_status(cid, SPELL_NALLEMORPH);
  ASSERT_EQ(characters[cid].status[SPELL_NALLEMORPH], 1);
  ASSERT_EQ(value_of(characters[cid], SKILL_MAGIC), 0.0);
  // A second Nallemorph changes nothing: the kept record stays the member's own.
  apply_spell_status(cid, SPELL_NALLEMORPH);
  // Had the second cast filled the backup again, it would hold the shape's Magic of 0, and the
  // member's own skill would be gone for good.
  EXPECT_EQ(value_of(character_backups[cid], SKILL_MAGIC), own_magic);

  // Cuts the remaining time to its last unit, so that a single advance of the clock runs it out.
  party_spell_states[cid][SPELL_NALLEMORPH] = 1;
  advance_time(60);
  EXPECT_EQ(characters[cid].status[SPELL_NALLEMORPH], 0);
  EXPECT_EQ(value_of(characters[cid], SKILL_MAGIC), own_magic);
  EXPECT_TRUE(said("Cid looks normal again!"));
}

// Here the index passed to the morph is that of a creature on the battlefield and not of a party
// member, and the change is made to its battle record.
TEST_F(Nallemorph, AMonsterIsRemadeAsANalleWithItsShareOfHitPoints) {
  battle_test::party_on_plain_field(1, 5, 5);
  const int nalle_hp = creature_template(kind_nalle).HitPoints;
  // A quarter of 3 points or fewer would be cut to 0, and the first case could not tell a kept
  // share from a lost one.
  ASSERT_GT(nalle_hp, 3);
  struct Case {
    const char *what;
    // The expected points are the nalle's maximum times the old share, cut to a whole number: if a
    // nalle had 50, then 10 of 40 would give 12.5 and so 12. The last case guards the division by
    // a maximum of 0.
    int hit_points, max_hit_points, expected;
  } cases[] = {
      {"a quarter of its points", 10, 40, static_cast<int>(nalle_hp * 0.25)},
      {"whole", 40, 40, nalle_hp},
      {"a maximum of 0 has no share: whole", 5, 0, nalle_hp},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const int bear = battle_test::put_creature(12, 7, side_enemy, 20);
    // Set after the creature is placed, so that these numbers replace whatever the placing gave
    // it.
    battle_creatures[bear].hit_points = c.hit_points;
    battle_creatures[bear].max_hit_points = c.max_hit_points;
    morph_party_member(bear, SPELL_NALLEMORPH);
    EXPECT_EQ(battle_creatures[bear].template_, kind_nalle);
    // Place and side must outlast the new template: the creature is changed where it stands and
    // goes on fighting for the enemy.
    EXPECT_EQ(battle_creatures[bear].x, 12);
    EXPECT_EQ(battle_creatures[bear].side, side_enemy);
    EXPECT_EQ(battle_creatures[bear].hit_points, c.expected);
  }
}

}  // namespace
