// The questions the monster rules, the spells and the music ask about the
// battlefield. They read only; the random choices draw from random.
#include "battle/battle_queries.h"

#include <cmath>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/movement_rules.h"
#include "battle/sight_light.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_table.h"

namespace {

// The eight squares around a creature's square, in numpad order.
template <typename Visit>
void around(const BattleCreature &c, Visit visit) {
  // Top row first, left to right. The order fixes how candidate lists are filled, and so which
  // creature a given random number picks.
  static const int directions[] = {7, 8, 9, 4, 6, 1, 2, 3};
  for (int d : directions) {
    Square s = square_in_direction(c.x, c.y, d);
    visit(s.x, s.y);
  }
}

int is_invisible(const BattleCreature &c) { return c.effects[STATUS_INVISIBLE] != 0; }

// A random pick from a list of creatures; -1 for an empty list.
struct Candidates {
  // A creature covering several neighbouring squares may be added once for each of them, which
  // makes it likelier to be picked; entries beyond the capacity are dropped.
  int list[battle_creature_capacity * 2];
  int count = 0;
  void add(int creature) {
    if (count < static_cast<int>(sizeof list / sizeof list[0])) list[count++] = creature;
  }
  // The empty list is answered before random is called, so no number is drawn for it.
  int pick() const { return count == 0 ? -1 : list[random(count)]; }
};

// A scan over the records in use for the first that answers yes.
template <typename Test>
int first_creature(Test test) {
  // Creatures are tried in index order, so the lowest matching index wins and the finders built on
  // this are not random.
  for (int i = 0; i < battle_creature_count; ++i)
    if (test(battle_creatures[i], i)) return i;
  return -1;
}

}  // namespace

int is_present(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  return c.dead == 0 && c.effects[SPELL_REALITY_RIPPLE] == 0 ? 1 : 0;
}

int pick_random_creature_of_side(int side) {
  // Draws over all records in use and rejects those that don't fit, so no list of the side is
  // needed. The scan beforehand both proves that a draw can succeed and supplies the answer should
  // 5000 draws all miss.
  auto fits = [side](int i) { return is_present(i) && battle_creatures[i].side == side; };
  // With nobody of the side present no draw could succeed: none.
  int first = first_creature([&](const BattleCreature &, int i) { return fits(i); });
  if (first == -1) return -1;
  constexpr int draw_limit = 5000;
  for (int n = 0; n < draw_limit; ++n) {
    int drawn = random(battle_creature_count);
    if (fits(drawn)) return drawn;
  }
  return first;
}

// Size is the full side of a box centred on (x, y): 3 gives half 1 and 9 squares, 9 gives half 4
// and 81 squares, any other size counts 0. Squares are counted, not creatures, so a body covering
// four squares of the box adds 4.
int count_side_in_area(int x, int y, int side, int size) {
  int half;
  if (size == 3)
    half = 1;
  else if (size == 9)
    half = 4;
  else
    return 0;
  int n = 0;
  for (int sx = x - half; sx <= x + half; ++sx)
    for (int sy = y - half; sy <= y + half; ++sy) {
      int found = battle_creature_at(sx, sy, -1);
      if (found != -1 && battle_creatures[found].side == side) ++n;
    }
  return n;
}

int has_disabling_effect(int creature) {
  if (!is_creature_index(creature)) return 0;
  static const int slots[] = {SPELL_BLINDNESS, SPELL_CONFUSE_MONSTER, SPELL_SLOW_MONSTER,  SPELL_CHARM,
                              SPELL_WEAKNESS,  SPELL_SLEEP,           STATUS_STUN_MONSTER, STATUS_PARALYSED};
  for (int slot : slots)
    if (battle_creatures[creature].effects[slot] != 0) return 1;
  return 0;
}

// Tests dead alone, not is_present, so a creature under Reality Ripple can be returned here,
// unlike in the three searches that follow.
int find_disabled_ally(int side) {
  return first_creature(
      [side](const BattleCreature &c, int i) { return c.side == side && c.dead == 0 && has_disabling_effect(i); });
}

int find_wounded_creature(int side) {
  return first_creature([side](const BattleCreature &c, int i) {
    return c.side == side && is_present(i) && c.hit_points < c.max_hit_points;
  });
}

int find_heavily_bleeding_creature(int side) {
  // Bleeding of 3 is not enough; 4 is the least that counts.
  return first_creature(
      [side](const BattleCreature &c, int i) { return c.side == side && is_present(i) && c.bleeding > 3; });
}

int find_stunned_or_confused_creature(int side) {
  return first_creature([side](const BattleCreature &c, int i) {
    return c.side == side && is_present(i) && (c.effects[STATUS_CONFUSED] != 0 || c.effects[STATUS_STUNNED] != 0);
  });
}

int has_adjacent_enemy(int creature) {
  if (!is_creature_index(creature)) return 0;
  int found = 0;
  around(battle_creatures[creature], [&](int x, int y) {
    // Passing the creature as excluded keeps its own body from being found when it covers more
    // than one square.
    int other = battle_creature_at(x, y, creature);
    if (other != -1 && are_hostile(creature, other)) found = 1;
  });
  return found;
}

// Stricter than has_adjacent_enemy: the hostile neighbour must also be able to act and be neither
// confused nor asleep, so a sleeping enemy alongside gives 0.
int is_engaged_in_melee(int creature) {
  if (!is_creature_index(creature)) return 0;
  int found = 0;
  around(battle_creatures[creature], [&](int x, int y) {
    int other = battle_creature_at(x, y, creature);
    if (other == -1 || !are_hostile(creature, other)) return;
    const BattleCreature &o = battle_creatures[other];
    if (o.can_act() && !o.is_confused() && o.effects[SPELL_SLEEP] == 0) found = 1;
  });
  return found;
}

int can_reach_enemy(int creature) {
  if (!is_creature_index(creature)) return 0;
  // This flag answers 1 before any enemy is looked at, even when none is left.
  if (test_creature_flag(creature, "UMA")) return 1;
  const BattleCreature &c = battle_creatures[creature];
  bool sees_invisible = test_creature_flag(creature, "DEI");
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &t = battle_creatures[i];
    if (t.dead != 0 || !are_hostile(creature, i)) continue;
    if (is_invisible(t) && !sees_invisible) continue;
    // One enemy with a traceable path is enough; -1 from the trace means that this one can't be
    // reached, and the scan goes on.
    if (trace_line_of_movement(c.x, c.y, t.x, t.y, walk_test_reach) != -1) return 1;
  }
  return 0;
}

int pick_random_enemy_in_sight(int creature) {
  if (!is_creature_index(creature)) return -1;
  Candidates candidates;
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &t = battle_creatures[i];
    // Invisible enemies are left out whatever flags the creature has, unlike in can_reach_enemy
    // and nearest_visible_enemy. The costlier line of fire is tested last.
    if (t.dead != 0 || is_invisible(t) || t.effects[SPELL_REALITY_RIPPLE] != 0 || !are_hostile(creature, i)) continue;
    if (has_line_of_fire(creature, i) == 1) candidates.add(i);
  }
  return candidates.pick();
}

// With any at 1 allies qualify as well as enemies. A creature in missile or fleeing mode gets -1
// without a look at its neighbours.
int pick_adjacent_creature(int creature, int any) {
  if (!is_creature_index(creature)) return -1;
  const BattleCreature &c = battle_creatures[creature];
  if (c.attack_mode == mode_missile || c.attack_mode == mode_fleeing) return -1;
  Candidates candidates;
  around(c, [&](int x, int y) {
    int other = battle_creature_at(x, y, creature);
    if (other != -1 && (any == 1 || are_hostile(creature, other))) candidates.add(other);
  });
  return candidates.pick();
}

// Only invisibility is tested, by the argument or the creature's own flag; no line of sight is
// traced, so an enemy behind a wall can be the answer.
int nearest_visible_enemy(int creature, int see_invisible) {
  if (!is_creature_index(creature)) return -1;
  const BattleCreature &c = battle_creatures[creature];
  bool sees_invisible = see_invisible == 1 || test_creature_flag(creature, "DEI");
  int nearest = -1;
  double best = 500.0;
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &t = battle_creatures[i];
    if (t.dead != 0 || !are_hostile(creature, i)) continue;
    if (is_invisible(t) && !sees_invisible) continue;
    double d = distance(c.x, c.y, t.x, t.y);
    // The strict comparison leaves a tie with the lower index, and only distances under 500 can
    // win.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

int creature_distance(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return -1;
  double dx = battle_creatures[a].x - battle_creatures[b].x, dy = battle_creatures[a].y - battle_creatures[b].y;
  // The fraction is cut off, not rounded: offsets of 3 and 2 give 3.6 and so 3, and a diagonal
  // neighbour is at 1.
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

