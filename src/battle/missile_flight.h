// Things flying over the battlefield: arrows, bolts and thrown weapons, the
// invisible test flights (line of fire, path probes), the ice fragments of
// a Blizzard burst and the breath of two monsters. The rules here decide
// where a flight goes, where it stops and what it hurts; each step is drawn
// by the view. Positions are background pixels (32 per square).
#pragma once

#include <cstdint>

enum MissileFlight {
  flight_line_test = 0,      // not drawn; -1 when the path is stopped
  flight_missile = 1,        // an arrow or a bolt
  flight_thrown_weapon = 2,  // lands where it stops, or flies back
  flight_path_probe = 3,     // not drawn; the stop square goes to path_stop_x, path_stop_y
};

// Breath kinds (also damage kinds).
constexpr int breath_green_dragon = 10402;
constexpr int breath_hellsnake = 10403;

// One remembered position of a flying missile; (-1, -1) holds none yet.
struct TrailPoint {
  double x;
  double y;
};
void init_unset_point(TrailPoint &point);

struct ShrapnelFragment {
  double vx;
  double vy;
  double x;
  double y;
  int32_t target_x;  // the square it flies to
  int32_t target_y;
  int32_t square_x;  // the square it was last seen in
  int32_t square_y;
  int32_t done;
};

// In the battle's state record (battle/battle_run_state.h): returning_throw,
// set by the throw commands before a flight; thrown_item_slot, a thrown
// weapon's hand (0 right, 1 left: the hand a stopped throw drops from), or
// the backpack slot of a thrown item; throw_hits_creature; path_stop_x and
// path_stop_y, where the last path probe was stopped.

// From the top-left corner of the start square to that of the target square.
// 0 when the flight reached the target square, -1 when it was stopped.
int animate_missile(double x1, double y1, double x2, double y2, int kind);
// The burst of the Blizzard missile on square (x, y); its fragments hurt.
void animate_shrapnel(int x, int y);
// A breath from the breathing creature's square to the target's; it hurts
// every other creature whose square it enters.
void animate_projectile(int sx, int sy, int tx, int ty, int kind);

#include "battle/battle_run_state.h"
