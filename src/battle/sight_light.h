// Sight and light on the battlefield: which squares let sight through,
// which blocks the party has discovered, the lines of sight and of fire,
// the light maps of the creature whose eyes are used, and whether a
// creature can be seen. The light maps are plain tables: the view reads
// them, the rules build them.
#pragma once

#include <cstdint>

#include "battle/battle_grid.h"

constexpr int light_map_side = 96;

enum BattleLightLevel : int32_t {
  battle_dark = 0,
  battle_lit = 1,
  battle_half_light = 2,
};

// Light values of a square.
constexpr uint8_t light_none = 0, light_dim = 1, light_light = 2, light_bright = 3;

// sight_grid, battle_visible_cells, the two light maps and
// battle_light_level are in the battle's state record
// (battle/battle_run_state.h).

// The value of a square of a light map; 0 outside the map.
int light_at(const uint8_t *map, int x, int y);
// A filled disc of that value on a light map, covering the squares the
// library's circlefill covers; clipped to the map.
void fill_light_disc(uint8_t *map, int x, int y, int radius, uint8_t value);

void rebuild_sight_grid();
int battle_line_of_sight(int x0, int y0, int x1, int y1);
int squares_in_sight(int x0, int y0, int x1, int y1);
int creatures_in_sight(int a, int b);
// By the invisible test flight; squares off the field stop it.
int has_line_of_fire(int a, int b);
int has_line_of_fire_xy(int x0, int y0, int x1, int y1);

int seen_by_party(int creature);
int seen_by_party_detecting_invisible(int creature);
int is_square_dark(int creature);
// 1 when the viewer cannot see the creature. Changes nothing (the view asks it).
int is_creature_hidden(int creature);
// Makes the asking creature the viewer for the test and puts everything back.
int can_see_creature(int viewer, int target);

void mark_visible_cells();
void mark_visible_cells_for(int creature);
int light_radius(int creature, int level);
void draw_light_circles();
void draw_light_spell_circles(int level);
void update_battle_light_map();

// Whose eyes the battle view uses: viewpoint_creature while active_creature
// is no_active_creature, else active_creature.
int battle_viewer();
// The view shows nothing (a blind party viewer).
int viewer_sees_nothing();
// 0, or the viewer's hallucination kind + 1 while a party viewer hallucinates.
int viewer_hallucination();

// The kept answers of the field of view and the lamps, found again on their
// next use.
void forget_kept_sight();

#include "battle/battle_run_state.h"
