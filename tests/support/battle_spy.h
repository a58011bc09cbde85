// Test support: a battle that only records how the world asked for it, in
// place of the battle's own while a spy lives.
#pragma once

#include <vector>

#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"

namespace test {

// One call of run_battle as the battle saw it.
struct BattleCall {
  int kind, side, group;
  LevelNpc record;  // the group record fought
  ItemList loot;    // work_item_list at the call
};

class BattleSpy {
 public:
  BattleSpy() : kept_(battle_entry.run_battle) {
    battle_entry.run_battle = &record;
    calls().clear();
    during() = nullptr;
  }
  ~BattleSpy() {
    battle_entry.run_battle = kept_;
    during() = nullptr;
  }
  BattleSpy(const BattleSpy &) = delete;
  BattleSpy &operator=(const BattleSpy &) = delete;

  static std::vector<BattleCall> &calls() {
    static std::vector<BattleCall> recorded;
    return recorded;
  }
  // What the battle does besides recording (a defeat, the end of a rest),
  // or null.
  static void (*&during())() {
    static void (*hook)() = nullptr;
    return hook;
  }

 private:
  static void record(int kind, int side, int group) {
    BattleCall call{kind, side, group, {}, work_item_list};
    if (LevelNpc *r = battle_group_record(group)) call.record = *r;
    calls().push_back(call);
    if (during()) during()();
  }
  void (*kept_)(int, int, int);
};

}  // namespace test
