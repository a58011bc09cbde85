/*
 * Keeps one shared record of what a flight asks the view to draw. Installing empties that record,
 * takes the silent view, swaps in callbacks that append to the record or count, and passes the
 * result to install_recording_view, so it must come before the flight under test.
 */
#include "battle/flight_recorder.h"

#include "battle/battle_view.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"

namespace battle_test {

namespace {
FlightRecord record;

// Field pixels become squares of 32 by truncation: 70.9 gives 70, then square 2.
Square square_of(double x, double y) { return {static_cast<int>(x) / 32, static_cast<int>(y) / 32}; }
}  // namespace

FlightRecord &flight_record() { return record; }

void install_flight_recorder() {
  record = FlightRecord{};
  BattleView view = silent_battle_view();
  view.draw_screen = [] { ++record.screens; };
  view.begin_flight = [](int rows) { record.flight_clips.push_back(rows); };
  view.renew_flight_picture = [] { ++record.renewed; };
  view.end_flight = [] { ++record.ended; };
  view.draw_missile_step = [](double hx, double hy, double tx, double ty) {
    record.missile_steps.push_back({hx, hy, tx, ty});
  };
  view.draw_spell_missile_step = [](const SpellMissileFrame &f) { record.spell_steps.push_back(f); };
  view.begin_shrapnel = [](int x, int y) { record.shrapnel_bursts.push_back({x, y}); };
  view.draw_shrapnel_step = [](const ShrapnelFragment *fragments, int count) {
    int flying = 0;
    for (int i = 0; i < count; ++i) flying += fragments[i].done == 0;
    record.shrapnel_flying.push_back(flying);
    record.shrapnel_counts.push_back(count);
  };
  view.draw_breath_step = [](int, double x, double y) { record.breath_squares.push_back(square_of(x, y)); };
  // These pixels are relative to the screen, so the camera is added: x 96 with the camera at 10 is
  // square 13.
  view.animate_ball_explosion = [](int x, int y, int) {
    record.explosions.push_back({x / 32 + battle_camera.x, y / 32 + battle_camera.y});
  };
  view.animate_missile_spell = [](int, int, int spell) { record.impacts.push_back(spell); };
  install_recording_view(view);
}

}  // namespace battle_test
