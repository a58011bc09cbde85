// Every quest of the quest log taken, followed and rewarded in a scripted
// game on the built world, with the givers' own conversations: the log
// shows each quest while it is under way and drops it once it is rewarded.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "actions/reading_using.h"
#include "base/game.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "story/story_play.h"
#include "world/game_clock.h"
#include "world/level_npcs.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using story_test::any_key;

class Quests : public story_test::StoryPlay {
 protected:
  int on_ground(const char *name) const {
    int n = 0;
    for (const Item &item : ground_items) n += std::strcmp(item.name, name) == 0;
    return n;
  }
  void days(int n) {
    for (int d = 0; d < n; ++d) advance_time(24 * 3600);
  }
};

TEST_F(Quests, OdrewoldsGoblinLeaderAndBaDong) {
  EXPECT_FALSE(logged());
  talk_to(8, {{0}});  // 1500 for the goblin leader
  EXPECT_EQ(quest_vars[quest_goblin_leader], 2);
  EXPECT_TRUE(logged());
  go(20, 40, 40);
  fight(19);
  EXPECT_EQ(quest_vars[quest_goblin_leader], 4);
  EXPECT_TRUE(logged());
  go(1, 36, 27);
  int gold = party_gold;
  talk_to(8, {{0}});
  EXPECT_EQ(party_gold, gold + 1500);
  EXPECT_EQ(quest_vars[quest_goblin_leader], 6);
  EXPECT_FALSE(logged());

  talk_to(114, {{0}});
  EXPECT_EQ(quest_vars[quest_badong], 1);
  EXPECT_TRUE(logged());
  // The demon sleeps under the dwarven temple, found by searching the forest.
  go(0, 4, 3);
  command_toward('s', 0, -1);
  EXPECT_EQ(quest_vars[quest_dwarven_temple_found], 1);
  game.set_party_position(4, 2);
  command('E', {'y'});
  ASSERT_EQ(current_level, 3);
  go(5, 40, 40);
  fight(29);
  EXPECT_EQ(quest_vars[quest_badong], 2);
  go(1, 36, 27);
  gold = party_gold;
  talk_to(114, {{0}});
  EXPECT_EQ(party_gold, gold + 2500);
  EXPECT_EQ(quest_vars[quest_badong], 3);
  EXPECT_FALSE(logged());
  // Vanril shows the way to Buglurji.
  talk_to(114, {{0}, any_key});
  EXPECT_EQ(current_level, 1);
  go(0, 10, 10);
  EXPECT_EQ(explored_cells[cell_index(27, 13)], 1);
}

TEST_F(Quests, LoransLotusFlowersAndBlostoksEscort) {
  days(5);
  talk_to(30, {{0}});
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 1);
  EXPECT_TRUE(logged());
  go(76, 40, 40);
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(take("Lotus flower"));
  // Blostok the farmer is led out of the swamp and pays.
  talk_to(71, {{0}});
  const int blostok = find_creature_of_type(71);
  ASSERT_GE(blostok, 0);
  EXPECT_EQ(level_npcs[blostok].state, NPC_FOLLOWING);
  EXPECT_TRUE(logged());
  // He follows the party to the south-western edge of the swamp.
  EXPECT_TRUE(walk_to(20, 85));
  for (int t = 0; t < 5 && level_npcs[blostok].state == NPC_FOLLOWING; ++t) turns(1, {' ', ' '});
  EXPECT_EQ(on_ground("1200 coins"), 1);
  go(77, 40, 40);
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(take("Lotus flower"));
  go(1, 36, 27);
  talk_to(30, {{0}});
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 2);
  EXPECT_EQ(carried("Lotus flower"), 0);
  EXPECT_EQ(carried("Elixir of strength"), 1);
}

TEST_F(Quests, BuglurjisDaggerOrcishChiefAndPlate) {
  go(6, 30, 30);
  talk_to(35, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_yellow_dagger], 1);
  EXPECT_TRUE(logged());
  go(37, 40, 40);
  ASSERT_TRUE(take("Yellow Dagger"));
  EXPECT_TRUE(logged()) << "the dagger carried";
  go(6, 30, 30);
  const int gold = party_gold;
  talk_to(35, {{0}});
  EXPECT_EQ(quest_vars[quest_yellow_dagger], 2);
  EXPECT_EQ(party_gold, gold + 4000);
  EXPECT_EQ(carried("Mithril ring mail"), 1);
  EXPECT_FALSE(logged());

  go(4, 40, 40);
  talk_to(34, {{0}});
  EXPECT_EQ(quest_vars[quest_orcish_chief], 1);
  EXPECT_EQ(carried("Scroll of fireball"), 3);
  EXPECT_TRUE(logged());
  go(47, 40, 40);
  fight(275);
  EXPECT_EQ(quest_vars[quest_orcish_chief], 2);
  go(4, 40, 40);
  talk_to(34, {{0}});
  EXPECT_EQ(quest_vars[quest_orcish_chief], 3);
  EXPECT_FALSE(logged());
  talk_to(40, {{0}});
  EXPECT_EQ(carried("Letter to Genthar from Pico"), 0);
  EXPECT_EQ(quest_vars[quest_genthar_plate], 9);
  days(9);
  EXPECT_EQ(quest_vars[quest_genthar_plate], 1);
  talk_to(40, {{0}});
  EXPECT_EQ(carried("Iron light plate"), 1);
}

TEST_F(Quests, TheLostBrotherComesHome) {
  go(4, 40, 40);
  talk_to(82, {{0}});
  EXPECT_EQ(quest_vars[quest_lost_brother], 1);
  EXPECT_TRUE(logged());
  go(27, 40, 40);
  const int thoi = stand_by(85);
  ASSERT_GE(thoi, 0);
  turns(1, {13});  // he comes to talk
  EXPECT_EQ(quest_vars[quest_lost_brother], 2);
  EXPECT_EQ(level_npcs[thoi].state, NPC_FOLLOWING);
  go_with_followers(4, 66, 86);
  ASSERT_GE(find_creature_of_type(85), 0) << "Thoi came along";
  const int gold = party_gold;
  talk_to(82, {{1}});  // no fight with Thai
  EXPECT_EQ(quest_vars[quest_lost_brother], 4);
  EXPECT_EQ(party_gold, gold + 1450);
  EXPECT_EQ(find_creature_of_type(85), -1);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, CharleneAndTheBaron) {
  go(4, 40, 40);
  talk_to(120, {{0}});
  const int charlene = find_creature_of_type(194);
  ASSERT_GE(charlene, 0);
  // She follows the party to the baron.
  const int baron = stand_by(122);
  ASSERT_GE(baron, 0);
  int x = 0, y = 0;
  ASSERT_TRUE(free_neighbour(party_x, party_y, x, y));
  level_npcs[charlene].x = x;
  level_npcs[charlene].y = y;
  const int gold = party_gold;
  talk_to(122, {{0}});
  EXPECT_EQ(party_gold, gold + 1000);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 1);
  for (int t = 0; t < 400 && quest_vars[quest_baron_tanthalas] == 1; ++t) {
    turns(1);
  }
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 2) << "the baron walked off";
  // Upstairs he is found with his four women.
  go(4, 10, 10);
  ASSERT_TRUE(take_stairs(BLOCK_STAIRS_UP));
  ASSERT_EQ(current_level, 6);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 3);
  ASSERT_GE(find_creature_of_type(123), 0);
  talk_to(123, {{1}});
  EXPECT_EQ(party_gold, gold + 2000);
  EXPECT_EQ(quest_vars[quest_baron_upstairs], 1);
}

TEST_F(Quests, FrederiksRevengeOnTheMayorOfCadar) {
  go(0, 69, 16);
  step(1, 0, {'c', 13});  // the strange man: chat, and say yes
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 2);
  EXPECT_TRUE(logged());
  go(57, 40, 40);
  fight(49);
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 3);
  EXPECT_TRUE(logged());
  go(0, 27, 13);
  command('E', {'y'});
  ASSERT_EQ(current_level, 4);
  talk_to(296, {{0}});
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 4);
  EXPECT_FALSE(logged());
  // His reward lies upstairs: four rings.
  ASSERT_TRUE(take_stairs(BLOCK_STAIRS_UP));
  ASSERT_EQ(current_level, 6);
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 5);
  int rings = 0;
  for (const char *ring : {"+1 Ring of quickness", "+2 Ring of strength", "Ring of mana", "Ring of resistance"})
    rings += on_ground(ring);
  EXPECT_EQ(rings, 4);
}

TEST_F(Quests, GitalasBanditCampAndAlisasRing) {
  go(64, 40, 40);
  talk_to(317, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_bandit_camp], 1);
  talk_to(322, {{0}});
  EXPECT_EQ(quest_vars[quest_lost_ring], 1);
  EXPECT_TRUE(logged());
  go(0, 88, 29);
  // A bandit who sees the party come in shouts the alarm (space).
  command('E', {'y', ' '});
  ASSERT_EQ(current_level, 66) << "the camp opens once Ratchyr asked";
  ASSERT_TRUE(take("Alisa's ring"));
  fight(42);
  EXPECT_EQ(quest_vars[quest_bandit_camp], 2);
  go(64, 40, 40);
  const int gold = party_gold;
  talk_to(317, {{0}});
  EXPECT_EQ(party_gold, gold + 12000);
  EXPECT_EQ(quest_vars[quest_bandit_camp], 3);
  talk_to(322, {{0}});
  EXPECT_EQ(quest_vars[quest_lost_ring], 2);
  EXPECT_EQ(carried("+2 Mithril helm of water breathing"), 1);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, OldYannicksTomb) {
  go(57, 40, 40);
  talk_to(51, {{1}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_ancient_tomb], 1);
  EXPECT_TRUE(logged());
  go(0, 70, 7);
  command('E', {'y'});
  ASSERT_EQ(current_level, 110);
  go(111, 40, 40);
  fight(493);
  EXPECT_EQ(quest_vars[quest_ancient_tomb], 2);
  go(57, 40, 40);
  talk_to(51, {{1}});
  EXPECT_EQ(quest_vars[quest_ancient_tomb], 3);
  EXPECT_EQ(carried("Yannick's mushroom"), 1);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, GalatakosCatacombsGoldWitchAndOrb) {
  go(67, 40, 40);
  talk_to(336, {{0}, any_key, {3}});
  EXPECT_EQ(quest_vars[quest_catacombs], 1);
  go(69, 40, 40);
  fight(150);
  EXPECT_EQ(quest_vars[quest_catacombs], 2);
  go(67, 40, 40);
  int gold = party_gold;
  talk_to(336, {{0}});
  EXPECT_EQ(quest_vars[quest_catacombs], 3);
  EXPECT_EQ(party_gold, gold + 8000);

  talk_to(326, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_dwarves_gold], 1);
  EXPECT_TRUE(logged());
  go(72, 40, 40);
  gold = party_gold;
  talk_to(349, {{0}});
  EXPECT_EQ(party_gold, gold + 2500);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 1);
  EXPECT_EQ(quest_vars[quest_dwarves_gold], 0);
  EXPECT_EQ(block(81, 30), 111) << "the shaft is open";
  // Down the shaft to the witch.
  game.set_party_position(81, 30);
  step(0, 1);
  ASSERT_EQ(current_level, 73);
  fight(214);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 2);
  step(0, -1);
  go(72, 40, 40);
  gold = party_gold;
  talk_to(349, {{0}});
  EXPECT_EQ(party_gold, gold + 5000);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 3);
  EXPECT_EQ(carried("+2 Dwarven huge hand axe"), 1);

  // Back in the castle by day: Buska is home, and Guanno pays.
  game_clock.hour = 12;
  go(0, 51, 46);
  command('E', {'y', 13});
  ASSERT_EQ(current_level, 67);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 5);
  gold = party_gold;
  talk_to(326, {{0}});
  EXPECT_EQ(party_gold, gold + 3000);
  talk_to(325, {{0}, any_key, {2}});
  EXPECT_EQ(quest_vars[quest_elven_orb], 1);
  EXPECT_TRUE(logged());
  go(0, 40, 43);
  command('E', {'y'});
  ASSERT_EQ(current_level, 74);
  go(75, 40, 40);
  ASSERT_TRUE(take("The orb of elven gods"));
  go(67, 40, 40);
  talk_to(325, {{2}});
  EXPECT_EQ(quest_vars[quest_elven_orb], 2);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ThePhantomOfTheRoyalWineCellar) {
  go(107, 10, 49);
  talk_to(485, {{0}});
  EXPECT_EQ(quest_vars[quest_phantom], 1);
  EXPECT_EQ(quest_vars[quest_phantom_hours], 24);
  EXPECT_TRUE(logged());
  // Down the stairs behind the cellar door, which the key opens.
  game.set_party_position(37, 15);
  ASSERT_TRUE(use_toward("Royal wine cellar's key", 0, -1));
  for (int k = 0; k < 4 && party_y != 13; ++k) step(0, -1, {'y'});  // the door opens, then through
  EXPECT_EQ(party_y, 13);
  command('E');
  ASSERT_EQ(current_level, 108);
  // The hours count down in the cellar; something comes at the twentieth.
  platform::reset_script();
  for (int k = 0; k < 8; ++k) platform::script_key(KEY_SPACE, ' ');
  advance_time(4 * 3600);
  platform::reset_script();
  EXPECT_EQ(quest_vars[quest_phantom_hours], 20);
  for (int t = 0; t < 20 && quest_vars[quest_phantom] == 1; ++t) turns(1, {13, ' ', ' '});
  EXPECT_EQ(quest_vars[quest_phantom], 2);
  ASSERT_FALSE(fought_.empty());
  EXPECT_EQ(fought_.back(), 434) << "Kal-Rah came, and fell";
  go(107, 10, 49);
  const int gold = party_gold;
  talk_to(485, {{0}});
  EXPECT_EQ(quest_vars[quest_phantom], 3);
  EXPECT_EQ(party_gold, gold + 5000);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ElgarsMushroomMen) {
  go(14, 40, 40);
  talk_to(371, {{0}});
  EXPECT_EQ(quest_vars[quest_mushroom_men], 1);
  EXPECT_TRUE(logged());
  go(15, 40, 40);
  for (int k = 0; k < 5; ++k) fight(344);
  EXPECT_EQ(quest_vars[quest_mushroom_groups_defeated], 5);
  go(14, 40, 40);
  talk_to(371, {{0}});
  EXPECT_EQ(quest_vars[quest_mushroom_men], 2);
  EXPECT_EQ(carried("Black mushroom"), 5);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, RemusGiftAndTheIcemenOfRalos) {
  go(34, 40, 40);
  talk_to(374, {{0}});
  EXPECT_EQ(quest_vars[quest_remu_gift], 1);
  EXPECT_TRUE(logged());
  go(30, 40, 40);
  talk_to(380, {{0}});
  EXPECT_EQ(quest_vars[quest_remu_gift], 2) << "the painting handed over";
  EXPECT_EQ(carried("Remu's painting"), 0);
  EXPECT_EQ(quest_vars[quest_icemen], 1);
  go(79, 40, 40);
  fight(412);
  EXPECT_EQ(quest_vars[quest_icemen], 2);
  go(30, 40, 40);
  int gold = party_gold;
  talk_to(380, {{0}});
  EXPECT_EQ(party_gold, gold + 18000);
  EXPECT_EQ(quest_vars[quest_icemen], 3);
  go(34, 40, 40);
  gold = party_gold;
  talk_to(374, {{0}});
  EXPECT_EQ(party_gold, gold + 4000);
  EXPECT_EQ(quest_vars[quest_remu_gift], 3);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ScotiasTrapAndTheWayBack) {
  go(40, 40, 40);
  talk_to(214, {{0}, {0, ' '}, {0, ' '}, {0, ' '}});
  EXPECT_EQ(quest_vars[quest_scotia_trap], 1);
  EXPECT_EQ(current_level, 42);
  EXPECT_EQ(party_x, 50);
  EXPECT_EQ(party_y, 50);
  game.set_party_position(21, 35);
  command('E', {'y', ' '});
  EXPECT_EQ(current_level, 0);
}

}  // namespace
