// Whom a creature of the monster rules fights, the waypoint it walks to
// when it can reach no enemy, and its steps: towards the target, or at
// random when it cannot act with purpose; roots, slime and prisons hold it.
#include "battle/monster_targeting.h"

#include <cstdlib>

#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "battle/battle_bodies.h"
#include "characters/member_body.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/command_support.h"
#include "battle/melee_resolution.h"
#include "battle/movement_rules.h"
#include "battle/sight_light.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "battle/target_cursor.h"
#include "characters/character.h"
#include "spells/spell_table.h"

namespace {

constexpr int unreachable_first_draws = 1000;
constexpr int waypoint_samples = 20;
constexpr int unreachable_second_draws = 200;
constexpr int magical_being_draws = 500;
constexpr int reachable_draws = 500;
constexpr double berserk_reach = 500.0;
constexpr double waypoint_start_distance = 999.0;
constexpr int archer_prey_hit_points = 10;
constexpr int repel_undead_reach = 3;
constexpr int roots_break_above = 100;   // random(100) + random(R) above this breaks free
constexpr int slime_break_above = 120;
constexpr int prison_break_above = 145;  // roll_open_d100 + random(R)
constexpr int mud_extra_cost = 4;

// The random step's eight squares, in the order random(8) picks them.
struct Offset {
  int dx, dy;
};
constexpr Offset random_steps[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// The order in which a creature is found boxed in.
constexpr Offset neighbours[8] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

int alive(int k) { return battle_creatures[k].dead == 0; }
int out_of_battle(int k) { return battle_creatures[k].effects[SPELL_REALITY_RIPPLE] != 0; }
// An invisible creature can be picked only by a chooser with the DEI flag.
int visible_to(int chooser, int k) {
  return battle_creatures[k].effects[STATUS_INVISIBLE] == 0 || test_creature_flag(chooser, "DEI");
}

int straight_walk_free(int x0, int y0, int x1, int y1) {
  // The trace that move_step makes with walk_step, here in its testing mode; -1 means the straight
  // way is barred.
  return trace_line_of_movement(x0, y0, x1, y1, walk_test_reach) != -1;
}
int walk_to_free(int c, int k) {
  const BattleCreature &a = battle_creatures[c], &b = battle_creatures[k];
  return straight_walk_free(a.x, a.y, b.x, b.y);
}

// Random draws over the records until one answers the test; -1 after the bound.
template <typename Test>
int draw_creature(int draws, Test test) {
  // Each match is equally likely to be drawn, wherever it stands in the records. A -1 does not
  // prove that there is no match, only that these draws met none, so a rare one needs a generous
  // bound.
  for (int n = 0; n < draws; ++n) {
    int k = random(battle_creature_count);
    if (is_creature_index(k) && test(k)) return k;
  }
  return -1;
}

// Sides are not compared, so a berserk creature may pick a friend. At equal distances the earlier
// record stays chosen, because a later one must be strictly nearer.
int nearest_of_anyone(int c) {
  const BattleCreature &me = battle_creatures[c];
  int best = -1;
  double best_distance = berserk_reach;
  for (int k = 0; k < battle_creature_count; ++k) {
    if (k == c || !alive(k) || !visible_to(c, k) || out_of_battle(k)) continue;
    double d = distance(me.x, me.y, battle_creatures[k].x, battle_creatures[k].y);
    if (d < best_distance) {
      best_distance = d;
      best = k;
    }
  }
  return best;
}

void choose_unreachable(int c) {
  BattleCreature &me = battle_creatures[c];
  auto hostile_in_view = [c](int k) { return alive(k) && are_hostile(c, k) && visible_to(c, k) && !out_of_battle(k); };
  // The enemy is drawn without a walking test, since this runs when none can be reached directly.
  int target = draw_creature(unreachable_first_draws, hostile_in_view);
  me.ai_target = target;
  if (target == -1) return;
  const BattleCreature &t = battle_creatures[target];
  double best = waypoint_start_distance;
  Square waypoint = no_square;
  for (int n = 0; n < waypoint_samples; ++n) {
    int sx = random(battle_field_side);
    int sy = random(battle_field_side);
    double d = distance(me.x, me.y, sx, sy);
    // A waypoint needs two free straight walks, from the creature to it and from it to the target.
    // Of the sampled squares that pass, the one nearest the creature wins.
    if (d < best && straight_walk_free(me.x, me.y, sx, sy) && straight_walk_free(sx, sy, t.x, t.y)) {
      best = d;
      waypoint = {sx, sy};
    }
  }
  if (waypoint.x != -1) {
    me.ai_destination_x = waypoint.x;
    me.ai_destination_y = waypoint.y;
    return;
  }
  // No sample served as a waypoint, so the enemy is drawn anew; it may be another one, or -1.
  me.ai_target = draw_creature(unreachable_second_draws, hostile_in_view);
}

int archer_prey(int c) {
  const BattleCreature &me = battle_creatures[c];
  int prey = -1;
  for (int k = 0; k < battle_creature_count; ++k) {
    const BattleCreature &t = battle_creatures[k];
    // Weak prey has at most 9 hit points. Invisible creatures are passed over here even by a
    // chooser with the DEI flag.
    if (!are_hostile(c, k) || !alive(k) || t.hit_points >= archer_prey_hit_points || t.effects[STATUS_INVISIBLE] != 0)
      continue;
    // Every match overwrites the one before, so the last suitable record wins, not the nearest or
    // weakest. With none, the nearest visible enemy is taken.
    if (creature_distance(c, k) < creature_missile_bonus(me) && has_line_of_fire(c, k)) prey = k;
  }
  return prey != -1 ? prey : nearest_visible_enemy(c, 0);
}

int repel_undead_near(int c) {
  const BattleCreature &me = battle_creatures[c];
  constexpr int side = 2 * repel_undead_reach + 1;
  // The box is 7 by 7 squares, stored column by column: offset (0, 0) is entry 3 * 7 + 3 = 24, the
  // creature's own square. Corners count too, so an effect 3 squares away on both axes is still
  // near.
  int near[side * side];
  creatures_in_box(me.x - repel_undead_reach, me.y - repel_undead_reach, side, near);
  for (int dx = -repel_undead_reach; dx <= repel_undead_reach; ++dx)
    for (int dy = -repel_undead_reach; dy <= repel_undead_reach; ++dy) {
      int k = near[(dx + repel_undead_reach) * side + dy + repel_undead_reach];
      if (k != -1 && battle_creatures[k].effects[SPELL_REPEL_UNDEAD] > 0) return 1;
    }
  return 0;
}

int is_aimless(int c, int target, bool to_square) {
  BattleCreature &me = battle_creatures[c];
  // True when the step should be random. Blindness rolls afresh at each step, with half the
  // outcomes aimless, but always misleads missile users and spellcasters. A missing target must
  // give true here, because move_step reads the target's record whenever the answer is false and
  // no square was given.
  bool aimless = (target == -1 && !to_square) || me.is_confused() || me.effects[SPELL_HALLUCINATION] > 0 ||
                 me.effects[STATUS_PANICKING] > 0 || (me.creature_has_flag("UND") && repel_undead_near(c)) ||
                 (me.effects[SPELL_BLINDNESS] > 0 &&
                  (random(100) < 50 || me.attack_mode == mode_missile || me.attack_mode == mode_spells)) ||
                 me.attack_mode == mode_civilian;
  // The mangled always walks at its prey; with none it wanders like anyone.
  if (me.template_ == kind_mangled && (target != -1 || to_square)) aimless = false;
  // Stands after the exception for the mangled and so overrides it: whoever is in missile mode
  // beside an enemy steps at random.
  if (me.attack_mode == mode_missile && has_adjacent_enemy(c)) aimless = true;
  return aimless;
}

// Roots, slime and prisons: 1 when the creature stays held this time.
int held_fast(int c) {
  // The holds are tried in turn, and the first that keeps ends the attempt, so someone in both
  // roots and slime gets no try at the slime until the roots give way. Creatures with the UMA flag
  // shed all three without a roll.
  BattleCreature &me = battle_creatures[c];
  const bool magical = me.creature_has_flag("UMA");
  if (me.effects[SPELL_ROOTS] > 0) {
    if (magical) {
      me.effects[SPELL_ROOTS] = 0;
    } else {
      if (hold_keeps(c, roots_break_above)) return 1;
      me.effects[SPELL_ROOTS] = 0;
      show_battle_message("The roots perish!");
      pause_message();
    }
  }
  if (me.effects[SPELL_SLIME_BREATH] > 0) {
    if (!magical) {
      if (hold_keeps(c, slime_break_above)) return 1;
    }
    me.effects[SPELL_SLIME_BREATH] = 0;
  }
  if (me.effects[SPELL_IMPRISON] > 0) {
    if (magical) {
      me.effects[SPELL_IMPRISON] = 0;
      // Here the prison comes off the creature but is left standing as an object on its square.
      add_battlefield_object(me.x, me.y, object_prison);
    } else {
      if (prison_keeps(c, prison_break_above)) return 1;
      me.effects[SPELL_IMPRISON] = 0;
    }
  }
  return 0;
}

void keep_target_current(int c, int target) {
  BattleCreature &me = battle_creatures[c];
  // Walking to a waypoint while an enemy has come within reach: choosing again normally clears the
  // waypoint.
  if (me.ai_destination_x != -1 && can_reach_enemy(c) == 1) choose_ai_target(c);
  // Without a waypoint, a target whose straight way is barred is given up. A new waypoint guides
  // this very step, but a new ai_target does not, as move_step goes on with the target it was
  // handed.
  if (!me.creature_has_flag("UMA") && is_creature_index(target) && me.ai_destination_x == -1 &&
      !walk_to_free(c, target))
    choose_ai_target(c);
  // A berserk creature chooses again at each step, so it turns on whoever is nearest now.
  if (me.effects[SPELL_BERSERK] > 0) choose_ai_target(c);
}

void random_step(int c) {
  BattleCreature &me = battle_creatures[c];
  const Offset step = random_steps[random(8)];
  const int nx = me.x + step.dx, ny = me.y + step.dy;
  // Confused and blind together, it strikes whoever stands on the square it stumbles towards,
  // whatever their side.
  if (me.is_confused() && me.effects[SPELL_BLINDNESS] > 0) {
    int other = battle_creature_at(nx, ny, c);
    if (other != -1) {
      if (me.effects[STATUS_INVISIBLE] != 0) {
        centre_camera_on_active();
        draw_battle_screen();
      }
      resolve_melee_attack(c, other, blow_ordinary);
    }
  }
  // The blow above may have cost the creature its life, so that is checked before moving. The
  // square is tested after the blow as well, for it may have changed.
  if (!me.dead && can_enter_square(nx, ny, c) == enter_allowed) {
    if (nx < me.x) me.mirrored = 1;
    if (nx > me.x) me.mirrored = 0;
    // Worked out before the position changes, since it needs both the old and the new square.
    const int direction = direction_between(me.x, me.y, nx, ny);
    me.x = nx;
    me.y = ny;
    keep_two_points_when_engaged(c);
    me.facing = direction;
    // A step onto mud costs 5 points in all, 4 here and the usual 1 below.
    if (stands_on_mud(me)) me.spend_action_points(mud_extra_cost);
    me.spend_action_points(1);
    if (battle_tile_at(me.x, me.y) == tile_ice) slide_on_ice(c, me.facing);
  }
  // A step towards a barred square costs nothing, so the caller can try again. With all eight
  // neighbours barred no try could ever spend a point, hence the points are taken away.
  bool boxed_in = true;
  for (const Offset &n : neighbours)
    if (can_enter_square(me.x + n.dx, me.y + n.dy, c) == enter_allowed) {
      boxed_in = false;
      break;
    }
  if (boxed_in) me.action_points = 0;
}

void move_step(int target, bool to_square, int x, int y) {
  const int c = active_creature;
  if (!is_creature_index(c)) return;
  BattleCreature &me = battle_creatures[c];
  // Any index outside the records becomes -1, the one value is_aimless tests for.
  if (!is_creature_index(target)) target = -1;
  const bool aimless = is_aimless(c, target, to_square);
  if (held_fast(c)) {
    // Being held costs the whole turn, and neither target nor waypoint is looked at again.
    me.action_points = 0;
    return;
  }
  keep_target_current(c, target);
  bool stepped = false;
  if (!aimless) {
    Square to = to_square ? Square{x, y} : Square{battle_creatures[target].x, battle_creatures[target].y};
    // A waypoint takes precedence over both the target and the square asked for.
    if (me.ai_destination_x != -1) to = {me.ai_destination_x, me.ai_destination_y};
    stepped = trace_line_of_movement(me.x, me.y, to.x, to.y, walk_step) != -1;
  }
  // Also reached when a purposeful step was barred, so the creature shuffles aside instead of
  // standing still.
  if (!stepped) random_step(c);
  apply_square_effects(c);
  // Extra costs such as mud can exceed the points that were left.
  if (me.action_points < 0) me.action_points = 0;
}

}  // namespace

void choose_ai_target(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &me = battle_creatures[creature];
  // Berserk comes before the question of reach, so neither hostility nor a free path plays a part
  // in the choice.
  if (me.effects[SPELL_BERSERK] > 0) {
    me.ai_target = nearest_of_anyone(creature);
    return;
  }
  if (can_reach_enemy(creature) == 0) {
    choose_unreachable(creature);
    return;
  }
  // An enemy can be reached, so the old waypoint must go; otherwise move_step would keep following
  // it instead of the target.
  me.ai_destination_x = -1;
  me.ai_destination_y = -1;
  if (me.creature_has_flag("UMA")) {
    // No walking test for these, and keep_target_current likewise never drops their target for a
    // barred path.
    me.ai_target = draw_creature(magical_being_draws, [creature](int k) {
      return alive(k) && are_hostile(creature, k) && !out_of_battle(k);
    });
  } else if (me.attack_mode == mode_missile) {
    me.ai_target = archer_prey(creature);
  } else {
    // Any enemy with a free straight walk will do, drawn at random and not by distance.
    int target = draw_creature(reachable_draws, [creature](int k) {
      return alive(k) && are_hostile(creature, k) && walk_to_free(creature, k);
    });
    if (target == -1)
      target = draw_creature(reachable_draws, [creature](int k) {
        // The second round compares sides directly instead of asking are_hostile, and leaves out
        // those under Reality Ripple.
        return alive(k) && battle_creatures[k].side != battle_creatures[creature].side &&
               walk_to_free(creature, k) && !out_of_battle(k);
      });
    me.ai_target = target;
  }
}

void monster_move_step(int target) { move_step(target, false, -1, -1); }

// No target is handed over; the flag alone keeps the step from counting as aimless, and a waypoint
// already set still comes before (x, y).
void monster_move_to_square(int x, int y) { move_step(-1, true, x, y); }
