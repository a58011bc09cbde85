// The party's spells in battle: how each finds its target, and the effects
// the dispatch carries out itself.
#include "magic/battle_spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/worn_effects.h"
#include "items/item_operations.h"
#include "magic/battle_spell_moves.h"
#include "magic/monster_spell_casting.h"
#include "magic/support/spell_battle.h"
#include "spells/spell_table.h"

namespace {

using magic_test::SpellBattle;

// The fixture adds nothing of its own, it only gives these tests a suite name. The key scripts
// below count from the caster, record 0, on (20, 20) with body 1 beside it on (21, 20), unless a
// test moves them: two presses of Right and Enter pick (22, 20).
class BattleSpells : public SpellBattle {};

int items_named(int member, const char *name) {
  int n = 0;
  // Each comparison adds 0 or 1, so only an exact match of the whole name counts.
  for (const Item &item : characters[member].backpack) n += std::strcmp(item.name, name) == 0;
  return n;
}

TEST_F(BattleSpells, TheDispatchItselfPutsObjectsAndHoldsOnTheCursorSquare) {
  struct Case {
    int spell;
    int object;  // on (22, 20), or 0
    int slot;    // set on the creature there, or -1
    const char *message;
  } cases[] = {
      {SPELL_CREATE_WALL, object_wall, -1, nullptr},
      {SPELL_CREATE_FIRE, object_fire, -1, nullptr},
      {SPELL_FLARE, object_flare, -1, nullptr},
      {SPELL_GREATER_FLARE, object_greater_flare, -1, nullptr},
      {SPELL_ROOTS, 0, SPELL_ROOTS, "Roots rise from the ground!"},
      {SPELL_IMPRISON, 0, SPELL_IMPRISON, "Bear is imprisoned!"},
  };
  for (const Case &c : cases) {
    // Every row aims at the same square, so an object or message left by the row before could pass
    // for this row's result.
    clear_battlefield_objects();
    battle_test::recorded_messages().clear();
    // Only the rows with a slot need a creature to hold; for the object rows this stays -1 and the
    // checks on the creature are skipped.
    const int there = c.slot >= 0 ? battle_test::put_creature(22, 20, side_enemy, 20, 1000, "") : -1;
    if (there >= 0) std::strcpy(battle_creatures[there].name, "Bear");
    keys({KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
    cast_battle_spell(c.spell);
    if (c.object) EXPECT_GE(find_battlefield_object(22, 20, c.object), 0) << c.spell;
    if (there >= 0) {
      EXPECT_EQ(battle_creatures[there].effects[c.slot], 1) << c.spell;
      // Dead, it cannot stand in the way when the next row puts its own creature on (22, 20).
      battle_creatures[there].dead = 1;
    }
    if (c.message) EXPECT_TRUE(battle_test::message_shown(c.message)) << c.spell;
    EXPECT_EQ(battle_panel_mode, panel_creature_status);
  }
}

TEST_F(BattleSpells, RootsDoNotHoldASwimmer) {
  set_battle_tile(22, 20, tile_water);
  const int swimmer = foe(22, 20);
  // The same aim as in the table above, where Roots set the slot to 1; here the target stands in
  // water and the slot must stay 0.
  keys({KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
  cast_battle_spell(SPELL_ROOTS);
  EXPECT_EQ(battle_creatures[swimmer].effects[SPELL_ROOTS], 0);
}

TEST_F(BattleSpells, APotionActsOnTheDrinkerWithoutACursorAndLightAlwaysDoes) {
  // No keys are scripted: a cursor would throw ScriptExhausted.
  spell_auto_target = 0;
  EXPECT_NO_THROW(cast_battle_spell(SPELL_HASTE));
  // -1 stands for a cast with no target given beforehand. The two light spells must still read no
  // key, while Haste below goes back to asking for a square.
  spell_auto_target = -1;
  EXPECT_NO_THROW(cast_battle_spell(SPELL_LIGHT));
  EXPECT_NO_THROW(cast_battle_spell(SPELL_DIVINE_LIGHT));
  // From the menu the same spell opens the cursor, and ESC spends it.
  keys({KEY_ESC});
  cast_battle_spell(SPELL_HASTE);
  // An empty queue shows that the ESC was read, so the cursor did open.
  EXPECT_TRUE(platform::script().keys.empty());
}

TEST_F(BattleSpells, GateTravelAndMassImprisonDoNothingInBattle) {
  const int enemy = foe(25, 20);
  // Comparing the number of draws also catches a spell that rolls dice and then shows no effect.
  const long draws = random_draw_count();
  cast_battle_spell(SPELL_GATE_TRAVEL);
  cast_battle_spell(SPELL_MASS_IMPRISON);
  EXPECT_EQ(battle_creatures[enemy].effects[SPELL_IMPRISON], 0);
  EXPECT_TRUE(battle_test::recorded_messages().empty());
  EXPECT_EQ(random_draw_count(), draws);
}

TEST_F(BattleSpells, TeleportationMovesAFriendAlwaysAndAFoeOfFullResistanceNever) {
  // The friend beside the caster goes to (24, 22).
  for (int seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    // The round before left body 1 on (24, 22), so it has to be put back where the first cursor
    // looks for it.
    battle_creatures[1].x = 21, battle_creatures[1].y = 20;
    // Two cursors are answered here. Right and Enter pick the friend on (21, 20); the second
    // cursor starts from the caster again, not from the friend, so four right and two down give
    // (20 + 4, 20 + 2) = (24, 22).
    keys({KEY_RIGHT, KEY_ENTER, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_ENTER});
    cast_battle_spell(SPELL_TELEPORTATION);
    EXPECT_EQ(battle_creatures[1].x, 24);
    EXPECT_EQ(battle_creatures[1].y, 22);
  }
  const int enemy = foe(22, 20);
  std::strcpy(battle_creatures[enemy].name, "Bear");
  battle_creatures[enemy].resistances[HARM_MAGIC] = 100;
  for (int seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    platform::script().keys.clear();
    battle_test::recorded_messages().clear();
    // Keys for the first cursor only: a foe that resists must end the spell before a destination
    // is asked for, or the script would run out.
    keys({KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
    cast_battle_spell(SPELL_TELEPORTATION);
    EXPECT_EQ(battle_creatures[enemy].x, 22);
    EXPECT_TRUE(battle_test::message_shown("Bear resists the spell!"));
  }
}

TEST_F(BattleSpells, APrisonerLeavesItsEmptyPrisonBehind) {
  battle_creatures[1].effects[SPELL_IMPRISON] = 1;
  // The friend is picked on (21, 20) and sent to (20, 22), two squares below the caster. The
  // prison must appear on the square it left, and the hold must be gone from the creature.
  keys({KEY_RIGHT, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER});
  cast_battle_spell(SPELL_TELEPORTATION);
  EXPECT_EQ(battle_creatures[1].y, 22);
  EXPECT_EQ(battle_creatures[1].effects[SPELL_IMPRISON], 0);
  EXPECT_GE(find_battlefield_object(21, 20, object_prison), 0);
  EXPECT_TRUE(battle_test::message_shown("Blink!"));

  battle_creatures[0].effects[SPELL_IMPRISON] = 1;
  // This spell opens a single cursor, for the destination: (20, 18).
  keys({KEY_UP, KEY_UP, KEY_ENTER});
  cast_battle_spell(SPELL_SELF_TELEPORTATION);
  EXPECT_EQ(battle_creatures[0].y, 18);
  EXPECT_GE(find_battlefield_object(20, 20, object_prison), 0);
}

TEST_F(BattleSpells, ATeleportTakesAWideCreatureOnlyWhereItFitsWhole) {
  // A wide friend: the square right of the destination must be free too.
  const int wide = battle_test::put_creature(30, 30, side_party_ally, 20, 100, "");
  // A wide creature covers its own square and the one to the right, so at (25, 20) it would also
  // need (26, 20), the wall set below.
  battle_creatures[wide].size = size_wide;
  set_battle_tile(26, 20, battle_test::wall_tile);
  active_creature = 0;
  battle_creatures[0].x = 30, battle_creatures[0].y = 28;
  keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
  // From the caster's square to (25, 20), whose right neighbour is a wall.
  keys({KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP,
        KEY_UP, KEY_ENTER});
  cast_battle_spell(SPELL_TELEPORTATION);
  EXPECT_EQ(battle_creatures[wide].x, 30);
  // Self-Teleportation of a wide caster onto a square with a creature on its right is refused.
  battle_creatures[0].size = size_wide;
  // Right aims at (31, 28), where the wide caster would cover 31 and 32, and this foe stands on
  // 32.
  foe(32, 28);
  keys({KEY_RIGHT, KEY_ENTER});
  cast_battle_spell(SPELL_SELF_TELEPORTATION);
  EXPECT_EQ(battle_creatures[0].x, 30);
  // Moving one square left onto its own old square is fine.
  keys({KEY_LEFT, KEY_ENTER});
  cast_battle_spell(SPELL_SELF_TELEPORTATION);
  EXPECT_EQ(battle_creatures[0].x, 29);
}

TEST_F(BattleSpells, AConfusedOrBlurredAimStaysWithinTheNineSquaresAndOnTheField) {
  struct Case {
    int slot, x, y;
  } cases[] = {{STATUS_CONFUSED, 10, 10}, {SPELL_BLUR_VISION, 10, 10}, {STATUS_CONFUSED, 0, 53},
               {SPELL_BLUR_VISION, 53, 0}};
  // The last two rows aim at corners of the field, where a step of one square could lead off it.
  // Each row sets one of the two slots alone, so either must be enough to make the aim wander.
  for (const Case &c : cases) {
    battle_creatures[0].effects[STATUS_CONFUSED] = battle_creatures[0].effects[SPELL_BLUR_VISION] = 0;
    battle_creatures[0].effects[c.slot] = 3;
    bool moved = false;
    for (int seed = 1; seed <= 40; ++seed) {
      seed_random(seed);
      const Square aim = wandering_aim(0, {c.x, c.y});
      EXPECT_LE(std::abs(aim.x - c.x), 1);
      EXPECT_LE(std::abs(aim.y - c.y), 1);
      EXPECT_TRUE(on_battlefield(aim.x, aim.y)) << aim.x << "," << aim.y;
      // The aimed square is itself one of the nine, so a single seed may leave the aim alone; one
      // change in forty seeds is enough.
      moved = moved || aim.x != c.x || aim.y != c.y;
    }
    EXPECT_TRUE(moved);
  }
  battle_creatures[0].effects[STATUS_CONFUSED] = battle_creatures[0].effects[SPELL_BLUR_VISION] = 0;
  // With neither effect the aim must come back unchanged and without a draw, so that a
  // clear-headed caster does not shift the random sequence.
  const long draws = random_draw_count();
  const Square aim = wandering_aim(0, {10, 10});
  EXPECT_EQ(aim.x, 10);
  EXPECT_EQ(aim.y, 10);
  EXPECT_EQ(random_draw_count(), draws);
}

TEST_F(BattleSpells, LandToMudSoaksOnlyPlainGroundInsideTheField) {
  set_battle_tile(1, 1, battle_test::wall_tile);
  battle_creatures[0].x = 2, battle_creatures[0].y = 2;
  keys({KEY_ENTER});
  cast_battle_spell(SPELL_LAND_TO_MUD);
  // The block reaches two squares each way from the caster on (2, 2), so it covers 0 to 4 on both
  // axes. Looking as far as 7 also catches mud laid too wide.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const bool inside = x <= 4 && y <= 4 && !(x == 1 && y == 1);
      EXPECT_EQ(battle_tile_at(x, y) == tile_mud, inside) << x << "," << y;
    }
  EXPECT_EQ(battle_tile_at(1, 1), battle_test::wall_tile);
}

TEST_F(BattleSpells, CreateFoodPutsTwoToSevenRationsAndLoavesInTheBackpack) {
  int least = 100, most = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    seed_random(seed);
    // Without emptying the backpack the food of earlier seeds would be counted again.
    for (Item &item : characters[0].backpack) clear_item(item);
    cast_battle_spell(SPELL_CREATE_FOOD);
    const int n = items_named(0, "Food ration") + items_named(0, "Loaf of bread");
    least = std::min(least, n), most = std::max(most, n);
  }
  // Equality asks for more than staying in range: both ends, 2 and 7, must really turn up within
  // the sixty seeds.
  EXPECT_EQ(least, 2);
  EXPECT_EQ(most, 7);
  EXPECT_TRUE(battle_test::message_shown("Member 0's backpack feels heavier."));
}

TEST_F(BattleSpells, AWallTurnsWithSpaceAndLeavesNoDirectionBehind) {
  // The middle square is (25, 28) in every row, three below the caster. The turns give a level
  // wall, an upright one, and then the two diagonals.
  struct Case {
    int turns;
    Square squares[3];
  } cases[] = {{0, {{25, 28}, {24, 28}, {26, 28}}},
               {1, {{25, 27}, {25, 28}, {25, 29}}},
               {2, {{24, 27}, {25, 28}, {26, 29}}},
               {3, {{26, 27}, {25, 28}, {24, 29}}}};
  // The cursor goes three squares down from the caster on (25, 25).
  battle_creatures[0].x = battle_creatures[0].y = 25;
  for (int spell : {SPELL_FIRE_WALL, SPELL_CREATE_GREAT_WALL}) {
    const int type = spell == SPELL_FIRE_WALL ? object_fire : object_wall;
    for (const Case &c : cases) {
      clear_battlefield_objects();
      keys({KEY_DOWN, KEY_DOWN, KEY_DOWN});
      for (int t = 0; t < c.turns; ++t) keys({KEY_SPACE});
      keys({KEY_ENTER});
      cast_battle_spell(spell);
      int placed = 0;
      for (const BattlefieldObject &o : battlefield_objects) placed += o.type == type;
      // Exactly three objects, together with the three squares looked up next, leaves no room for
      // a stray piece elsewhere.
      EXPECT_EQ(placed, 3) << spell << " " << c.turns;
      for (const Square &s : c.squares) EXPECT_GE(find_battlefield_object(s.x, s.y, type), 0) << c.turns;
      EXPECT_EQ(context_mode, 0);
    }
  }
}

TEST_F(BattleSpells, TheNewBallLightningActsNextAndAnOldDeadBallIsPassedOver) {
  // An earlier ball, dead, keeps its kind in the turn order.
  const int old_ball = battle_test::put_creature(40, 40, side_party_ally, kind_ball_lightning, 10, "");
  const int enemy = foe(30, 30);
  battle_creatures[old_ball].dead = 1;
  for (int i = 0; i < battle_creature_count; ++i) initiative_list[i] = {0, i};
  // The list starts with entry i holding creature i. After the swap, entry 0 holds the enemy and
  // the entry numbered enemy holds creature 0, which is why that record number serves as an index
  // into the order below.
  std::swap(initiative_list[0], initiative_list[enemy]);  // the enemy first, the caster later
  turn_index = enemy;  // the caster's entry
  mana_usage = 2;
  keys({KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
  cast_battle_spell(SPELL_BALL_LIGHTNING);
  // The dead record is taken again for the new ball; its own entry comes next.
  const int ball = old_ball;
  ASSERT_EQ(battle_creatures[ball].dead, 0);
  EXPECT_EQ(battle_creatures[ball].template_, kind_ball_lightning);
  EXPECT_EQ(battle_creatures[ball].side, side_party_ally);
  // The ball's power is the usage set above, 2.
  EXPECT_EQ(battle_creatures[ball].effects[STATUS_BALL_POWER], 2);
  EXPECT_EQ(initiative_list[turn_index + 1].creature, ball);
  // The turn moves to just before the ball's entry, and the caster's own entry is kept here as the
  // place to return to.
  EXPECT_EQ(ball_lightning_return_turn, enemy);
}

TEST_F(BattleSpells, NoBallAndNoJumpInTheOrderWhenTheFieldHasNoRoom) {
  // This starts the battle anew with walls everywhere, so the caster has to be put on the field
  // again.
  battle_test::start_plain_battle(battle_test::wall_tile);
  battle_test::put_party_body(0, 20, 20);
  active_creature = 0;
  turn_index = 3;
  const int count = battle_creature_count;
  keys({KEY_ENTER});
  cast_battle_spell(SPELL_BALL_LIGHTNING);
  EXPECT_EQ(battle_creature_count, count);
  EXPECT_EQ(turn_index, 3);
}

TEST_F(BattleSpells, LightningStrikesTheCreatureOnTheCursorSquare) {
  const int enemy = foe(23, 20);
  keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER});
  cast_battle_spell(SPELL_LIGHTNING);
  EXPECT_LT(battle_creatures[enemy].hit_points, 1000);
  EXPECT_EQ(count_calls("animate_lightning"), 1);
  // The target lies straight to the right, and 6 is the direction of growing x.
  EXPECT_EQ(battle_creatures[0].facing, 6);
}

TEST_F(BattleSpells, MassConfusionAndHaemophiliaTouchOnlyFoesAndMassBlinkMovesEveryone) {
  std::vector<int> foes;
  for (int k = 0; k < 8; ++k) foes.push_back(foe(30 + k, 30));
  const int ally = battle_test::put_creature(30, 35, side_party_ally, 20, 1000, "");
  int confused = 0, bleeding = 0;
  // A foe may escape a single cast, so the hits are summed over five seeds and eight foes and only
  // have to be above zero. The friends are checked after every round, since not one may ever be
  // touched.
  for (int seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    cast_battle_spell(SPELL_MASS_CONFUSION);
    cast_battle_spell(SPELL_MASS_HAEMOPHILIA);
    for (int f : foes) {
      confused += battle_creatures[f].effects[SPELL_CONFUSE_MONSTER] != 0;
      bleeding += battle_creatures[f].bleeding != 0;
    }
    for (int friend_ : {0, 1, ally}) {
      EXPECT_EQ(battle_creatures[friend_].effects[SPELL_CONFUSE_MONSTER], 0);
      EXPECT_EQ(battle_creatures[friend_].bleeding, 0);
    }
  }
  EXPECT_GT(confused, 0);
  EXPECT_GT(bleeding, 0);

  // Mass Blink takes the caster and its friends along; a creature stays
  // only on the lowest resistance roll.
  int moved = 0, creatures = 0;
  // Kept by record number, so each creature is compared with its own old square.
  std::vector<Square> before;
  for (int i = 0; i < battle_creature_count; ++i) before.push_back({battle_creatures[i].x, battle_creatures[i].y});
  cast_battle_spell(SPELL_MASS_BLINK);
  for (int i = 0; i < battle_creature_count; ++i) {
    if (battle_creatures[i].dead != 0) continue;
    ++creatures;
    moved += battle_creatures[i].x != before[i].x || battle_creatures[i].y != before[i].y;
    EXPECT_TRUE(on_battlefield(battle_creatures[i].x, battle_creatures[i].y));
  }
  EXPECT_GE(moved, creatures - 2);
  EXPECT_TRUE(battle_test::message_shown("Blink!"));
}

// Where the view was asked to raise a bolt's sparks.
std::vector<Square> sparks_at;

TEST_F(BattleSpells, ABoltsSparksRiseOnTheTargetInBattlefieldPixels) {
  // The lambda captures nothing, so the list it fills has to live outside the test; it is emptied
  // next because it outlasts a single run.
  battle_view.animate_sparks = [](int x, int y, int) { sparks_at.push_back({x, y}); };
  sparks_at.clear();
  foe(23, 21);
  keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_ENTER});
  cast_battle_spell(SPELL_LIGHTNING_BOLT);
  // A monster's bolt at member 0 on (20, 20).
  const int caster = foe(30, 30);
  battle_creatures[caster].ai_target = 0;
  battle_creatures[caster].action_points = 5;
  battle_creatures[0].hit_points = battle_creatures[0].max_hit_points = 5000;
  active_creature = caster;
  cast_monster_spell(caster, SPELL_LIGHTNING_BOLT, 32000);
  // An assertion that stops the test, because the lines below read both entries.
  ASSERT_EQ(sparks_at.size(), 2u);
  // A square is 32 pixels wide and high: the cursor's (23, 21) becomes (736, 672), and member 0's
  // (20, 20) becomes (640, 640).
  EXPECT_EQ(sparks_at[0].x, 23 * 32);
  EXPECT_EQ(sparks_at[0].y, 21 * 32);
  EXPECT_EQ(sparks_at[1].x, 20 * 32);
  EXPECT_EQ(sparks_at[1].y, 20 * 32);
}

TEST_F(BattleSpells, EscapeAtACursorOrADirectionSpendsTheSpellWithoutEffect) {
  const int enemy = foe(21, 21);
  for (int spell : {SPELL_IMPRISON, SPELL_CREATE_WALL, SPELL_FINGER_OF_DEATH, SPELL_FLAME_WAVE, SPELL_TRANSFER,
                    SPELL_BALL_LIGHTNING}) {
    // Taken anew for each spell; a ball made by Ball Lightning in spite of ESC would raise it.
    const int count = battle_creature_count;
    keys({KEY_ESC});
    cast_battle_spell(spell);
    EXPECT_EQ(battle_creature_count, count) << spell;
    EXPECT_EQ(battle_creatures[enemy].effects[SPELL_IMPRISON], 0) << spell;
    EXPECT_EQ(battle_panel_mode, panel_creature_status);
    // The one key must have been read, and a spell that asked for another would have run out of
    // script.
    EXPECT_TRUE(platform::script().keys.empty()) << spell;
  }
  // Counted once after all the spells, so an object left by one of them, such as a wall or a
  // flame, would show here.
  int objects = 0;
  for (const BattlefieldObject &o : battlefield_objects) objects += o.type != object_free;
  EXPECT_EQ(objects, 0);
}

}  // namespace
