// Talking in the real window: a game is set up headless next to a
// townsperson of Odrewold (slot 0) and next to the prisoner in its jail, who
// has a conversation of his own (slot 1),
// and saved; the real game loads each save, the party talks, and the screen
// shows the same speaker band as the headless game draws for that talk.
#include "base/game.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "platform/device.h"
#include "quests/talking.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "support/headless.h"
#include "window/window_support.h"
#include "world_data/tile_table.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

struct Talker {
  int kind;
  int slot = -1;
  const char *arrow = "";  // the direction key from the party to the person
  std::vector<int> band;   // the speaker band the headless game drew, 640 x 40
  PALETTE palette;
};

bool free_cell(int x, int y) {
  if (!cell_in_bounds(x, y)) return false;
  if (blocks[checked_block_id(level_map[cell_index(x, y)])].impassable) return false;
  for (const LevelNpc &n : level_npcs)
    if (n.template_ != 0 && n.x == x && n.y == y) return false;
  return true;
}

// Puts the party next to the first person of the kind, saves the game into
// the slot and keeps what the headless game draws when the party talks.
bool prepare(Talker &t, int save_slot) {
  for (int i = 0; i < level_npc_capacity && t.slot < 0; ++i)
    if (level_npcs[i].template_ == t.kind) t.slot = i;
  if (t.slot < 0) return false;
  const LevelNpc &n = level_npcs[t.slot];
  struct Side {
    int dx, dy;
    const char *arrow;
  } sides[] = {{0, 1, "Up"}, {0, -1, "Down"}, {1, 0, "Left"}, {-1, 0, "Right"}};
  bool placed = false;
  for (const Side &s : sides)
    if (!placed && free_cell(n.x + s.dx, n.y + s.dy)) {
      game.set_party_position(n.x + s.dx, n.y + s.dy);
      t.arrow = s.arrow;
      placed = true;
    }
  if (!placed) return false;

  window_test::save_into_slot(save_slot, "Talk");

  // The band as it stands before the talk, to know the talk drew its own.
  BITMAP *scr = platform::screen_bitmap();
  std::vector<int> before(640 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 640; ++x) before[y * 640 + x] = getpixel(scr, x, y);
  // The talk runs to its end on the last answer of every node; the screen is
  // kept as it stood when the game read the first answer key.
  platform::reset_script();
  platform::script().snapshot_at_read = 0;
  for (int k = 0; k < 12; ++k) {
    platform::script_key(KEY_UP, 0);
    platform::script_key(KEY_ENTER, 13);
  }
  talk_to_npc(n.x, n.y);
  BITMAP *drawn = platform::script().snapshot;
  if (!drawn) return false;
  t.band.resize(640 * 40);
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 640; ++x) {
      t.band[y * 640 + x] = getpixel(drawn, x, y);
      changed += t.band[y * 640 + x] != before[y * 640 + x];
    }
  std::memcpy(t.palette, platform::script().palette, sizeof(PALETTE));
  // A conversation replaces the top of the exploration screen with its band.
  return changed * 10 > 640 * 40 * 3;
}

int band_match_percent(const Talker &t, const window_test::Screenshot &s) {
  int close = 0, total = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 640; x += 2) {
      const RGB &c = t.palette[t.band[y * 640 + x]];
      const window_test::Rgb &p = s.at(x, y);
      ++total;
      close += std::abs(p.r - c.r * 255 / 63) <= 12 && std::abs(p.g - c.g * 255 / 63) <= 12 &&
               std::abs(p.b - c.b * 255 / 63) <= 12;
    }
  return close * 100 / total;
}

}  // namespace

TEST(RealWindow, ThePartyTalksToATownspersonAndToThePrisoner) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();
  // A new game headless, up to the first key the exploration loop waits for.
  window_test::new_game_headless("Talk");
  ASSERT_EQ(current_level, 1);

  Talker townsperson{2}, prisoner{227};
  ASSERT_TRUE(prepare(townsperson, 0)) << "no townsperson with a free side in Odrewold";
  ASSERT_TRUE(prepare(prisoner, 1)) << "the prisoner is not in Odrewold or has no free side";
  window_test::end_headless_game();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();

  Talker *talkers[] = {&townsperson, &prisoner};
  for (int i = 0; i < 2; ++i) {
    Talker &t = *talkers[i];
    SCOPED_TRACE(i == 0 ? "townsperson" : "prisoner");
    win.load_saved_game(i, i == 0);
    win.key_for_new_screen("t");  // the question which way
    win.key(t.arrow);
    window_test::Screenshot shot;
    std::string png = std::string(TAMV_BINARY_DIR) + "/talk_" + std::to_string(i) + ".png";
    win.wait_until_shown(shot, 10, [&](const window_test::Screenshot &s) {
      return s.width >= 640 && s.height >= 480 && band_match_percent(t, s) >= 97;
    });
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    EXPECT_GE(band_match_percent(t, shot), 97) << "the speaker band differs; see " << png;
    // Leave the talk by its last answer, then the game, back to the title menu.
    win.key_for_new_screen("Up");
    win.key_for_new_screen("Return");
    win.key_for_new_screen("ctrl+q");
    win.key_for_new_screen("y");
  }
  EXPECT_EQ(win.quit_from_title(), 0) << win.output();
}
