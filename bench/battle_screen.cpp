// Sight and light of a full battlefield, and the battle screen drawn from
// them, timed headless: 8 party bodies and 50 enemies on an open 54 x 54
// field, lit and in the dark, then the same with 150 walls and webs on it. Prints
// the time of a full sight and light update (the light maps, the masking by
// sight, and who of the 58 is hidden) for the party's and a monster's eyes,
// the first update after the sight grid changed, and a whole drawn frame.
// The goals: an update under 0.5 ms, a frame under 2 ms.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "front/layer_links.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "ui/frame_state.h"
#include "world_data/tile_table.h"

namespace {

constexpr int wall_tile = 7;

double time_per_call_us(int calls, const std::function<void(int)> &call) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) call(i);
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / calls;
}

// What every picture of the battle asks of the sight rules: the light
// maps of the viewer and, for each creature, whether it is hidden.
void full_update() {
  update_battle_light_map();
  for (int i = 0; i < battle_creature_count; ++i) (void)is_creature_hidden(i);
}

void put_body(int i, int x, int y, int side, int race) {
  BattleCreature &c = battle_creatures[i];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  std::snprintf(c.name, sizeof c.name, "Creature %d", i);
  copy_text(c.indefinite_name, c.name);
  c.x = x;
  c.y = y;
  c.side = c.initial_side = side;
  c.character_index = i < party_body_count ? i : no_character;
  c.hit_points = c.max_hit_points = 30;
  c.template_ = c.kill_template = i < party_body_count ? 0 : 20 + i % 30;
  c.sprite_cell_x = 20 * (i % 40);
  c.sprite_cell_y = 200 + 16 * (i / 40);
  c.facing = 2;
  c.own_index = i;
  if (i < party_body_count) {
    Character &m = characters[i];
    std::snprintf(m.name, sizeof m.name, "Member %d", i);
    m.race = race;
    m.hit_points = m.max_hit_points = 30;
    m.portrait_x = c.sprite_cell_x;
    m.portrait_y = c.sprite_cell_y;
  }
  battle_view.build_creature_sprites(i, 0);
}

void report(const char *field) {
  const int calls = 2000;
  active_creature = 0;
  centre_camera_on_active();
  const double party_eyes = time_per_call_us(calls, [](int i) {
    active_creature = i % party_body_count;
    full_update();
  });
  const double monster_eyes = time_per_call_us(calls, [](int i) {
    active_creature = party_body_count + i % 50;
    full_update();
  });
  // A square far off changes its sight each time, so no kept ray is used.
  const double first_after_change = time_per_call_us(calls / 4, [](int i) {
    sight_grid[battle_square_index(0, 0)] = i % 2;
    active_creature = party_body_count + i % 50;
    full_update();
  });
  active_creature = 0;
  const double frame = time_per_call_us(calls, [](int) { draw_battle_screen(); });
  // What the frames show, from every creature's eyes in turn: a change to the
  // drawing that keeps the pictures keeps this.
  uint32_t sum = 2166136261u;
  for (int i = 0; i < battle_creature_count; ++i) {
    active_creature = i;
    centre_camera_on_active();
    draw_battle_screen();
    BITMAP *shown = platform::screen_bitmap();
    for (int y = 0; shown && y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) sum = (sum ^ shown->line[y][x]) * 16777619u;
  }
  active_creature = 0;
  std::printf("battle_screen: %s: full sight and light update %.1f us with a member's eyes, %.1f us with a "
              "monster's, %.1f us the first after the sight grid changed; whole frame drawn %.1f us; "
              "frames checksummed %08x\n",
              field, party_eyes, monster_eyes, first_after_change, frame, sum);
}

}  // namespace

int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  platform::set_graphics_mode(1);
  seed_random(1);
  create_working_bitmaps();
  // A sheet of noise, so that every masked copy has pixels to skip and to draw.
  auto noise = [] {
    BITMAP *sheet = create_bitmap_ex(8, 2560, 1216);
    for (int y = 0; y < 1216; ++y)
      for (int x = 0; x < 2560; ++x) putpixel(sheet, x, y, (x * 7 + y * 13) % 5 ? (x ^ y) & 0xff : 0);
    return sheet;
  };
  graphics_sheet = noise();
  for (BITMAP **sheet : {&dithered_graphics_sheet, &stone_sheet, &ice_sheet}) *sheet = noise();
  for (int n = 0; n < block_count; ++n) {
    set_block_sight(n, 1);
    blocks[n].missiles_pass = 1;
    blocks[n].picture_x = 32 * (n % 60);
    blocks[n].picture_y = 0;
    blocks[n].overlay_x = -1;
  }
  set_block_sight(wall_tile, 0);
  blocks[wall_tile].impassable = 1;
  game.init_creature_templates();
  game.TransparentItems = 0;
  game.AlwaysShowEnemyFacing = 1;

  reset_battle_state();
  battle_flag = 1;
  battle_view.prepare_battle_pictures();
  for (int x = 0; x < battle_grid_stride; ++x)
    for (int y = 0; y < battle_grid_stride; ++y) battle_grid[battle_square_index(x, y)] = 0;
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  battle_light_level = battle_dark;
  battle_view.render_battle_background();
  rebuild_sight_grid();

  static const int races[8] = {RACE_HUMAN, RACE_DWARF, RACE_ELF, RACE_ORC, RACE_TROLL, RACE_HUMAN, RACE_GOLEM, RACE_HALFLING};
  for (int m = 0; m < party_body_count; ++m) put_body(m, 24 + m % 4, 25 + m / 4, side_party, races[m]);
  battle_creature_count = party_body_count + 50;
  for (int e = 0; e < 50; ++e)
    put_body(party_body_count + e, 3 + (e * 11) % 48, 3 + (e * 17) % 48, side_enemy, 0);
  for (int i = 0; i < battle_creature_count; ++i) initiative_list[i] = {0, i};
  report("open field, 8 members and 50 enemies, in the dark");
  battle_light_level = battle_lit;
  report("open field, 8 members and 50 enemies, lit");

  // 150 walls and webs, laid straight into the table (as the spells leave them).
  for (int k = 0; k < 150; ++k) {
    BattlefieldObject &o = battlefield_objects[k];
    o.type = k % 2 ? object_web : object_wall;
    o.x = static_cast<int16_t>(2 + (k * 7) % 50);
    o.y = static_cast<int16_t>(2 + (k * 13) % 50);
    o.duration = 5;
    o.strength = 30;
  }
  battlefield_object_count = 150;
  rebuild_sight_grid();
  report("the same with 150 walls and webs, lit");
  battle_light_level = battle_dark;
  report("the same with 150 walls and webs, in the dark");
  return 0;
}
