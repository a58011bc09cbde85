// The look and sound of a hit: which picture a hit plays, the wound colour,
// the cries and the pain sounds.
#include "battle/hit_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utilities.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "blow_test_support.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_table.h"

namespace {

using blow_test::Draws;
using Strings = std::vector<std::string>;

// Checks the picture, the wound colour and the sounds that go with a hit. The picture tests place
// one creature, change its record, its template or its member's race, and compare the single line
// that show_hit_effect() leaves in the view's log. The sound test feeds one list of draws to a cry
// and then a pain sound and compares what was heard. Creatures and the template table are shared,
// so fields a case may have changed are set again before the next one.
class HitEffects : public blow_test::BlowTest {};

// The creature stands on (3, 4) with the camera at (0, 0): its picture's
// corner is (96, 160) on the view.
TEST_F(HitEffects, WhatFliesOffACreatureThatIsHit) {
  struct Case {
    const char *what;
    void (*set)(BattleCreature &c, CreatureTemplate &kind);
    bool member;
    double damage;
    // A spark line gives x, y, colour and damage; a blood line gives x, y and damage, and ends
    // with the colour. Sparks start 16 to the right of the corner, 96 + 16 = 112, and so does the
    // spray of a big creature.
    const char *shown;  // nullptr: nothing
  } cases[] = {
      {"a statue throws stone sparks whatever it is made of",
       [](BattleCreature &c, CreatureTemplate &k) {
         c.effects[STATUS_PETRIFIED] = 1;
         // Material 64 alone would give colour 20. The 25 shows that the petrified state is asked
         // first, and the damage of 7.9 reaches the view as 7.
         k.Material = 64;
       },
       false, 7.9, "hit_sparks 112 160 25 7"},
      {"a Mana Shield ripples", [](BattleCreature &c, CreatureTemplate &) { c.effects[SPELL_MANA_SHIELD] = 1; }, false,
       7, "shield_hit 96 160 7"},
      {"ice shows nothing", [](BattleCreature &c, CreatureTemplate &) { c.effects[STATUS_FROZEN_SOLID] = 1; }, false, 7,
       nullptr},
      {"stone material", [](BattleCreature &, CreatureTemplate &k) { k.Material = 64; }, false, 7,
       "hit_sparks 112 160 20 7"},
      {"metal", [](BattleCreature &, CreatureTemplate &k) { k.Material = 72; }, false, 7, "hit_sparks 112 160 25 7"},
      {"the third material", [](BattleCreature &, CreatureTemplate &k) { k.Material = 80; }, false, 7,
       "hit_sparks 112 160 59 7"},
      {"GPE's own colour wins over the material",
       [](BattleCreature &c, CreatureTemplate &k) {
         copy_text(c.flag_codes, "GPE");
         k.Material = 64;
         // The 33 must win over the 20 that Material 64 would give.
         k.SparkColour = 33;
       },
       false, 7, "hit_sparks 112 160 33 7"},
      {"GPE without a colour bleeds",
       [](BattleCreature &c, CreatureTemplate &k) {
         copy_text(c.flag_codes, "GPE");
         // A colour of -1 means none of its own, so the hit goes on to the blood although GPE is
         // set.
         k.SparkColour = -1;
       },
       false, 7, "blood_spray 96 160 7 9 0"},
      {"red blood", [](BattleCreature &, CreatureTemplate &) {}, false, 7, "blood_spray 96 160 7 9 0"},
      {"green blood", [](BattleCreature &c, CreatureTemplate &) { copy_text(c.flag_codes, "GBC"); }, false, 7,
       "blood_spray 96 160 7 9 1"},
      {"green and purple: the last in the order wins",
       [](BattleCreature &c, CreatureTemplate &) { copy_text(c.flag_codes, "PBC,GBC"); }, false, 7,
       "blood_spray 96 160 7 9 303"},
      {"yellow and violet", [](BattleCreature &c, CreatureTemplate &) { copy_text(c.flag_codes, "VBC YBC"); }, false, 7,
       "blood_spray 96 160 7 9 301"},
      {"blue", [](BattleCreature &c, CreatureTemplate &) { copy_text(c.flag_codes, "BBC"); }, false, 7,
       "blood_spray 96 160 7 9 302"},
      {"a big creature's spray starts at its middle", [](BattleCreature &c, CreatureTemplate &) { c.size = size_big; },
       false, 7, "blood_spray 112 160 7 9 0"},
      {"half a point reaches the blood as nothing", [](BattleCreature &, CreatureTemplate &) {}, false, 0.5,
       "blood_spray 96 160 0 9 0"},
      {"no damage, no blood", [](BattleCreature &, CreatureTemplate &) {}, false, 0, nullptr},
      {"DNB never bleeds", [](BattleCreature &c, CreatureTemplate &) { copy_text(c.flag_codes, "DNB"); }, false, 7,
       nullptr},
      {"a member bleeds red", [](BattleCreature &, CreatureTemplate &) {}, true, 7, "blood_spray 96 160 7 9 0"},
      {"a Golem member by its portrait",
       [](BattleCreature &, CreatureTemplate &) {
         characters[0].race = RACE_GOLEM;
         // The portrait's x decides a Golem's spark colour: 64 gives 59, 144 gives 20, 512 gives
         // 2, and a value outside these, such as 200, gives 25.
         characters[0].portrait_x = 64;
       },
       true, 7, "hit_sparks 112 160 59 7"},
      {"another Golem",
       [](BattleCreature &, CreatureTemplate &) {
         characters[0].race = RACE_GOLEM;
         characters[0].portrait_x = 144;
       },
       true, 7, "hit_sparks 112 160 20 7"},
      {"a third Golem",
       [](BattleCreature &, CreatureTemplate &) {
         characters[0].race = RACE_GOLEM;
         characters[0].portrait_x = 512;
       },
       true, 7, "hit_sparks 112 160 2 7"},
      {"any other Golem",
       [](BattleCreature &, CreatureTemplate &) {
         characters[0].race = RACE_GOLEM;
         characters[0].portrait_x = 200;
       },
       true, 7, "hit_sparks 112 160 25 7"},
      {"a member's material is not a monster's", [](BattleCreature &, CreatureTemplate &k) { k.Material = 64; }, true,
       7, "blood_spray 96 160 7 9 0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    battle_test::make_party(2);
    // Both fields go back to neutral before set() runs. Otherwise the Material of 64 from one case
    // would turn the next creature's blood into sparks.
    creature_templates[20].Material = 0;
    creature_templates[20].SparkColour = -1;
    int index = c.member ? member(0, 3, 4) : monster(3, 4, side_enemy, "Bear", 50);
    // The member gets this template too, which lets the last case show that a member's material is
    // not looked at.
    battle_creatures[index].template_ = 20;
    c.set(battle_creatures[index], creature_templates[20]);
    show_hit_effect(index, c.damage);
    EXPECT_EQ(blow_test::view_log(), c.shown ? Strings{c.shown} : Strings{});
  }
}

// Above a half is light, from a half down to a quarter serious, and below that critical; 51, 50,
// 25 and 24 of 100 stand on the edges. A maximum of 0 has no share to work out and counts as
// light.
TEST_F(HitEffects, TheWoundColourByTheShareOfHitPointsLeft) {
  struct Case {
    int hit_points, maximum, colour;
  } cases[] = {{51, 100, wound_light},    {50, 100, wound_serious}, {25, 100, wound_serious},
               {24, 100, wound_critical}, {0, 100, wound_critical}, {0, 0, wound_light}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.hit_points << " of " << c.maximum);
    int bear = monster(3, 4, side_enemy, "Bear", c.maximum);
    battle_creatures[bear].hit_points = c.hit_points;
    EXPECT_EQ(wound_colour(bear), c.colour);
  }
}

TEST_F(HitEffects, CriesAndPainByKindAndRace) {
  // Sound 50 adds its draw, so 2 gives 52; sound 43 becomes 53 on a 1 and stays 43 on a 0; sound
  // 44 draws nothing. Pain is 74 + a draw, 3 giving 77 for kind 41. A Human draws twice, 40 + 1
  // for the cry and 74 + 2 for the pain.
  struct Case {
    const char *what;
    bool member;
    int sound_value, race;
    std::vector<int> draws;
    std::vector<int> cry, pain;
  } cases[] = {
      {"a silent kind", false, 0, 0, {}, {}, {}},
      {"sound 50 and its variants", false, 50, 0, {2}, {52}, {}},
      {"sound 43", false, 43, 0, {1}, {53}, {}},
      {"sound 43 itself", false, 43, 0, {0}, {43}, {}},
      {"any other sound as it is", false, 44, 0, {}, {44}, {}},
      {"a kind that cries in pain", false, 41, 0, {3}, {41}, {77}},
      {"a Golem member never cries", true, 0, RACE_GOLEM, {}, {}, {}},
      {"a Troll member", true, 0, RACE_TROLL, {4}, {48}, {78}},
      {"an Orc member", true, 0, RACE_ORC, {0}, {44}, {74}},
      {"a Human member", true, 0, RACE_HUMAN, {1, 2}, {41}, {76}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    creature_templates[20].AttackSound = static_cast<int16_t>(c.sound_value);
    characters[0].race = c.race;
    int index = c.member ? member(0, 3, 4) : monster(3, 4, side_enemy, "Bear", 50);
    // One list feeds both calls, so a case's draw for the cry must stand before the one for the
    // pain.
    Draws draws(c.draws);
    {
      // Each recorder lives in a block of its own, so the cry cannot be counted among the sounds
      // of pain.
      blow_test::Sounds sounds;
      play_attack_sound(index);
      EXPECT_EQ(sounds.heard(), c.cry);
    }
    {
      blow_test::Sounds sounds;
      play_pain_sound(index);
      EXPECT_EQ(sounds.heard(), c.pain);
    }
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
  }
  // Frozen solid, nothing cries.
  int ice = monster(5, 5, side_enemy, "Ice", 50);
  // Sound 44 needs no draw and is heard from a creature that is not frozen, so the silence below
  // can only come from the ice.
  creature_templates[20].AttackSound = 44;
  battle_creatures[ice].effects[STATUS_FROZEN_SOLID] = 1;
  blow_test::Sounds sounds;
  play_attack_sound(ice);
  EXPECT_TRUE(sounds.heard().empty());
}

}  // namespace
