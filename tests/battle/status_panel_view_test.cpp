// The status panel and the trouble markers: wound words, a party member's
// points and weapon line, the letters of the states, and the false names a
// hallucinating member reads.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_run_state.h"
#include "battle_view_fixture.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

namespace {

using namespace battle_test;

// The screen row where the panel begins. The tests give their rows from here, so row 6 of the
// panel is row 390 of the screen.
constexpr int panel_y = 384;

// Puts member 0 on (10, 10) as the active creature and draws the panel of whichever creature a
// test asks for. The member matters even when a monster is shown, since his own state can change
// what is read.
class StatusPanel : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    member_ = put_party_body(0, 10, 10);
    active_creature = member_;
    // Needs the active creature, so it comes after the body is put and made active.
    centre_camera_on_active();
    update_battle_light_map();
  }
  // The status of a creature as the panel shows it, with the screen's panel blanked first.
  void show(int creature) {
    // Colour 5 is the mark of untouched ground: a pixel that still has it after the call was not
    // drawn by the panel.
    rectfill(screen(), 0, panel_y, 639, 479, 5);
    battle_view.draw_creature_status(creature);
  }
  // x is a screen column, while y counts from the top of the panel.
  static bool reads(int x, int y, const std::string &text, int colour = colour_text) {
    return text_at(platform::screen_bitmap(), x, panel_y + y, text, colour);
  }
  int member_ = 0;
};

// The cases stand at the edges of the bands: 76 of 100 is slight but 75 moderate, and 6 is
// critical but 5 almost dead. Points below zero keep the last wording, and a maximum of 0 reads as
// not wounded.
TEST_F(StatusPanel, AMonsterIsDescribedByItsWounds) {
  const int monster = put_creature(12, 10, side_enemy);
  copy_text(battle_creatures[monster].indefinite_name, "a bear");
  struct Case {
    int hit_points, max;
    const char *text;
  } cases[] = {{100, 100, "a bear (not wounded)"},     {76, 100, "a bear (slightly wounded)"},
               {75, 100, "a bear (moderately wounded)"}, {26, 100, "a bear (severely wounded)"},
               {6, 100, "a bear (critically wounded)"}, {5, 100, "a bear (almost dead)"},
               {-3, 100, "a bear (almost dead)"},       {4, 0, "a bear (not wounded)"}};
  for (const Case &c : cases) {
    battle_creatures[monster].hit_points = c.hit_points;
    battle_creatures[monster].max_hit_points = c.max;
    show(monster);
    EXPECT_TRUE(reads(2, 6, c.text)) << c.text;
    EXPECT_EQ(screen_at(600, panel_y + 57), empty_panel_colour);
    EXPECT_EQ(screen_at(600, panel_y + 58), 5) << "58 rows for any creature but the party's";
  }
  battle_creatures[monster].hit_points = 100;
  battle_creatures[monster].max_hit_points = 100;
  show(monster);
  // 75 is the colour of the W, looked for over the whole strip where the letters go.
  EXPECT_EQ(count_colour(screen(), 470, panel_y, 639, panel_y + 20, 75), 0) << "no W for the unwounded";
  // Frozen and poisoned together: the frozen wording wins, and the P, drawn in colour 96, must not
  // appear.
  battle_creatures[monster].effects[STATUS_FROZEN_SOLID] = 1;
  battle_creatures[monster].effects[STATUS_POISONED] = 1;
  show(monster);
  EXPECT_TRUE(reads(2, 6, "a bear (frozen to death)"));
  EXPECT_EQ(count_colour(screen(), 470, panel_y, 639, panel_y + 20, 96), 0) << "no letters when frozen solid";
}

// A letter's column depends on those shown before it. P alone stands at 480; after W and B it
// moves to 480 + 14 + 10 = 504. The order is fixed: H comes before C although the test sets the
// charm first.
TEST_F(StatusPanel, TheLettersStartAtTheirColumns) {
  const int monster = put_creature(12, 10, side_enemy);
  BattleCreature &m = battle_creatures[monster];
  m.effects[STATUS_POISONED] = 2;
  show(monster);
  EXPECT_TRUE(reads(480, 6, "P", 96)) << "an unwounded creature's first letter";
  m.hit_points = m.max_hit_points - 1;
  m.bleeding = 2;
  show(monster);
  EXPECT_TRUE(reads(480, 6, "W", 75));
  EXPECT_TRUE(reads(494, 6, "B", 32));
  EXPECT_TRUE(reads(504, 6, "P", 96));
  m.effects[SPELL_CHARM] = 3;
  m.effects[SPELL_HASTE] = 1;
  show(monster);
  EXPECT_TRUE(reads(514, 6, "H", 184));
  EXPECT_TRUE(reads(523, 6, "C", 121));
}

// A member's panel has its own layout, with the name at column 4, points in the middle and weapons
// on a second line. The tactic follows the weapons in brackets, and 0 adds nothing. For a bow the
// arrows take that place, even at tactic -6.
TEST_F(StatusPanel, APartyMembersPointsAndWeaponLine) {
  Character &c = characters[0];
  battle_creatures[member_].hit_points = 20;
  battle_creatures[member_].action_points = 7;
  c.magic_points = 3;
  c.max_magic_points = 9;
  show(member_);
  EXPECT_TRUE(reads(4, 6, "Member 0"));
  EXPECT_TRUE(reads(200, 6, "HP", colour_accent));
  EXPECT_TRUE(reads(240, 6, "20", colour_warning));
  EXPECT_TRUE(reads(300, 6, "MP", colour_accent));
  EXPECT_TRUE(reads(340, 6, "3", colour_warning));
  EXPECT_TRUE(reads(440, 6, "7"));
  EXPECT_TRUE(reads(4, 28, "Bare Hands", colour_accent));
  EXPECT_EQ(screen_at(600, panel_y + 59), empty_panel_colour) << "60 rows for a member";

  struct Case {
    const char *right, *left;
    int tactic;
    const char *line;
  } cases[] = {{"Sword", "Dagger", -6, "Sword / Dagger (Berserk)"},
               {"Sword", "Dagger", -1, "Sword / Dagger (Aggressive)"},
               {"Sword", "Dagger", 0, "Sword / Dagger"},
               {"Mace", "", 3, "Mace (Defensive)"},
               {"Short bow", "", -6, "Short bow (12)"}};
  c.arrows = 12;
  for (const Case &w : cases) {
    c.worn[WORN_RIGHT_HAND] = make_item(w.right, w.right, 0);
    c.worn[WORN_LEFT_HAND] = make_item(w.left, w.left, 0);
    c.combat_tactic = w.tactic;
    show(member_);
    EXPECT_TRUE(reads(4, 28, w.line, colour_accent)) << w.line;
  }
}

TEST_F(StatusPanel, ThePetAndWhatAHallucinatingMemberReads) {
  const int ball = put_creature(12, 10, side_party, kind_ball_lightning);
  // This index, not the kind alone, marks the ball as the one the party steers. Its panel then has
  // the name and the action points in a member's columns.
  battle_creatures[ball].character_index = steered_ball_lightning;
  battle_creatures[ball].action_points = 9;
  show(ball);
  EXPECT_TRUE(reads(4, 6, "Ball Lightning"));
  EXPECT_TRUE(reads(440, 6, "9"));

  const int other = put_party_body(1, 11, 11);
  const int monster = put_creature(13, 10, side_enemy);
  // The state belongs to the active member who looks, not to the creature looked at. Another party
  // member also becomes "a weird creature", at a monster's column 2, while his own panel keeps his
  // name.
  battle_creatures[member_].effects[STATUS_HALLUCINATION] = 1;
  for (int c : {other, monster}) {
    show(c);
    EXPECT_TRUE(reads(2, 6, "a weird creature")) << c;
  }
  // One point lost would normally bring the W, so its absence shows that the letters are held back
  // as well.
  battle_creatures[monster].hit_points = battle_creatures[monster].max_hit_points - 1;
  show(monster);
  EXPECT_EQ(count_colour(screen(), 470, panel_y, 639, panel_y + 20, 75), 0) << "and no letters";
  show(member_);
  EXPECT_TRUE(reads(4, 6, "Member 0"));
}

TEST_F(StatusPanel, NothingForAHiddenCreatureOrWhileACursorIsOpen) {
  const int monster = put_creature(12, 10, side_enemy);
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 4;
  show(monster);
  EXPECT_EQ(screen_at(100, panel_y + 10), 5);
  // Made visible again, so that the second half depends on the open cursor alone.
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 0;
  active_creature = no_active_creature;
  viewpoint_creature = member_;
  show(monster);
  EXPECT_EQ(screen_at(100, panel_y + 10), 5);
}

// The markers stand in a row over the creature, 4 pixels apart: wound at 1, bleeding at 5, sleep
// at 9. With three troubles the fourth place at 13 still shows the creature itself.
TEST_F(StatusPanel, TroubleMarkersOverACreature) {
  const int monster = put_test_creature(12, 10, side_enemy);
  BattleCreature &m = battle_creatures[monster];
  m.hit_points -= 1;
  m.bleeding = 1;
  m.effects[SPELL_SLEEP] = 2;
  draw();
  // The creature's square relative to the camera, in pixels of 32 to a square.
  const int wx = 32 * (12 - battle_camera.x), wy = 32 * (10 - battle_camera.y);
  EXPECT_EQ(screen_at(wx + 1, wy + 2), 73);
  EXPECT_EQ(screen_at(wx + 5, wy + 2), 34);
  EXPECT_EQ(screen_at(wx + 9, wy + 2), 183);
  EXPECT_EQ(screen_at(wx + 13, wy + 2), creature_colour);
  m.effects[STATUS_FROZEN_SOLID] = 1;
  draw();
  EXPECT_NE(screen_at(wx + 1, wy + 2), 73) << "none over a frozen creature";
}

}  // namespace
