// Magic missiles and thrown things that settle where they end: darts,
// bolts, balls, the Blizzard missile, boulders, poison spores, a thrown head
// and an item thrown from the backpack; and the explosion of a ball.
#pragma once

#include <cstdint>

#include "battle/missile_flight.h"  // TrailPoint

// Kinds besides the spell identifiers.
constexpr int thrown_boulder = 378;
constexpr int thrown_spore = 504;
constexpr int thrown_head = 6432;
constexpr int thrown_backpack_item = 6433;

// What the view draws of one step of such a flight. The thrown head's turn
// is the view's own (a cosmetic draw).
struct SpellMissileFrame {
  int32_t kind;
  double head_x;          // background pixels
  double head_y;
  TrailPoint trail[6];    // oldest first; unset points hold no position
};

// Fire, Cold and Shock Dart, Firebolt, Cold Bolt, Shock Bolt.
int is_dart_or_bolt(int kind);
int is_dart(int kind);

// From the top-left corner of the thrower's square to that of the target
// square; 0 when it reached the target square, -1 when stopped on the way.
int animate_spell_missile(int kind, double x1, double y1, double x2, double y2);
// Hurts every creature of the 3 x 3 squares around (x, y) once.
void explode_ball(int x, int y, int spell);
