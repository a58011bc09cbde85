// A lower folder's table that a higher one fills, and the lower functions
// the higher one calls back.
#pragma once

struct Links {
  void (*hook)();
  void (*report)();
  void (*command)(int key);
};
extern Links links;

void lower_helper();
void lower_run();
void notes_show();
void lower_dispatch(int key);
