// The battle screen on the memory screen, probed at chosen squares: the
// camera, the shade, what the viewer can make out of a creature, the
// ground items and their list, facing marks, the party's bars and arrow,
// the panel modes, objects, a hallucinating viewer and the cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "base/game.h"
#include "base/mode_words.h"
#include "battle/battlefield_objects.h"
#include "battle/battle_context_modes.h"
#include "battle_view_fixture.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"

namespace {

using namespace battle_test;

class Screen : public BattleViewTest {
 protected:
  // The party body of member m with the stand-in picture.
  int put_member(int m, int x, int y) {
    characters[m].portrait_x = test_cell_x;
    characters[m].portrait_y = test_cell_y;
    int c = put_party_body(m, x, y);
    battle_creatures[c].sprite_cell_x = test_cell_x;
    battle_creatures[c].sprite_cell_y = test_cell_y;
    battle_creatures[c].mirrored = 1;
    // Comes after the cell fields are filled in, since they say where on the sheet the body's
    // picture lies.
    battle_view.build_creature_sprites(c, 0);
    return c;
  }
  // Window pixel (px, py) of square (x, y).
  static int pixel(int x, int y, int px, int py) {
    // A square is 32 pixels wide and the camera holds the square at the window's top left. With
    // the camera at (0, 4), pixel (10, 11) of square (12, 10) is at 12 * 32 + 10 = 394 and 6 * 32
    // + 11 = 203.
    return screen_at(32 * (x - battle_camera.x) + px, 32 * (y - battle_camera.y) + py);
  }
  void put_item(int slot, int x, int y, const char *name) {
    Item &item = battle_ground_items[slot];
    item = make_item(name, name, 0);
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    // Every item gets the same icon, so a probe tells that an item is drawn but not which one.
    battle_ground_item_icons[slot] = {1000, 1000, 0, 0};
  }
};

TEST_F(Screen, TheCameraShowsEveryEdgeOfTheField) {
  make_plain_tiles();
  blocks[plain_a].picture_x = 1100;
  blocks[plain_a].picture_y = 1000;
  rectfill(graphics_sheet, 1100, 1000, 1131, 1031, 12);
  for (auto [x, y] : {std::pair{0, 0}, {53, 53}, {53, 0}, {0, 53}}) battle_grid[battle_square_index(x, y)] = plain_a;
  // The background is painted from the grid, so the corner tiles have to be in place first.
  battle_view.render_battle_background();
  active_creature = put_member(0, 26, 26);
  struct Case {
    int x, y, window_x, window_y;
  } cases[] = {{0, 0, 16, 16}, {53, 53, 624, 368}, {53, 0, 624, 16}, {0, 53, 16, 368}};
  // The camera stops at the field's edge, so a corner square ends up in a corner of the window and
  // not at its centre. The window holds 20 by 12 squares: the middle of the last one is at 19 * 32
  // + 16 = 624 and 11 * 32 + 16 = 368.
  for (const Case &c : cases) {
    centre_battle_camera(c.x, c.y);
    draw();
    EXPECT_EQ(screen_at(c.window_x, c.window_y), 12) << c.x << "," << c.y;
  }
  // The neighbour of the corner square keeps the ordinary ground, so the colour 12 found above
  // came from the corner tile alone.
  EXPECT_EQ(screen_at(48, 16), ground_colour);
}

TEST_F(Screen, ShadeFollowsTheLightAndTheBlocksSeen) {
  struct Case {
    int level, near_shade, dim, dark, unseen;
  } cases[] = {{battle_dark, light_shade, dim_shade, dark_shade, unseen_shade},
               {battle_half_light, half_light_shade, half_dim_shade, half_dark_shade, half_unseen_shade}};
  active_creature = put_member(0, 10, 10);
  battle_visible_cells[1 * 9 + 2] = 0;  // the block of square (10, 14)
  for (const Case &c : cases) {
    SCOPED_TRACE(c.level);
    battle_light_level = c.level;
    centre_camera_on_active();
    draw();
    // With the viewer at column 10, distances of 3, 4, 5 and 6 squares give bright, near, dim and
    // dark. Half light keeps the same distances and changes only the shades.
    EXPECT_EQ(pixel(13, 10, 16, 16), ground_colour) << "bright: no shade";
    EXPECT_EQ(pixel(14, 10, 16, 16), c.near_shade);
    EXPECT_EQ(pixel(15, 10, 16, 16), c.dim);
    EXPECT_EQ(pixel(16, 10, 16, 16), c.dark);
    // This square is four away and would have the near shade; the unseen block overrides the
    // distance.
    EXPECT_EQ(pixel(10, 14, 16, 16), c.unseen);
    // Because the shade leaves some pixels open, a probe in the dark has to be chosen with care:
    // (16, 16) is covered and (17, 16) is not.
    EXPECT_EQ(pixel(16, 10, 17, 16), ground_colour) << "the shade is dithered";
  }
}

TEST_F(Screen, ABlindViewerSeesABlackWindowAndStillHasItsPanel) {
  active_creature = put_member(0, 10, 10);
  // Blindness is set on the character's own record here, not among the body's effects as in the
  // tests below.
  characters[0].status[SPELL_BLINDNESS] = 3;
  centre_camera_on_active();
  draw();
  // The window is 640 by 384 pixels and all of them must be 0. The panel starts at row 384, so the
  // probe at row 390 lies below the window.
  EXPECT_EQ(count_colour(screen(), 0, 0, 639, 383, 0), 640 * 384);
  EXPECT_EQ(screen_at(600, 390), empty_panel_colour);
}

TEST_F(Screen, ACreatureInTheDarkIsOnlyHeardAndAnInvisibleOneNeedsDetection) {
  battle_light_level = battle_dark;
  active_creature = put_member(0, 10, 10);
  // Eight squares away is well beyond the six at which the shade is already dark.
  const int monster = put_test_creature(18, 10, side_enemy);
  centre_camera_on_active();
  // (2, 11) lies on the figure's outline, (10, 11) inside it, both where the shade lets the picture through.
  draw();
  EXPECT_EQ(pixel(18, 10, 10, 11), ground_colour) << "not seen, not heard";
  battle_creatures[0].effects[SPELL_AURAL_PERCEPTION] = 5;
  draw();
  EXPECT_EQ(pixel(18, 10, 2, 11), colour_warning) << "heard: the outline in another colour";
  EXPECT_EQ(pixel(18, 10, 10, 11), ground_colour);
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 3;
  draw();
  EXPECT_EQ(pixel(18, 10, 2, 11), ground_colour) << "an invisible creature is heard only with Detect Invisible";
  battle_creatures[0].effects[SPELL_DETECT_INVISIBLE] = 5;
  draw();
  EXPECT_EQ(pixel(18, 10, 2, 11), colour_warning);

  // In the light, an invisible creature seen through Detect Invisible is its outline.
  battle_creatures[monster].x = 12;
  draw();
  // Two squares away is bright even on a dark battlefield. The outline's colour tells seeing from
  // hearing: colour_outline here, colour_warning for the creature that was only heard.
  EXPECT_EQ(pixel(12, 10, 2, 11), colour_outline);
  EXPECT_EQ(pixel(12, 10, 10, 11), ground_colour);
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 0;
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), creature_colour);
}

// Quick combat composes the window at the first drawing of each turn; the
// turn's later drawings show that picture again (wiping what an effect drew
// over it), and a battle the player steers composes every drawing.
TEST_F(Screen, QuickCombatComposesTheWindowOnceATurn) {
  active_creature = put_member(0, 10, 10);
  const int monster = put_test_creature(12, 10, side_enemy);
  centre_camera_on_active();
  quick_combat = 1;
  round_counter = 2;
  turn_index = 3;
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), creature_colour);
  // The creature moves without a new turn, so until the turn changes the picture goes on showing
  // it on its old square.
  battle_creatures[monster].x = 13;
  rectfill(screen(), 0, 0, 40, 40, 99);  // an effect's picture over the window
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), creature_colour) << "the same turn shows the picture its first drawing made";
  EXPECT_EQ(pixel(13, 10, 10, 11), ground_colour);
  // The rectangle was drawn on the screen itself, so showing the kept picture again has to cover
  // it even though nothing was composed anew.
  EXPECT_NE(screen_at(20, 20), 99) << "what the effect drew is wiped";
  turn_index = 4;
  draw();
  EXPECT_EQ(pixel(13, 10, 10, 11), creature_colour) << "the next turn composes the window anew";
  EXPECT_EQ(pixel(12, 10, 10, 11), ground_colour);
  quick_combat = 0;
  battle_creatures[monster].x = 14;
  // The turn number is still 4, so the new picture can come only from having left quick combat.
  draw();
  EXPECT_EQ(pixel(14, 10, 10, 11), creature_colour) << "outside quick combat every drawing composes";
}

TEST_F(Screen, AppearancesOfACreature) {
  active_creature = put_member(0, 10, 10);
  const int monster = put_test_creature(12, 10, side_enemy);
  BattleCreature &m = battle_creatures[monster];
  centre_camera_on_active();
  struct Case {
    const char *name;
    int slot, value, colour;
  } cases[] = {{"standing", 0, 0, creature_colour},
               {"cannot act", STATUS_PARALYSED, 2, dithered_colour},
               {"petrified", STATUS_PETRIFIED, 1, stone_colour},
               {"frozen solid", STATUS_FROZEN_SOLID, 1, ice_colour}};
  for (const Case &c : cases) {
    // Slot 0 stands for no effect. The effects are not cleared between cases, so they pile up and
    // the expected colours also fix which one wins: petrified over paralysed, and frozen solid
    // over both.
    if (c.slot) m.effects[c.slot] = c.value;
    draw();
    EXPECT_EQ(pixel(12, 10, 10, 11), c.colour) << c.name;
  }
  for (int slot : {STATUS_PARALYSED, STATUS_PETRIFIED, STATUS_FROZEN_SOLID}) m.effects[slot] = 0;
  // This writes to the shared template of the kind, not to the one creature.
  creature_templates[m.template_].AttackFrame = 1;
  action_pose_creature = monster;
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), action_colour);
  creature_templates[m.template_].AttackFrame = 0;
  // The pose is still asked for here, so the missing AttackFrame alone brings back the standing
  // picture.
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), creature_colour) << "a kind without an action picture keeps standing";
  action_pose_creature = -1;
}

TEST_F(Screen, AWideInvisibleCreatureIsItsWholeOutline) {
  active_creature = put_member(0, 10, 10);
  battle_creatures[0].effects[SPELL_DETECT_INVISIBLE] = 5;
  const int wide = put_test_creature(12, 10, side_enemy, size_wide);
  battle_creatures[wide].effects[STATUS_INVISIBLE] = 5;
  centre_camera_on_active();
  draw();
  EXPECT_EQ(pixel(12, 10, 2, 11), colour_outline);
  // The picture is two squares wide, 64 pixels, so 61 is as far from the right edge as 2 is from
  // the left. Pixel 30 lies close to the seam between the squares and must show ground, or each
  // half would have been outlined by itself.
  EXPECT_EQ(pixel(12, 10, 61, 11), colour_outline);
  EXPECT_EQ(pixel(12, 10, 30, 11), ground_colour);
  EXPECT_EQ(pixel(12, 10, 30, 2), colour_outline);
}

TEST_F(Screen, GroundItemsShowOnLitSquaresAndTheActiveSquareListsThem) {
  battle_light_level = battle_dark;
  active_creature = put_member(0, 10, 10);
  centre_camera_on_active();
  // This item is one square from the viewer and lit; the next is six columns away and dark.
  put_item(0, 11, 10, "A dagger");
  put_item(1, 16, 15, "A rope");
  // Twenty-five items on the viewer's own square are more than the list has rows for.
  for (int i = 0; i < 25; ++i) put_item(2 + i, 10, 10, "Gold");
  draw();
  EXPECT_EQ(pixel(11, 10, 16, 16), item_colour);
  EXPECT_EQ(pixel(16, 15, 17, 16), ground_colour) << "an item in the dark is not drawn";
  // The list has twenty rows of 16 pixels, starting at row 12 of the screen. When there are more
  // items than rows, the last row gives way to the note, so row 18 holds the last name shown.
  for (int row = 0; row < 20; ++row) EXPECT_EQ(screen_at(630, 12 + 16 * row + 1), list_row_colour) << row;
  EXPECT_EQ(screen_at(630, 9), list_top_colour);
  EXPECT_EQ(screen_at(630, 12 + 16 * 20), list_bottom_colour);
  EXPECT_TRUE(text_at(screen(), 479, 13 + 16 * 18, "Gold", colour_text));
  EXPECT_TRUE(text_at(screen(), 479, 13 + 16 * 19, "(and more)", colour_text));
  game.TransparentItems = 1;
  draw();
  EXPECT_EQ(pixel(11, 10, 16, 16), dithered_item_colour);

  // With the cursor open the list is the window centre's, and a dark one is not listed.
  active_creature = no_active_creature;
  // With no active creature, the view is taken from this body instead.
  viewpoint_creature = 0;
  // The window's centre is ten squares right of and six below the camera's corner. The item goes
  // eight rows below the present centre and the camera then follows by eight, which leaves the
  // item at the centre but far from the viewer.
  put_item(30, battle_camera.x + 10, battle_camera.y + 6 + 8, "A rope");
  battle_camera.y = static_cast<int16_t>(battle_camera.y + 8);
  // Wipes the earlier list, so that a row left over from it cannot be taken for a new one.
  clear_bitmap(screen());
  draw();
  EXPECT_NE(screen_at(630, 13), list_row_colour);
}

TEST_F(Screen, FacingMarksForEnemiesOnlyAndOnlyWhenAsked) {
  active_creature = put_member(0, 10, 10);
  battle_creatures[0].facing = 2;
  const int monster = put_test_creature(12, 10, side_enemy);
  battle_creatures[monster].facing = 8;
  centre_camera_on_active();
  draw();
  EXPECT_NE(pixel(12, 10, 15, 0), colour_facing_mark);
  game.AlwaysShowEnemyFacing = 1;
  draw();
  // Facing 8 is up on the keypad, so the mark is four pixels wide in the middle of the top row,
  // from 14 to 17.
  for (int x = 14; x <= 17; ++x) EXPECT_EQ(pixel(12, 10, x, 0), colour_facing_mark) << x;
  EXPECT_NE(pixel(12, 10, 18, 0), colour_facing_mark);
  // The member faces 2, which is down, so a mark of its own would lie in the middle of its bottom
  // row.
  EXPECT_NE(pixel(10, 10, 15, 31), colour_facing_mark) << "party bodies never get marks";
  battle_creatures[monster].facing = 3;
  draw();
  // Facing 3 is down and to the right: five pixels form an angle in that corner of the square.
  for (auto [x, y] : {std::pair{29, 31}, {30, 31}, {31, 31}, {31, 30}, {31, 29}})
    EXPECT_EQ(pixel(12, 10, x, y), colour_facing_mark) << x << "," << y;
  battle_creatures[monster].effects[STATUS_FROZEN_SOLID] = 1;
  draw();
  // A creature frozen solid loses its mark even with the option on.
  EXPECT_NE(pixel(12, 10, 31, 31), colour_facing_mark);
}

TEST_F(Screen, ThePartysBarsByWoundsAndTheActiveArrow) {
  const int member = put_member(0, 10, 10);
  active_creature = put_member(1, 14, 10);
  centre_camera_on_active();
  struct Case {
    // The length is in pixels and full health is 30, so here one hit point is one pixel. The
    // colour goes by how much is left: 15 shows the wounded colour and 6 the warning.
    int hit_points, colour, length;
  } cases[] = {{30, colour_health_bar, 30}, {15, colour_health_bar_wounded, 15}, {6, colour_warning, 6}, {0, 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.hit_points);
    battle_creatures[member].hit_points = c.hit_points;
    draw();
    for (int row : {30, 31}) {
      // Pixels up to 28 show either bar or background. The two after them are tested apart,
      // because only a full bar reaches them.
      for (int x = 1; x <= 28; ++x) EXPECT_EQ(pixel(10, 10, x, row), x <= c.length ? c.colour : colour_bar_background) << x;
      EXPECT_EQ(pixel(10, 10, 29, row) == colour_health_bar, c.length == 30) << "full health reaches two pixels further";
      EXPECT_EQ(pixel(10, 10, 30, row) == colour_health_bar, c.length == 30);
    }
  }
  // The active body: its bars one row up, and its arrow; not while a message shows.
  battle_creatures[member].hit_points = 30;
  active_creature = member;
  draw();
  EXPECT_EQ(pixel(10, 10, 5, 29), colour_health_bar);
  EXPECT_NE(pixel(10, 10, 5, 31), colour_health_bar);
  // The arrows follow the keypad without its 5, that is 1, 2, 3, 4, 6, 7, 8, 9, which puts facing
  // 8 at offset 6.
  EXPECT_EQ(pixel(10, 10, 16, 2), arrow_colour_first + 6) << "facing 8 is the seventh arrow";
  // The empty panel is the state in which a message shows. The bars then drop back to the lowest
  // rows and the arrow disappears, although the body is still the active one.
  battle_panel_mode = panel_empty;
  draw();
  EXPECT_EQ(pixel(10, 10, 5, 31), colour_health_bar);
  EXPECT_NE(pixel(10, 10, 16, 2), arrow_colour_first + 6);
  battle_panel_mode = panel_creature_status;
  // A caster gets its magic bar under the hit point bar.
  spellcaster_flags[0] = 1;
  characters[0].max_magic_points = 10;
  characters[0].magic_points = 5;
  // Another body is made active, so that member 0's bars are tested in their ordinary place. The
  // hit point bar then starts at row 28 to leave row 30 to the magic bar.
  active_creature = 1;
  draw();
  EXPECT_EQ(pixel(10, 10, 5, 28), colour_health_bar);
  EXPECT_EQ(pixel(10, 10, 5, 30), colour_magic_bar);
  // Five points of ten fill half the bar, so pixel 5 is lit and pixel 20 is background.
  EXPECT_EQ(pixel(10, 10, 20, 30), colour_bar_background);
  // No maximum: no bar at all.
  spellcaster_flags[0] = 0;
  // A maximum of 0 gives no scale for a bar, so not even its background strip is drawn.
  battle_creatures[member].max_hit_points = 0;
  draw();
  EXPECT_EQ(pixel(10, 10, 5, 30), ground_colour);
  EXPECT_EQ(pixel(10, 10, 5, 31), ground_colour);
}

TEST_F(Screen, ThePanelByItsMode) {
  active_creature = put_member(0, 10, 10);
  centre_camera_on_active();
  struct Case {
    int mode;
    int top, bottom;  // the panel's colour at rows 390 and 470 afterwards
  } cases[] = {{panel_creature_status, empty_panel_colour, 5},
               {panel_keep, 5, 5},
               {panel_empty, empty_panel_colour, empty_panel_colour},
               {panel_keep_unmarked, 5, 5},
               {panel_nothing, 5, 5},
               {panel_empty_marked, empty_panel_colour, empty_panel_colour}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    // The panel is painted with 5 beforehand, so a 5 found afterwards means that this mode left
    // the spot alone. The creature status mode, for example, repaints row 390 but not row 470.
    rectfill(screen(), 0, 384, 639, 479, 5);
    battle_panel_mode = c.mode;
    draw();
    EXPECT_EQ(screen_at(600, 390), c.top);
    EXPECT_EQ(screen_at(600, 470), c.bottom);
  }
  battle_panel_mode = panel_creature_status;
  placement_phase = 1;
  draw();
  EXPECT_EQ(screen_at(600, 470), placement_panel_colour);
  EXPECT_TRUE(text_at(screen(), 2, 426, "You can move your characters now.", colour_text));
  // The probes lie just outside window columns 7 to 12: column 7 starts at 7 * 32 = 224, and 13 *
  // 32 = 416 is the first pixel after column 12. In the same way 288 is the first row below window
  // row 8.
  EXPECT_EQ(screen_at(223, 150), colour_text) << "the placement zone";
  EXPECT_EQ(screen_at(416, 288), colour_text);
  rectfill(screen(), 0, 384, 639, 479, 5);
  battle_panel_mode = panel_nothing;
  draw();
  EXPECT_EQ(screen_at(600, 470), 5) << "mode 101 draws no placement hints either";
  placement_phase = 0;
}

TEST_F(Screen, ObjectsLieOnTheirSquares) {
  active_creature = put_member(0, 10, 10);
  centre_camera_on_active();
  struct Object {
    int type, x, duration, colour;
  } objects[] = {{object_web, 11, 0, web_colour}, {object_wall, 12, 3, wall_colour},
                 {object_wall, 13, 1, last_wall_colour}, {object_poison_cloud, 14, 5, cloud_colour}};
  for (const Object &o : objects) {
    // The count has to grow with each object, since it marks how much of the array is in use.
    BattlefieldObject &b = battlefield_objects[battlefield_object_count++];
    b.type = static_cast<int16_t>(o.type);
    b.x = static_cast<int16_t>(o.x);
    b.y = 12;
    b.duration = static_cast<int16_t>(o.duration);
  }
  draw();
  // Duration chooses the wall's picture: 3 gives the ordinary one and 1 the last one. A web is
  // drawn even with a duration of 0.
  for (const Object &o : objects) EXPECT_EQ(pixel(o.x, 12, 16, 16), o.colour) << o.type;
}

TEST_F(Screen, AHallucinatingMemberSeesOneFalseShapeForAWholeRound) {
  // Every one-square kind's picture gets a colour of its own.
  std::set<int> painted;
  for (int k = 1; k < 300; ++k) {
    const CreatureTemplate &t = creature_templates[k];
    if (t.Size != 0 || t.Name[0] == '\0') continue;
    // Template coordinates are doubled to get sheet pixels: an ImageX of 16 starts at 32 and ends
    // at 63. The colours run from 100 to 189, so kinds that are 90 apart share one.
    rectfill(graphics_sheet, 2 * t.ImageX, 2 * t.ImageY, 2 * t.ImageX + 31, 2 * t.ImageY + 31, 100 + k % 90);
  }
  const int member = put_member(0, 10, 10);
  active_creature = member;
  battle_creatures[member].effects[STATUS_HALLUCINATION] = 1;
  battle_creatures[member].effects[STATUS_HALLUCINATION_KIND] = 3;  // no false ground
  const int monster = put_test_creature(12, 10, side_enemy);
  battle_creatures[monster].sprite_cell_x = test_cell_x;
  centre_camera_on_active();
  std::set<int> seen;
  // Each round is drawn twice, because the false shape has to hold within a round. Between passes
  // only the round number changes.
  for (int round = 1; round <= 8; ++round) {
    round_counter = round;
    draw();
    const int first = pixel(12, 10, 16, 16);
    draw();
    EXPECT_EQ(pixel(12, 10, 16, 16), first) << "round " << round;
    EXPECT_NE(first, creature_colour);
    seen.insert(first);
    EXPECT_EQ(pixel(10, 10, 16, 16), creature_colour) << "the viewer keeps its own shape";
  }
  // Two rounds may show the same colour by chance, so the test asks only for more than one colour
  // over all eight.
  EXPECT_GT(seen.size(), 1u) << "the shape changes from round to round";
  EXPECT_EQ(screen_at(300, 300), 0) << "this kind of hallucination shows no ground";
}

TEST_F(Screen, WorkPicturesOutliveClearedAndCopiedRecords) {
  active_creature = put_member(0, 10, 10);
  centre_camera_on_active();
  const int first = put_test_creature(12, 10, side_enemy);
  const int copy = put_creature(13, 10, side_enemy);
  // Both records now point to the same pictures, so a pointer in a record is no proof that the
  // record owns them.
  battle_creatures[copy] = battle_creatures[first];  // a record copied whole, pictures and all
  battle_creatures[copy].x = 13;
  // The assignment carried over the other creature's number, so the copy needs its own index back.
  battle_creatures[copy].own_index = copy;
  std::memset(battle_creatures[first].sprites, 0, sizeof battle_creatures[first].sprites);  // and one cleared
  // The pointers were just wiped, so the view cannot rely on the record to find the old pictures
  // and needs an account of its own.
  battle_view.build_creature_sprites(first, 0);  // the view frees what it made before
  battle_view.release_creature_sprites(copy);   // the copy owns nothing to free
  EXPECT_EQ(battle_creatures[copy].sprites[sprite_standing], nullptr);
  draw();
  EXPECT_EQ(pixel(12, 10, 10, 11), creature_colour);
  // With no pictures built, the drawing falls back on these cells to find the figure on the sheet.
  battle_creatures[copy].sprite_cell_x = test_cell_x;
  battle_creatures[copy].sprite_cell_y = test_cell_y;
  draw();
  EXPECT_EQ(pixel(13, 10, 10, 11), creature_colour) << "a creature without pictures is drawn from the sheet";
}

TEST_F(Screen, TheCursorPicturesAndThePanelUnderThem) {
  active_creature = put_member(0, 20, 20);
  centre_battle_camera(20, 20);
  draw();
  battle_view.draw_target_cursor(0, 21, 20, 0);
  EXPECT_EQ(pixel(21, 20, 16, 16), 90);
  EXPECT_EQ(screen_at(600, 470), empty_panel_colour);
  // Redrawing wipes the last cursor, whose pixels might otherwise answer for the next one.
  draw();
  battle_view.draw_target_cursor(SPELL_FIREBALL, 21, 20, 0);
  // The fireball's cursor covers the squares round its target; the probes take two opposite
  // corners of the three by three block about (21, 20).
  EXPECT_EQ(pixel(20, 19, 16, 16), 92);
  EXPECT_EQ(pixel(22, 21, 16, 16), 92);
  draw();
  battle_view.draw_target_cursor(SPELL_FIRE_WALL, 21, 20, 1);
  // With 1 as its last argument the fire wall's cursor runs up and down through the target, so the
  // square to the right stays unmarked.
  EXPECT_EQ(pixel(21, 19, 16, 16), 90);
  EXPECT_EQ(pixel(21, 21, 16, 16), 90);
  EXPECT_NE(pixel(22, 20, 16, 16), 90);
}

// The window goes to the screen square by square, only where it changed;
// after every frame the screen shows the whole window composed, and the
// ground under it is the terrain with every decal over it, however the
// decals came and went: blood painted, sprayed and dropped, a square's marks
// cleared, the camera moved, an effect drawn over the screen in between.
TEST_F(Screen, EveryFrameIsTheWholeWindowOverTheTerrainAndItsDecals) {
  active_creature = put_member(0, 20, 20);
  const int monster = put_test_creature(23, 20, side_enemy);
  centre_camera_on_active();
  BITMAP *shown = screen();
  // In this mode a square whose change is missed keeps its old picture on the screen, which is
  // what the comparison below can catch.
  platform::script().present_changes_only = true;  // as a window's presents
  auto check_frame = [&](const char *what) {
    SCOPED_TRACE(what);
    int rows = 0;
    // Counts rows that differ, not pixels, over the window's width alone.
    for (int y = 0; y < window_height; ++y)
      rows += std::memcmp(shown->line[y], battle_view_bitmap->line[y], window_width) != 0;
    EXPECT_EQ(rows, 0) << "the screen is the composed window";
    BITMAP *ground = battle_process.ground_picture;
    // Guards the reads below. A failure here leaves only this helper, and the test goes on to its
    // next frame.
    ASSERT_NE(ground, nullptr);
    int unlike = 0;
    for (int y = 0; y < ground->h; ++y)
      for (int x = 0; x < ground->w; ++x) {
        // A decal pixel of 0 lets the terrain through, and another value replaces it: decal 5 over
        // terrain 40 must read 5.
        const int decal = battle_decal_layer->line[y][x];
        unlike += ground->line[y][x] != (decal ? decal : battle_background->line[y][x]);
      }
    EXPECT_EQ(unlike, 0) << "the ground is the terrain with the decals over it";
  };
  draw();
  check_frame("the first frame");
  battle_view.paint_remains(monster);
  draw();
  check_frame("a pool of blood");
  battle_view.spray_blood_around(monster);
  battle_view.splatter_blood_at(monster, 24, 21);
  battle_creatures[monster].bleeding = 3;
  for (int i = 0; i < 12; ++i) battle_view.drop_blood_from(monster);
  draw();
  check_frame("sprays, a splash and drops");
  // Taking marks away has to bring the bare terrain back in the joined ground picture as well, not
  // only in the decal layer.
  battle_view.clear_square_marks(23, 20);
  draw();
  check_frame("a square's marks cleared");
  battle_creatures[monster].x = 22;
  // This goes to the screen alone and not into the composed window. Comparing one composed window
  // with the next would not reveal it, so the view has to learn in some other way that these
  // squares need showing again.
  rectfill(shown, 100, 100, 300, 200, 99);  // an effect's picture over the window
  draw();
  check_frame("the monster moved under an effect's picture");
  centre_battle_camera(30, 28);
  draw();
  check_frame("the camera moved");
  battle_view.paint_remains(active_creature);
  // The terrain is painted anew after fresh blood was laid, so the ground picture has to be joined
  // again from both layers.
  battle_view.render_battle_background();
  draw();
  check_frame("the terrain painted again");
  // The flag belongs to the shared device script, so it is switched off for the tests that follow.
  platform::script().present_changes_only = false;
}

}  // namespace
