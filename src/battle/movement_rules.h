// How creatures move over the battlefield: the greedy straight walk, what
// the square a creature stands on does to it, floundering in water and
// sliding on ice.
#pragma once

enum WalkMode {
  walk_test_reach = 0,   // other creatures never block; steps taken, or -1
  walk_step = 1,         // moves the creature on the start square one step; 1 or -1
  walk_first_key = 2,    // the key code of the first step, or -1
};

// The walk from (x0, y0) towards (x1, y1). -1 when no step can be taken,
// when a one-square mover already stands on the target, or after 1000
// steps of a reach test.
int trace_line_of_movement(int x0, int y0, int x1, int y1, int mode);

// Poison clouds, webs, fire and burning liquid on the active creature's
// square, and the drowning test of a swimmer.
void apply_square_effects(int creature);
void check_drowning();
void slide_on_ice(int creature, int direction);
