// How creatures move over the battlefield: the greedy straight walk, what
// the square a creature stands on does to it, floundering and sliding.
#include "battle/movement_rules.h"

#include <cstdio>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/monster_targeting.h"
#include "battle/sight_light.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/member_body.h"
#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "spells/spell_state.h"
#include "ui/keys.h"

namespace {

// The walk is greedy and remembers no squares, so around an obstacle it can step back and forth
// for ever. After this many steps the target counts as out of reach.
constexpr int reach_test_step_limit = 1000;

// The walk's own test of a square: free ground, nobody on it but the one
// it walks to, and water for a water-bound mover.
struct Walk {
  // The creature on the target square, or -1 for none. Leaving it out of the occupancy test lets a
  // walk end on the square of the one it goes to.
  int excluded;
  int water_bound;
  bool free_and_empty(int x, int y, bool water_rule) const {
    if (!is_square_free(x, y, 0) || battle_creature_at(x, y, excluded) != -1) return false;
    return !water_rule || suits_water_bound_mover(x, y, water_bound);
  }
};

int sign(int v) { return (v > 0) - (v < 0); }

// The next square of a one-square mover, by the orders of trial towards the target.
bool narrow_step(const Walk &walk, int cx, int cy, int tx, int ty, Square &next) {
  // y grows downwards. The direction numbers lie as on a numeric keypad: 6 is right, 2 is down, 3
  // is right and down.
  int dx = sign(tx - cx), dy = sign(ty - cy);
  if (dx == 0 && dy == 0) return false;  // already on the target: no direction
  static const int straight_right[] = {6, 9, 3}, straight_left[] = {4, 7, 1}, straight_down[] = {2, 1, 3},
                   straight_up[] = {8, 7, 9};
  // Diagonal first, then its two straight parts, then the two sidesteps. From (5,5) to (9,7) the
  // trial begins with (6,6), then (6,5), then (5,6).
  static const int right_below[] = {3, 6, 2, 9, 1}, left_below[] = {1, 4, 2, 7, 3}, left_above[] = {7, 8, 4, 9, 1},
                   right_above[] = {9, 8, 6, 7, 3};
  const int *order;
  int n = 3;
  if (dy == 0)
    order = dx > 0 ? straight_right : straight_left;
  else if (dx == 0)
    order = dy > 0 ? straight_down : straight_up;
  else {
    // The pointer does not carry the length of its table, so n must match it: five entries for the
    // diagonal orders, three for the straight ones.
    n = 5;
    order = dx > 0 ? (dy > 0 ? right_below : right_above) : (dy > 0 ? left_below : left_above);
  }
  for (int k = 0; k < n; ++k) {
    Square s = square_in_direction(cx, cy, order[k]);
    if (walk.free_and_empty(s.x, s.y, true)) {
      next = s;
      return true;
    }
  }
  return false;
}

// The one fixed step of a two-square mover, which needs its new squares free.
bool wide_step(const Walk &walk, int cx, int cy, int tx, int ty, Square &next) {
  // The mover covers its own square and the one to its right. Going right from (5,3) only (7,3) is
  // new, going left only (4,3); any step to another row needs both squares there. Testing a square
  // it already covers would find the mover itself in the way. No other direction is tried.
  int dx = sign(tx - cx), dy = sign(ty - cy);
  if (dx == 0 && dy == 0) return false;
  int nx = cx + dx, ny = cy + dy;
  bool ok;
  if (dy == 0)
    ok = walk.free_and_empty(dx > 0 ? cx + 2 : cx - 1, cy, false);
  else
    ok = walk.free_and_empty(nx, ny, false) && walk.free_and_empty(nx + 1, ny, false);
  if (!ok) return false;
  next = {nx, ny};
  return true;
}

// Moves the mover one step to the square and does what the step brings.
void take_step(int mover, const Square &to, int direction) {
  BattleCreature &c = battle_creatures[mover];
  // A step straight up or down changes neither case, so the creature keeps looking the way it did.
  if (to.x < c.x) c.mirrored = 1;
  if (to.x > c.x) c.mirrored = 0;
  c.x = to.x;
  c.y = to.y;
  c.spend_action_points(1);
  // Comes on top of the ordinary point, so a step onto mud costs 5.
  if (stands_on_mud(c)) c.spend_action_points(4);
  c.facing = direction;
  // The waypoint has been reached, so a new target or waypoint is chosen. The slide comes after
  // this, as it may carry the creature further on.
  if (c.x == c.ai_destination_x && c.y == c.ai_destination_y) choose_ai_target(mover);
  if (battle_tile_at(c.x, c.y) == tile_ice) slide_on_ice(mover, direction);
}

bool visible(int creature) { return is_creature_hidden(creature) == 0; }

// Party members are known by character_index, not by their place among the creatures; they use
// their own attribute, everyone else the value of their kind.
int dexterity_of(const BattleCreature &c) {
  if (c.character_index >= 0 && c.character_index < party_body_count)
    return characters[c.character_index].attributes[ATTR_DEXTERITY];
  return creature_template(c.template_).Dexterity;
}

int damage_of(int creature) {
  const BattleCreature &c = battle_creatures[creature];
  if (c.character_index >= 0 && c.character_index < party_body_count) return melee_damage_range(creature, -1);
  return c.damage;
}

void poison_cloud(int creature) {
  BattleCreature &c = battle_creatures[creature];
  if (find_battlefield_object(c.x, c.y, object_poison_cloud) == -1 || c.clouded_this_turn != 0) return;
  // Marked before the roll, so a creature is tested once a turn, whether it resists or not.
  c.clouded_this_turn = 1;
  if (c.effects[STATUS_POISONED] >= 1) return;
  int roll = roll_open_d100();
  int resistance = resistance_value(creature, HARM_POISON);
  // With resistance 20 a roll of 55 poisons (55 + 65 - 20 = 100) and 54 does not. The second test
  // is needed because an open roll may go far above 100: resistance 100 holds against any roll.
  if (roll + 65 - resistance <= 99 || resistance >= 100) return;
  c.effects[STATUS_POISONED] = 1;
  if (c.character_index >= 0 && c.character_index < party_body_count)
    party_spell_states[c.character_index][STATUS_POISONED] = random(30) + 15;
  int kept_panel = battle_panel_mode;
  battle_panel_mode = panel_empty;
  show_creature_message(creature, "%s is poisoned.");
  battle_panel_mode = kept_panel;
}

void web(int creature) {
  BattleCreature &c = battle_creatures[creature];
  int found = find_battlefield_object(c.x, c.y, object_web);
  // Webs catch only creatures of normal size that still have points to lose.
  if (found == -1 || c.action_points <= 0 || c.size != size_normal) return;
  static const char *const free_of_webs[] = {"SPD", "NWE", "UMA", "TWA", "SWI"};
  for (const char *code : free_of_webs)
    if (test_creature_flag(creature, code)) return;
  BattlefieldObject &w = battlefield_objects[found];
  int roll = roll_open_d100();
  int dex = dexterity_of(c), d = damage_of(creature);
  // With dexterity 15 a roll below 55 is caught. A caught creature tears at half strength: for
  // damage 10 the web loses 2 to 7, and if it holds, the turn is over. One that gets through takes
  // off the full 5 to 14 and goes on moving even if the web still stands.
  if (roll + 3 * dex < 100) {
    if (visible(creature)) {
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
    }
    w.strength -= (d / 2 + random(d)) / 2;
    if (w.strength <= 0) {
      w.clear_battlefield_object();
      if (visible(creature)) show_creature_message_here(creature, "%s destroys the web!");
    } else {
      if (visible(creature)) show_creature_message_here(creature, "%s is in stuck with the web!");
      c.action_points = 0;
    }
    return;
  }
  w.strength -= d / 2 + random(d);
  if (w.strength <= 0) {
    w.clear_battlefield_object();
    if (visible(creature)) show_creature_message(creature, "%s destroys the web!");
  }
}

void fire(int creature) {
  BattleCreature &c = battle_creatures[creature];
  if (c.burned_this_turn != 0) return;
  bool burning = find_battlefield_object(c.x, c.y, object_fire) != -1;
  if (!burning && battle_tile_at(c.x, c.y) == tile_burning_liquid) {
    // Flyers and fairies of the party are spared by burning liquid only; a fire object on the
    // square burns them like anyone else.
    bool fairy = c.character_index >= 0 && c.character_index < party_body_count &&
                 characters[c.character_index].race == RACE_FAIRY;
    burning = !fairy && !test_creature_flag(creature, "FLY");
  }
  if (!burning) return;
  // Set before the damage, so a creature burns at most once a turn however many burning squares it
  // enters.
  c.burned_this_turn = 1;
  inflict_spell_damage(SPELL_CREATE_FIRE, creature);
}

}  // namespace

int trace_line_of_movement(int x0, int y0, int x1, int y1, int mode) {
  Walk walk{battle_creature_at(x1, y1, -1), 0};
  int mover = battle_creature_at(x0, y0, -1);
  bool wide = false;
  if (mover != -1) {
    wide = covers_two_squares(creature_template(battle_creatures[mover].template_).Size);
    walk.water_bound = test_creature_flag(mover, "SWI");
  }
  // The mode is global and changes what the square tests allow, so every way out below goes
  // through finish, which puts the old value back.
  int kept_context = context_mode;
  if (mode == walk_test_reach) context_mode = context_walk_ignores_creatures;
  if (mode == walk_step) context_mode = context_walk_magical_being;
  auto finish = [kept_context](int answer) {
    context_mode = kept_context;
    return answer;
  };

  int cx = x0, cy = y0;
  for (int steps = 0; steps < reach_test_step_limit; ++steps) {
    Square next;
    bool found = wide ? wide_step(walk, cx, cy, x1, y1, next) : narrow_step(walk, cx, cy, x1, y1, next);
    if (!found) return finish(-1);
    int direction = direction_between(cx, cy, next.x, next.y);
    // Only asks for the way: the key of the first step is returned and nobody moves.
    if (mode == walk_first_key) return finish(direction_key_code(direction));
    if (mode == walk_step) {
      if (mover == -1) return finish(-1);
      take_step(mover, next, direction);
      return finish(1);
    }
    cx = next.x;
    cy = next.y;
    // The answer is the number of steps: from (2,2) to (5,2) over free ground it is 3. Walks that
    // start on the target never get here, as the step functions find no direction and the answer
    // is -1.
    if (cx == x1 && cy == y1) return finish(steps + 1);
  }
  return finish(-1);
}

void apply_square_effects(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (c.dead != 0) return;
  // The mark keeps the test to one a turn, however many water squares are crossed.
  if (is_swimming(c) && c.drowning_tested == 0) {
    c.drowning_tested = 1;
    check_drowning();
  }
  poison_cloud(creature);
  web(creature);
  fire(creature);
}

void check_drowning() {
  int creature = active_creature;
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (test_creature_flag(creature, "SWI") || test_creature_flag(creature, "UND") || test_creature_flag(creature, "FLY"))
    return;
  bool member = c.character_index >= 0 && c.character_index < party_body_count;
  if (member && characters[c.character_index].wears_item_with("of water breathing")) return;
  int roll = roll_open_d100();
  if (member) {
    Character &m = characters[c.character_index];
    // A golem's fixed 200 always passes the limit of 105 below. Other members add a draw on their
    // swimming skill to the open roll.
    roll = m.race == RACE_GOLEM ? 200 : roll + random(m.get_skill(SKILL_SWIMMING));
  } else {
    // With dexterity 10 this adds 0 to 139 to the roll. The 800 for the GSW flag puts a creature
    // well over the limit.
    roll += random(14 * creature_template(c.template_).Dexterity);
    if (test_creature_flag(creature, "GSW")) roll += 800;
  }
  if (roll >= 105) return;
  if (visible(creature)) {
    battle_panel_mode = panel_empty_marked;
    show_creature_message(creature, "%s flounders in water!");
    show_battle_message("");
    battle_panel_mode = panel_creature_status;
  }
  // Floundering does no damage here; it costs the rest of the turn.
  c.action_points = 0;
}

void slide_on_ice(int creature, int direction) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (is_flying(c)) return;
  draw_battle_screen();
  show_creature_message_here(creature, "%s slips on the ice!");
  // The field's edge stops every slide; the bound only makes that plain.
  for (int n = 0; n < battle_field_side; ++n) {
    Square next = square_in_direction(c.x, c.y, direction);
    // Party bodies are held to the plain test for free ground, others to the entry rules for their
    // own kind.
    bool moves = creature < party_body_count ? is_square_free(next.x, next.y, 1) == 1
                                             : can_enter_square(next.x, next.y, creature) == enter_allowed;
    if (moves) {
      c.x = next.x;
      c.y = next.y;
    } else {
      // The way is blocked. If a creature stands there it takes the impact, graded by how much
      // heavier the slider is; the slider takes none here and stays on its last square.
      int other = battle_creature_at(next.x, next.y, creature);
      if (other != -1) {
        std::snprintf(format_buffer, sizeof format_buffer, "%s collides with %s!", message_name(creature),
                      battle_creatures[other].indefinite_name);
        show_battle_message(format_buffer);
        inflict_spell_damage(impact_damage_kind(body_weight(creature) - body_weight(other)), other);
        pause_message_short();
      }
    }
    battle_rest(150);
    draw_battle_screen();
    // The slide goes on while the square just entered is ice, so it ends on the first square
    // beyond the ice, not on the last icy one. It costs no action points here.
    if (!moves || battle_tile_at(next.x, next.y) != tile_ice) break;
  }
  show_battle_message("");
}
