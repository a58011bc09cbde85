// The questions the monster rules, the spells and the music ask about the
// battlefield. Not built yet beyond the plain ones: the searches find nobody.
#include "battle/battle_queries.h"

#include <cmath>

#include "battle/battle_creatures.h"
#include "spells/spell_table.h"

int is_present(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  return c.dead == 0 && c.effects[SPELL_REALITY_RIPPLE] == 0 ? 1 : 0;
}

int pick_random_creature_of_side(int) { return -1; }
int count_side_in_area(int, int, int, int) { return 0; }
int has_disabling_effect(int) { return 0; }
int find_disabled_ally(int) { return -1; }
int find_wounded_creature(int) { return -1; }
int find_heavily_bleeding_creature(int) { return -1; }
int find_stunned_or_confused_creature(int) { return -1; }
int has_adjacent_enemy(int) { return 0; }
int is_engaged_in_melee(int) { return 0; }
int can_reach_enemy(int) { return 0; }
int pick_random_enemy_in_sight(int) { return -1; }
int pick_adjacent_creature(int, int) { return -1; }
int nearest_visible_enemy(int, int) { return -1; }

int creature_distance(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return -1;
  double dx = battle_creatures[a].x - battle_creatures[b].x, dy = battle_creatures[a].y - battle_creatures[b].y;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int in_gladiator_arena() {
  static const int arena_kinds[] = {109, 110, 111, 118, 119, 354, 356};
  if (battle_creature_count <= first_monster_record) return 0;
  for (int kind : arena_kinds)
    if (battle_creatures[first_monster_record].template_ == kind) return 1;
  return 0;
}
