// A lower folder's table of effects that a higher one fills in one
// aggregate assignment; the last member closes the circle.
#pragma once

struct EffectLinks {
  int (*hostile)(int target);
  void (*spray)(int x, int y);
  void (*storm)(int strength);
  void (*burst)(int strength);
};
extern EffectLinks effect_links;

void lower_monster_turn(int strength);
