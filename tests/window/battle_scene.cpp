/*
 * Builds one fixed battle from a table of scenes and draws it. A scene found by name goes to
 * show_scene, which loads its level, fills the party, seeds the random numbers and generates the
 * field. Bodies and enemies come after that, since the search for free squares needs the finished
 * field. All of it works on the game's globals, which are overwritten and not put back here.
 */
#include "window/battle_scene.h"

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_generation.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/item_operations.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "world_data/level_numbers.h"

namespace battle_scene {

namespace {

const SceneEnemy odrewold_enemies[] = {{32, 31, 24, 1}, {32, 33, 26, 4}, {20, 20, 31, 9}, {18, 22, 24, 3}};
const SceneEnemy anhsirk_enemies[] = {{77, 29, 25, 1}, {77, 23, 27, 6}, {218, 30, 30, 4}, {219, 24, 31, 9}};

// The last value is written by hand, and show_scene reads that many enemies, so it must not exceed
// the list's length.
const Scene scenes[] = {
    {"town", 1, 33, 28, 17, 12, odrewold_enemies, 4},
    {"world", 0, 30, 40, 23, 12, odrewold_enemies, 4},
    {"anhsirk", level_anhsirk_map, 30, 55, 23, 22, anhsirk_enemies, 4},
};

// An empty party slot, and a member made in one.
Character &empty_member(int m) {
  // clear_item comes after the memset, which would wipe whatever it sets. The slot stays dead and
  // named #NOTHING unless make_member overwrites both.
  Character &c = characters[m];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.backpack) clear_item(item);
  for (Item &item : c.worn) clear_item(item);
  std::strcpy(c.name, "#NOTHING");
  c.dead = 1;
  return c;
}

void make_member(int m, const char *name, int race, int portrait_x, int portrait_y, int hit_points) {
  Character &c = empty_member(m);
  copy_text(c.name, name);
  c.dead = 0;
  c.own_index = static_cast<int16_t>(m);
  c.race = race;
  c.level = 1;
  c.portrait_x = portrait_x;
  c.portrait_y = portrait_y;
  c.hit_points = hit_points;
  c.max_hit_points = 30;
  c.magic_points = 4;
  c.max_magic_points = 10;
  c.hunger = c.hunger_limit = 150;
}

// The names, square, side and picture cell every body of the scene takes.
BattleCreature &place(int i, const char *name, const char *a_name, const char *the_name, int x, int y, int side,
                      int cell_x, int cell_y, int facing) {
  BattleCreature &b = battle_creatures[i];
  copy_text(b.name, name);
  copy_text(b.indefinite_name, a_name);
  copy_text(b.definite_name, the_name);
  b.x = x;
  b.y = y;
  b.side = b.initial_side = side;
  b.sprite_cell_x = cell_x;
  b.sprite_cell_y = cell_y;
  b.facing = facing;
  // Facings 1, 4, 7 and 8 mirror the picture: party bodies, placed with 8, are mirrored, an enemy
  // with 9 is not.
  b.mirrored = facing == 4 || facing == 7 || facing == 1 || facing == 8;
  b.own_index = i;
  return b;
}

// The slot number is the member's number, which is why show_scene can poison member 3 through
// battle_creatures[3]. The character must be filled first, as its values are copied.
void place_body(int m, int x, int y) {
  const Character &c = characters[m];
  BattleCreature &b = place(m, c.name, c.name, c.name, x, y, side_party, c.portrait_x, c.portrait_y, 8);
  b.character_index = m;
  b.dead = c.dead;
  b.hit_points = c.hit_points;
  b.max_hit_points = c.max_hit_points;
  b.magic_points = c.magic_points;
  b.max_magic_points = c.max_magic_points;
  b.action_points = 12;
  battle_view.build_creature_sprites(m, 0);
}

// With no slot left the enemy is dropped silently, and show_scene still returns 0. A template
// without positive hit points gets 10.
void place_enemy(int kind, int x, int y, int facing) {
  int i = alloc_creature_slot();
  if (i < 0) return;
  const CreatureTemplate &t = creature_template(kind);
  BattleCreature &b = place(i, t.Name, t.AName, t.TheName, x, y, side_enemy, t.ImageX, t.ImageY, facing);
  copy_text(b.flag_codes, t.Codes);
  b.character_index = no_character;
  b.dead = 0;
  b.hit_points = b.max_hit_points = t.HitPoints > 0 ? t.HitPoints : 10;
  b.template_ = b.kill_template = kind;
  b.size = t.Size;
  battle_view.build_creature_sprites(i, 0);
}

// A free square at or near (x, y) for a body, searched outwards.
Square near_free(int x, int y) {
  // Each pass widens the search by one square on every side, so the first hit is among the
  // nearest, counting the larger of dx and dy. A visibility cell is 6 squares wide and high: (26,
  // 28) reads entry 4 * 9 + 4 = 40.
  for (int r = 0; r < 10; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (is_square_free(x + dx, y + dy, 1) &&
            battle_visible_cells[((x + dx) / 6) * 9 + (y + dy) / 6] != 0)
          return {x + dx, y + dy};
  // Nothing found within 9 squares: the wanted square comes back although it failed the test, so
  // the result may be taken.
  return {x, y};
}

}  // namespace

const Scene *find_scene(const char *name) {
  for (const Scene &s : scenes)
    if (std::strcmp(s.name, name) == 0) return &s;
  return nullptr;
}

int show_scene(const Scene &scene) {
  // The only failure that is reported, and it returns before the current level, party cell and
  // hour are changed.
  if (stage_level_map_file(scene.level) != 0) return -1;
  apply_staged_level_map();
  current_level = scene.level;
  load_level_light_map();
  party_x = scene.party_x;
  party_y = scene.party_y;
  game_clock.hour = scene.hour;
  for (int x = 0; x < level_grid_side; ++x)
    for (int y = 0; y < level_grid_side; ++y) explored_cells[cell_index(x, y)] = 1;

  make_member(0, "Aldric", RACE_HUMAN, 16, 192, 30);
  make_member(1, "Brenna", RACE_DWARF, 32, 224, 12);
  make_member(2, "Corwin", RACE_HUMAN, 80, 192, 5);
  make_member(3, "Dagny", RACE_HUMAN, 64, 192, 30);
  for (int m = 4; m < 8; ++m) empty_member(m);
  spellcaster_flags[2] = 1;

  reset_battle_state();
  battle_flag = 1;
  battle_view.prepare_battle_pictures();
  // Seeding right before the generation keeps earlier random draws from changing the field.
  seed_random(scene.seed);
  generate_battle_map();
  rebuild_sight_grid();
  battle_creature_count = party_body_count;
  for (int m = 0; m < party_body_count; ++m) {
    battle_creatures[m].dead = 1;
    battle_creatures[m].own_index = m;
    battle_creatures[m].character_index = no_character;
  }
  static const int body_at[4][2] = {{26, 28}, {27, 28}, {26, 29}, {28, 29}};
  for (int m = 0; m < 4; ++m) {
    Square s = near_free(body_at[m][0], body_at[m][1]);
    place_body(m, s.x, s.y);
  }
  for (int e = 0; e < scene.enemy_count; ++e) {
    const SceneEnemy &enemy = scene.enemies[e];
    Square s = near_free(enemy.x, enemy.y);
    place_enemy(enemy.kind, s.x, s.y, enemy.facing);
  }
  active_creature = 0;
  battle_creatures[3].effects[STATUS_POISONED] = 1;
  battle_creatures[1].bleeding = 2;
  // Uses the active creature set above, so the view is centred on member 0.
  centre_camera_on_active();
  battle_panel_mode = panel_creature_status;
  draw_battle_screen();
  show_battle_message("A wolf howls in the distance.");
  return 0;
}

}  // namespace battle_scene
