// Every quest of the quest log taken, followed and rewarded in a scripted
// game on the built world, with the givers' own conversations: the log
// shows each quest while it is under way and drops it once it is rewarded.
// The roads between the givers and the quests' fights are the autoplayer's
// (its main road and its optional road play them by the game's own keys);
// here a jump to another level and the state a fight leaves are set-up,
// each with the road's step that walks there or fights it for real.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "actions/reading_using.h"
#include "base/game.h"
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "story/story_play.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using story_test::any_key;

constexpr int odrewold_gate_x = 36, odrewold_gate_y = 27;

class Quests : public story_test::StoryPlay {
 protected:
  int on_ground(const char *name) const {
    int n = 0;
    for (const Item &item : ground_items) n += std::strcmp(item.name, name) == 0;
    return n;
  }
  // Days gone by; the members eat their fill each day, as a party waiting
  // on the road does (the autoplayer's eat when they are hungry).
  void days(int n) {
    for (int d = 0; d < n; ++d) {
      for (Character &c : characters) c.hunger = c.hunger_limit;
      advance_time(24 * 3600);
    }
  }
  // The group of the kind gone from the level, as its defeat leaves it.
  void group_fallen(int kind) {
    const int slot = find_creature_of_type(kind);
    if (slot >= 0) level_npcs[slot].template_ = 0;
  }
};

TEST_F(Quests, OdrewoldsMayorAndTheGoblinLeader) {
  for (int n = 0; n < 100; ++n) ASSERT_EQ(quest_vars[n], 0) << "quest variable " << n << " of a new game";
  EXPECT_FALSE(logged());
  talk_to(8, {{0}});  // 1500 for the goblin leader
  EXPECT_EQ(quest_vars[quest_goblin_leader], 2);
  EXPECT_TRUE(logged());
  // The first road fights Grakhal for real (step "Grakhal defeated"): his
  // fall leaves the errand at 4.
  quest_vars[quest_goblin_leader] = 4;
  EXPECT_TRUE(logged());
  const int gold = party_gold;
  talk_to(8, {{0}});
  EXPECT_EQ(party_gold, gold + 1500);
  EXPECT_EQ(quest_vars[quest_goblin_leader], 6);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, VanrilsBaDongAndTheWayToBuglurji) {
  // Vanril asks once the mayor's errand is rewarded: the first road plays
  // it (step "the mayor's reward").
  quest_vars[quest_goblin_leader] = 6;
  talk_to(114, {{0}});
  EXPECT_EQ(quest_vars[quest_badong], 1);
  EXPECT_TRUE(logged());
  // The demon sleeps under the dwarven temple, found by searching the forest.
  go(level_tamvorisk_map, 4, 3);  // the optional road walks there (step "the dwarven temple found")
  command_toward('s', 0, -1);
  EXPECT_EQ(quest_vars[quest_dwarven_temple_found], 1);
  step(0, -1);
  command('E', {'y'});
  ASSERT_EQ(current_level, 3);
  // The optional road fights Ba'Dong for real (step "Ba'Dong slain").
  quest_vars[quest_badong] = 2;
  go(level_odrewold, odrewold_gate_x, odrewold_gate_y);  // optional road, step "into Odrewold for Vanril"
  const int gold = party_gold;
  talk_to(114, {{0}});
  EXPECT_EQ(party_gold, gold + 2500);
  EXPECT_EQ(quest_vars[quest_badong], 3);
  EXPECT_FALSE(logged());
  // Vanril shows the way to Buglurji.
  talk_to(114, {{0}, any_key});
  EXPECT_EQ(current_level, level_odrewold);
  go(level_tamvorisk_map, 10, 10);  // the first road walks out (step "out of Odrewold")
  EXPECT_EQ(explored_cells[cell_index(27, 13)], 1);
}

TEST_F(Quests, LoransLotusFlowersAndBlostoksEscort) {
  days(5);  // Loran asks from the fifth day on
  talk_to(30, {{0}});
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 1);
  EXPECT_TRUE(logged());
  go(level_frog_1, 40, 40);  // the optional road walks there (step "into the frog swamp")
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
  go(level_frog_2, 40, 40);  // optional road, step "down into the deep swamp"
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(take("Lotus flower"));
  go(level_odrewold, odrewold_gate_x, odrewold_gate_y);  // optional road, step "into Odrewold with the flowers"
  talk_to(30, {{0}});
  EXPECT_EQ(quest_vars[quest_lotus_flowers], 2);
  EXPECT_EQ(carried("Lotus flower"), 0);
  EXPECT_EQ(carried("Elixir of strength"), 1);
}

TEST_F(Quests, BuglurjisDaggerOrcishChiefAndPlate) {
  go(level_buglurup, 30, 30);  // optional road, step "up to Ckarbol's rooms"
  talk_to(35, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_yellow_dagger], 1);
  EXPECT_TRUE(logged());
  go(level_cultup, 40, 40);  // optional road, step "up to the cultists' hill"
  ASSERT_TRUE(take("Yellow Dagger"));
  EXPECT_TRUE(logged()) << "the dagger carried";
  go(level_buglurup, 30, 30);  // optional road, step "up to Ckarbol with the dagger"
  int gold = party_gold;
  talk_to(35, {{0}});
  EXPECT_EQ(quest_vars[quest_yellow_dagger], 2);
  EXPECT_EQ(party_gold, gold + 4000);
  EXPECT_EQ(carried("Mithril ring mail"), 1);
  EXPECT_FALSE(logged());

  go(level_buglurji, 40, 40);  // optional road, step "down from Ckarbol"
  talk_to(34, {{0}});
  EXPECT_EQ(quest_vars[quest_orcish_chief], 1);
  EXPECT_EQ(carried("Scroll of fireball"), 3);
  EXPECT_TRUE(logged());
  // The optional road fights Werdeth for real (step "Werdeth the orcish chief slain").
  quest_vars[quest_orcish_chief] = 2;
  EXPECT_TRUE(logged());
  gold = party_gold;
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
  go(level_buglurji, 40, 40);  // main road, step "into Buglurji for Thui"
  talk_to(82, {{0}});
  EXPECT_EQ(quest_vars[quest_lost_brother], 1);
  EXPECT_TRUE(logged());
  go(27, 40, 40);  // the kobolds' caves: main road, step "the kobolds' caves"
  const int thoi = stand_by(85);
  ASSERT_GE(thoi, 0);
  turns(1, {13});  // he comes to talk
  EXPECT_EQ(quest_vars[quest_lost_brother], 2);
  EXPECT_EQ(level_npcs[thoi].state, NPC_FOLLOWING);
  // Main road, steps "Thoi led out of the caves" and "into Buglurji with Thoi".
  go_with_followers(level_buglurji, 66, 86);
  ASSERT_GE(find_creature_of_type(85), 0) << "Thoi came along";
  const int gold = party_gold;
  talk_to(82, {{1}});  // no fight with Thai
  EXPECT_EQ(quest_vars[quest_lost_brother], 4);
  EXPECT_EQ(party_gold, gold + 1450);
  EXPECT_EQ(find_creature_of_type(85), -1);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, CharleneAndTheBaron) {
  go(level_buglurji, 40, 40);  // main road, step "into Buglurji"
  talk_to(120, {{0}});
  const int charlene = find_creature_of_type(194);
  ASSERT_GE(charlene, 0);
  // She follows the party to the baron.
  const int baron = find_creature_of_type(122);
  ASSERT_GE(baron, 0);
  int x = 0, y = 0;
  ASSERT_TRUE(free_neighbour(level_npcs[baron].x, level_npcs[baron].y, x, y));
  ASSERT_TRUE(walk_to(x, y));
  for (int t = 0; t < 10 && std::max(std::abs(level_npcs[charlene].x - party_x),
                                      std::abs(level_npcs[charlene].y - party_y)) > 1; ++t)
    turns(1);
  const int gold = party_gold;
  talk_to(122, {{0}});
  EXPECT_EQ(party_gold, gold + 1000);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 1);
  for (int t = 0; t < 400 && quest_vars[quest_baron_tanthalas] == 1; ++t) turns(1);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 2) << "the baron walked off";
  // Upstairs he is found with his four women.
  ASSERT_TRUE(take_stairs(BLOCK_STAIRS_UP));
  ASSERT_EQ(current_level, level_buglurup);
  EXPECT_EQ(quest_vars[quest_baron_tanthalas], 3);
  ASSERT_GE(find_creature_of_type(123), 0);
  talk_to(123, {{1}});
  EXPECT_EQ(party_gold, gold + 2000);
  EXPECT_EQ(quest_vars[quest_baron_upstairs], 1);
}

TEST_F(Quests, FrederiksRevengeOnTheMayorOfCadar) {
  go(level_tamvorisk_map, 69, 16);  // optional road, step "the strange man met"
  step(1, 0, {'c', 13});  // the strange man: chat, and say yes
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 2);
  EXPECT_TRUE(logged());
  // The optional road fights the mayor for real (step "the mayor of Cadar slain").
  quest_vars[quest_mayor_of_cadar] = 3;
  EXPECT_TRUE(logged());
  go(level_tamvorisk_map, 27, 13);  // optional road, step "into Buglurji for Frederik"
  command('E', {'y'});
  ASSERT_EQ(current_level, level_buglurji);
  talk_to(296, {{0}});
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 4);
  EXPECT_FALSE(logged());
  // His reward lies upstairs: four rings.
  ASSERT_TRUE(take_stairs(BLOCK_STAIRS_UP));
  ASSERT_EQ(current_level, level_buglurup);
  EXPECT_EQ(quest_vars[quest_mayor_of_cadar], 5);
  int rings = 0;
  for (const char *ring : {"+1 Ring of quickness", "+2 Ring of strength", "Ring of mana", "Ring of resistance"})
    rings += on_ground(ring);
  EXPECT_EQ(rings, 4);
}

TEST_F(Quests, GitalasBanditCampAndAlisasRing) {
  go(level_gitala, 40, 40);  // main road, step "into Gitala"
  talk_to(317, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_bandit_camp], 1);
  talk_to(322, {{0}});
  EXPECT_EQ(quest_vars[quest_lost_ring], 1);
  EXPECT_TRUE(logged());
  go(level_tamvorisk_map, 88, 29);  // main road, step "the bandit camp"
  // A bandit who sees the party come in shouts the alarm (space).
  command('E', {'y', ' '});
  ASSERT_EQ(current_level, level_bandit_camp) << "the camp opens once Ratchyr asked";
  // The main road clears the camp for real (step "the bandit camp cleared"),
  // the optional road takes the ring after (step "Alisa's ring taken").
  group_fallen(kind_cult_leader);
  quest_vars[quest_bandit_camp] = 2;
  ASSERT_TRUE(take("Alisa's ring"));
  go(level_gitala, 40, 40);  // main road, step "back into Gitala"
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
  go(level_halftown, 40, 40);  // optional road, step "into Cadar"
  talk_to(51, {{1}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_ancient_tomb], 1);
  EXPECT_TRUE(logged());
  go(level_tamvorisk_map, 70, 7);  // optional road, step "the ancient tomb"
  command('E', {'y'});
  ASSERT_EQ(current_level, 110);
  // The optional road destroys Silpoja for real (step "Silpoja the lich destroyed").
  quest_vars[quest_ancient_tomb] = 2;
  go(level_halftown, 40, 40);  // optional road, step "back into Cadar"
  talk_to(51, {{1}});
  EXPECT_EQ(quest_vars[quest_ancient_tomb], 3);
  EXPECT_EQ(carried("Yannick's mushroom"), 1);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, GalatakosCatacombsGoldWitchAndOrb) {
  go(level_galatako, 40, 40);  // optional road, step "into Galatako for Vosker"
  talk_to(336, {{0}, any_key, {3}});
  EXPECT_EQ(quest_vars[quest_catacombs], 1);
  // The optional road fights the cult for real (step "the cult of the catacombs fought").
  quest_vars[quest_catacombs] = 2;
  int gold = party_gold;
  talk_to(336, {{0}});
  EXPECT_EQ(quest_vars[quest_catacombs], 3);
  EXPECT_EQ(party_gold, gold + 8000);

  talk_to(326, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_dwarves_gold], 1);
  EXPECT_TRUE(logged());
  go(level_mine_3, 40, 40);  // optional road, step "down to King Ganesha"
  gold = party_gold;
  talk_to(349, {{0}});
  EXPECT_EQ(party_gold, gold + 2500);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 1);
  EXPECT_EQ(quest_vars[quest_dwarves_gold], 0);
  EXPECT_EQ(block(81, 30), 111) << "the shaft is open";
  // Down the shaft to the witch.
  game.set_party_position(81, 30);
  step(0, 1);
  ASSERT_EQ(current_level, level_mine_4);
  // The optional road slays her for real (step "Scotia the witch slain").
  group_fallen(kind_scotia);
  quest_vars[quest_scotia_the_witch] = 2;
  quest_vars[quest_scotia_dead] = 1;
  step(0, -1);
  go(level_mine_3, 40, 40);  // optional road, step "up the shaft"
  gold = party_gold;
  talk_to(349, {{0}});
  EXPECT_EQ(party_gold, gold + 5000);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 3);
  EXPECT_EQ(carried("+2 Dwarven huge hand axe"), 1);

  // Back in the castle by day: Buska is home, and Guanno pays.
  game_clock.hour = 12;
  go(level_tamvorisk_map, 51, 46);  // optional road, step "back into Galatako"
  command('E', {'y', 13});
  ASSERT_EQ(current_level, level_galatako);
  EXPECT_EQ(quest_vars[quest_scotia_the_witch], 5);
  gold = party_gold;
  talk_to(326, {{0}});
  EXPECT_EQ(party_gold, gold + 3000);
  talk_to(325, {{0}, any_key, {2}});
  EXPECT_EQ(quest_vars[quest_elven_orb], 1);
  EXPECT_TRUE(logged());
  go(level_tamvorisk_map, 40, 43);  // optional road, step "the elven temple"
  command('E', {'y'});
  ASSERT_EQ(current_level, 74);
  go(75, 40, 40);  // optional road, step "down to the minotaur"
  ASSERT_TRUE(take("The orb of elven gods"));
  go(level_galatako, 40, 40);  // optional road, step "into Galatako with the orb"
  talk_to(325, {{2}});
  EXPECT_EQ(quest_vars[quest_elven_orb], 2);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ThePhantomOfTheRoyalWineCellar) {
  go(level_krolh, 10, 49);  // optional road, step "east to Krolh's castle"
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
  ASSERT_EQ(current_level, level_royal_wine_cellar);
  // The hours count down in the cellar; something comes at the twentieth.
  EXPECT_EQ(find_creature_of_type(kind_kal_rah), -1);
  platform::reset_script();
  for (int k = 0; k < 8; ++k) platform::script_key(KEY_SPACE, ' ');
  advance_time(4 * 3600);
  platform::reset_script();
  EXPECT_EQ(quest_vars[quest_phantom_hours], 20);
  EXPECT_GE(find_creature_of_type(kind_kal_rah), 0) << "Kal-Rah came";
  EXPECT_TRUE(logged());
  // The optional road fights him for real (step "a day in the cellar, Kal-Rah fought").
  group_fallen(kind_kal_rah);
  quest_vars[quest_phantom] = 2;
  go(level_krolh, 10, 49);  // optional road, step "up from the cellar"
  const int gold = party_gold;
  talk_to(485, {{0}});
  EXPECT_EQ(quest_vars[quest_phantom], 3);
  EXPECT_EQ(party_gold, gold + 5000);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ElgarsMushroomMen) {
  go(14, 40, 40);  // Elgar's wood: optional road, step "into Elgar's wood"
  talk_to(371, {{0}});
  EXPECT_EQ(quest_vars[quest_mushroom_men], 1);
  EXPECT_TRUE(logged());
  // The optional road destroys the five groups for real (step "the mushroom
  // men destroyed"); each victory counts one.
  quest_vars[quest_mushroom_groups_defeated] = 4;
  talk_to(371, {{0}});
  EXPECT_EQ(quest_vars[quest_mushroom_men], 1) << "a group is left";
  quest_vars[quest_mushroom_groups_defeated] = 5;
  talk_to(371, {{0}});
  EXPECT_EQ(quest_vars[quest_mushroom_men], 2);
  EXPECT_EQ(carried("Black mushroom"), 5);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, RemusGiftAndTheIcemenOfRalos) {
  go(level_fort_glomwon, 40, 40);  // optional road, step "into Fort Glomwon"
  talk_to(374, {{0}});
  EXPECT_EQ(quest_vars[quest_remu_gift], 1);
  EXPECT_TRUE(logged());
  go(level_dukhada, 40, 40);  // optional road, step "Razva sails to Dukhada"
  talk_to(380, {{0}});
  EXPECT_EQ(quest_vars[quest_remu_gift], 2) << "the painting handed over";
  EXPECT_EQ(carried("Remu's painting"), 0);
  EXPECT_EQ(quest_vars[quest_icemen], 1);
  // The optional road slays their king for real (step "the iceman king slain").
  quest_vars[quest_icemen] = 2;
  int gold = party_gold;
  talk_to(380, {{0}});
  EXPECT_EQ(party_gold, gold + 18000);
  EXPECT_EQ(quest_vars[quest_icemen], 3);
  go(level_fort_glomwon, 40, 40);  // optional road, step "Tornes sails back to Fort Glomwon"
  gold = party_gold;
  talk_to(374, {{0}});
  EXPECT_EQ(party_gold, gold + 4000);
  EXPECT_EQ(quest_vars[quest_remu_gift], 3);
  EXPECT_FALSE(logged());
}

TEST_F(Quests, ScotiasTrapAndTheWayBack) {
  go(level_corn, 40, 40);  // no road of the autoplayer comes to the corn field
  talk_to(214, {{0}, {0, ' '}, {0, ' '}, {0, ' '}});
  EXPECT_EQ(quest_vars[quest_scotia_trap], 1);
  EXPECT_EQ(current_level, level_hell_1);
  EXPECT_EQ(party_x, 50);
  EXPECT_EQ(party_y, 50);
  game.set_party_position(21, 35);
  command('E', {'y', ' '});
  EXPECT_EQ(current_level, level_tamvorisk_map);
}

}  // namespace
