// Bardic music: the tunes outside battle, the performance in battle with
// its roll, tiers, costs and experience, and its three helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "items/item_operations.h"
#include "magic/bardic_music.h"
#include "party_magic_fixture.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "support/dice.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;
using battle_test::message_shown;

Item instrument(const char *name) { return make_item(name, name, 0); }

TEST_F(PartyMagicTest, OutsideBattleMusicIsOnlyATune) {
  const Character before = characters[bob];
  const long draws = random_draw_count();
  play_music(bob, instrument("Lute"));
  EXPECT_EQ(messages(), "Bob plays some beautiful tunes... ");
  EXPECT_EQ(std::memcmp(&before, &characters[bob], sizeof before), 0);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_FALSE(turn_passed()) << "the use of the item takes the turn, not the music";
}

// The bard Ann (body 0) and Bob on a plain field, an enemy bear far off.
class Performance : public PartyMagicTest {
 protected:
  void SetUp() override {
    PartyMagicTest::SetUp();
    battle_test::party_on_plain_field(2, 10, 10);
    std::strcpy(characters[ann].name, "Ann");
    std::strcpy(battle_creatures[ann].name, "Ann");
    bear = battle_test::put_creature(30, 30, side_enemy, 20);
    active_creature = current_character = ann;
    battle_creatures[ann].action_points = 10;
    bard().magic_points = 50;
    mana_usage = 3;
  }
  static Character &bard() { return characters[ann]; }
  // Plays with the skill and the draws: the open roll first, then the rest.
  static void perform(int music, const char *instrument_name, int open_roll, std::initializer_list<int> then) {
    set_skill(ann, SKILL_MUSIC, music);
    std::vector<int> draws = test::open_roll_draws(open_roll);
    draws.insert(draws.end(), then.begin(), then.end());
    feed(draws);
    play_music(ann, instrument(instrument_name));
  }
  int bear = -1;
};

TEST_F(Performance, TheRollPicksTheTierItsCostAndItsExperience) {
  struct Case {
    const char *what;
    int music;
    const char *instrument;
    int open_roll;
    std::initializer_list<int> then;
    int magic_points_lost, experience, strength;
  } cases[] = {
      // Music 100 and a plain instrument: the open roll alone, no second draw.
      {"a roll of 100 or less does nothing but teach", 100, "Lute", 95, {7}, 0, 25, 0},
      {"a +5 instrument adds 25 to the bound", 100, "+5 Lute", 95, {24, 4, 0, 0}, 4, 18, 1},
      {"a broken one takes 25 off, drawn as widely", 100, "Broken lute", 95, {24, 4, 0, 0}, 4, 18, 1},
      {"151 to 200: points, strength, and two awards", 200, "Lute", 60, {99, 7, 0, 3, 5}, 7, 21 + 23, 1},
      {"the lowest tier's heal is drawn again when nobody is wounded", 200, "Lute", 20, {85, 2, 3, 0, 1}, 2, 19, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    bard().magic_points = 50;
    bard().experience = 0;
    battle_creatures[ann].effects[STATUS_SONG_STRENGTH] = 0;
    perform(c.music, c.instrument, c.open_roll, c.then);
    EXPECT_EQ(bard().magic_points, 50 - c.magic_points_lost);
    EXPECT_EQ(bard().experience, c.experience);
    EXPECT_EQ(battle_creatures[ann].effects[STATUS_SONG_STRENGTH], c.strength);
  }
}

TEST_F(Performance, HealsAreDrawnAgainWhenNobodyIsWounded) {
  battle_creatures[bear].dead = 1;  // nobody to hurt: the mass spells draw nothing
  // Roll 90 + 250 = 340: the highest tier. Option 0, the mass heal, finds
  // nobody wounded and is drawn again: 1, the mass wound; then the awards.
  perform(400, "Lute", 90, {250, 29, 0, 1, 10, 5});
  EXPECT_EQ(bard().experience, (10 + 18) + (5 + 18));
  EXPECT_EQ(bard().magic_points, 50 - 29);
  EXPECT_EQ(mana_usage, 3) << "the usage the performance found";

  // 60 + 200 = 260: the heal (2) and the mass heal (3) are drawn again; 5
  // makes everyone hostile bleed, and nobody is.
  bard().experience = 0;
  perform(350, "Lute", 60, {200, 0, 2, 3, 5, 10, 5});
  EXPECT_EQ(bard().experience, (10 + 18) + (5 + 18));

  // The points never fall below 0.
  bard().magic_points = 10;
  perform(400, "Lute", 90, {250, 29, 1, 10, 5});
  EXPECT_EQ(bard().magic_points, 0);
}

TEST_F(Performance, AWoundedFriendKeepsTheHealOfTheTier) {
  // 20 + 85 = 105: 2 points, then option 3, the lowest tier's Heal Minor
  // Wounds, taken at once for Bob: its usage of 1 x (15 + 4), then the award
  // (4 + 18); drawn again the option would have been 4, Weakness.
  battle_creatures[bob].hit_points = 10;
  perform(200, "Lute", 20, {85, 2, 3, 4, 4});
  EXPECT_EQ(battle_creatures[bob].hit_points, 10 + 19);
  EXPECT_TRUE(message_shown("Member 1 is being healed."));
  EXPECT_EQ(bard().magic_points, 50 - 2);
  EXPECT_EQ(bard().experience, 4 + 18);
  EXPECT_EQ(battle_creatures[bob].effects[STATUS_SONG_STRENGTH], 0);
  EXPECT_EQ(mana_usage, 3) << "the bard's own usage back";
}

TEST_F(Performance, AlwaysFourActionPointsAndTheViewBackOnTheBard) {
  battle_camera = {0, 0};
  perform(100, "Lute", 10, {3});
  EXPECT_EQ(battle_creatures[ann].action_points, 6);
  EXPECT_TRUE(message_shown("Ann plays some beautiful tunes..."));
  EXPECT_EQ(battle_panel_mode, panel_creature_status);
  BattleCamera after = battle_camera;
  centre_battle_camera(battle_creatures[ann].x, battle_creatures[ann].y);
  EXPECT_EQ(after.x, battle_camera.x);
  EXPECT_EQ(after.y, battle_camera.y);

  // Without magic points: the tune, the four points, and nothing else.
  bard().magic_points = 0;
  bard().experience = 0;
  battle_test::recorded_messages().clear();
  const long draws = random_draw_count();
  play_music(ann, instrument("Lute"));
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(bard().experience, 0);
  EXPECT_EQ(battle_creatures[ann].action_points, 2);
  EXPECT_EQ(battle_test::recorded_messages(), std::vector<std::string>{"Ann plays some beautiful tunes..."});
  EXPECT_EQ(mana_usage, 3);
}

TEST_F(Performance, StrengthGoesToEveryPresentFriendOfTheBard) {
  const int ally = battle_test::put_creature(12, 12, side_party_ally, 20);
  const int gone = battle_test::put_creature(13, 12, side_party_ally, 20);
  battle_creatures[gone].effects[SPELL_REALITY_RIPPLE] = 2;
  const int dead = battle_test::put_creature(14, 12, side_party_ally, 20);
  battle_creatures[dead].dead = 1;
  battle_creatures[bob].effects[STATUS_SONG_STRENGTH] = 2;
  perform(200, "Lute", 60, {99, 7, 0, 3, 5});
  EXPECT_TRUE(message_shown("You and your allies feel stronger!"));
  EXPECT_EQ(battle_creatures[ann].effects[STATUS_SONG_STRENGTH], 1);
  EXPECT_EQ(battle_creatures[bob].effects[STATUS_SONG_STRENGTH], 3) << "it only rises";
  EXPECT_EQ(battle_creatures[ally].effects[STATUS_SONG_STRENGTH], 1);
  EXPECT_EQ(battle_creatures[gone].effects[STATUS_SONG_STRENGTH], 0);
  EXPECT_EQ(battle_creatures[dead].effects[STATUS_SONG_STRENGTH], 0);
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_SONG_STRENGTH], 0);

  // Mode 0 sets; any other mode changes nothing.
  set_status_on_allies(STATUS_SONG_STRENGTH, 9, 0);
  EXPECT_EQ(battle_creatures[bob].effects[STATUS_SONG_STRENGTH], 9);
  set_status_on_allies(STATUS_SONG_STRENGTH, 4, 2);
  EXPECT_EQ(battle_creatures[bob].effects[STATUS_SONG_STRENGTH], 9);
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_SONG_STRENGTH], 0);
}

TEST_F(Performance, ARandomEnemyIsPresentAndHostile) {
  const int gone = battle_test::put_creature(20, 20, side_enemy, 20);
  battle_creatures[gone].effects[SPELL_REALITY_RIPPLE] = 1;
  const int friend_ = battle_test::put_creature(21, 20, side_party_ally, 20);
  const int enemy_ally = battle_test::put_creature(22, 20, side_enemy_ally, 20);
  // Draws of the other records are passed over.
  feed({gone, friend_, ann, enemy_ally});
  EXPECT_EQ(random_living_enemy(), enemy_ally);
  feed({bear});
  EXPECT_EQ(random_living_enemy(), bear);

  // Nobody left to hit: -1 at once, and the option needing a victim does nothing.
  battle_creatures[bear].dead = 1;
  battle_creatures[enemy_ally].dead = 1;
  const long draws = random_draw_count();
  EXPECT_EQ(random_living_enemy(), -1);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(try_effect_on_target(SPELL_CHARM, -1, 6), 0);
  perform(200, "Lute", 20, {85, 2, 1, 1});  // the lowest tier's Fear
  EXPECT_EQ(battle_creatures[ann].action_points, 6);
}

TEST_F(Performance, CharmTriesAgainUntilItTakesHold) {
  // Roll 60 + 150 = 210: the tier of three tries; option 0 is Charm at a
  // usage of 2. The first resistance roll (10) is within the bear's 50, the
  // second (80) is not: 2 x (5 + 2) rounds, and the bear joins the bard.
  battle_creatures[bear].resistances[HARM_MAGIC] = 50;
  perform(300, "Lute", 60, {150, 3, 0, bear, 10, 80, 2, 4, 4});
  EXPECT_EQ(battle_creatures[bear].side, side_party_ally);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_CHARM], 14);
  EXPECT_TRUE(message_shown("Bear is charmed!"));
  EXPECT_FALSE(message_shown("Bear resists the spell!")) << "music keeps the resistance quiet";
  EXPECT_EQ(bard().experience, (4 + 18) + (4 + 18));
  EXPECT_EQ(bard().magic_points, 50 - 3);
}

TEST_F(Performance, CharmResistedAtEveryTryLeavesTheVictimAnEnemy) {
  // Roll 60 + 150 = 210: the tier of three tries; option 0 is Charm. A try
  // draws at most its resistance roll (4 each) before the awards (4 + 18 twice).
  battle_creatures[bear].resistances[HARM_MAGIC] = 100;
  perform(300, "Lute", 60, {150, 3, 0, bear, 4, 4, 4, 4, 4});
  EXPECT_EQ(battle_creatures[bear].side, side_enemy);
  EXPECT_EQ(bard().experience, (4 + 18) + (4 + 18));
  EXPECT_EQ(bard().magic_points, 50 - 3);
}

}  // namespace
