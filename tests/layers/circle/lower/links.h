// A lower folder's table that a higher one fills, and a helper of its own
// the higher one calls back.
#pragma once

struct Links {
  void (*hook)();
};
extern Links links;

void lower_helper();
void lower_run();
