// A battle view for the flight tests: silent, but every step of a flight is
// kept with what it was given, and the messages and calls are recorded.
#pragma once

#include <vector>

#include "battle/battle_grid.h"
#include "battle/spell_missile.h"

namespace battle_test {

struct MissileStep {
  double head_x, head_y, tail_x, tail_y;
};

struct FlightRecord {
  std::vector<int> flight_clips;          // begin_flight, in order
  int renewed = 0;                        // renew_flight_picture
  int ended = 0;                          // end_flight
  std::vector<MissileStep> missile_steps;
  std::vector<SpellMissileFrame> spell_steps;
  std::vector<Square> shrapnel_bursts;
  std::vector<int> shrapnel_flying;       // fragments still flying at each frame
  std::vector<int> shrapnel_counts;       // fragments of the burst at each frame
  std::vector<Square> breath_squares;     // the square of each breath step
  std::vector<Square> explosions;         // animate_ball_explosion, as squares
  std::vector<int> impacts;               // animate_missile_spell, by spell
  int screens = 0;                        // draw_screen
};

FlightRecord &flight_record();
// battle_view := the recorder (recorded_messages and recorded_view_calls
// start empty).
void install_flight_recorder();

}  // namespace battle_test
