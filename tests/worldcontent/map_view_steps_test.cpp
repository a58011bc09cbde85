// The map view drawn after each step from the last view, shifted, is the
// view drawn whole, pixel for pixel, on the built levels and the real
// picture sheet: walking every way, jumping, changing levels, by day and by
// night, with people moving, items dropped and taken, the fog and the
// party's figure changing. So is the party panel drawn again only where its
// marks changed: the clock, the gold, the bars, the letters and words, the
// member shown or chosen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/exploration_view_state.h"
#include "characters/panel_marks_view.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "levels/level_state.h"
#include "levels/map_pictures_view.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"
#include "support/built_world.h"
#include "support/fresh_game.h"
#include "ui/frame_state.h"
#include "world_data/level_numbers.h"

namespace {

using Frame = std::vector<unsigned char>;

// What a scene's frames hold: the view bitmap after draw_map_view, or the
// screen and the panel bitmap after redraw_screen; or those read as the
// window's picture is, behind the seam (asking the seam for the screen
// counts as drawing on it, and the next redraw presents the view by
// comparing it with the screen again).
enum class Shown { view, screen, presented };

void append_bitmap(Frame &f, BITMAP *b) {
  for (int y = 0; y < b->h; ++y) f.insert(f.end(), b->line[y], b->line[y] + b->w);
}

class MapViewSteps : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    kept_creatures_.assign(reinterpret_cast<const char *>(creature_templates),
                           reinterpret_cast<const char *>(creature_templates) + sizeof creature_templates);
    ASSERT_TRUE(test::open_built_world(dir_));
    PALETTE pal;
    sheet_ = load_pcx((test::game_dir() + "/tamgraph.dat").c_str(), pal);
    ASSERT_NE(sheet_, nullptr);
    kept_sheet_ = graphics_sheet;
    graphics_sheet = sheet_;
  }
  void TearDown() override {
    media = kept_media_;
    graphics_sheet = kept_sheet_;
    if (sheet_) destroy_bitmap(sheet_);
    std::memcpy(creature_templates, kept_creatures_.data(), sizeof creature_templates);
    context_mode = 0;
    cheat_mode = 0;
    FreshGame::TearDown();
  }

  // The game's own media (its fonts and frames), loaded once for the process.
  void with_media() {
    static DATAFILE *loaded = load_datafile((test::game_dir() + "/media.pak").c_str());
    ASSERT_NE(loaded, nullptr);
    media = loaded;
  }

  // Plays the scene from its start, drawing after every step, and returns
  // what is shown after each.
  std::vector<Frame> play(const std::function<void(const std::function<void()> &)> &scene, bool whole,
                          Shown shown) {
    // Each pass in a game of its own: the levels it leaves are kept in its
    // own directory, and the same draws fill the levels it enters.
    test::TempDir pass_dir;
    pass_dir.link_all_game_files();
    reset_game_state();
    seed_random(20261224);
    std::memset(characters, 0, sizeof characters);
    characters[0].portrait_x = 672 / 2;
    characters[0].portrait_y = 640 / 2;
    characters[1].portrait_x = 896 / 2;
    characters[1].portrait_y = 400 / 2;
    current_character = 0;
    game_clock = {12, 0, 0, 1, 0, 753};
    // Both passes from the same pixels, those no frame shows too.
    clear_to_color(party_panel_bitmap, 0);
    std::vector<Frame> frames;
    scene([&] {
      if (whole) {
        forget_last_view();
        forget_last_panel();
        forget_panel_fonts();
      }
      Frame f;
      if (shown == Shown::view) {
        draw_map_view(0);
        append_bitmap(f, map_view_bitmap);
      } else {
        redraw_screen(0);
        append_bitmap(f, shown == Shown::screen ? platform::screen_bitmap() : platform::script().screen);
        append_bitmap(f, party_panel_bitmap);
      }
      frames.push_back(std::move(f));
    });
    return frames;
  }

  // The scene drawn step by step and drawn whole at every step: the same.
  void expect_alike(const char *name, const std::function<void(const std::function<void()> &)> &scene,
                    Shown shown = Shown::view) {
    const std::vector<Frame> stepped = play(scene, false, shown), drawn_whole = play(scene, true, shown);
    ASSERT_EQ(stepped.size(), drawn_whole.size()) << name;
    ASSERT_GT(stepped.size(), 1u) << name;
    for (size_t i = 0; i < stepped.size(); ++i) {
      size_t differing = 0;
      for (size_t k = 0; k < stepped[i].size(); ++k) differing += stepped[i][k] != drawn_whole[i][k];
      EXPECT_EQ(differing, 0u) << name << ": frame " << i;
    }
  }

  static void enter(int level, int x, int y) {
    const int kept = context_mode;
    context_mode = 666;
    ASSERT_EQ(change_level(level), 0) << level;
    context_mode = kept;
    party_x = x;
    party_y = y;
    update_visibility();
  }
  // Walks n steps of (dx, dy), drawing after each.
  static void walk(const std::function<void()> &draw, int dx, int dy, int n) {
    for (int i = 0; i < n; ++i) {
      party_x += dx;
      party_y += dy;
      if (dx) party_facing_west = dx < 0;
      update_visibility();
      draw();
    }
  }
  static void walk_every_way(const std::function<void()> &draw) {
    static const int ways[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto &w : ways) walk(draw, w[0], w[1], 3);
  }

  test::TempDir dir_;
  BITMAP *sheet_ = nullptr, *kept_sheet_ = nullptr;
  DATAFILE *kept_media_ = media;
  std::vector<char> kept_creatures_;
};

TEST_F(MapViewSteps, WalkingTheTownByDayAndNight) {
  expect_alike("town", [](const std::function<void()> &draw) {
    enter(level_odrewold, 48, 48);
    draw();
    walk_every_way(draw);
    game_clock.hour = 23;  // night: the sight shrinks
    update_visibility();
    draw();
    walk_every_way(draw);
    // Towards the map's corner, where the view shows the black beyond it.
    walk(draw, -1, -1, 12);
    walk(draw, -1, 0, 40);
    walk(draw, 0, -1, 40);
    walk(draw, 1, 1, 8);
  });
}

TEST_F(MapViewSteps, PeopleItemsAndTheFigureChange) {
  expect_alike("people and items", [](const std::function<void()> &draw) {
    enter(level_odrewold, 40, 40);
    for (uint16_t &cell : explored_cells) cell = 1;
    draw();
    // People come into sight and move about; a mimic shows unseen.
    const int kinds[] = {141, 211, 258, 90, 420};
    for (int i = 0; i < 5; ++i) {
      LevelNpc &n = level_npcs[90 + i];
      n.template_ = kinds[i];
      n.x = 38 + i;
      n.y = 41;
    }
    draw();
    for (int step = 0; step < 6; ++step) {
      for (int i = 0; i < 5; ++i) level_npcs[90 + i].y += (i % 2 ? 1 : -1);
      walk(draw, step % 2 ? 1 : -1, 0, 1);
    }
    // Items dropped on a few cells, piled on one, then picked up.
    for (int i = 0; i < 6; ++i) {
      ground_items[i].x = 39 + i % 3;
      ground_items[i].y = 40;
      ground_item_icons[i] = {2112 + 32 * i, 960, i, 2 * i};
    }
    draw();
    walk(draw, 0, 1, 2);
    ground_items[2].x = ground_items[2].y = -1;
    draw();
    // The figure: another member chosen, the other way round, wading.
    choosing_member = 1;
    chosen_member = 1;
    draw();
    choosing_member = 0;
    party_facing_west = 1 - party_facing_west;
    draw();
    cheat_mode = 1;
    draw();
    cheat_mode = 0;
    // Cells forgotten and out of sight again.
    for (int x = 30; x < 50; ++x) explored_cells[cell_index(x, 41)] = 0;
    std::memset(visible_cells, 0, sizeof visible_cells);
    draw();
    walk(draw, 1, 0, 3);
  });
}

// Any list of pictures in the view's order, drawn from the last view, is
// the list drawn one by one by the library onto the cleared view: pictures
// of the real sheet with empty margins or none at all, cut by the sheet's
// edges and the view's, fog over some cells, the view moving and cells
// changing between frames.
TEST_F(MapViewSteps, PicturesComeOutAsTheLibraryDrawsThem) {
  BITMAP *view = create_bitmap_ex(8, 360, 360), *drawn = create_bitmap_ex(8, 360, 360);
  // Sheet rectangles: pictures the view uses, the dark and the dim fog,
  // and some anywhere, partly or wholly off the sheet.
  struct Source {
    int sx, sy, w, h;
  };
  std::vector<Source> sources = {{2490, 458, 44, 44}, {1898, 594, 44, 44}, {2488, 712, 48, 48}, {2430, 514, 36, 46},
                                 {2424, 392, 96, 96}, {2112, 960, 32, 32}, {192, 0, 32, 32},    {0, 0, 32, 32}};
  uint32_t seed = 20261225;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 40; ++i)
    sources.push_back({next(sheet_->w + 80) - 40, next(sheet_->h + 80) - 40, 1 + next(70), 1 + next(70)});
  const Source dark_fog = sources[0];
  // The world's cells: the pictures of each, by step; some change later.
  struct Placed {
    Source src;
    int dx, dy;
  };
  auto pictures_of = [&](int mx, int my, int changes, int step) {
    std::vector<Placed> out;
    const uint32_t h =
        static_cast<uint32_t>(mx * 7919 + my * 104729 + (((mx + my) % 9 == 0) ? changes : 0)) * 2654435761u;
    if (step == step_base) {
      if (h % 5) out.push_back({sources[5 + h % 3], 0, 0});
    } else if (step == step_objects) {
      for (uint32_t k = 0; k < (h >> 4) % 3; ++k) {
        const uint32_t g = (h >> (6 + 5 * k)) * 2246822519u;
        out.push_back({sources[g % sources.size()], static_cast<int>((g >> 8) % 37) - 18,
                       static_cast<int>((g >> 16) % 37) - 18});
      }
    } else if (step == step_fog) {
      if ((h >> 12) % 4 == 0) out.push_back({dark_fog, -6, -6});
      else if ((h >> 12) % 4 == 1) out.push_back({sources[1], -6, -6});
    }
    return out;
  };
  int px = 40, py = 40;
  const int moves[][2] = {{0, 0}, {1, 0}, {1, 0}, {0, 1},  {-1, -1}, {0, 0}, {3, 0},  {0, -2},
                          {2, 2}, {-1, 0}, {0, 0}, {5, -4}, {1, 1},  {0, 0}, {-2, 1}, {12, 0}};
  int changes = 0;
  for (const auto &m : moves) {
    px += m[0];
    py += m[1];
    if (m[0] == 0 && m[1] == 0) ++changes;  // a standing turn: some cells change
    ViewPictures list;
    list.party_x = px;
    list.party_y = py;
    for (int step : {step_base, step_objects, step_fog})
      for (int row = -1; row <= 11; ++row)
        for (int column = -1; column <= 11; ++column) {
          const bool ring = row < 0 || column < 0 || row > 10 || column > 10;
          if (ring && step != step_fog) continue;
          for (const Placed &p : pictures_of(px + column - 5, py + row - 5, changes, step)) {
            const int8_t kind = step == step_base ? picture_opaque : picture_masked;
            list.list.push_back({kind, static_cast<int8_t>(step), static_cast<int16_t>(view_window_cell(column, row)),
                                 static_cast<int16_t>(32 * column + p.dx), static_cast<int16_t>(32 * row + p.dy),
                                 static_cast<int16_t>(p.src.w), static_cast<int16_t>(p.src.h), p.src.sx, p.src.sy});
          }
        }
    clear_to_color(drawn, 0);
    for (const ViewPicture &p : list.list) {
      if (p.kind == picture_opaque)
        blit(sheet_, drawn, p.sx, p.sy, p.x, p.y, p.w, p.h);
      else
        masked_blit(sheet_, drawn, p.sx, p.sy, p.x, p.y, p.w, p.h);
    }
    draw_view_pictures(view, sheet_, nullptr, list);
    int differing = 0;
    for (int y = 0; y < 360; ++y)
      for (int x = 0; x < 360; ++x) differing += view->line[y][x] != drawn->line[y][x];
    EXPECT_EQ(differing, 0) << "at " << px << "," << py;
  }
  forget_last_view();
  destroy_bitmap(view);
  destroy_bitmap(drawn);
}

TEST_F(MapViewSteps, LevelChangesJumpsAndTheWorldMaps) {
  expect_alike("levels", [](const std::function<void()> &draw) {
    enter(level_tamvorisk_map, 50, 50);
    draw();
    walk_every_way(draw);
    walk(draw, 0, 1, 3);
    // Jumps of a few cells and of more than the view.
    for (int jump : {2, 3, 5, 10, 11, 12, 30}) {
      party_x = 20 + jump % 50;
      party_y = 30 + jump % 40;
      update_visibility();
      draw();
    }
    // Levels of their own rules, the party where it stood.
    for (int level : {level_anhsirk_map, level_frog_1, level_galatako, level_odrewold}) {
      enter(level, party_x, party_y);
      draw();
      walk(draw, 1, 0, 2);
      walk(draw, 0, -1, 2);
    }
  });
}

// The screen after every step, given only the view's tiles whose pictures
// changed in place and the panel's changed places, is the screen of the
// whole redraw: the world map by day and by night, a town with its people
// walking about, dark levels with and without the Light spell.
TEST_F(MapViewSteps, TheScreenGivenOnlyWhatChangedIsTheWholeRedraw) {
  with_media();
  expect_alike(
      "presented",
      [](const std::function<void()> &draw) {
        draw_party_portraits();
        enter(level_tamvorisk_map, 50, 50);
        draw();
        walk_every_way(draw);
        game_clock.hour = 22;  // the night's shorter sight
        update_visibility();
        draw();
        walk_every_way(draw);
        game_clock.hour = 12;
        enter(level_odrewold, 40, 40);
        const int kinds[] = {141, 211, 258, 90, 420, 141};
        for (int i = 0; i < 6; ++i) {
          LevelNpc &n = level_npcs[90 + i];
          n.template_ = kinds[i];
          n.x = 37 + i;
          n.y = 39 + i % 3;
        }
        draw();
        // What other screens present between two redraws: the clock over
        // the panel, a line of the message window, a box over the view.
        static BITMAP *patch = [] {
          BITMAP *b = create_bitmap_ex(8, 320, 40);
          clear_to_color(b, 77);
          return b;
        }();
        for (int step = 0; step < 16; ++step) {
          if (step % 3 == 1) platform::present(patch, 0, 0, 506, 231, 140, 19);
          if (step % 4 == 2) platform::present(patch, 0, 0, 12, 370, 300, 16);
          if (step % 5 == 3) platform::present(patch, 0, 0, 100, 100, 40, 40);
          for (int i = 0; i < 6; ++i) {
            LevelNpc &n = level_npcs[90 + i];
            if (i % 3 == 0) n.x += step % 4 < 2 ? 1 : -1;
            if (i % 3 == 1) n.y += step % 2 ? 1 : -1;
          }
          game_clock.second = step;  // the panel's clock
          walk(draw, step % 8 < 4 ? 1 : -1, step % 5 == 0 ? 1 : 0, 1);
          if (step == 9) {
            party_facing_west = 1 - party_facing_west;
            draw();
          }
        }
        for (int level : {level_mine_3, level_sewers}) {
          enter(level, 30, 30);
          for (int light : {0, 1}) {
            characters[0].status[SPELL_LIGHT] = light;
            update_visibility();
            draw();
            walk_every_way(draw);
          }
        }
        characters[0].status[SPELL_LIGHT] = 0;
      },
      Shown::presented);
}

// The view is given in place only where the screen shows the view before
// it: a pixel drawn behind the seam's back over a cell that did not change
// stays, one drawn on the screen the seam handed out is drawn over.
TEST_F(MapViewSteps, TheViewIsGivenInPlaceOnlyOverTheViewShown) {
  with_media();
  reset_game_state();
  current_character = 0;
  characters[0].portrait_x = 672 / 2;
  characters[0].portrait_y = 640 / 2;
  draw_party_portraits();
  enter(level_tamvorisk_map, 50, 50);
  redraw_screen(0);
  BITMAP *shown = platform::script().screen;
  // The view's corner cell, the same from one redraw to the next.
  shown->line[12][12] ^= 0xff;
  redraw_screen(0);
  EXPECT_NE(shown->line[12][12], back_buffer->line[12][12]) << "given in place";
  platform::screen_bitmap()->line[12][12] = back_buffer->line[12][12] ^ 0xff;
  redraw_screen(0);
  EXPECT_EQ(shown->line[12][12], back_buffer->line[12][12]) << "compared with the screen handed out";
}

TEST_F(MapViewSteps, ThePanelAsItsTextChanges) {
  with_media();
  expect_alike(
      "panel",
      [](const std::function<void()> &draw) {
        enter(level_odrewold, 48, 48);
        const char *names[] = {"Aldo", "Bea", "Cyrilla", "Dun"};
        for (int m = 0; m < 8; ++m) {
          Character &c = characters[m];
          if (m >= 4) {
            std::strcpy(c.name, "#NOTHING");
            c.dead = 1;
            continue;
          }
          std::strcpy(c.name, names[m]);
          c.race = m;
          c.class_index = m;
          c.level = m + 1;
          c.hit_points = c.max_hit_points = 30 + m;
          c.magic_points = c.max_magic_points = 10;
          c.portrait_x = (672 + 32 * m) / 2;
          c.portrait_y = 640 / 2;
          c.hunger = 60.0;
          c.hunger_limit = 100.0;
          spellcaster_flags[m] = m % 2;
        }
        party_gold = 40;
        draw_party_portraits();
        draw();
        // The clock's seconds, a minute, an hour and a day going by.
        for (int second : {1, 2, 59}) {
          game_clock.second = second;
          draw();
        }
        game_clock.minute = 59;
        game_clock.second = 0;
        draw();
        game_clock.hour = 23;
        draw();
        game_clock.hour = 0;
        game_clock.day = 2;
        draw();
        // The gold, longer and shorter.
        for (int gold : {41, 12345, 7, 1000000}) {
          party_gold = gold;
          draw();
        }
        // Hit points and magic points: the bars shrink and change colour.
        for (int hp : {25, 12, 4, 1, 31}) {
          characters[1].hit_points = hp;
          draw();
        }
        characters[1].magic_points = 3;
        draw();
        characters[1].magic_points = 0;
        draw();
        // Letters come and go, beyond five, with the hunger letter.
        Character &a = characters[0];
        a.status[SPELL_BLESS] = 1;
        draw();
        for (int slot : {int{STATUS_POISONED}, int{STATUS_FIRE_SHIELD}, int{STATUS_HOLY_SHIELD}, int{STATUS_RAGE},
                         int{STATUS_INVISIBLE}})
          a.status[slot] = 3;
        draw();
        a.hunger = 5.0;  // starving
        draw();
        a.status[STATUS_HOLY_SHIELD] = 0;
        a.values[VALUE_ENCUMBRANCE] = 2.0;
        draw();
        a.hunger = 95.0;  // satiated
        draw();
        // Another member shown, and one chosen while another swaps.
        current_character = 2;
        draw();
        choosing_member = 1;
        swapping_member = 2;
        chosen_member = 3;
        draw();
        chosen_member = 0;
        draw();
        choosing_member = 0;
        swapping_member = -1;
        draw();
        // The status words, more of them than the panel holds, then fewer.
        current_character = 0;
        panel_view = 1;
        draw();
        for (int slot = 0; slot < status_count; ++slot) a.status[slot] = slot == STATUS_DISEASED ? 1 : 2;
        draw();
        for (int slot = 0; slot < 12; ++slot) a.status[slot] = 0;
        draw();
        std::memset(a.status, 0, sizeof a.status);
        draw();
        panel_view = 0;
        draw();
        // A long name, and a death that draws the portraits again.
        std::strcpy(characters[0].name, "Aldobrandinessa");
        draw();
        characters[3].dead = 1;
        characters[3].hit_points = 0;
        draw_party_portraits();
        draw();
        // Healing at rest draws bars over the panel shown; here one that
        // the next panel, with the points back as they were, does not show.
        const int kept_hp = characters[1].hit_points;
        characters[1].hit_points = 4;
        draw_member_bars(1, 0);
        characters[1].hit_points = kept_hp;
        draw();
        characters[1].hit_points = 20;
        draw_member_bars(1, 0);
        draw();
        // Hit points above the maximum: a bar beyond the panel's edge.
        characters[2].hit_points = 900;
        draw();
        characters[2].hit_points = 30;
        draw();
        // Walking while the clock runs: the view and the panel change at once.
        for (int step = 0; step < 6; ++step) {
          party_x += step % 3 == 2 ? -1 : 1;
          game_clock.second = step;
          update_visibility();
          draw();
        }
      },
      Shown::screen);
}

// The screen shows only what changed, cell by cell and line by line; after
// every redraw it is the whole picture composed in back_buffer, whatever
// was drawn over it in between: a box or a prompt over the view and the
// message window, the view drawn straight to the screen as the exploration
// loop draws it after a command, the message window cleared.
TEST_F(MapViewSteps, TheScreenAfterEveryRedrawIsTheWholePicture) {
  with_media();
  reset_game_state();
  seed_random(20261225);
  characters[0].portrait_x = 672 / 2;
  characters[0].portrait_y = 640 / 2;
  std::strcpy(characters[0].name, "Aldo");
  characters[0].hit_points = characters[0].max_hit_points = 30;
  for (int m = 1; m < 8; ++m) {
    std::strcpy(characters[m].name, "#NOTHING");
    characters[m].dead = 1;
  }
  current_character = 0;
  game_clock = {12, 0, 0, 1, 0, 753};
  enter(level_odrewold, 48, 48);
  draw_party_portraits();
  BITMAP *shown = platform::screen_bitmap();
  ASSERT_NE(shown, nullptr);
  platform::script().present_changes_only = true;  // as a window's presents
  auto rows_unlike_the_picture = [shown] {
    int rows = 0;
    for (int y = 0; y < 480; ++y) rows += std::memcmp(shown->line[y], back_buffer->line[y], 640) != 0;
    return rows;
  };
  clear_to_color(platform::screen_bitmap(), 5);  // what a menu left
  redraw_screen(0);
  EXPECT_EQ(rows_unlike_the_picture(), 0) << "the first picture";
  for (int step = 0; step < 24; ++step) {
    SCOPED_TRACE(step);
    party_x += step % 8 < 4 ? 1 : -1;
    party_y += step % 5 == 0 ? 1 : 0;
    game_clock.second = step;
    if (step % 6 == 3) party_gold += 17;
    update_visibility();
    // Drawn as the game draws over the screen: on the screen as the seam
    // hands it out for the drawing.
    if (step % 3 == 0) rectfill(platform::screen_bitmap(), 200, 160, 440, 260, 99);  // a box over the view and the panel
    if (step % 4 == 1) rectfill(platform::screen_bitmap(), 12, 370, 600, 400, 98);   // a line of the message window
    if (step % 2 == 1) {
      // As the loop draws after a command: the view straight to the screen,
      // then the whole screen again.
      draw_map_view(0);
      for (int y = 0; y < 352; ++y)
        ASSERT_EQ(std::memcmp(shown->line[10 + y] + 10, map_view_bitmap->line[y], 352), 0) << "view row " << y;
    }
    redraw_screen(0);
    EXPECT_EQ(rows_unlike_the_picture(), 0);
  }
  platform::script().present_changes_only = false;
}

}  // namespace
