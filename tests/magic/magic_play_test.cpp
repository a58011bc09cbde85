// A scripted game of the party's magic: a member reads a spell book from
// the inventory, scribes a scroll and brews a potion of the spell (S and
// A, in the spell menu), reads the scroll, drinks the potion and casts the
// spell from the menu (m); then in a battle the bard plays his lute from
// the inventory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/support/arena_battle.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "exploration/exploration_loop.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_operations.h"
#include "party_magic_fixture.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "support/dice.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;

class MagicPlay : public PartyMagicTest {
 protected:
  void SetUp() override {
    PartyMagicTest::SetUp();
    seed_random(22);
    // Ann the mage: every chance of hers is 100 for the spells of the book.
    for (int skill : {SKILL_MAGIC, SKILL_PRAYER, SKILL_SCRIBING, SKILL_ALCHEMY}) set_skill(ann, skill, 400);
    ann_().magic_points = ann_().max_magic_points = 60;
    const char *pack[] = {"Book of fire shield", "Empty scroll", "Empty potion"};
    for (int slot = 0; slot < 3; ++slot) ann_().backpack[slot] = make_item(pack[slot], pack[slot], 0);
    // Bob the bard.
    set_skill(bob, SKILL_MUSIC, 200);
    characters[bob].magic_points = characters[bob].max_magic_points = 40;
    characters[bob].backpack[0] = make_item("Lute", "Lute", 0);
  }
  static Character &ann_() { return characters[ann]; }
  // One command of the exploration loop with the keys it reads; the
  // messages it leaves, the window emptied after.
  static std::string command(int key, const char *keys) {
    message_buffer[0] = '\0';
    type(keys);
    run_exploration_command(key);
    std::string said_now = messages();
    message_buffer[0] = '\0';
    return said_now;
  }
  battle_test::GamePictures screens_;
};

TEST_F(MagicPlay, AMageLearnsScribesBrewsAndReadsAndABardPlaysInBattle) {
  const int fire_shield = find_spell_index(SPELL_FIRE_SHIELD);
  const int cost = spell_table[fire_shield].mp_cost;

  // The book, read from the inventory: the spell learnt, the book gone.
  EXPECT_EQ(command('i', "r"), "Ann now knows the spell fire shield. ");
  EXPECT_EQ(ann_().knows_spell(SPELL_FIRE_SHIELD), 1);
  EXPECT_STREQ(ann_().backpack[0].name, "Empty scroll");

  // S: the spell menu offers the one spell she knows; ENTER scribes it.
  EXPECT_EQ(command('S', "\r"), "Ann succesfully created the scroll. ");
  EXPECT_STREQ(ann_().backpack[0].name, "Scroll of fire shield");
  EXPECT_EQ(ann_().magic_points, 60 - cost);

  // A: and brewed.
  EXPECT_EQ(command('A', "\r"), "Ann succesfully created the potion. ");
  EXPECT_STREQ(ann_().backpack[1].name, "Potion of fire shield");
  EXPECT_EQ(ann_().magic_points, 60 - 2 * cost);

  // The scroll, read: it asks whom (Bob), and is used up.
  EXPECT_EQ(command('i', "r2\r"), "Bob feels more resistant against fire. ");
  EXPECT_EQ(characters[bob].status[STATUS_FIRE_SHIELD], 1);
  EXPECT_EQ(party_spell_states[bob][STATUS_FIRE_SHIELD], 90 + 10) << "an item's base";
  EXPECT_EQ(ann_().magic_points, 60 - 2 * cost) << "a scroll costs no points";
  EXPECT_STREQ(ann_().backpack[0].name, "Potion of fire shield");

  // The potion, drunk: the drinker without a question.
  EXPECT_EQ(command('i', "D"), "Ann feels more resistant against fire. ");
  EXPECT_EQ(ann_().status[STATUS_FIRE_SHIELD], 1);
  EXPECT_EQ(party_spell_states[ann][STATUS_FIRE_SHIELD], 90 + 10);
  EXPECT_EQ(ann_().backpack[0].name[0], '\0');

  // m: the spell menu, the spell cast on Cid.
  EXPECT_EQ(command('m', "\r3\r"), "Cid feels more resistant against fire. ");
  EXPECT_EQ(characters[cid].status[STATUS_FIRE_SHIELD], 1);
  EXPECT_EQ(party_spell_states[cid][STATUS_FIRE_SHIELD], 400 / 5 + 10) << "by a fifth of her Magic";
  EXPECT_EQ(ann_().magic_points, 60 - 3 * cost);

  // A battle: Bob's turn, his lute from the inventory.
  battle_test::start_plain_battle();
  battle_test::install_recording_view(battle_test::silent_battle_view());
  battle_test::put_party_body(ann, 10, 10);
  battle_test::put_party_body(bob, 11, 10);
  battle_test::put_creature(30, 30, side_enemy, 20);
  active_creature = current_character = transfer_target = bob;
  battle_creatures[bob].action_points = 9;
  // Roll 60 + 99: the strength of the allies, 7 points of Bob's; then his awards.
  std::vector<int> draws = test::open_roll_draws(60);
  draws.insert(draws.end(), {99, 7, 0, 3, 5});
  feed(draws);
  type("u");
  battle_inventory_screen(0, 1);
  EXPECT_TRUE(battle_test::message_shown("Bob plays some beautiful tunes..."));
  EXPECT_TRUE(battle_test::message_shown("You and your allies feel stronger!"));
  EXPECT_EQ(battle_creatures[ann].effects[STATUS_SONG_STRENGTH], 1);
  EXPECT_EQ(battle_creatures[bob].effects[STATUS_SONG_STRENGTH], 1);
  EXPECT_EQ(characters[bob].magic_points, 40 - 7);
  EXPECT_EQ(characters[bob].experience, (3 + 18) + (5 + 18));
  EXPECT_EQ(battle_creatures[bob].action_points, 9 - 4);
}

}  // namespace
