// What the battle keeps for the whole process, not reset with the game: the
// view's working pictures and what it composed last, its own dice, the
// answers the field of view keeps while the grids stay the same, and the
// terrain painter's working origin. Nothing here is saved or read by a rule
// as game state; a fresh game finds the kept answers still right or checks
// them against the grids first.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/battle_grid.h"   // Square, battle_grid_stride
#include "battle/sight_light.h"   // light_map_side
#include "bodies/battle_creatures.h"  // battle_creature_capacity

struct BITMAP;  // the library's, named without including it
class Particle;

// The window's squares and what sticks into it, as the view indexes them.
constexpr int window_index_columns = 25, window_index_rows = 15;

// Quick combat composes the window once a turn; the turn of the frame
// composed last, or none.
struct ComposedTurn {
  int32_t round = -1, turn = -1;
};

// A box of pixels; empty while w or h is 0.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The answers of squares_in_sight kept for one square the rays start from.
constexpr int kept_sight_origins = 32;
struct OriginSight {
  int origin;  // x * 54 + y of the square the rays start from, -1 unused
  uint32_t last_use;
  uint8_t answer[battle_field_side * battle_field_side];
};

struct battle_process_record {
  // The view's pictures, made the first time they are needed.
  BITMAP *view_bitmap = nullptr;
  BITMAP *status_panel_bitmap = nullptr;  // 640 x 96
  BITMAP *sprite_work_bitmaps[4]{};       // one per size code
  // Where the pictures of the view's current pass go.
  BITMAP *canvas = nullptr;
  // The creature and the object on each window square, -1 none.
  int window_creatures[window_index_rows][window_index_columns]{};
  int window_objects[window_index_rows][window_index_columns]{};
  ComposedTurn composed_turn;
  // The work pictures the view made, by creature index. The view owns them
  // here, not through the records: a record that is cleared or copied leaves
  // them neither lost nor freed twice, and a copy draws from the sheet.
  BITMAP *made_sprites[battle_creature_capacity][4]{};
  // The one-square kinds a hallucinating member may see, gathered once.
  std::vector<int> one_square_kinds;
  bool one_square_kinds_gathered = false;
  // The picture a magic missile carries, kept until the flight ends.
  BITMAP *missile_work_picture = nullptr;
  // The thrown head's turn, 1/256 of a full turn.
  int thrown_head_turn = 0;
  // Where an arrow's streak was last drawn on back_buffer over the flight's
  // clean picture, erased from it at the next step; empty when back_buffer
  // holds the clean picture or what it holds is not known.
  PixelBox streak_box;
  // The terrain picture with the decals over it, as the window shows them,
  // and the part of the battlefield to fold again before the window is next
  // composed (the terrain or its decals changed there).
  BITMAP *ground_picture = nullptr;
  PixelBox ground_to_fold;
  // The terrain picture and the decals' the ground was folded from.
  BITMAP *ground_folded_from[2]{};
  Particle *shrapnel_sparks = nullptr;
  // The view's own dice (battle/effect_random.h).
  uint32_t effect_random_state = 0x9e3779b9u;

  // The top-left square of the block the terrain painter is painting.
  int paint_block_x0 = 0, paint_block_y0 = 0;

  // The field of view's kept answers and the sight grid they were found on.
  OriginSight kept_sight[kept_sight_origins]{};
  uint32_t sight_grid_kept[battle_grid_stride * battle_grid_stride]{};
  int kept_sight_valid = 0;
  uint32_t sight_use_clock = 0;
  // The squares of the lamp tile and the grid they were found on.
  Square lamp_squares[battle_built_side * battle_built_side]{};
  int lamp_count = 0;
  uint16_t lamp_grid_kept[battle_grid_stride * battle_grid_stride]{};
  int lamps_valid = 0;
  // The light maps of whoever moves, kept while another's sight is tried.
  uint8_t kept_light[light_map_side * light_map_side]{};
  uint8_t kept_enemy_light[light_map_side * light_map_side]{};
};
extern battle_process_record battle_process;
