// Every spell of the table cast in battle, by the party through the battle
// spells and by a monster through its own casting, on a crowded field with
// seeded draws: nothing may fault (the sanitizer build runs this too) and the
// field stays sound.
#include <gtest/gtest.h>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battlefield_objects.h"
#include "battle/support/battle_fixture.h"
#include "magic/battle_spells.h"
#include "magic/monster_spell_casting.h"
#include "magic/support/spell_battle.h"
#include "spells/spell_table.h"

namespace {

using magic_test::SpellBattle;

// The item spells and Resurrect never reach the battle spells.
bool cast_elsewhere(int spell) {
  switch (spell) {
    case SPELL_RESURRECT:
    case SPELL_IDENTIFY:
    case SPELL_UNCURSE:
    case SPELL_RECHARGE_WAND:
    case SPELL_ENCHANT_WEAPON:
    case SPELL_DUPLICATE_ITEM:
    case SPELL_ENCHANT_ITEM:
    case SPELL_SLIME_BREATH:
      return true;
    default:
      return false;
  }
}

class EveryBattleSpell : public SpellBattle {
 protected:
  // Three members from (20, 20), a crowd of foes east of them, a wide one,
  // one that divides, a friend, a wall and a web.
  void crowded_field() {
    battle_test::party_on_plain_field(3, 20, 20);
    for (int m = 0; m < 3; ++m) battle_creatures[m].hit_points = battle_creatures[m].max_hit_points = 500;
    active_creature = 0;
    turn_index = 0;
    foe(23, 20);
    foe(24, 21);
    foe(24, 19, "DIV");
    const int wide = foe(25, 20);
    battle_creatures[wide].size = size_wide;
    battle_test::put_creature(19, 21, side_party_ally, 20, 500, "");
    set_battle_tile(20, 18, battle_test::wall_tile);
    add_battlefield_object(22, 22, object_web);
    for (int i = 0; i < battle_creature_count; ++i) initiative_list[i] = {0, i};
  }
  // Every creature in use stands on the field or is dead.
  static void expect_sound_field(int spell) {
    for (int i = 0; i < battle_creature_count; ++i) {
      const BattleCreature &c = battle_creatures[i];
      if (c.dead == 0 && c.effects[SPELL_REALITY_RIPPLE] == 0) {
        EXPECT_TRUE(on_battlefield(c.x, c.y)) << spell << ": " << i << " on " << c.x << "," << c.y;
      }
      EXPECT_GE(c.hit_points, -100000) << spell;
    }
    EXPECT_GE(battle_creature_count, party_body_count);
    EXPECT_LE(battle_creature_count, battle_creature_capacity);
  }
};

TEST_F(EveryBattleSpell, ThePartyCastsEachOneOnACrowdedField) {
  for (int seed = 1; seed <= 3; ++seed)
    for (int spell = 0; spell < spell_table_size; ++spell) {
      if (cast_elsewhere(spell)) continue;
      SCOPED_TRACE(spell);
      seed_random(static_cast<uint32_t>(seed * 1000 + spell));
      crowded_field();
      mana_usage = seed;
      // A cursor three squares east, a second one a square further; a
      // direction asked is east.
      keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_ESC, KEY_ESC});
      EXPECT_NO_THROW(cast_battle_spell(spell));
      platform::script().keys.clear();
      EXPECT_EQ(battle_panel_mode, panel_creature_status);
      EXPECT_EQ(context_mode, 0);
      expect_sound_field(spell);
    }
}

TEST_F(EveryBattleSpell, AMonsterCastsEachOneAtTheParty) {
  for (int seed = 1; seed <= 3; ++seed)
    for (int spell = 0; spell < spell_table_size + 2; ++spell) {
      const int id = spell < spell_table_size ? spell : spell == spell_table_size ? scripted_vanish
                                                                                   : scripted_scotia_morph;
      SCOPED_TRACE(id);
      seed_random(static_cast<uint32_t>(seed * 1000 + spell));
      crowded_field();
      const int c = foe(26, 22);
      battle_creatures[c].magic_points = 10000;
      battle_creatures[c].ai_target = 0;
      battle_creatures[c].action_points = 5;
      active_creature = c;
      mana_usage = seed;
      EXPECT_NO_THROW(cast_monster_spell(c, id, 32000));
      EXPECT_EQ(mana_usage, seed);
      EXPECT_EQ(battle_panel_mode, panel_creature_status);
      EXPECT_TRUE(platform::script().keys.empty());
      expect_sound_field(id);
    }
}

}  // namespace
