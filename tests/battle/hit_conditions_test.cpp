// The conditions a hit leaves: the Mana Shield's pool, waking, the extras of
// a critical blow, a failed spell's backlash, poison, blood, stone, division
// and the direction of a push.
#include "battle/hit_conditions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/spawning.h"
#include "battle/target_cursor.h"
#include "blow_test_support.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

using blow_test::Draws;
using blow_test::messages;
using Strings = std::vector<std::string>;

// Drives the functions that settle what a hit leaves behind, with the random draws fed by hand so
// that results are exact numbers. A test places a monster or a member, sets the fields that
// matter, calls the function and reads back the creature records, the messages and the view's log.
// Table tests call new_field() for each case, because records, map and messages are shared.
// Monsters take records from 8 on; a member's lasting state is in characters and
// party_spell_states, so member cases look there too. The count of draws used shows which rolls
// were never made.
class HitConditions : public blow_test::BlowTest {};

// A monster's pool is the magic_points of its battle record. With a pool of 4 and 10 damage the
// shield takes 4 and the other 6 leave 50 - 6 = 44 hit points. A pool equal to the damage absorbs
// it all but is spent, so the shield ends; it stays up only with something left in the pool.
TEST_F(HitConditions, TheManaShieldTakesDamageFirst) {
  struct Case {
    const char *what;
    int pool, amount;
    int hit_points_after, pool_after, shield_after;
  } cases[] = {
      {"a pool one more than the damage holds", 11, 10, 50, 1, 1},
      {"a pool of exactly the damage breaks and takes it all", 10, 10, 50, 0, 0},
      {"a smaller pool breaks and the rest goes through", 4, 10, 44, 0, 0},
      {"never below 0 hit points", 0, 90, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    int bear = monster(10, 10, side_enemy, "Bear", 50);
    battle_creatures[bear].magic_points = c.pool;
    battle_creatures[bear].effects[SPELL_MANA_SHIELD] = 1;
    absorb_by_mana_shield(bear, c.amount);
    EXPECT_EQ(battle_creatures[bear].hit_points, c.hit_points_after);
    EXPECT_EQ(battle_creatures[bear].magic_points, c.pool_after);
    EXPECT_EQ(battle_creatures[bear].effects[SPELL_MANA_SHIELD], c.shield_after);
  }
  // A member's pool is its own magic points; a broken shield ends in its record too.
  new_field();
  member(1, 5, 5);
  characters[1].magic_points = 3;
  characters[1].status[SPELL_MANA_SHIELD] = 1;
  // The 40 here must go to 0 when the shield breaks, or the member's record would go on counting a
  // shield that no longer stands.
  party_spell_states[1][SPELL_MANA_SHIELD] = 40;
  // A decoy: the 99 in the battle record must be neither used nor spent. The 3 points in
  // characters[1] are the pool, so 10 - 3 = 7 damage reaches the 30 hit points.
  battle_creatures[1].magic_points = 99;
  battle_creatures[1].effects[SPELL_MANA_SHIELD] = 1;
  absorb_by_mana_shield(1, 10);
  EXPECT_EQ(battle_creatures[1].hit_points, 30 - 7);
  EXPECT_EQ(characters[1].magic_points, 0);
  EXPECT_EQ(battle_creatures[1].magic_points, 99);
  EXPECT_EQ(characters[1].status[SPELL_MANA_SHIELD], 0);
  EXPECT_EQ(party_spell_states[1][SPELL_MANA_SHIELD], 0);
}

// The value of the effect tells one sleep from another: on a monster a 1 is lifted and a 3 stays.
// For a member the value that counts is the one in characters, where a 2 is lifted.
TEST_F(HitConditions, WakingEndsOnlyTheSleepOfTheSpell) {
  int bear = monster(10, 10, side_enemy, "Bear", 50);
  battle_creatures[bear].effects[SPELL_SLEEP] = 1;
  wake_creature(bear);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_SLEEP], 0);
  battle_creatures[bear].effects[SPELL_SLEEP] = 3;
  wake_creature(bear);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_SLEEP], 3);
  member(0, 5, 5);
  characters[0].status[SPELL_SLEEP] = 2;
  battle_creatures[0].effects[SPELL_SLEEP] = 2;
  wake_creature(0);
  EXPECT_EQ(characters[0].status[SPELL_SLEEP], 0);
  // Waking a member changes its record alone. The battle copy keeps its 2, so the two can differ
  // afterwards.
  EXPECT_EQ(battle_creatures[0].effects[SPELL_SLEEP], 2);
}

// The extras of a critical blow by the first draw (random(20)), and the
// member's armour that a critical blow can break.
TEST_F(HitConditions, TheExtrasOfACriticalBlow) {
  // The first draw picks the extra and a second one sets its strength. A sword or arrow wound is 3
  // + the draw (5 gives 8, 0 gives 3), a mace wound 2 + the draw (2 gives 4). Stunning and
  // confusion are set to 2 + the draw, so 4 gives 6 and 1 gives 3.
  struct Case {
    const char *what;
    const char *codes;
    int weapon_class;
    std::vector<int> draws;
    int hit_points, bleeding, stunned, confused;
    Strings said;
  } cases[] = {
      {"vital organs", "", 0, {0}, 50, 0, 0, 0, {"That was a critical hit to vital organs!"}},
      {"no vital organs in the undead", "UND", 0, {0}, 150, 0, 0, 0, {}},
      {"a sword opens a deep wound", "", WEAPON_SWORD, {1, 5}, 150, 8, 0, 0, {"Bear starts to greatly bleed!"}},
      {"an arrow too", "", WEAPON_BOW, {2, 0}, 150, 3, 0, 0, {"Bear starts to greatly bleed!"}},
      {"a mace less", "", WEAPON_MACE, {2, 2}, 150, 4, 0, 0, {"Bear starts to greatly bleed!"}},
      {"a bloodless creature does not bleed", "DNB", WEAPON_SWORD, {1}, 150, 0, 0, 0, {}},
      {"stunned", "", WEAPON_MACE, {3, 4}, 150, 0, 6, 0, {"Bear is stunned by the attack!"}},
      {"a bow never stuns", "", WEAPON_BOW, {6}, 150, 0, 0, 0, {}},
      {"DNF is never stunned", "DNF", 60, {5}, 150, 0, 0, 0, {}},
      {"confused", "", 60, {10, 1}, 150, 0, 0, 3, {"Bear is confused!"}},
      {"a crossbow never confuses", "", WEAPON_CROSSBOW, {7}, 150, 0, 0, 0, {}},
      {"DNC is never confused", "DNC", 0, {8}, 150, 0, 0, 0, {}},
      {"nothing else", "", 0, {11}, 150, 0, 0, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    int bear = monster(10, 10, side_enemy, "Bear", 150, c.codes);
    // Five points to lose: stunning must take them to 0, and the other extras must leave them
    // alone.
    battle_creatures[bear].action_points = 5;
    Draws draws(c.draws);
    apply_critical_effects(bear, c.weapon_class);
    // A refused extra draws no strength. With DNB, or a bow that would stun, the list holds the
    // first draw alone, so a strength rolled before the check would show up here as one draw too
    // many.
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    const BattleCreature &b = battle_creatures[bear];
    EXPECT_EQ(b.hit_points, c.hit_points);
    EXPECT_EQ(b.bleeding, c.bleeding);
    EXPECT_EQ(b.effects[STATUS_STUNNED], c.stunned);
    EXPECT_EQ(b.effects[STATUS_CONFUSED], c.confused);
    EXPECT_EQ(b.action_points, c.stunned ? 0 : 5);
    EXPECT_EQ(messages(), c.said);
  }

  // The three draws are 15 for no extra, 6 for armour being struck, and the slot: 0 picks the
  // helmet, 3 the armour and 5 the left hand. Damage has two steps: a whole piece is marked
  // broken, a broken one is destroyed and its slot emptied.
  struct Armour {
    const char *what;
    int slot_draw;
    int worn_slot;
    const char *item;
    bool broken_before;
    const char *said;
    bool left, broken_after;
  } armour[] = {
      {"the helmet is damaged", 0, WORN_HELMET, "Helmet", false, "Member 0's Helmet is damaged!", true, true},
      {"the armour, broken already, is destroyed", 3, WORN_ARMOUR, "Chain mail", true,
       "Member 0's Chain mail is destroyed!", false, false},
      {"the shield", 5, WORN_LEFT_HAND, "Small shield", false, "Member 0's Small shield is damaged!", true, true},
      {"a cloak cannot be damaged", 0, WORN_HELMET, "Cloak", false, nullptr, true, false},
  };
  for (const Armour &a : armour) {
    SCOPED_TRACE(a.what);
    new_field();
    member(0, 5, 5);
    for (Item &item : characters[0].worn) clear_item(item);
    characters[0].worn[a.worn_slot] = make_item(a.item, a.item, 0);
    if (a.broken_before) mark_broken(characters[0].worn[a.worn_slot]);
    Draws draws({15, 6, a.slot_draw});
    apply_critical_effects(0, 60);
    // The cloak uses three draws as well: the slot is chosen first, and only then does it matter
    // whether the piece there can be damaged.
    EXPECT_EQ(draws.used(), 3);
    const Item &after = characters[0].worn[a.worn_slot];
    EXPECT_EQ(messages(), a.said ? Strings{a.said} : Strings{});
    EXPECT_EQ(!is_empty_item(after), a.left);
    EXPECT_EQ(item_has_flag(after, FLAG_BROKEN) == 1, a.broken_after);
  }
  // Seven in a hundred.
  new_field();
  member(0, 5, 5);
  characters[0].worn[WORN_HELMET] = make_item("Helmet", "Helmet", 0);
  // The 6 above struck the armour; 7 is the first roll that does not. The slot is then never
  // drawn, hence two draws.
  Draws draws({15, 7});
  apply_critical_effects(0, 60);
  EXPECT_EQ(draws.used(), 2);
  EXPECT_EQ(item_has_flag(characters[0].worn[WORN_HELMET], FLAG_BROKEN), 0);
}

// With 20 added, 59 makes 79 and takes effect, while 60 makes 80 and ends after one draw. The
// second draw chooses: 0 confuses, 1 stuns, either with a value of 2. Immunity does not turn one
// into the other; the undead and DNF cases use both draws and get nothing.
TEST_F(HitConditions, AFailedSpellMayStunOrConfuseTheCaster) {
  struct Case {
    const char *what;
    const char *codes;
    std::vector<int> draws;
    int stunned, confused;
    const char *said;
  } cases[] = {
      {"confused", "", {59, 0}, 0, 2, "Bear is confused!"},
      {"stunned", "", {59, 1}, 2, 0, "Bear is stunned!"},
      {"the roll spares it", "", {60}, 0, 0, nullptr},
      {"the undead are never confused", "UND", {0, 0}, 0, 0, nullptr},
      {"DNF is never stunned", "DNF", {0, 1}, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    int bear = monster(10, 10, side_enemy, "Bear", 50, c.codes);
    Draws draws(c.draws);
    stun_or_confuse(bear, 20);  // confused or stunned when random(80) + 20 is below 80
    EXPECT_EQ(draws.used(), static_cast<long>(draws.size()));
    EXPECT_EQ(battle_creatures[bear].effects[STATUS_STUNNED], c.stunned);
    EXPECT_EQ(battle_creatures[bear].effects[STATUS_CONFUSED], c.confused);
    EXPECT_EQ(messages(), c.said ? Strings{c.said} : Strings{});
    EXPECT_EQ(battle_panel_mode, panel_creature_status);
  }
  battle_flag = 0;  // outside a battle nothing happens
  Draws none({});
  // With 100 added the roll could not come below 80 even in a battle, so an unharmed creature
  // would prove nothing. The 0 draws show that the function returned before rolling.
  stun_or_confuse(8, 100);
  EXPECT_EQ(none.used(), 0);
}

// Which present poison keeps a new one out, and the resistance roll.
TEST_F(HitConditions, PoisonReplacesOnlyAWeakerPoison) {
  // The strength of a poison is not its number. A present 3 gives way to a 1, a 4 keeps out a 1
  // but not a 2, and 30 and 31 each replace the other while refusing themselves and the low
  // levels.
  struct Case {
    int present, level, after;
    bool refused;  // no resistance roll either
  } cases[] = {
      {0, 1, 1, false},    {1, 1, 1, true},    {1, 2, 2, false},  {2, 1, 2, true},
      {2, 2, 2, true},     {2, 30, 30, false}, {3, 1, 1, false},  {4, 1, 4, true},
      {4, 2, 2, false},    {30, 1, 30, true},  {30, 2, 30, true}, {30, 30, 30, true},
      {30, 31, 31, false}, {31, 1, 31, true},  {31, 2, 31, true}, {31, 30, 30, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.present << " then " << c.level);
    new_field();
    int bear = monster(10, 10, side_enemy, "Bear", 50);
    battle_creatures[bear].effects[STATUS_POISONED] = c.present;
    // A draw of 50 lets the poison into this bear. A poison refused for the present one leaves the
    // draw unused, which tells it from a poison that was resisted.
    Draws draws({50});
    poison_creature(bear, c.level);
    EXPECT_EQ(draws.used(), c.refused ? 0 : 1);
    EXPECT_EQ(battle_creatures[bear].effects[STATUS_POISONED], c.after);
  }
  // A resistance of 50 keeps out a draw of 50, not one of 51.
  new_field();
  int bear = monster(10, 10, side_enemy, "Bear", 50);
  battle_creatures[bear].resistances[4] = 50;
  {
    Draws draws({50});
    poison_creature(bear, poison_light);
    EXPECT_EQ(battle_creatures[bear].effects[STATUS_POISONED], 0);
    EXPECT_TRUE(messages().empty());
  }
  {
    Draws draws({51});
    poison_creature(bear, poison_light);
    EXPECT_EQ(battle_creatures[bear].effects[STATUS_POISONED], 1);
    EXPECT_EQ(messages(), Strings{"Bear is poisoned."});
  }
  // A member's record gets the level and a time of 15 + random(30).
  member(1, 5, 5);
  // The 99 gets past the resistance roll and the 4 gives the time, 15 + 4 = 19. Level and time go
  // to two tables under the same effect index.
  Draws draws({99, 4});
  poison_creature(1, poison_strong);
  EXPECT_EQ(characters[1].status[STATUS_POISONED], poison_strong);
  EXPECT_EQ(party_spell_states[1][STATUS_POISONED], 19);
}

// Of the three calls only the bear's reaches the view: DNB stops the golem's, and 0 hit points the
// last one's. The 8 in the log is the bear's record.
TEST_F(HitConditions, BloodGoesOnThePicturesOfCreaturesThatBleed) {
  int bear = monster(10, 10, side_enemy, "Bear", 50);
  int golem = monster(11, 10, side_enemy, "Golem", 50, "DNB");
  int empty = monster(12, 10, side_enemy, "Empty", 0);
  long before = random_draw_count();
  bleed(bear, 20);
  bleed(golem, 20);
  bleed(empty, 20);
  EXPECT_EQ(blow_test::view_log(), Strings{"bleed 8 20"});
  EXPECT_EQ(random_draw_count(), before);  // the drops are the view's
  (void)golem;
  (void)empty;
}

TEST_F(HitConditions, PetrificationKillsNamesTheKillerAndCentresTheCamera) {
  int medusa = monster(30, 30, side_enemy, "Medusa", 50);
  member(0, 40, 40);
  // petrify_creature() is told only the victim, so the killer's name comes from the active
  // creature. This must be set before the call.
  active_creature = medusa;
  petrify_creature(0);
  EXPECT_EQ(battle_creatures[0].dead, 1);
  EXPECT_EQ(characters[0].death_cause, DEATH_BY_CREATURE);
  EXPECT_STREQ(characters[0].killer_name, "a medusa");
  EXPECT_EQ(messages(), Strings{"Member 0 is petrified!"});
  EXPECT_FALSE(platform::script().waits.empty());
}

TEST_F(HitConditions, DivisionHalvesIntoTheFirstFreeSide) {
  // The bits close the sides in the order they are tried: 3 shuts left and right and leaves above,
  // 7 leaves only below. The directions lie as on a number pad, 4 left, 6 right, 8 up and 2 down.
  struct Case {
    const char *what;
    int blocked;  // squares around (10, 10) taken: bits left, right, above, below
    int new_x, new_y, direction;
  } cases[] = {
      {"left first", 0, 9, 10, 4},
      {"then right", 1, 11, 10, 6},
      {"then above", 3, 10, 9, 8},
      {"then below", 7, 10, 11, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    new_field();
    int ooze = monster(10, 10, side_enemy, "Ooze", 40, "DIV");
    // An odd number shows the rounding: 9 becomes 5 for each half, so the two together have one
    // point more than the whole had.
    battle_creatures[ooze].hit_points = 9;
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
      if (c.blocked & (1 << k)) set_battle_tile(10 + offsets[k][0], 10 + offsets[k][1], battle_test::wall_tile);
    int count = battle_creature_count;
    divide_creature(ooze);
    ASSERT_EQ(battle_creature_count, count + 1);
    const BattleCreature &copy = battle_creatures[count];
    EXPECT_EQ(battle_creatures[ooze].hit_points, 5);
    EXPECT_EQ(copy.hit_points, 5);
    EXPECT_EQ(copy.kill_template, battle_creatures[ooze].template_);
    EXPECT_EQ(messages(), Strings{"Ooze divides!"});
    EXPECT_EQ(blow_test::view_log().back(), "division 8 " + std::to_string(c.direction));
  }
  // No free side: nothing.
  new_field();
  int ooze = monster(10, 10, side_enemy, "Ooze", 9, "DIV");
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y)
      if (x != 10 || y != 10) set_battle_tile(x, y, battle_test::wall_tile);
  divide_creature(ooze);
  // Eight records below the first monster and the ooze itself make 9, so no copy was added. Its
  // hit points must not be halved either when the division fails.
  EXPECT_EQ(battle_creature_count, 9);
  EXPECT_EQ(battle_creatures[ooze].hit_points, 9);
  EXPECT_TRUE(messages().empty());
}

// The Mutilated falls apart into a head, legs and a torso, each with the
// share of its own hit points that the whole had left.
TEST_F(HitConditions, TheMutilatedFallsApart) {
  int mutilated = monster(20, 20, side_enemy, "Mutilated", 100);
  battle_creatures[mutilated].template_ = kind_mutilated;
  // Half of its 100, so each part must start with half the hit points of its own template.
  battle_creatures[mutilated].hit_points = 50;
  divide_creature(mutilated);
  const int parts[] = {243, 93, 245};
  int found = 0;
  for (int i = first_monster_record; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    // Dead records are passed over, so the whole may stay in the table as long as it no longer
    // counts as living.
    if (c.dead != 0) continue;
    for (int kind : parts)
      if (c.template_ == kind) {
        ++found;
        EXPECT_EQ(c.hit_points, creature_templates[kind].HitPoints / 2) << kind;
        EXPECT_EQ(c.side, side_enemy);
        EXPECT_LE(std::abs(c.x - 20) + std::abs(c.y - 20), 6);
      }
    EXPECT_NE(c.template_, kind_mutilated);
  }
  EXPECT_EQ(found, 3);
}

// The push goes away from the attacker, whichever of the eight squares it stands on.
TEST_F(HitConditions, KnockBackGoesAwayFromTheAttacker) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      // An attacker on the defender's own square would give no direction to push in.
      if (dx == 0 && dy == 0) continue;
      SCOPED_TRACE(testing::Message() << "attacker at " << dx << "," << dy);
      new_field();
      int bear = monster(20, 20, side_enemy, "Bear", 50);
      int wolf = monster(20 + dx, 20 + dy, side_party_ally, "Wolf", 50);
      // A marker value: a push must leave action_pose_creature as it found it.
      action_pose_creature = 3;
      knock_back(wolf, bear, 2);
      // Two squares against the attacker's offset: with the wolf at (21, 20) the bear ends at (18,
      // 20), with the wolf at (19, 19) at (22, 22).
      EXPECT_EQ(battle_creatures[bear].x, 20 - 2 * dx);
      EXPECT_EQ(battle_creatures[bear].y, 20 - 2 * dy);
      EXPECT_EQ(action_pose_creature, 3);
    }
}

}  // namespace
