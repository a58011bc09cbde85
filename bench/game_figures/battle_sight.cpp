/*
 * Times the battle's sight rules on one crowded field, and libtcod's shadowcasting over the same
 * positions. Each row first builds the field afresh from a fixed seed, so all of them meet the
 * same walls and creatures, and a row is skipped with an error when the field can't be built. The
 * two who-sees-whom rows also report how many pairs they found, so a difference between the rules
 * shows beside the difference in time.
 */
#include "game_figures/battle_sight.h"

#include <libtcod/fov.h>

#include <cstdio>
#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_generation.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/party_position.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "world_data/level_numbers.h"

#include "game_figures/scratch_game.h"

namespace figures {

namespace {

// A battlefield built from the dark cave around the party, with 8 members and
// 50 enemies standing on free squares of it.
bool prepare_battlefield() {
  install_party();
  if (!load_level(level_named("cavemen"))) return false;
  auto cells = standing_cells();
  party_x = cells[cells.size() / 2].first;
  party_y = cells[cells.size() / 2].second;
  reset_battle_state();
  battle_flag = 1;
  seed_random(20261219);  // the same field every run
  generate_battle_map();
  rebuild_sight_grid();
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  battle_light_level = get_light_level(current_level);
  battle_creature_count = party_body_count + 50;
  for (int i = 0; i < battle_creature_count; ++i) {
    BattleCreature &c = battle_creatures[i];
    // Zeroing has to come before clear_item, or it would wipe whatever that sets in the carried
    // items.
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.carried_items) clear_item(item);
    std::snprintf(c.name, sizeof c.name, "Creature %d", i);
    copy_text(c.indefinite_name, c.name);
    const int member = i < party_body_count;
    // Members ask for two rows of four, so member 5 starts from (25, 26). Enemies are strewn over
    // 3 to 50 on both axes: creature 9 asks for (6, 12). The pattern repeats after 48, so 8 and 56
    // both ask for (43, 43) and the search for a free square has to part them.
    Square at = member ? find_free_square_near(24 + i % 4, 25 + i / 4, 1)
                       : find_free_square_near(3 + (i * 11) % 48, 3 + (i * 17) % 48, 1);
    if (at.x < 0) return false;
    c.x = at.x;
    c.y = at.y;
    c.side = c.initial_side = member ? side_party : side_enemy;
    c.character_index = member ? i : no_character;
    c.hit_points = c.max_hit_points = 30;
    c.template_ = c.kill_template = member ? 0 : 20 + i % 30;
    c.facing = 2;
    c.own_index = i;
    initiative_list[i] = {0, i};
  }
  return true;
}

}  // namespace

// What every picture and decision of the battle asks of the sight rules: the
// light maps of whoever's eyes are used and, for each creature, whether it
// is hidden from them.
void battle_sight_and_light(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  int i = 0;
  for (auto _ : state) {
    // Each pass looks through the next creature's eyes, wrapping at the end, so the time is
    // averaged over many standpoints.
    active_creature = i;
    if (++i == battle_creature_count) i = 0;
    centre_camera_on_active();
    update_battle_light_map();
    for (int c = 0; c < battle_creature_count; ++c) benchmark::DoNotOptimize(is_creature_hidden(c));
  }
  active_creature = 0;
}

// Who sees whom: every creature's sight of every other one.
void battle_sight_ours(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  int pairs_seen = 0;
  for (auto _ : state) {
    // Reset on every pass, so the counter holds one sweep and not the sum of all. Pairs are
    // ordered: 58 creatures give at most 58 * 57 = 3306.
    pairs_seen = 0;
    for (int a = 0; a < battle_creature_count; ++a)
      for (int b = 0; b < battle_creature_count; ++b)
        if (a != b) pairs_seen += creatures_in_sight(a, b);
    benchmark::DoNotOptimize(pairs_seen);
  }
  state.counters["pairs seen"] = pairs_seen;
}

// One field of view is computed per creature and the others are then looked up in it, where our
// rules are asked about each pair. The map is built before the timed loop.
void battle_sight_libtcod(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  TCOD_Map *map = TCOD_map_new(battle_field_side, battle_field_side);
  for (int x = 0; x < battle_field_side; ++x)
    for (int y = 0; y < battle_field_side; ++y)
      TCOD_map_set_properties(map, x, y, sight_grid[battle_square_index(x, y)] != 0, true);
  int pairs_seen = 0;
  for (auto _ : state) {
    pairs_seen = 0;
    for (int a = 0; a < battle_creature_count; ++a) {
      // Radius 0 means no limit to libtcod, so distance alone hides nobody.
      TCOD_map_compute_fov(map, battle_creatures[a].x, battle_creatures[a].y, 0, true, FOV_SYMMETRIC_SHADOWCAST);
      for (int b = 0; b < battle_creature_count; ++b)
        if (a != b) pairs_seen += TCOD_map_is_in_fov(map, battle_creatures[b].x, battle_creatures[b].y);
    }
    benchmark::DoNotOptimize(pairs_seen);
  }
  state.counters["pairs seen"] = pairs_seen;
  TCOD_map_delete(map);
}

}  // namespace figures
