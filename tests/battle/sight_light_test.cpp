// Sight and light on the battlefield: the rays, the sight grid, who is
// hidden from whom, the light each viewer gives and sees by, and the blocks
// the party discovers.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "battlefield_fixture.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "spells/spell_table.h"

namespace {

using namespace battle_test;

// Checks rays over sight_grid, the light map built for the acting creature, and the hiding rules
// that rest on both. SetUp starts a lit battle with a party of four; tests that need darkness
// change battle_light_level afterwards. The light map is a snapshot, so after moving a viewer,
// lamp, flare or wall a test calls update_battle_light_map before reading light. battle_camera
// matters too, because only squares within the view are masked by sight.
class Sight : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    make_party(4);
    start_plain_battle(0);
    battle_light_level = battle_lit;
    current_level = 1;
  }
  // Writes to the sight grid and not to the tiles, so rebuild_sight_grid would wipe the obstacle
  // out.
  static void block_sight(int x, int y) { sight_grid[battle_square_index(x, y)] = 0; }
  static int light(int x, int y) { return light_at(battle_light_map, x, y); }
};

// The centre ray from (10, 10) to (8, 9) passes through (9, 9). The ray to the middle of the
// target's lower edge goes by way of (9, 10) instead, so both squares must be blocked before the
// target is lost.
TEST_F(Sight, FiveRaysArriveWhereTheCentreRayIsStopped) {
  block_sight(9, 9);
  EXPECT_EQ(battle_line_of_sight(10, 10, 8, 9), 0);
  EXPECT_EQ(squares_in_sight(10, 10, 8, 9), 1);
  block_sight(9, 10);
  EXPECT_EQ(squares_in_sight(10, 10, 8, 9), 0);
  EXPECT_EQ(squares_in_sight(10, 10, 10, 10), 1);
  EXPECT_EQ(battle_line_of_sight(10, 10, 10, 10), 1);
  // A square off the field is never in sight.
  EXPECT_EQ(squares_in_sight(10, 10, -100, -100), 0);
  // Column 53 is the last of the field, so 54 is off it.
  EXPECT_EQ(battle_line_of_sight(53, 10, 54, 10), 0);
  EXPECT_EQ(has_line_of_fire_xy(10, 10, -1, 10), 0);
}

// The rays as the rules give them, a point every s pixels from the centre
// of one square, to hold the quick paths against.
int model_ray(double px, double py, double tx, double ty, int target_x, int target_y, double s) {
  const double dx = tx - px, dy = ty - py;
  // The length is cut to whole pixels, which makes each step slightly longer than s. Less than one
  // pixel counts as arrived and also avoids a division by zero below.
  const int length = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  if (length == 0) return 1;
  const double step_x = dx / length * s, step_y = dy / length * s;
  // The three extra steps make up for the truncation. For (-64, -32) the length is 71, and with s
  // = 10 that gives 7 + 3 = 10 points.
  for (int i = 0, steps = static_cast<int>(length / s) + 3; i < steps; ++i) {
    px += step_x;
    py += step_y;
    const int qx = static_cast<int>(px) / 32, qy = static_cast<int>(py) / 32;
    // The target is tested before the grid, so a wall can itself be seen. The first point still
    // lies in the starting square, so a viewer on a blocked square sees nothing but that square.
    if (qx == target_x && qy == target_y) return 1;
    if (qx < 0 || qy < 0 || qx >= battle_built_side || qy >= battle_built_side ||
        sight_grid[battle_square_index(qx, qy)] == 0)
      return 0;
  }
  return 0;
}

// One ray that arrives is enough. The aims are the middles of the target's left, right, top and
// bottom edges and then its centre, with a point every 10 pixels.
int model_squares_in_sight(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return 1;
  if (!on_battlefield(x0, y0) || !on_battlefield(x1, y1)) return 0;
  const double ox = x0 * 32 + 16, oy = y0 * 32 + 16, l = x1 * 32, t = y1 * 32;
  const double points[5][2] = {{l, t + 16}, {l + 31, t + 16}, {l + 16, t}, {l + 16, t + 31}, {l + 16, t + 16}};
  for (const auto &p : points)
    if (model_ray(ox, oy, p[0], p[1], x1, y1, 10)) return 1;
  return 0;
}

// Compares both quick functions with the model over 20000 random pairs for each density of walls.
// The fixed seed makes a mismatch repeatable.
TEST_F(Sight, EveryPairOfSquaresIsInSightAsTheRaysSay) {
  // Open, sparse and crowded fields, with every edge of the field in reach.
  seed_random(31);
  for (int walls : {0, 4, 12, 40}) {
    // The comparison yields 1 for an open square. With walls at 0 every square is open, with 40
    // about two in five are blocked.
    for (int x = 0; x < battle_built_side; ++x)
      for (int y = 0; y < battle_built_side; ++y) sight_grid[battle_square_index(x, y)] = random(100) >= walls;
    int differing = 0, seen = 0;
    for (int n = 0; n < 20000; ++n) {
      const int x0 = random(54), y0 = random(54), x1 = random(54), y1 = random(54);
      const int expected = model_squares_in_sight(x0, y0, x1, y1);
      differing += squares_in_sight(x0, y0, x1, y1) != expected;
      seen += expected;
      // The single centre ray is sampled every 11 pixels, not 10 as for the five rays, so the two
      // checks cannot share a result.
      const int line = model_ray(x0 * 32 + 16, y0 * 32 + 16, x1 * 32 + 16, y1 * 32 + 16, x1, y1, 11);
      differing += (x0 == x1 && y0 == y1 ? 1 : line) != battle_line_of_sight(x0, y0, x1, y1);
    }
    EXPECT_EQ(differing, 0) << walls << "% walls";
    // Guards against an empty success: if nothing were in sight, agreement would prove little.
    EXPECT_GT(seen, 0) << walls << "% walls";
  }
  // Replaces the random walls with the grid that belongs to the battlefield.
  rebuild_sight_grid();
}

// A wall tile and a wall object both close their square. The object counts only through
// battlefield_object_count, and neither shows in the grid before the rebuild. Squares up to 55 are
// built, so 56 is the first one closed for lying beyond.
TEST_F(Sight, TheSightGridFollowsTheTilesAndTheWalls) {
  make_plain_tiles();
  battle_grid[battle_square_index(5, 5)] = plain_wall;
  battlefield_objects[0].type = object_wall;
  battlefield_objects[0].x = 6;
  battlefield_objects[0].y = 6;
  battlefield_object_count = 1;
  rebuild_sight_grid();
  EXPECT_EQ(sight_grid[battle_square_index(5, 5)], 0u);
  EXPECT_EQ(sight_grid[battle_square_index(6, 6)], 0u);
  EXPECT_EQ(sight_grid[battle_square_index(7, 7)], 1u);
  EXPECT_EQ(sight_grid[battle_square_index(55, 55)], 1u);
  EXPECT_EQ(sight_grid[battle_square_index(56, 3)], 0u) << "beyond the built squares";
}

// One scene is changed step by step, and every check relies on the effects left by those before
// it. Hiding depends on whose eyes are used: the active creature's, or viewpoint_creature's when
// none is active.
TEST_F(Sight, WhoIsHiddenFromWhom) {
  const int member = put_party_body(0, 10, 10);
  const int other_member = put_party_body(1, 12, 12);
  const int monster = put_creature(14, 10, side_enemy);
  const int far_monster = put_creature(30, 10, side_enemy);
  active_creature = member;
  // Darkness hides as well, so the light map must be current before the first question is asked.
  update_battle_light_map();
  EXPECT_EQ(is_creature_hidden(monster), 0);

  battle_creatures[monster].effects[STATUS_INVISIBLE] = 5;
  EXPECT_EQ(is_creature_hidden(monster), 1) << "invisible to a member without Detect Invisible";
  battle_creatures[member].effects[SPELL_DETECT_INVISIBLE] = 3;
  EXPECT_EQ(is_creature_hidden(monster), 0);
  battle_creatures[member].effects[SPELL_DETECT_INVISIBLE] = 0;
  battle_creatures[other_member].effects[STATUS_INVISIBLE] = 5;
  EXPECT_EQ(is_creature_hidden(other_member), 0) << "a party body's invisibility never hides it";

  // With a monster's eyes, what the party sees counts; invisibility needs a
  // party member who detects it.
  active_creature = far_monster;
  // The monster's invisibility from above is still on and no member detects it at this point.
  EXPECT_EQ(is_creature_hidden(monster), 1);
  battle_creatures[other_member].effects[SPELL_DETECT_INVISIBLE] = 3;
  EXPECT_EQ(is_creature_hidden(monster), 0);
  battle_creatures[monster].effects[STATUS_INVISIBLE] = 0;
  // The wall at column 20 parts the monster at 14 and both members from the far monster at 30.
  for (int y = 0; y < battle_field_side; ++y) block_sight(20, y);
  active_creature = monster;
  EXPECT_EQ(is_creature_hidden(far_monster), 1) << "no member has a line to it";
  active_creature = far_monster;
  EXPECT_EQ(is_creature_hidden(far_monster), 0) << "nobody is hidden from itself";

  // The cursor shows the acting member's view.
  active_creature = no_active_creature;
  viewpoint_creature = member;
  EXPECT_EQ(is_creature_hidden(monster), 0);
  EXPECT_EQ(is_creature_hidden(far_monster), 1);

  active_creature = member;
  battle_creatures[monster].effects[SPELL_REALITY_RIPPLE] = 1;
  EXPECT_EQ(is_creature_hidden(monster), 1);
  battle_creatures[monster].effects[SPELL_REALITY_RIPPLE] = 0;
  // The map is indexed row by row, so this is square (14, 10). It is written by hand with no
  // update after it, because an update would work the light out afresh.
  battle_light_map[10 * light_map_side + 14] = light_none;
  EXPECT_EQ(is_creature_hidden(monster), 1) << "on a dark square";
  // The square is still dark, so it is death alone that lifts the hiding.
  battle_creatures[monster].dead = 1;
  EXPECT_EQ(is_creature_hidden(monster), 0);
}

// Darkness and invisibility would each hide a creature elsewhere. Here the map is bright even at
// (40, 40), far from the member, and neither counts.
TEST_F(Sight, InTheArenaNobodyIsHidden) {
  const int member = put_party_body(0, 10, 10);
  const int gladiator = put_creature(14, 10, side_enemy, 109);
  battle_creatures[gladiator].effects[STATUS_INVISIBLE] = 5;
  battle_light_level = battle_dark;
  active_creature = member;
  update_battle_light_map();
  EXPECT_EQ(light(40, 40), light_bright);
  EXPECT_EQ(is_creature_hidden(gladiator), 0);
}

// The second argument picks the ring: 1 is the widest and dimmest, 3 the innermost and brightest.
// Members get their radii from their race, monsters from their kind.
TEST_F(Sight, LightRadiiByRaceAndKind) {
  struct Case {
    int race, r1, r2, r3;
  } cases[] = {{RACE_GOLEM, -1, -1, -1}, {RACE_ELF, 2, 2, 1},  {RACE_DWARF, 2, 2, 1}, {RACE_LIZARDMAN, 1, 1, 1},
               {RACE_ORC, 10, 8, 6},     {RACE_TROLL, 8, 6, 4}, {RACE_HUMAN, 0, 0, 0}, {RACE_FAIRY, 0, 0, 0}};
  const int member = put_party_body(0, 10, 10);
  for (const Case &c : cases) {
    characters[0].race = c.race;
    EXPECT_EQ(light_radius(member, 1), c.r1) << c.race;
    EXPECT_EQ(light_radius(member, 2), c.r2) << c.race;
    EXPECT_EQ(light_radius(member, 3), c.r3) << c.race;
  }
  const int monster = put_creature(20, 20, side_enemy);
  creature_templates[20].LightRadius = 3;
  EXPECT_EQ(light_radius(monster, 2), 3);
  // The same body is turned into another kind in place, so only the kind number can cause the
  // change from 3 to 0.
  battle_creatures[monster].template_ = 501;
  EXPECT_EQ(light_radius(monster, 2), 0) << "kinds past 500 give no light";
}

// The orc's radii of 10, 8 and 6 grow by half to 15, 12 and 9 when it is the viewer in the dark.
// Even a golem, which has -1 otherwise, gets 4, 3 and 2.
TEST_F(Sight, InTheDarkAPartyViewerLightsAroundItself) {
  struct Case {
    int race, r1, r2, r3;
  } cases[] = {{RACE_ORC, 15, 12, 9}, {RACE_GOLEM, 4, 3, 2}};
  battle_light_level = battle_dark;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.race);
    characters[0].race = c.race;
    active_creature = put_party_body(0, 26, 26);
    battle_camera = {0, 0};  // the squares looked at lie outside the view: nothing is masked
    update_battle_light_map();
    EXPECT_EQ(light(26 + c.r1, 26), light_dim);
    // One square past a radius must already show the next weaker light, which pins each radius
    // exactly.
    EXPECT_EQ(light(26 + c.r1 + 1, 26), light_none);
    EXPECT_EQ(light(26, 26 + c.r2), light_light);
    EXPECT_EQ(light(26 + c.r3, 26), light_bright);
    EXPECT_EQ(light(26 + c.r3 + 1, 26), c.r2 > c.r3 ? light_light : light_dim);
  }
}

// A greater flare with 6 rounds left reaches 10 squares and with 2 only 4; a plain flare goes from
// 7 at 3 rounds to 3 at its last.
TEST_F(Sight, FlaresShrinkAsTheyRunOut) {
  struct Case {
    int type, duration, r1, r2, r3;
  } cases[] = {{object_greater_flare, 2, 4, 3, 2}, {object_greater_flare, 6, 10, 8, 6},
               {object_flare, 1, 3, 2, 1},         {object_flare, 3, 7, 5, 3}};
  battle_light_level = battle_dark;
  // The viewer stands in the corner, 28 columns from the flare, so its own light does not reach
  // the squares that are measured.
  active_creature = put_party_body(0, 2, 2);
  battle_camera = {0, 42};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " with " << c.duration << " rounds");
    battlefield_objects[0] = {};
    battlefield_objects[0].type = static_cast<int16_t>(c.type);
    battlefield_objects[0].x = 30;
    battlefield_objects[0].y = 20;
    battlefield_objects[0].duration = static_cast<int16_t>(c.duration);
    battlefield_object_count = 1;
    update_battle_light_map();
    EXPECT_EQ(light(30 + c.r1, 20), light_dim);
    EXPECT_EQ(light(30 + c.r1 + 1, 20), light_none);
    EXPECT_EQ(light(30 + c.r2, 20), c.r2 > c.r3 ? light_light : light_bright);
    EXPECT_EQ(light(30 + c.r3, 20), light_bright);
  }
}

// The bearer need not be the active creature. Its light fills the map as far as (80, 80), beyond
// the field, and also shows (15, 10) behind the wall at column 12.
TEST_F(Sight, DivineLightBrightensEverythingAndMasksNothing) {
  active_creature = put_party_body(0, 10, 10);
  put_party_body(1, 40, 40);
  for (int y = 0; y < battle_field_side; ++y) block_sight(12, y);
  battle_light_level = battle_dark;
  battle_creatures[1].effects[SPELL_DIVINE_LIGHT] = 4;
  update_battle_light_map();
  EXPECT_EQ(light(15, 10), light_bright);
  EXPECT_EQ(light(80, 80), light_bright);
  // A dead bearer gives no light even though the effect is still set on it.
  battle_creatures[1].dead = 1;
  update_battle_light_map();
  EXPECT_EQ(light(15, 10), light_none);
}

// Light outside the view says nothing about sight: (25, 10) lies behind the same wall as (15, 10)
// and stays bright. Code that asks what can be seen must not rely on those squares.
TEST_F(Sight, OnlyTheSquaresOfTheViewAreMaskedBySight) {
  active_creature = put_party_body(0, 10, 10);
  for (int y = 0; y < battle_field_side; ++y) block_sight(12, y);
  battle_camera = {0, 0};
  update_battle_light_map();
  EXPECT_EQ(light(11, 10), light_bright);
  EXPECT_EQ(light(15, 10), light_none) << "in the view, behind the wall";
  EXPECT_EQ(light(25, 10), light_bright) << "outside the view";
  // A monster's view is masked by what the party sees.
  const int monster = put_creature(30, 10, side_enemy);
  // The monster's own square goes dark, since the wall at column 12 keeps the party from seeing
  // it.
  active_creature = monster;
  battle_camera = {20, 0};
  update_battle_light_map();
  EXPECT_EQ(light(30, 10), light_none);
  EXPECT_EQ(light(15, 10), light_bright) << "outside this view";
}

// A lamp at x 30 gives dim light at 34 and none at 40. After the swap the old light must be gone
// and the new lamp must show, so the number of lamps alone cannot tell that something changed.
TEST_F(Sight, LampsLightTheDarkAsTheyStandAtEachUpdate) {
  battle_light_level = battle_dark;
  active_creature = put_party_body(0, 2, 2);
  battle_camera = {0, 42};  // the lamps' squares lie outside the view: nothing is masked
  auto lamp = [](int x, int y, int tile) { battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile); };
  lamp(30, 20, tile_giving_light);
  update_battle_light_map();
  EXPECT_EQ(light(34, 20), light_dim);
  EXPECT_EQ(light(40, 20), light_none);
  // One put down and one taken away between two updates.
  lamp(40, 20, tile_giving_light);
  lamp(30, 20, ground_tile);
  update_battle_light_map();
  EXPECT_EQ(light(34, 20), light_none);
  EXPECT_EQ(light(44, 20), light_dim);
  EXPECT_EQ(light(40, 20), light_bright);
}

// Viewer and camera stay the same between the updates and only the grid changes, in both
// directions. Rays kept from an earlier update must therefore be dropped when the grid differs.
TEST_F(Sight, KeptRaysFollowAChangedSightGrid) {
  active_creature = put_party_body(0, 10, 10);
  battle_camera = {0, 0};
  update_battle_light_map();
  EXPECT_EQ(light(15, 10), light_bright);
  for (int y = 0; y < battle_field_side; ++y) block_sight(12, y);
  update_battle_light_map();
  EXPECT_EQ(light(15, 10), light_none);
  for (int y = 0; y < battle_field_side; ++y) sight_grid[battle_square_index(12, y)] = 1;
  update_battle_light_map();
  EXPECT_EQ(light(15, 10), light_bright);
}

// Allegro's circlefill is the measure for fill_light_disc, down to radius 0. Centres such as (0,
// 0) and (2, 3) make the disc run over the edge, so clipping is compared as well.
TEST_F(Sight, TheDiscsCoverWhatTheLibrarysCirclefillCovers) {
  // With 8 bits a pixel holds the plain number 1, which can be compared directly with a byte of
  // the map.
  BITMAP *drawn = create_bitmap_ex(8, light_map_side, light_map_side);
  static uint8_t map[light_map_side * light_map_side];
  const int centres[][2] = {{48, 48}, {2, 3}, {94, 90}, {0, 0}};
  for (const auto &c : centres)
    for (int radius = 0; radius <= 20; ++radius) {
      clear_to_color(drawn, 0);
      circlefill(drawn, c[0], c[1], radius, 1);
      // Both pictures start empty for each radius, or the discs drawn before would mix into the
      // comparison.
      std::memset(map, 0, sizeof map);
      fill_light_disc(map, c[0], c[1], radius, 1);
      int differ = 0;
      for (int y = 0; y < light_map_side; ++y)
        for (int x = 0; x < light_map_side; ++x) differ += getpixel(drawn, x, y) != map[y * light_map_side + x];
      EXPECT_EQ(differ, 0) << "radius " << radius << " at " << c[0] << "," << c[1];
    }
  destroy_bitmap(drawn);
}

// The field is nine by nine blocks of six squares, with the party's cell at block (4, 4). A body
// at 26 is in block 26 / 6 = 4, which is cell 1 + 4 - 4 = 1, while one at 2 is in block 0, cell
// -3. The party's position must be the same afterwards.
TEST_F(Sight, BlocksAreDiscoveredFromTheActiveCreaturesCellNeverOffTheLevel) {
  fill_level(0, 0);
  game_clock.hour = 12;
  party_x = party_y = 1;
  for (uint32_t &seen : battle_visible_cells) seen = 0;
  active_creature = put_party_body(0, 2, 2);  // block (0, 0): cell (-3, -3)
  mark_visible_cells();
  EXPECT_EQ(party_x, 1);
  EXPECT_EQ(party_y, 1);
  // With the active creature itself off the level, nothing at all is discovered.
  for (uint32_t seen : battle_visible_cells) EXPECT_EQ(seen, 0u);

  battle_creatures[0].x = battle_creatures[0].y = 26;  // block (4, 4): the party's cell
  mark_visible_cells();
  EXPECT_EQ(party_x, 1);
  EXPECT_EQ(party_y, 1);
  EXPECT_EQ(battle_visible_cells[4 * 9 + 4], 1u);
  EXPECT_EQ(battle_visible_cells[5 * 9 + 5], 1u);
  // The level starts at cell 0, so with the party at 1 the blocks below 3 have no cell to show.
  EXPECT_EQ(battle_visible_cells[0 * 9 + 4], 0u) << "cell -3 lies off the level";
  EXPECT_EQ(battle_visible_cells[2 * 9 + 2], 0u) << "cell -1 lies off the level";
}

// The question is put for a creature that is not active, so the viewer and both light maps have to
// be the same after it as before.
TEST_F(Sight, AskingWhatAnotherCreatureSeesPutsEverythingBack) {
  const int member = put_party_body(0, 10, 10);
  const int monster = put_creature(14, 10, side_enemy);
  battle_light_level = battle_dark;
  active_creature = member;
  battle_camera = {0, 0};
  update_battle_light_map();
  // Copies taken before the call, each sized from its own map so that the comparison covers every
  // byte.
  static uint8_t party_map[sizeof battle_light_map], monster_map[sizeof enemy_light_map];
  std::memcpy(party_map, battle_light_map, sizeof party_map);
  std::memcpy(monster_map, enemy_light_map, sizeof monster_map);
  EXPECT_EQ(can_see_creature(monster, member), 1);
  EXPECT_EQ(active_creature, member);
  EXPECT_EQ(std::memcmp(party_map, battle_light_map, sizeof party_map), 0);
  EXPECT_EQ(std::memcmp(monster_map, enemy_light_map, sizeof monster_map), 0);
}

}  // namespace
