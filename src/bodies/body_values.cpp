// A battle body's values by its number, bounded to the table.
#include "bodies/body_values.h"

#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"

namespace {

// Battle records are reached through battle_record here; when it gives null, reads return 0 and
// writes are dropped, so callers may pass a number without testing it first. Status slots and
// resistance kinds get a second bound of their own before they index an array in the record.
constexpr int resistance_kinds = 5;

// Accepts 0..399, the same slots a party member's status array has.
int slot_in_range(int slot) { return slot >= 0 && slot < status_count; }

}  // namespace

int battle_creature_hit_points(int i) { return battle_record(i) ? battle_record(i)->hit_points : 0; }

int battle_creature_max_hit_points(int i) { return battle_record(i) ? battle_record(i)->max_hit_points : 0; }

// Stores both numbers as given: nothing holds current at or below maximum, and the dead field
// stays as it was.
void set_battle_creature_hit_points(int i, int hit_points, int max_hit_points) {
  if (!battle_record(i)) return;
  battle_record(i)->hit_points = hit_points;
  battle_record(i)->max_hit_points = max_hit_points;
}

int battle_creature_dead(int i) { return battle_record(i) ? battle_record(i)->dead : 0; }

int battle_creature_bleeding(int i) { return battle_record(i) ? battle_record(i)->bleeding : 0; }

int battle_creature_effect(int i, int slot) { return battle_record(i) && slot_in_range(slot) ? battle_record(i)->effects[slot] : 0; }

void set_battle_creature_effect(int i, int slot, int value) {
  if (battle_record(i) && slot_in_range(slot)) battle_record(i)->effects[slot] = value;
}

int battle_creature_is_confused(int i) { return battle_record(i) ? battle_record(i)->is_confused() : 0; }

int battle_creature_damage(int i) { return battle_record(i) ? battle_record(i)->damage : 0; }

int battle_creature_attack_mode(int i) { return battle_record(i) ? static_cast<int>(battle_record(i)->attack_mode) : 0; }

// Weight is looked up in the creature's template, not in the battle record.
int battle_creature_body_weight(int i) { return battle_record(i) ? creature_template(battle_record(i)->template_).Weight : 0; }

int battle_creature_resistance(int i, int kind) {
  return battle_record(i) && kind >= 0 && kind < resistance_kinds ? battle_record(i)->resistances[kind] : 0;
}
