// The inventory tests in a battle: member 2 acts, his body stands on
// (20, 30) with the points a test gives him; what the turn changes of the
// battle is put back when it ends.
#pragma once

#include <cstring>

#include "base/mode_words.h"
#include "battle/battle_run_state.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"

namespace test {

class BattleTurn {
 public:
  static constexpr int acting = 2;
  void begin(int action_points) {
    kept_count = battle_creature_count;
    kept_active = active_creature;
    for (int i = 0; i < 3; i++) kept_bodies[i] = battle_creatures[i];
    for (Item &item : battle_ground_items) clear_item(item);
    battle_flag = 1;
    battle_creature_count = 8;
    active_creature = acting;
    current_character = acting;
    transfer_target = acting;
    BattleCreature &b = body();
    std::memset(b.effects, 0, sizeof b.effects);
    b.x = 20;
    b.y = 30;
    b.dead = 0;
    b.hit_points = b.max_hit_points = 20;
    b.bleeding = 0;
    b.frenzy_rounds = 0;
    inventory_ground_x = 20;
    inventory_ground_y = 30;
    points(action_points);
  }
  void end() {
    battle_creature_count = kept_count;
    active_creature = kept_active;
    for (int i = 0; i < 3; i++) battle_creatures[i] = kept_bodies[i];
  }
  static void points(int n) { body().action_points = static_cast<int16_t>(n); }
  static int points_left() { return body().action_points; }
  static BattleCreature &body() { return battle_creatures[acting]; }

 private:
  int kept_count = 0, kept_active = 0;
  BattleCreature kept_bodies[3];
};

}  // namespace test
