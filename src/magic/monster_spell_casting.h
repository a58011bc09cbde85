// One cast of a creature the monster rules play: the roll from the skill it
// is given, the cost, and the effect on targets it finds itself.
#pragma once

#include <cstdint>

#include "spells/spell_state.h"  // mana_usage

// Scripted acts, outside the spell table.
constexpr int scripted_vanish = 10001;
constexpr int scripted_scotia_morph = 10002;
// The skill of a scroll read by a monster, and of the scripted acts.
constexpr int scroll_casting_skill = 32000;
constexpr int scripted_casting_skill = 1000;

// mana_usage is as it was before when it returns.
void cast_monster_spell(int caster, int spell, int skill);

// The monsters set mana_usage for their own casts; the party's next cast
// must not inherit it. Puts it back when the scope ends, on every return.
class KeptManaUsage {
 public:
  KeptManaUsage() : kept_(mana_usage) {}
  ~KeptManaUsage() { mana_usage = kept_; }
  KeptManaUsage(const KeptManaUsage &) = delete;
  KeptManaUsage &operator=(const KeptManaUsage &) = delete;

 private:
  int32_t kept_;
};
