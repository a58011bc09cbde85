// Setting a battle up and its rounds of turns.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/melee_resolution.h"
#include "battle/spawning.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_data/story_state.h"

namespace {

using battle_test::BattleTest;

constexpr int kind_bear = 20, kind_uruk = 228;

// Each test starts with a party of four at 40,40 on level 1, plain ground all round, no items,
// nobody hired and a single bear as level person 10. That is why the tests pass 10 to
// set_up_battle as the group number.
class Setup : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::make_party(4);
    battle_test::install_recording_view(battle_test::silent_battle_view());
    current_level = 1;
    party_x = party_y = 40;
    for (uint32_t &cell : level_map) cell = battle_test::ground_tile;
    for (uint16_t &cell : explored_cells) cell = 1;
    for (Item &item : ground_items) clear_item(item);
    for (Item &item : work_item_list.items) clear_item(item);
    // Ending the name at its first character is enough to mark the place as not hired; the rest of
    // the template stays as it was.
    for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
    // This is global and set_up_battle both reads and changes it, so a value left by an earlier
    // test would alter the next one.
    quest_vars[50] = 0;
    group(1, kind_bear);
  }
  // Level person 10 as a group of `count` creatures of the kind.
  static LevelNpc &group(int count, int kind) {
    LevelNpc &g = level_npcs[10];
    // Resetting the whole person drops the talk variant, place and state of an earlier call, so a
    // caller sets those on the returned reference afterwards.
    g = LevelNpc{};
    g.template_ = kind;
    g.group_size = count;
    // The list stops at npc_group_capacity although group_size keeps the full count. A count of 0
    // leaves a person who fields nobody.
    for (int k = 0; k < count && k < npc_group_capacity; ++k) g.group[k] = kind;
    return g;
  }
  // Gives the creature's position in the initiative order, not its initiative value, or -1 when it
  // has no entry. Since play_next_turn steps forward before it acts, storing this position minus
  // one in turn_index makes that creature the next to act.
  static int turn_of(int creature) {
    for (int p = 0; p < battle_creature_count; ++p)
      if (initiative_list[p].creature == creature) return p;
    return -1;
  }
};

TEST_F(Setup, AOneCharacterGameFieldsItsEmptySlotsAsTheDead) {
  battle_test::make_party(1);
  set_up_battle(battle_kind_group, 8, 10);
  // The party's records are taken whatever its size, so the bear still lands on
  // first_monster_record, with one living character as with eight.
  EXPECT_EQ(battle_creature_count, first_monster_record + 1);
  EXPECT_EQ(battle_creatures[0].dead, 0);
  for (int i = 1; i < party_body_count; ++i) {
    EXPECT_EQ(battle_creatures[i].dead, 1) << i;
    EXPECT_STREQ(battle_creatures[i].name, "#NOTHING");
    EXPECT_NE(turn_of(i), -1);  // they keep their places in the order
  }
  EXPECT_STREQ(battle_creatures[0].flag_codes, ",KOM");
  EXPECT_EQ(battle_creatures[0].character_index, 0);
  EXPECT_EQ(character_mana_usage[0], 1);
  EXPECT_EQ(battle_flag, 1);
  // The index rests one before the first entry, so that the first step forward reaches entry 0.
  EXPECT_EQ(turn_index, -1);
}

// Detect invisible, with a party state of 3, enters the battle as 16 instead of its status of 1,
// and the party state drops to 0. A status that comes from an item keeps both its 1 and its mark,
// and haste, given no state here, carries its 9 over unchanged.
TEST_F(Setup, SpellsCastOutsideCountTurnsInBattle) {
  Character &m = characters[0];
  m.status[SPELL_DETECT_INVISIBLE] = 1;
  party_spell_states[0][SPELL_DETECT_INVISIBLE] = 3;
  m.status[STATUS_INVISIBLE] = 1;
  party_spell_states[0][STATUS_INVISIBLE] = spell_state_from_item;
  m.status[SPELL_HASTE] = 9;
  set_up_battle(battle_kind_group, 8, 10);
  EXPECT_EQ(battle_creatures[0].effects[SPELL_DETECT_INVISIBLE], 16);
  EXPECT_EQ(party_spell_states[0][SPELL_DETECT_INVISIBLE], 0);
  EXPECT_EQ(battle_creatures[0].effects[STATUS_INVISIBLE], 1);
  EXPECT_EQ(party_spell_states[0][STATUS_INVISIBLE], spell_state_from_item);
  EXPECT_EQ(battle_creatures[0].effects[SPELL_HASTE], 9);
}

TEST_F(Setup, ABodysArmourCountsTheShieldsItCameWith) {
  characters[0].status[STATUS_HOLY_SHIELD] = 1;
  characters[0].status[STATUS_MAGIC_ARMOUR] = 1;
  // Taken before the battle is set up, so the expected figure comes from the character alone and
  // not from the battle record under test.
  const int outside = armour_class_bonus(0);
  characters[1].status[STATUS_HOLY_SHIELD] = 0;
  // If the shields made no difference to the figure, the last check would pass even with them
  // ignored.
  ASSERT_NE(outside, armour_class_bonus(1));
  set_up_battle(battle_kind_group, 8, 10);
  EXPECT_EQ(battle_creatures[0].armour_class, outside);
}

TEST_F(Setup, ThePartyStandsInTwoRowsTowardsTheEnemy) {
  // The second row begins with the fifth body, which the usual party of four does not have.
  battle_test::make_party(8);
  struct Case {
    int side;
    Square first, fifth;
    int mirrored;
  };
  // The first body stands in the row nearer the enemy and the fifth in the row behind. For side 8
  // that is y 26 before y 27, for side 2 y 27 before y 26. Sides 4 and 6 part the rows in x, the
  // others in y. Pictures are unmirrored for sides 3, 6 and 9 only.
  const Case cases[] = {{1, {25, 26}, {25, 25}, 1}, {2, {25, 27}, {25, 26}, 1}, {3, {25, 29}, {25, 28}, 0},
                        {4, {26, 25}, {27, 25}, 1}, {6, {27, 25}, {26, 25}, 0}, {7, {25, 28}, {25, 29}, 1},
                        {8, {25, 26}, {25, 27}, 1}, {9, {25, 25}, {25, 26}, 0}};
  for (const Case &k : cases) {
    // With no monsters on the field, each pass tests the placing of the party alone.
    group(0, kind_bear);
    set_up_battle(battle_kind_group, k.side, 10);
    EXPECT_EQ(battle_creatures[0].x, k.first.x) << k.side;
    EXPECT_EQ(battle_creatures[0].y, k.first.y) << k.side;
    EXPECT_EQ(battle_creatures[4].x, k.fifth.x) << k.side;
    EXPECT_EQ(battle_creatures[4].y, k.fifth.y) << k.side;
    EXPECT_EQ(battle_creatures[3].facing, k.side);
    EXPECT_EQ(battle_creatures[3].mirrored, k.mirrored);
  }
}

TEST_F(Setup, HiredMercenariesStandBesideTheThirdBody) {
  hired_mercenaries[4] = creature_templates[kind_mercenary_base];
  // The name has to follow the template copy, which would overwrite it.
  copy_text(hired_mercenaries[4].Name, "Brakk");
  set_up_battle(battle_kind_group, 8, 10);
  ASSERT_EQ(battle_creature_count, first_monster_record + 2);
  // Place 4 among the hired does not carry over: the mercenary takes the first free record after
  // the bear, and its template becomes kind_mercenary_special.
  const BattleCreature &merc = battle_creatures[first_monster_record + 1];
  EXPECT_STREQ(merc.name, "Brakk");
  EXPECT_EQ(merc.template_, kind_mercenary_special);
  EXPECT_EQ(merc.side, side_party_ally);
  // Only nearness is required, so the exact square is left to the placing code.
  EXPECT_LE(distance(merc.x, merc.y, battle_creatures[2].x, battle_creatures[2].y), 4.0);
  EXPECT_NE(turn_of(first_monster_record + 1), -1);
}

// From a dexterity of 14, haste gives 28, no change gives 14 and overloading gives 7. With the
// bear at 20 the order opens with creature 1, then the bear in record 8, then creature 0.
TEST_F(Setup, InitiativeIsDexterityHalvedWhenOverloadedDoubledByHaste) {
  characters[0].attributes[ATTR_DEXTERITY] = 14;
  characters[1].attributes[ATTR_DEXTERITY] = 14;
  characters[1].status[SPELL_HASTE] = 1;
  characters[2].attributes[ATTR_DEXTERITY] = 14;
  // Adds one suit at a time until the character is overloaded, so the test does not depend on the
  // exact weight limit. The assertion after it catches a pack that fills up first.
  for (int slot = 0; slot < 120 && !characters[2].is_overloaded(); ++slot)
    characters[2].backpack[slot] = make_item("Full plate", "Full plate", 0);
  ASSERT_EQ(characters[2].is_overloaded(), 1);
  characters[3].attributes[ATTR_DEXTERITY] = 5;
  creature_templates[kind_bear].Dexterity = 20;
  set_up_battle(battle_kind_group, 8, 10);
  EXPECT_EQ(initiative_list[0].value, 28);
  EXPECT_EQ(initiative_list[0].creature, 1);
  EXPECT_EQ(initiative_list[1].creature, 8);
  EXPECT_EQ(initiative_list[2].creature, 0);
  EXPECT_EQ(initiative_list[turn_of(2)].value, 7);
  EXPECT_EQ(initiative_list[turn_of(3)].value, 5);
  // Entries past the last creature must name nobody, because play_next_turn takes -1 as an entry
  // to pass over.
  for (int p = battle_creature_count; p < battle_creature_capacity; ++p) {
    EXPECT_EQ(initiative_list[p].creature, -1);
    EXPECT_EQ(initiative_list[p].value, 0);
  }
}

TEST_F(Setup, EachKindFieldsItsEnemies) {
  struct Case {
    int battle_kind;
    int group_kind;
    int enemy;  // the kind fielded first, -1 none
  };
  // Some kinds field the group's own creatures, while others ignore the group and bring a fixed
  // creature: kind 49 gives 109 although the group is made of 228.
  const Case cases[] = {{battle_kind_group, kind_uruk, kind_uruk},
                        {49, kind_uruk, 109},
                        {53, kind_uruk, 119},
                        {battle_kind_gladiator, kind_uruk, 354},
                        {battle_kind_champion, kind_uruk, 356},
                        {battle_kind_thai, kind_uruk, 83},
                        {77, kind_uruk, kind_uruk}};  // a kind a conversation changed: its group
  for (const Case &k : cases) {
    group(2, k.group_kind);
    set_up_battle(k.battle_kind, 8, 10);
    EXPECT_EQ(battle_creatures[first_monster_record].template_, k.enemy) << k.battle_kind;
    EXPECT_EQ(battle_creatures[first_monster_record].side, side_enemy);
  }
  // A group number that names nobody fields nobody.
  set_up_battle(battle_kind_group, 8, 555);
  EXPECT_EQ(battle_creature_count, first_monster_record);
}

// The value goes from 0 to 1 when the group carries talk variant 678. Setting up a battle with any
// other group takes 1 or 2 back to 0, but leaves 3 alone.
TEST_F(Setup, TheFinalBossIsArmedByTheGroupsTalkAndOnlyForItsBattle) {
  group(1, kind_bear).talk_variant = 678;
  set_up_battle(battle_kind_group, 8, 10);
  EXPECT_EQ(quest_vars[50], 1);
  // The party fled from the last fight, before he came or after: the next
  // battle elsewhere neither brings him in nor wins the game.
  for (int left : {1, 2}) {
    quest_vars[50] = left;
    // A fresh group without the talk variant; with the old one the battle would set the value to 1
    // again.
    group(1, kind_bear);
    set_up_battle(battle_kind_group, 8, 10);
    EXPECT_EQ(quest_vars[50], 0) << left;
  }
  // Once he has fallen it stays so.
  quest_vars[50] = 3;
  set_up_battle(battle_kind_group, 8, 10);
  EXPECT_EQ(quest_vars[50], 3);
  // The value outlives this test, so it is handed back as 0.
  quest_vars[50] = 0;
}

// Two bears after the eight party records make ten entries. Nine turns leave the tenth to play,
// the joiner adds an eleventh, and the round counter moves only after that one.
TEST_F(Setup, RoundsEndAfterEveryEntryAndJoinersActInTheSameRound) {
  group(2, kind_bear);
  set_up_battle(battle_kind_group, 8, 10);
  quick_combat = 1;  // everyone under the monster rules: nobody leaves
  add_battlefield_object(3, 3, object_wall);
  const int wall = find_battlefield_object(3, 3, object_wall);
  ASSERT_NE(wall, -1);
  const int wall_rounds = battlefield_objects[wall].duration;
  // Kept in a variable because the joiner raises battle_creature_count.
  const int count = battle_creature_count;
  for (int t = 0; t < count - 1; ++t) ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(round_counter, 0);
  // A creature that joins now gets its turn at the end of this round.
  int joined = alloc_creature_slot();
  spawn_creature(joined, 30, 30, side_enemy_ally, kind_bear, spawn_joining);
  ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(round_counter, 0);
  ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(active_creature, joined);
  EXPECT_EQ(round_counter, 1);
  EXPECT_EQ(turn_index, -1);
  EXPECT_EQ(battlefield_objects[wall].duration, wall_rounds - 1);  // the round's end aged the objects
  // An entry that names no creature is passed over.
  initiative_list[0].creature = -1;
  // The empty entry uses up a whole call: the index moves from -1 to 0 and nobody acts.
  EXPECT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(turn_index, 0);
}

// Quick combat between sides that cannot meet hands the party back to the
// player, as ESC held does, after so many rounds in a row without a blow,
// a shot or a spell; a blow starts the count again.
TEST_F(Setup, QuickCombatWithoutFightingEndsByItself) {
  set_up_battle(battle_kind_group, 8, 10);
  const BattleCreature &bear = battle_creatures[first_monster_record];
  // Walls on all eight neighbouring squares keep the bear and the party from reaching each other,
  // which makes every round a quiet one.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) battle_grid[battle_square_index(bear.x + dx, bear.y + dy)] = battle_test::wall_tile;
  quick_combat = 1;
  // Both delays start at their quick values, so the checks at the end can tell that leaving quick
  // combat restores the ordinary ones.
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
  seed_random(11);
  const int blow_round = 10;
  while (round_counter < blow_round) ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  ASSERT_EQ(quick_combat, 1);
  // A round figure makes any wound show as a drop below 1000.
  battle_creatures[0].hit_points = 1000;
  // Blows that miss do not count; the one that wounds does.
  for (int tries = 0; battle_creatures[0].hit_points == 1000 && tries < 200; ++tries) {
    // Cleared before each try, so the flag tells about this blow alone.
    fought_this_round = 0;
    // Called directly, since the walls would stop the bear from striking in its own turn.
    resolve_melee_attack(first_monster_record, 0, blow_ordinary);
    if (battle_creatures[0].hit_points == 1000) EXPECT_EQ(fought_this_round, 0) << "a miss";
  }
  ASSERT_LT(battle_creatures[0].hit_points, 1000);
  EXPECT_EQ(fought_this_round, 1);
  while (quick_combat == 1 && round_counter <= 100) ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(quick_combat, 0);
  // The blow falls in round 10, which therefore still counts as fought. Quiet rounds are counted
  // from 11 on, and quick combat ends after quiet_round_limit of them.
  EXPECT_EQ(round_counter, blow_round + 1 + quiet_round_limit);
  EXPECT_EQ(turn_index, -1);
  EXPECT_TRUE(battle_test::message_shown("Nobody lands a blow: quick combat ends."));
  EXPECT_EQ(effect_frame_delay, effect_frame_ms);
  EXPECT_EQ(action_pause_delay, action_pause_ms);
  EXPECT_EQ(characters[0].hit_points, battle_creatures[0].hit_points) << "the party written back as it stands";
}

TEST_F(Setup, TheBallLightningActsThenGoesAndTheOrderGoesOnAfterItsCaster) {
  set_up_battle(battle_kind_group, 8, 10);
  quick_combat = 1;
  int ball = alloc_creature_slot();
  spawn_creature(ball, 30, 30, side_party_ally, kind_ball_lightning, spawn_joining);
  // The spell sends the order to the ball and keeps where to go on.
  ball_lightning_return_turn = 2;
  // Puts the order one step before the ball, so the next call gives it its turn.
  turn_index = turn_of(ball) - 1;
  ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(active_creature, ball);
  EXPECT_EQ(battle_creatures[ball].dead, 1);
  // After the ball's turn the index is the saved 2 and not the ball's own position, so the
  // following call plays entry 3.
  EXPECT_EQ(turn_index, 2);
  ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(active_creature, initiative_list[3].creature);
}

TEST_F(Setup, AGameOverStandsWhenTheSameTurnAlsoKilledTheLastEnemy) {
  set_up_battle(battle_kind_group, 8, 10);
  for (int i = 0; i < party_body_count; ++i) battle_creatures[i].dead = 1;
  BattleCreature &bear = battle_creatures[first_monster_record];
  // The bear's turn now depends on one roll, and the 0 fed below settles it. With the party
  // already dead, both sides are finished within the same call.
  bear.effects[STATUS_FROZEN_SOLID] = 1;
  turn_index = turn_of(first_monster_record) - 1;
  const int shatter[] = {0};
  feed_random(shatter, 1);
  // A result of 1 ends the battle, where the other tests expect 0 to carry on.
  EXPECT_EQ(play_next_turn(battle_kind_group), 1);
  // Takes the fed numbers away again so that they cannot reach later code.
  feed_random(nullptr, 0);
  EXPECT_EQ(game_over_flag, game_is_over);
  for (const std::string &m : battle_test::recorded_messages()) EXPECT_NE(m, "You are victorious!");
  EXPECT_EQ(battle_flag, 1);  // nothing written back
}

TEST_F(Setup, AFightTheWorldStartsRunsWithContextModeZero) {
  // Static so that the lambda can use it without a capture. It is set again on the next line
  // because a static keeps its value if the test runs twice.
  static int context_seen;
  context_seen = -1;
  BattleView view = battle_test::silent_battle_view();
  view.draw_battle_message_panel = [](int) {
    // A single draw with a nonzero mode fixes the value at 1. It ends as 0 only if the panel was
    // drawn and each draw saw mode 0, and -1 would mean it was never drawn.
    if (context_seen != 1) context_seen = context_mode == 0 ? 0 : 1;
  };
  battle_view = view;
  LevelNpc &bear = group(1, kind_bear);
  bear.state = NPC_HOSTILE;
  bear.x = 41;
  bear.y = 40;
  bear.battle_kind = battle_kind_group;
  current_level = 2;
  // The party is placed as it stands, and the player quits at its first turn.
  platform::script_key(KEY_ENTER, 13);
  platform::script_key(KEY_Q, 17);
  platform::script_key(KEY_Y, 'y');
  // The whole battle runs inside this call, so the keys must be queued before it.
  attack_at(41, 40);
  EXPECT_EQ(context_seen, 0);
}

}  // namespace

TEST_F(Setup, ASurrenderToEnemiesThatNeverFightIsTakenBackByAnEscapeTyped) {
  // A woman of the level, attacked: a civilian never strikes, so the
  // surrendered party would pass for ever with nobody reading a key.
  constexpr int kind_woman = 5;
  group(1, kind_woman);
  set_up_battle(battle_kind_group, 8, 10);
  game_over_flag = surrender_pending;
  // A key left in the queue could end the surrender too early.
  platform::script().keys.clear();
  // Several rounds of passing with no key typed: the surrender stands.
  for (int t = 0; t < 3 * battle_creature_count; ++t) ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(game_over_flag, surrender_pending);
  for (int i = 0; i < party_body_count; ++i) EXPECT_EQ(battle_creatures[i].action_points, 0) << i;
  // ESC typed while the woman wanders (no key held) ends it at the next turn.
  const int woman = first_monster_record;
  // The test rests on an enemy that never strikes, so it stops here if the template is no longer a
  // civilian.
  ASSERT_EQ(battle_creatures[woman].attack_mode, mode_civilian);
  turn_index = turn_of(woman) - 1;
  // The space goes in first to show that ESC is found behind another key and that the queue is
  // emptied.
  platform::script_key(KEY_SPACE, ' ');
  platform::script_key(KEY_ESC, 27);
  ASSERT_EQ(play_next_turn(battle_kind_group), 0);
  EXPECT_EQ(game_over_flag, game_goes_on);
  EXPECT_TRUE(platform::script().keys.empty());
}
