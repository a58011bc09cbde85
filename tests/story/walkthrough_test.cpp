// The whole road of the story on the built world: from a new game through
// the cannibals and the Idol of Ra to the dark castle, the keys of the
// portal, the levels of Hell and the last fight, to the victory ending.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "actions/reading_using.h"
#include "base/game.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "story/story_play.h"
#include "world/level_npcs.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

using story_test::any_key;
using story_test::arrow_down;
using story_test::enter_key;

class Walkthrough : public story_test::StoryPlay {
 protected:
  // Puts the key of the party into the hole next to which the party stands.
  void put_key(const char *key, int hole_block) {
    int hx = 0, hy = 0;
    ASSERT_TRUE(find_block(hole_block, hx, hy)) << hole_block;
    int x = 0, y = 0;
    ASSERT_TRUE(free_neighbour(hx, hy, x, y));
    game.set_party_position(x, y);
    ASSERT_TRUE(use_toward(key, hx - x, hy - y)) << key;
  }
};

TEST_F(Walkthrough, FromANewGameToTheFallOfTheLordOfHell) {
  for (int n = 0; n < 100; ++n) ASSERT_EQ(quest_vars[n], 0) << n;
  EXPECT_EQ(current_level, 1);

  // Odrewold's goblin leader pays for the voyage.
  talk_to(8, {{0}});
  go(20, 40, 40);
  fight(19);
  go(1, 36, 27);
  talk_to(8, {{0}});
  EXPECT_EQ(quest_vars[quest_goblin_leader], 6);
  ASSERT_GT(party_gold, 1300);

  // Ghumak sails from Buglurji to Anhsirk Town.
  go(4, 38, 21);
  talk_to(89, {{0}, arrow_down, arrow_down, enter_key});
  ASSERT_EQ(current_level, 31);
  EXPECT_EQ(quest_vars[quest_isle_map_level], 32);

  // Anhsirk Town: the mayor's cannibals first, then the elder's idol.
  talk_to(389, {{0}});
  EXPECT_EQ(quest_vars[quest_cannibals], 1);
  go(118, 40, 40);
  fight(266);
  EXPECT_EQ(quest_vars[quest_cannibals], 2);
  go(31, 40, 25);
  const int gold = party_gold;
  talk_to(389, {{0}});
  EXPECT_EQ(quest_vars[quest_cannibals], 3);
  EXPECT_EQ(party_gold, gold + 10000);
  talk_to(388, {{0}});
  EXPECT_EQ(quest_vars[quest_idol_of_ra], 1);

  // The idol lies in the eastern pyramid.
  go(92, 85, 8);
  ASSERT_TRUE(take("Idol of Ra"));
  go(31, 40, 25);
  talk_to(388, {{0}, any_key, {0}});
  EXPECT_EQ(quest_vars[quest_idol_of_ra], 2);
  EXPECT_EQ(carried("Idol of Ra"), 0);
  EXPECT_EQ(carried("The Devotee's Amulet"), 1);
  EXPECT_EQ(carried("Wand of create food"), 1);

  // The three keys of the portal.
  go(96, 40, 40);
  ASSERT_TRUE(take("Key of the sun"));
  go(92, 40, 40);
  ASSERT_TRUE(take("Key of the moon"));
  go(125, 40, 40);
  ASSERT_TRUE(take("Key of the stars"));

  // The dark castle, where Calma showed it; the keys open the portal.
  go(32, 56, 75);
  EXPECT_EQ(block(56, 75), 1) << "Calma's mark on the map of Anhsirk";
  command('E', {'y'});
  ASSERT_EQ(current_level, 94);
  put_key("Key of the sun", 941);
  put_key("Key of the moon", 942);
  put_key("Key of the stars", 943);
  EXPECT_EQ(quest_vars[quest_key_of_the_sun], 1);
  EXPECT_EQ(quest_vars[quest_key_of_the_moon], 1);
  EXPECT_EQ(quest_vars[quest_key_of_the_stars], 1);
  EXPECT_EQ(block(47, 47), 983) << "the portal";

  // Through the portal and down the nine levels of Hell.
  game.set_party_position(47, 47);
  command('E', {'y'});
  ASSERT_EQ(current_level, 98);
  for (int level = 99; level <= 106; ++level) {
    ASSERT_TRUE(take_stairs(BLOCK_STAIRS_DOWN)) << "no stairs down on level " << current_level;
    ASSERT_EQ(current_level, level);
  }

  // The last fight: the lord of Hell comes when his guard has fallen.
  fight(154);
  ASSERT_FALSE(fought_.empty());
  EXPECT_EQ(fought_.back(), 154);
  EXPECT_EQ(quest_vars[quest_game_won], 1);
  EXPECT_EQ(quest_vars[quest_final_boss], 3);
}

}  // namespace
