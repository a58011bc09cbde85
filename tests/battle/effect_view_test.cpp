// The pictures of flights, spells and bodies, drawn by the game's own view
// on the memory screen with the game's sheets: each runs to its end with
// the waits skipped, makes the frames it should, draws in its own colours,
// gives the view back where it should, and never draws from random.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/missile_flight.h"
#include "battle/spell_damage.h"
#include "battle/spell_missile.h"
#include "battle/support/arena_battle.h"
#include "battle/support/battle_fixture.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"

namespace {

using battle_test::BattleTest;
using battle_test::put_creature;

constexpr int backdrop = 130;  // a colour no effect draws in

// A creature of the kind on (x, y) with its kind's picture, as spawning gives it.
int creature_with_picture(int x, int y, int kind) {
  int c = put_creature(x, y, side_enemy, kind);
  // Cells are stored in units of two sheet pixels, so code that reads the sheet doubles them: a
  // cell x of 48 starts at pixel 96.
  battle_creatures[c].sprite_cell_x = creature_template(kind).ImageX;
  battle_creatures[c].sprite_cell_y = creature_template(kind).ImageY;
  return c;
}

// What the screen showed at each wait, against the picture before.
struct FrameLog {
  // Created by the first fresh_screen of a test and destroyed in TearDown.
  BITMAP *before = nullptr;
  std::vector<int> changed;        // pixels unlike the picture before, per frame
  std::set<int> colours;           // every colour those pixels had
  std::vector<std::set<int>> columns;  // the columns they lay in, per frame
  std::vector<std::set<int>> rows;     // and the rows
};
// Shared by the whole file because look_at_frame, which fills it, is handed nothing but the length
// of the wait.
FrameLog frame_log;

// Runs at each wait of an effect. It compares with the fixed picture in before, not with the
// previous frame, so pixels that an effect leaves behind are counted again in every later frame.
void look_at_frame(int) {
  BITMAP *shown = platform::screen_bitmap();
  int changed = 0;
  std::set<int> columns, rows;
  for (int y = 0; y < shown->h; ++y) {
    // Rows without a change are skipped whole. The comparison takes one byte per pixel, so it
    // holds for 8-bit bitmaps.
    if (std::memcmp(shown->line[y], frame_log.before->line[y], shown->w) == 0) continue;
    for (int x = 0; x < shown->w; ++x) {
      int c = shown->line[y][x];
      if (c == frame_log.before->line[y][x]) continue;
      ++changed;
      frame_log.colours.insert(c);
      columns.insert(x);
      rows.insert(y);
    }
  }
  // One entry is added per wait even when nothing changed, so index f in these lists is the same
  // frame as waits()[f].
  frame_log.changed.push_back(changed);
  frame_log.columns.push_back(columns);
  frame_log.rows.push_back(rows);
}

class EffectView : public BattleTest {
 protected:
  // The order matters: the pictures are loaded before anything draws, the two replacements come
  // after install_battle_view so that they are the ones in force, and fresh_screen comes last
  // because it starts the watching.
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::party_on_plain_field(1, 5, 5);
    pictures = std::make_unique<battle_test::GamePictures>();
    ASSERT_NE(graphics_sheet, nullptr) << "the built game's sheet";
    install_battle_view();
    // The frames are watched against a plain screen: the battle screen and
    // its message panel are drawn by the screen's own view and tested there.
    battle_view.draw_screen = [] {};
    battle_view.draw_battle_message_panel = [](int) {};
    // With the camera at the origin, a square's place on the battlefield times 32 is also its
    // place on the screen, which the row and column checks below count on.
    battle_camera = {0, 0};
    active_creature = 0;
    effect_frame_delay = effect_frame_ms;
    missile_step_delay = missile_step_ms;
    fresh_screen();
  }
  void TearDown() override {
    // The watcher goes first, since look_at_frame reads frame_log.before and must not run once
    // that bitmap is destroyed.
    platform::script().on_wait = nullptr;
    if (frame_log.before) destroy_bitmap(frame_log.before);
    frame_log = FrameLog{};
    clear_bitmap(platform::screen_bitmap());
    pictures.reset();
    BattleTest::TearDown();
  }
  // The screen in one plain colour, the waits forgotten, the frames watched.
  void fresh_screen() {
    BITMAP *shown = platform::screen_bitmap();
    // The screen, the back buffer and the clean picture get the same colour, so an effect that
    // restores from either of the others does not show up as a change.
    clear_to_color(shown, backdrop);
    clear_to_color(back_buffer, backdrop);
    clear_to_color(clean_view_bitmap, backdrop);
    platform::script().waits.clear();
    if (!frame_log.before) frame_log.before = create_bitmap_ex(8, shown->w, shown->h);
    // Copied after the clearing, so before holds the plain screen. The bitmap itself is reused
    // when a test calls fresh_screen again.
    blit(shown, frame_log.before, 0, 0, 0, 0, shown->w, shown->h);
    frame_log.changed.clear();
    frame_log.colours.clear();
    frame_log.columns.clear();
    frame_log.rows.clear();
    // Puts look_at_frame back each time, so a test with a watcher of its own has to set it after
    // this call.
    platform::script().on_wait = look_at_frame;
  }
  static std::vector<int> &waits() { return platform::script().waits; }
  static bool screen_as_before() {
    BITMAP *shown = platform::screen_bitmap();
    for (int y = 0; y < shown->h; ++y)
      if (std::memcmp(shown->line[y], frame_log.before->line[y], shown->w) != 0) return false;
    return true;
  }
  // The colours of a picture of the sheet.
  static std::set<int> colours_of(BITMAP *sheet, int x, int y, int w, int h) {
    std::set<int> colours;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (int c = getpixel(sheet, x + i, y + j); c > 0) colours.insert(c);
    return colours;
  }

  std::unique_ptr<battle_test::GamePictures> pictures;
};

struct Animation {
  const char *name;
  std::function<void()> run;
  bool gives_the_view_back;  // the screen ends as it began
};

TEST_F(EffectView, EveryPictureRunsToItsEndWithoutRulesDiceAndGivesBackTheViewWhereItShould) {
  int target = creature_with_picture(9, 7, 20);
  int big = creature_with_picture(12, 4, 257);
  // The Apocalypse picture bursts marked creatures, so without the mark that entry would have
  // nothing to show.
  apocalypse_marks[target] = 1;
  const Animation animations[] = {
      {"lightning", [] { battle_view.animate_lightning(0, 9, 7, SPELL_LIGHTNING); }, false},
      {"chain lightning", [] { battle_view.animate_lightning(0, 9, 7, SPELL_CHAIN_LIGHTNING); }, false},
      {"lightning bolt", [] { battle_view.animate_lightning_bolt(0, 12, 9); }, false},
      {"burning hands", [] { battle_view.animate_hand_burst(300, 200, SPELL_BURNING_HANDS); }, true},
      {"shocky hands", [] { battle_view.animate_hand_burst(300, 200, SPELL_SHOCKY_HANDS); }, true},
      {"fireball", [] { battle_view.animate_ball_explosion(300, 200, SPELL_FIREBALL); }, false},
      {"spore", [] { battle_view.animate_ball_explosion(300, 200, 1); }, false},
      {"healing", [] { battle_view.animate_healing(176, 176, 0, 12); }, true},
      {"healing a big one", [big] { battle_view.animate_healing(400, 144, big, 3); }, true},
      {"glow", [] { battle_view.animate_protection_glow(300, 200, SPELL_MAGIC_ARMOUR); }, true},
      {"dart impact", [] { battle_view.animate_missile_spell(288, 256, SPELL_FIRE_DART); }, false},
      {"bolt impact", [] { battle_view.animate_missile_spell(288, 256, SPELL_SHOCK_BOLT); }, false},
      {"materialise", [] { battle_view.animate_materialise(20, 9, 7); }, false},
      {"sparks", [] { battle_view.animate_sparks(288, 224, 40); }, false},
      {"fire storm", [] { battle_view.animate_storm(9, 7, SPELL_FIRE_STORM); }, false},
      {"ice storm", [] { battle_view.animate_storm(9, 7, SPELL_ICE_STORM); }, false},
      {"fire weapon", [] { battle_view.animate_enchanted_weapon_hit(9, 7, SPELL_FIRE_WEAPON); }, false},
      {"inferno", [] { battle_view.animate_inferno(300, 200, SPELL_INFERNO); }, false},
      {"gaze", [] { battle_view.animate_gaze_ray(5, 5, 9, 7, 2); }, false},
      {"heatburst", [] { battle_view.animate_heatburst(0); }, false},
      {"flash", [] {
         battle_view.flash_screen(15);
         battle_view.end_flash();
       },
       true},
      {"blood", [] { battle_view.animate_blood_spray(160, 160, 40, 9, 0); }, true},
      {"green blood", [] { battle_view.animate_blood_spray(160, 160, 60, 9, 1); }, true},
      {"hit sparks", [] { battle_view.animate_hit_sparks(176, 160, 25, 90); }, true},
      {"mana shield", [] { battle_view.animate_mana_shield_hit(160, 160, 30); }, true},
      {"division", [target] { battle_view.animate_division(target, 6); }, false},
      {"fading", [target] { battle_view.animate_fading_death(target); }, true},
      {"shattering", [target] { battle_view.animate_death(target); }, false},
      {"earthquake", [target] { battle_view.animate_earthquake(target, SPELL_APOCALYPSE); }, false},
      {"remains", [target] { battle_view.scatter_creature_remains(target); }, true},
  };
  // Both rounds use the same creatures. The entries call only the view and not the rules of death,
  // so the target is still there after its fading and shattering.
  for (int quick : {0, 1}) {
    quick_combat = quick;
    for (const Animation &a : animations) {
      SCOPED_TRACE(std::string(a.name) + (quick ? " in quick combat" : ""));
      fresh_screen();
      // Taken just before the run, so that draws made while setting up are not held against the
      // picture.
      const long draws = random_draw_count();
      a.run();
      EXPECT_EQ(random_draw_count(), draws);
      // Checked in one direction only: an entry marked false may leave something on the screen but
      // is not required to.
      if (a.gives_the_view_back) EXPECT_TRUE(screen_as_before());
      // Colours are gathered only at waits, and in quick combat some pictures have none, such as
      // the gaze. The remains go to the marks layer without waiting, so they are exempt in either
      // mode.
      if (!quick && std::string(a.name) != "remains" && std::string(a.name) != "flash")
        EXPECT_GT(frame_log.colours.size(), 0u) << "something was seen";
    }
  }
}

// Each picture is pinned by its exact list of waits, which fixes both the number of frames and how
// long each one stands.
TEST_F(EffectView, ThePicturesMakeTheFramesTheyShould) {
  int target = creature_with_picture(9, 7, 20);
  int big = creature_with_picture(12, 4, 257);
  struct Case {
    const char *name;
    std::function<void()> run;
    int quick;
    std::vector<int> waits;
  };
  // times(3, 25) is {25, 25, 25}.
  auto times = [](int n, int ms) { return std::vector<int>(n, ms); };
  // An empty list means the picture must not wait at all, as for lightning aimed at the caster's
  // own square (5, 5). Quick combat is not one rule for all: materialise keeps its 10 frames but
  // cuts 45 ms to 1, the gaze drops its frames, and the hand burst, glow and division keep waits
  // of 15 or 30 ms.
  const Case cases[] = {
      {"sparks of 40", [] { battle_view.animate_sparks(288, 224, 40); }, 0, times(5, 20)},
      {"sparks of 7", [] { battle_view.animate_sparks(288, 224, 7); }, 0, {}},
      {"lightning", [] { battle_view.animate_lightning(0, 9, 7, SPELL_LIGHTNING); }, 0, times(8, 20)},
      {"chain lightning", [] { battle_view.animate_lightning(0, 9, 7, SPELL_CHAIN_LIGHTNING); }, 0, times(8, 10)},
      {"lightning as a bolt", [] { battle_view.animate_lightning(0, 9, 7, SPELL_LIGHTNING_BOLT); }, 0, times(4, 20)},
      {"lightning on itself", [] { battle_view.animate_lightning(0, 5, 5, SPELL_LIGHTNING); }, 0, {}},
      {"lightning bolt over 5 squares", [] { battle_view.animate_lightning_bolt(0, 5, 10); }, 0, times(5, 15)},
      {"hand burst", [] { battle_view.animate_hand_burst(300, 200, SPELL_ICY_HANDS); }, 1, times(10, 30)},
      {"glow", [] { battle_view.animate_protection_glow(300, 200, SPELL_BLESS); }, 1, times(40, 15)},
      {"materialise", [] { battle_view.animate_materialise(20, 9, 7); }, 0, times(10, 45)},
      {"materialise, quick", [] { battle_view.animate_materialise(20, 9, 7); }, 1, times(10, 1)},
      {"division", [target] { battle_view.animate_division(target, 2); }, 1, times(16, 15)},
      {"gaze", [] { battle_view.animate_gaze_ray(5, 5, 9, 7, 0); }, 0, times(20, 20)},
      {"gaze, quick", [] { battle_view.animate_gaze_ray(5, 5, 9, 7, 1); }, 1, {}},
      {"shock weapon", [] { battle_view.animate_enchanted_weapon_hit(9, 7, SPELL_SHOCK_WEAPON); }, 0, times(3, 25)},
      {"strong fire touch", [] { battle_view.animate_enchanted_weapon_hit(9, 7, 801); }, 0, times(5, 35)},
      {"ice weapon, quick", [] { battle_view.animate_enchanted_weapon_hit(9, 7, SPELL_ICE_WEAPON); }, 1, times(5, 1)},
      {"flame wave front",
       [] {
         const Square front[3] = {{6, 4}, {6, 5}, {6, 6}};
         battle_view.draw_flame_wave_front(front, 3);
       },
       0, times(1, 40)},
      {"no blood for no damage", [] { battle_view.animate_blood_spray(160, 160, 0, 9, 0); }, 0, {}},
      {"no sparks below 3", [] { battle_view.animate_hit_sparks(160, 160, 20, 2); }, 0, {}},
      {"no ripple below -9", [] { battle_view.animate_mana_shield_hit(160, 160, -10); }, 0, {}},
      {"a big one does not fade", [big] { battle_view.animate_fading_death(big); }, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    quick_combat = c.quick;
    // Also empties the list of waits, so each case is compared with its own waits alone.
    fresh_screen();
    c.run();
    EXPECT_EQ(waits(), c.waits);
  }
}

TEST_F(EffectView, BloodOfThePlainKindsIsPixelsOfItsColoursAndOneDropForDamageOne) {
  battle_view.animate_blood_spray(160, 160, 1, 9, 302);
  // Without a single frame the loops below would pass with nothing checked.
  ASSERT_FALSE(frame_log.changed.empty());
  // Damage 1 allows one drop, so no frame may differ from the plain screen by more than one pixel.
  for (int n : frame_log.changed) EXPECT_LE(n, 1);
  for (int c : frame_log.colours) EXPECT_TRUE(c >= 144 && c <= 147) << c;
  fresh_screen();
  battle_view.animate_blood_spray(160, 160, 100, 9, 302);
  for (int c : frame_log.colours) EXPECT_TRUE(c >= 144 && c <= 147) << c << ": no bits, only pixels";
}

TEST_F(EffectView, AnArrowInFlightIsAStreakWithABrightHeadAndQuickCombatDoesNotWait) {
  // Straight down from square (3, 3) to (3, 10). The x never changes, so every frame must lie in
  // the single column 3 * 32 + 16 = 112, the middle of the square.
  animate_missile(3 * 32, 3 * 32, 3 * 32, 10 * 32, flight_missile);
  ASSERT_EQ(waits(), std::vector<int>(42, missile_step_ms));
  for (size_t f = 0; f < frame_log.columns.size(); ++f)
    EXPECT_EQ(frame_log.columns[f], std::set<int>{3 * 32 + 16}) << "frame " << f;
  // The whole flight shows exactly two colours. count_unlike_clean below knows the streak by the
  // same two.
  EXPECT_EQ(frame_log.colours, (std::set<int>{241, 86}));
  fresh_screen();
  quick_combat = 1;
  animate_missile(3 * 32, 3 * 32, 3 * 32, 10 * 32, flight_missile);
  EXPECT_TRUE(waits().empty());
}

TEST_F(EffectView, AFireballFliesAsItsBurningHeadAndTrail) {
  animate_spell_missile(SPELL_FIREBALL, 3 * 32, 5 * 32, 14 * 32, 5 * 32);
  // The head and the three trail pictures of the fire row.
  const std::set<int> ball = colours_of(graphics_sheet, 1888, 784, 64, 16);
  ASSERT_FALSE(ball.empty());
  // From the middle of (3, 5), 8 pixels a step, until past x 447: then it explodes.
  ASSERT_GE(waits().size(), 42u);
  // The start is x = 3 * 32 + 16 = 112, and 42 steps of 8 pixels reach 448, the first place past
  // 447. The wait after those 42 belongs to the explosion and must have another length.
  EXPECT_EQ(std::vector<int>(waits().begin(), waits().begin() + 42), std::vector<int>(42, effect_frame_ms));
  EXPECT_NE(waits()[42], effect_frame_ms);
  for (size_t f = 0; f < 42; ++f) {
    ASSERT_FALSE(frame_log.rows[f].empty()) << "frame " << f;
    // The flight is level, so all it draws lies within 8 pixels of the middle row 5 * 32 + 16 =
    // 176, from 168 to 184.
    EXPECT_GE(*frame_log.rows[f].begin(), 5 * 32 + 16 - 8) << "frame " << f;
    EXPECT_LE(*frame_log.rows[f].rbegin(), 5 * 32 + 16 + 8) << "frame " << f;
  }
  // The frames' colours up to the explosion.
  fresh_screen();
  // Set after fresh_screen, which would put look_at_frame back. Frames are told apart by their
  // wait: those of the flight last effect_frame_ms, and the others are passed over so that the
  // explosion's colours stay out of the set.
  platform::script().on_wait = [](int ms) {
    if (ms == effect_frame_ms) look_at_frame(ms);
  };
  animate_spell_missile(SPELL_FIREBALL, 3 * 32, 5 * 32, 14 * 32, 5 * 32);
  for (int c : frame_log.colours) EXPECT_TRUE(ball.count(c)) << c;
}

TEST_F(EffectView, TheBlizzardBurstWaitsItsFramesAlsoInQuickCombat) {
  quick_combat = 1;
  // The active creature stands far from the burst at (10, 10), so its own square plays no part in
  // the colours seen.
  active_creature = put_creature(40, 40, side_enemy);
  // A fixed seed makes the burst the same on every run.
  seed_random(3);
  animate_shrapnel(10, 10);
  ASSERT_GE(waits().size(), 2u);
  // Stops one short of the end, because the last wait is the message pause and is checked
  // separately.
  for (size_t i = 0; i + 1 < waits().size(); ++i) EXPECT_EQ(waits()[i], 15);
  EXPECT_EQ(waits().back(), 1) << "the message pause of quick combat";
  // The fragment's picture supplies some of the allowed colours, and the ten from 112 to 121 are
  // added for the sparks.
  std::set<int> allowed = colours_of(graphics_sheet, 1844, 212, 10, 8);
  for (int c = 112; c <= 121; ++c) allowed.insert(c);
  for (int c : frame_log.colours) EXPECT_TRUE(allowed.count(c)) << c << ": the sparks and the fragments only";
}

// For tests that paint over a creature's cell in the graphics sheet. keep_cell must be called
// before the first change, as it saves what TearDown later puts back.
class SheetCell : public EffectView {
 protected:
  // The creature's 32 x 32 picture cell, kept and given back after the test.
  void keep_cell(int creature) {
    // Doubled to sheet pixels: the cell (48, 384) used below starts at (96, 768).
    x = 2 * battle_creatures[creature].sprite_cell_x;
    y = 2 * battle_creatures[creature].sprite_cell_y;
    kept = create_bitmap_ex(8, 32, 32);
    blit(graphics_sheet, kept, x, y, 0, 0, 32, 32);
  }
  void TearDown() override {
    // The cell is restored before the base TearDown lets go of the pictures. A test that never
    // called keep_cell has nothing to put back.
    if (kept) {
      blit(kept, graphics_sheet, 0, 0, x, y, 32, 32);
      destroy_bitmap(kept);
    }
    EffectView::TearDown();
  }
  BITMAP *kept = nullptr;
  int x = 0, y = 0;
};

TEST_F(SheetCell, AFadingCreatureOfSeventyPixelsIsGoneAfterTwoRoundsOfThirtyFive) {
  int c = put_creature(9, 7, side_enemy, 20);
  battle_creatures[c].sprite_cell_x = 3 * 16;
  battle_creatures[c].sprite_cell_y = 384;
  keep_cell(c);
  rectfill(graphics_sheet, x, y, x + 31, y + 31, 0);
  // Fills the cell row by row: two full rows of 32 make 64 pixels, and the last 6 go into the
  // third row.
  for (int k = 0; k < 70; ++k) putpixel(graphics_sheet, x + k % 32, y + k / 32, 200);
  battle_view.animate_fading_death(c);
  // Two waits for two rounds of 35: all 70 pixels show at the first, 35 at the second, and after
  // the second round the screen is as it was.
  EXPECT_EQ(waits(), std::vector<int>(2, 20));
  EXPECT_EQ(frame_log.changed.front(), 70);
  EXPECT_EQ(frame_log.changed.back(), 35);
  EXPECT_TRUE(screen_as_before());
  // An empty picture ends at once.
  fresh_screen();
  // The cell is wiped again, so there is no pixel left to fade and not even one wait is made.
  rectfill(graphics_sheet, x, y, x + 31, y + 31, 0);
  battle_view.animate_fading_death(c);
  EXPECT_TRUE(waits().empty());
}

TEST_F(EffectView, AFrozenCreatureShattersIntoPiecesOfItsIcePicture) {
  int c = creature_with_picture(9, 7, 20);
  const int cx = 2 * battle_creatures[c].sprite_cell_x, cy = 2 * battle_creatures[c].sprite_cell_y;
  // The ice sheet's rows begin where the graphics sheet's row 384 lies, so the same cell is found
  // 384 pixels higher. The x is the same in both.
  const std::set<int> ice = colours_of(ice_sheet, cx, cy - 384, 32, 32);
  ASSERT_FALSE(ice.empty());
  battle_view.animate_death(c);
  EXPECT_FALSE(frame_log.colours.empty());
  for (int colour : frame_log.colours) EXPECT_TRUE(ice.count(colour)) << colour;
  for (int ms : waits()) EXPECT_EQ(ms, 15);
}

TEST_F(EffectView, ApocalypseBurstsAMembersOwnPicture) {
  // The member borrows the picture of kind 20 while its body is given kind 257, so colours taken
  // from the wrong source would fall outside the expected set.
  characters[0].portrait_x = creature_template(20).ImageX;
  characters[0].portrait_y = creature_template(20).ImageY;
  battle_creatures[0].template_ = 257;  // its kind's picture must not be the one used
  const std::set<int> own =
      colours_of(graphics_sheet, 2 * characters[0].portrait_x, 2 * characters[0].portrait_y, 32, 32);
  // All marks are cleared first, so member 0 is the only one to burst and no other picture adds
  // its colours.
  std::memset(apocalypse_marks, 0, sizeof apocalypse_marks);
  apocalypse_marks[0] = 1;
  battle_view.animate_earthquake(0, SPELL_APOCALYPSE);
  EXPECT_FALSE(frame_log.colours.empty());
  for (int colour : frame_log.colours) EXPECT_TRUE(own.count(colour)) << colour;
  for (int ms : waits()) EXPECT_EQ(ms, 20);
  // The marks are shared by all tests, so this one is taken back.
  apocalypse_marks[0] = 0;
}

TEST_F(EffectView, RemainsAreStrewnOnTheMarksLayerNearTheSquare) {
  int c = creature_with_picture(9, 7, 20);
  // Emptied before, so every pixel found below comes from this call, and emptied again at the end
  // for the tests that follow.
  clear_bitmap(battle_decal_layer);
  battle_view.scatter_creature_remains(c);
  int marks = 0;
  for (int y = 0; y < battle_decal_layer->h; ++y)
    for (int x = 0; x < battle_decal_layer->w; ++x) {
      if (getpixel(battle_decal_layer, x, y) == 0) continue;
      ++marks;
      // The middle of square (9, 7) is pixel (304, 240), and no mark may lie farther from it than
      // 20.5 pixels.
      EXPECT_LE(distance(x, y, 9 * 32 + 16, 7 * 32 + 16), 20.5);
    }
  // The loop checks only the marks it finds, so an empty layer has to be ruled out separately.
  EXPECT_GT(marks, 0);
  EXPECT_TRUE(waits().empty());
  clear_bitmap(battle_decal_layer);
}

// Each step of an arrow erases the last step's streak by its own box: at
// every frame back_buffer is the flight's clean picture with only that
// frame's streak on it, none of the steps before left behind.
int streak_pixels_unlike_clean = 0, other_pixels_unlike_clean = 0;
// Runs at each wait in place of look_at_frame. The streak count is kept as the largest of any one
// frame, while pixels of other colours are summed over all frames, so a single stray one fails the
// test.
void count_unlike_clean(int) {
  int streak = 0;
  for (int y = 0; y < back_buffer->h; ++y)
    for (int x = 0; x < back_buffer->w; ++x) {
      const int c = back_buffer->line[y][x];
      if (c == clean_view_bitmap->line[y][x]) continue;
      if (c == 241 || c == 86) ++streak;
      else ++other_pixels_unlike_clean;
    }
  streak_pixels_unlike_clean = std::max(streak_pixels_unlike_clean, streak);
}

TEST_F(EffectView, AnArrowsStepLeavesOnlyItsOwnStreakOverTheCleanPicture) {
  BITMAP *shown = platform::screen_bitmap();
  // The pattern stays within 100 to 199 and so never holds the streak's 241 or 86. Neighbours
  // differ by 3 across and mostly by 1 down, so a patch put back in the wrong place would show:
  // (10, 5) is 135 and (11, 5) is 138.
  for (int y = 0; y < shown->h; ++y)
    for (int x = 0; x < shown->w; ++x) shown->line[y][x] = static_cast<unsigned char>(100 + (3 * x + y) % 100);
  // Reset here because both counters outlive a single test.
  streak_pixels_unlike_clean = other_pixels_unlike_clean = 0;
  platform::script().on_wait = count_unlike_clean;
  animate_missile(2 * 32, 2 * 32, 12 * 32, 9 * 32, flight_missile);  // aslant, down and right
  animate_missile(15 * 32, 10 * 32, 4 * 32, 3 * 32, flight_missile);  // and back up and left
  // Shows that the watcher really ran; with no waits the counts below would say nothing.
  EXPECT_GT(waits().size(), 20u);
  EXPECT_GT(streak_pixels_unlike_clean, 0);
  // A streak left behind by an earlier step would add its pixels to the same frame and push the
  // largest count over 24.
  EXPECT_LE(streak_pixels_unlike_clean, 24) << "one streak's pixels, not the streaks of the steps before";
  EXPECT_EQ(other_pixels_unlike_clean, 0);
}

}  // namespace
