// Things flying over the battlefield: every flight reaches its target
// unseen and hurts nobody.
#include "battle/missile_flight.h"

int32_t returning_throw = 0;
int32_t thrown_item_slot = 0;
int16_t throw_hits_creature = 0;
int32_t path_stop_x = 0;
int32_t path_stop_y = 0;

void init_unset_point(TrailPoint &point) {
  point.x = -1;
  point.y = -1;
}

int animate_missile(double, double, double, double, int) { return 0; }
void animate_shrapnel(int, int) {}
void animate_projectile(int, int, int, int, int) {}

void reset_missile_flight() {
  returning_throw = 0;
  thrown_item_slot = 0;
  throw_hits_creature = 0;
  path_stop_x = 0;
  path_stop_y = 0;
}
