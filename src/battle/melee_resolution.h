// Every weapon blow of a battle: a melee attack, a guard's strike, an arrow
// or bolt that reached its target, a thrown weapon. It rolls to hit and for
// damage, reports the blow, applies it and everything that follows.
#pragma once

// hand of resolve_melee_attack.
constexpr int blow_ordinary = -1;
constexpr int blow_thrown_right = 1;  // with context_mode context_thrown_weapon_blow
constexpr int blow_thrown_left = 2;

enum AimedPart {
  aim_none = 0,
  aim_brain = 1,
  aim_heart = 2,
  aim_guts = 3,
  aim_lungs = 4,
};

// A roll of this or more hits.
constexpr int hit_roll_needed = 80;

void resolve_melee_attack(int attacker, int defender, int hand);
int creature_db(int creature);
int creature_ac(int creature);
// 0 (in front or away), 3 (a flank), 2, 1 (directly behind).
int attack_angle(int attacker, int defender);

// What the distance of a missile adds to the roll and the factor it puts on
// the damage: the first columns for a party member shooting anything but a
// bow, the second for every other shooter.
struct MissileTerms {
  int roll;
  double damage_factor;
};
MissileTerms missile_distance_terms(int first_columns, int squares);
