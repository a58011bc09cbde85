// Filling battle records from creature kinds, the deployment of the enemies,
// and items given to creatures.
#include "battle/spawning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "spells/spell_table.h"

namespace {

using battle_test::BattleTest;

// These tests write codes, hit points and kinds into the shared records and tables, run one
// spawning, deployment or item call, and read the battle record that results. Random numbers come
// from a fed list, so a case can name the exact number or square it expects. The fixture opens a
// plain battle with one member, and the helper `spawn` fills a new record and returns its index
// for the test to look up. Enemies that a whole encounter brings go through `deploy_enemies`
// instead, which places them by the direction they come from and shares out the loot.
constexpr int kind_bear = 20, kind_goblin_archer = 15, kind_shiraki = 13, kind_lord = 430;

class Spawning : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(1);
    battle_test::start_plain_battle();
    // Any level but 109 would do here; on 109 the rabbit gets other values, which its own test
    // switches on.
    current_level = 1;
  }
  // A new record filled from the kind at (x, y) during the battle.
  static int spawn(int kind, int x = 20, int y = 20, int side = side_enemy) {
    int slot = alloc_creature_slot();
    spawn_creature(slot, x, y, side, kind, spawn_joining);
    return slot;
  }
  // An x of -1 marks a free entry in the ground list, so the count is of entries with any other x.
  static int lying_items() {
    int n = 0;
    for (const Item &item : battle_ground_items) n += item.x != -1;
    return n;
  }
};

TEST_F(Spawning, ARecordIsFilledFromItsKindAndKeepsNothingOfItsLastCreature) {
  int slot = alloc_creature_slot();
  BattleCreature &c = battle_creatures[slot];
  // The record is dirtied before it is filled. A bear has neither haste, magic points nor items,
  // so the zeros expected below can only come from the filling, not from a fresh record.
  c.effects[SPELL_HASTE] = 4;
  c.magic_points = c.max_magic_points = 900;  // it last held a caster
  c.carried_item_count = 9;
  spawn_creature(slot, 12, 13, side_enemy_ally, kind_bear, spawn_joining);
  const CreatureTemplate &t = creature_template(kind_bear);
  EXPECT_EQ(c.x, 12);
  EXPECT_EQ(c.y, 13);
  EXPECT_EQ(c.side, side_enemy_ally);
  EXPECT_EQ(c.initial_side, side_enemy_ally);
  EXPECT_EQ(c.template_, kind_bear);
  EXPECT_EQ(c.kill_template, kind_bear);
  EXPECT_EQ(c.hit_points, t.HitPoints);
  EXPECT_EQ(c.max_hit_points, t.HitPoints);
  EXPECT_EQ(c.damage, t.Damage);
  EXPECT_EQ(c.resistances[2], t.ResistMagic);
  EXPECT_STREQ(c.name, "Bear");
  EXPECT_STREQ(c.indefinite_name, "a bear");
  EXPECT_STREQ(c.definite_name, "the bear");
  EXPECT_STREQ(c.flag_codes, t.Codes);
  EXPECT_EQ(c.effects[SPELL_HASTE], 0);
  EXPECT_EQ(c.magic_points, 0);
  EXPECT_EQ(c.dead, 0);
  EXPECT_EQ(c.action_points, 4);
  EXPECT_EQ(c.character_index, no_character);
  EXPECT_EQ(c.own_index, slot);
  EXPECT_EQ(c.carried_item_count, 0);

  // Kinds with magic points, the steered ball lightning, the equipment.
  EXPECT_EQ(battle_creatures[spawn(kind_lord)].max_magic_points, 30000);
  EXPECT_EQ(battle_creatures[spawn(36)].magic_points, 15000);
  EXPECT_EQ(battle_creatures[spawn(kind_ball_lightning)].character_index, steered_ball_lightning);
  const BattleCreature &gladiator = battle_creatures[spawn(109)];
  ASSERT_EQ(gladiator.carried_item_count, 1);
  EXPECT_STREQ(gladiator.carried_items[0].name, "Short sword");
}

TEST_F(Spawning, ArchersCarryTheirKindsMissiles) {
  // The one fed draw belongs to the goblin archer, 15 + 7 = 22 missiles. The shiraki's 60 and the
  // bear's 0 are fixed, so the archer has to be spawned first.
  const int draw[] = {7};
  feed_random(draw, 1);
  EXPECT_EQ(battle_creatures[spawn(kind_goblin_archer)].ammunition, 15 + 7);
  EXPECT_EQ(battle_creatures[spawn(kind_shiraki)].ammunition, 60);
  EXPECT_EQ(battle_creatures[spawn(kind_bear)].ammunition, 0);
  // This changes the shared kind table, so it must follow the ordinary bear's check: the same kind
  // gives 0 missiles before it and 20 after.
  creature_templates[kind_bear].AttackMode = mode_missile;
  EXPECT_EQ(battle_creatures[spawn(kind_bear)].ammunition, 20);
}

TEST_F(Spawning, ScrollCodesAndCreationEffectsIgnoreCase) {
  struct Case {
    const char *codes;
    int draws[2];
    // How many of the two draws are fed. `{2}` leaves the second one 0, and that filler must not
    // be taken for a draw.
    int count;
    int scroll;
  };
  const Case cases[] = {
      {"UI1", {2}, 1, SPELL_BERSERK},
      {"ui2", {4}, 1, SPELL_FIRE_STORM},
      {"UI1,UI2", {0, 3}, 2, SPELL_MASS_WOUND},  // both: the UI2 choice stands
      {"NLI", {}, 0, -1},
  };
  for (const Case &k : cases) {
    copy_text(creature_templates[kind_bear].Codes, k.codes);
    feed_random(k.draws, k.count);
    EXPECT_EQ(battle_creatures[spawn(kind_bear)].scroll_spell, k.scroll) << k.codes;
  }
  feed_random(nullptr, 0);
  copy_text(creature_templates[kind_bear].Codes, "reg,Inv,MAR,msi,HOS,dia");
  const BattleCreature &c = battle_creatures[spawn(kind_bear, 20, 20, side_enemy_ally)];
  // The slots stand in the order of the six codes above, so a failure's slot number tells which
  // code was missed. The codes mix upper and lower case on purpose.
  const int slots[] = {STATUS_REGENERATION, STATUS_INVISIBLE,  STATUS_MAGIC_ARMOUR,
                       SPELL_MANA_SHIELD,   STATUS_HOLY_SHIELD, SPELL_DIABOLIC_AFTERLIFE};
  for (int slot : slots)
    EXPECT_EQ(c.effects[slot], 1) << slot;
  // This slot holds a side, not a count, which is why the bear is spawned on a side other than the
  // helper's default.
  EXPECT_EQ(c.effects[STATUS_UNDEAD_SIDE], side_enemy_ally);
}

TEST_F(Spawning, TheRabbitOfLevel109) {
  // The same kind is spawned on level 1 first, where it keeps its template's hit points; only the
  // change of `current_level` makes the difference.
  EXPECT_EQ(battle_creatures[spawn(kind_rabbit)].hit_points, creature_template(kind_rabbit).HitPoints);
  current_level = 109;
  const BattleCreature &rabbit = battle_creatures[spawn(kind_rabbit)];
  EXPECT_EQ(rabbit.hit_points, 2000);
  EXPECT_EQ(rabbit.damage, 130);
  EXPECT_EQ(rabbit.resistances[2], 100);
  EXPECT_NE(std::strstr(rabbit.flag_codes, "TAT,DNB,DNC,DNF"), nullptr);
  EXPECT_EQ(battle_creatures[spawn(kind_killer_chicken)].hit_points, 400);
}

TEST_F(Spawning, PartyCodesComeFromRaceAndArtefacts) {
  battle_test::put_party_body(0, 5, 5);
  characters[0].race = RACE_GOLEM;
  compose_creature_flags(0);
  EXPECT_STREQ(battle_creatures[0].flag_codes, "DNB,DNF,DNC,HNB,GOL,KOM");
  // The second composing must start from nothing: had it added to the golem's codes, the exact
  // comparison with "DNC,KOM" would fail. The DNC now comes with the crown, not the race.
  characters[0].race = RACE_HUMAN;
  characters[0].worn[WORN_HELMET] = make_item("The Crown of Dsudas", "The Crown of Dsudas", 0);
  compose_creature_flags(0);
  EXPECT_STREQ(battle_creatures[0].flag_codes, "DNC,KOM");
}

TEST_F(Spawning, AFullCreatureDropsTheNextItemAtItsFeet) {
  // A square other than the default (20, 20), so the dropped club's position must come from this
  // creature's record.
  int c = spawn(kind_bear, 30, 31);
  // One more than fits: the first `carried_item_capacity` clubs fill the creature and the last one
  // lands on its square.
  for (int k = 0; k < carried_item_capacity + 1; ++k) give_item_to_creature(c, make_item("Club", "Club", 0));
  EXPECT_EQ(battle_creatures[c].carried_item_count, carried_item_capacity);
  ASSERT_EQ(lying_items(), 1);
  EXPECT_EQ(battle_ground_items[0].x, 30);
  EXPECT_EQ(battle_ground_items[0].y, 31);
  EXPECT_STREQ(battle_ground_items[0].name, "Club");
}

TEST_F(Spawning, AMagicItemBecomesARandomOneOfTheNextLevel) {
  int c = spawn(kind_bear);
  const int wand[] = {1};
  feed_random(wand, 1);
  give_item_to_creature(c, make_item("MAGICITEM", "MAGICITEM", 3));
  feed_random(nullptr, 0);
  const Item &got = battle_creatures[c].carried_items[0];
  EXPECT_STRNE(got.name, "MAGICITEM");
  // The fed draw of 1 settles only that a wand comes out, so the test checks the kind of item and
  // not which wand it is.
  EXPECT_EQ(item_slot_kind(got.name), SLOT_WAND) << got.name;
}

TEST_F(Spawning, EnemiesAreDrawnInTheZoneOfTheirSideFirstAndLater) {
  struct Case {
    int direction;
    int first[2];  // the draws of the first square (x, then y)
    int later[2];  // the draws of the second
    Square first_square, later_square;
    int facing, mirrored;
  };
  // Direction 8 takes x = 18 + draw and y = 23 - draw: {0, 9} gives (18, 14) and {17, 0} gives
  // (35, 23). Directions 1 and 4 use another zone for the second try: in direction 1 the same
  // draws {0, 11} give (12, 41) first and (12, 35) later. The facing is 10 less the direction, and
  // 3, 6 and 9 are mirrored.
  const Case cases[] = {
      {8, {0, 9}, {17, 0}, {18, 14}, {35, 23}, 2, 0},  {2, {0, 9}, {17, 0}, {18, 39}, {35, 30}, 8, 0},
      {7, {0, 11}, {11, 0}, {12, 23}, {23, 12}, 3, 0}, {9, {0, 11}, {11, 0}, {30, 23}, {41, 12}, 1, 1},
      {3, {0, 11}, {11, 0}, {30, 41}, {41, 30}, 7, 1}, {1, {0, 11}, {0, 11}, {12, 41}, {12, 35}, 9, 0},
      {4, {0, 0}, {9, 17}, {23, 18}, {8, 35}, 6, 0},   {6, {9, 17}, {0, 0}, {39, 35}, {30, 18}, 4, 1},
  };
  for (const Case &k : cases) {
    battle_test::start_plain_battle();
    // A wall on the square of the first two draws makes that try fail, so the bear must end on the
    // square of the other two.
    battle_grid[battle_square_index(k.first_square.x, k.first_square.y)] = battle_test::wall_tile;
    encounter_list.count = 1;
    encounter_list.kinds[0] = kind_bear;  // NLI: no random item draws
    const int draws[] = {k.first[0], k.first[1], k.later[0], k.later[1]};
    feed_random(draws, 4);
    deploy_enemies(battle_kind_group, k.direction);
    feed_random(nullptr, 0);
    const BattleCreature &c = battle_creatures[first_monster_record];
    EXPECT_EQ(c.x, k.later_square.x) << "direction " << k.direction;
    EXPECT_EQ(c.y, k.later_square.y) << "direction " << k.direction;
    EXPECT_EQ(c.facing, k.facing);
    EXPECT_EQ(c.mirrored, k.mirrored);
    EXPECT_EQ(c.side, side_enemy);
    EXPECT_EQ(battle_creature_count, first_monster_record + 1);
  }
}

TEST_F(Spawning, RecordsOfAnEarlierBattleNeitherBlockNorCount) {
  for (int i = 0; i < 4; ++i) battle_test::put_creature(27, 18, side_party_ally);  // stale, on the first square
  encounter_list.count = 1;
  encounter_list.kinds[0] = kind_bear;
  // In direction 8 these draws give 18 + 9 = 27 and 23 - 5 = 18, just where the stale creatures
  // lie. A second try would move the bear elsewhere.
  const int draws[] = {9, 5};
  feed_random(draws, 2);
  deploy_enemies(battle_kind_group, 8);
  feed_random(nullptr, 0);
  EXPECT_EQ(battle_creatures[first_monster_record].x, 27);
  EXPECT_EQ(battle_creatures[first_monster_record].y, 18);
  // Deployment also has to mark the leftover records dead, not merely lower the count.
  EXPECT_EQ(battle_creatures[first_monster_record + 1].dead, 1);
  EXPECT_EQ(battle_creature_count, first_monster_record + 1);
  // A count past the list's 50 fields fifty.
  encounter_list.count = 70;
  // Every entry gets a valid kind, since all of them are fielded this time.
  for (int &kind : encounter_list.kinds) kind = kind_bear;
  deploy_enemies(battle_kind_group, 8);
  EXPECT_EQ(battle_creature_count, first_monster_record + encounter_capacity);
}

TEST_F(Spawning, LootGoesToAnEnemyOrLiesInTheirZoneWhenThereIsNone) {
  for (Item &item : work_item_list.items) clear_item(item);
  work_item_list.items[3] = make_item("Gold ring", "Gold ring", 0);
  // An x other than -1 puts the ring on offer; deployment sets it back to -1 once the ring is
  // handed out, as checked below.
  work_item_list.items[3].x = 1;
  encounter_list.count = 0;
  deploy_enemies(battle_kind_group, 8);
  EXPECT_EQ(work_item_list.items[3].x, -1);
  ASSERT_EQ(lying_items(), 1);
  EXPECT_STREQ(battle_ground_items[0].name, "Gold ring");

  // With enemies that take no random items only, after 1000 draws it goes to one anyway.
  battle_test::start_plain_battle();
  // The ring from the first half still lies here and would spoil the count of 0 at the end.
  for (Item &item : battle_ground_items) clear_item(item);
  work_item_list.items[3].x = 1;
  encounter_list.count = 2;
  encounter_list.kinds[0] = encounter_list.kinds[1] = kind_bear;
  deploy_enemies(battle_kind_group, 8);
  // Which of the two bears gets the ring is left to chance, so the test adds up both records, 8
  // and 9, the first two monster records.
  EXPECT_EQ(battle_creatures[8].carried_item_count + battle_creatures[9].carried_item_count, 1);
  EXPECT_EQ(lying_items(), 0);
}

TEST_F(Spawning, ToughnessAndChangesOfSide) {
  battle_test::put_party_body(0, 5, 5);
  Character &m = characters[0];
  double toughness = m.values[skill_value_entry(SKILL_TOUGHNESS)];
  toughen_party_member(0);
  EXPECT_DOUBLE_EQ(m.values[skill_value_entry(SKILL_TOUGHNESS)], toughness + 0.1);
  // The body in battle holds its own copy of the maximum, which must follow the character's after
  // the toughening.
  EXPECT_EQ(battle_creatures[0].max_hit_points, m.max_hit_points);

  m.worn[WORN_RIGHT_HAND] = make_item("Short bow", "Short bow", 0);
  m.arrows = 17;
  // Changing sides also refreshes the body from the character: the bow makes it a missile fighter
  // and the 17 arrows become its ammunition. Passing 1 sends it to the enemy's allies, 0 brings it
  // back to the party's.
  change_creature_side(0, 1);
  EXPECT_EQ(battle_creatures[0].side, side_enemy_ally);
  EXPECT_EQ(battle_creatures[0].attack_mode, mode_missile);
  EXPECT_EQ(battle_creatures[0].ammunition, 17);
  change_creature_side(0, 0);
  EXPECT_EQ(battle_creatures[0].side, side_party_ally);
}

}  // namespace
