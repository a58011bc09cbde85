// One spark of an explosion, as the effect pictures move them. Its angle is
// an integer used as radians, so the 360 values callers draw scatter over
// the whole circle with no order.
#pragma once

#include <cstdint>

class Particle {
 public:
  Particle();
  virtual ~Particle();

  double speed;   // pixels per frame
  int32_t angle;
  int32_t colour;
  double y;       // background pixels
  double x;

  void step();
};
