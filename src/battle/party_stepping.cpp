// Stepping the active body (and fleeing over the edge), turning, guards and
// the placement of the party before the first turn.
#include <cstdlib>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/command_support.h"
#include "battle/melee_resolution.h"
#include "battle/movement_rules.h"
#include "battle/party_commands.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "spells/spell_table.h"
#include "ui/keys.h"

namespace {

// The test is "greater than", so with draws from 0 to 99 a confused body lurches on 26 to 99,
// which is 74 times in 100.
constexpr int lurch_chance_above = 25;   // random(100) above this lurches a confused body
constexpr int lurch_draw_limit = 1000;
constexpr int roots_hold_up_to = 110;    // random(100) + random(R) at most this: held
constexpr int slime_hold_up_to = 110;
constexpr int prison_hold_up_to = 145;   // roll_open_d100 + random(R)
constexpr int mud_extra_cost = 4;
// Both ends belong to the zone, which is 6 by 6 squares.
constexpr int placement_zone_low = 24, placement_zone_high = 29;
constexpr int placement_camera_x = 17, placement_camera_y = 21;

// The compass in the order ',' walks it; '.' walks it backwards.
constexpr int counter_clockwise[8] = {8, 7, 4, 1, 2, 3, 6, 9};

// A move straight up or down keeps the side the picture already faces.
void mirror_for_move(BattleCreature &c, int to_x) {
  if (to_x < c.x) c.mirrored = 1;
  if (to_x > c.x) c.mirrored = 0;
}

// A body in one of these states does not spare its friends when it walks into them.
int sees_wrongly(const BattleCreature &c) {
  return c.is_confused() || c.effects[SPELL_BLINDNESS] > 0 || c.effects[SPELL_HALLUCINATION] > 0 ||
         c.effects[STATUS_HALLUCINATION] > 0;
}

// A square off the battlefield counts as free of obstacles, so that step_active_creature gets as
// far as the question about fleeing.
int square_has_obstacle(int x, int y) {
  if (!on_battlefield(x, y)) return 0;
  if (tile_blocks_movement(x, y)) return 1;
  static const int obstacles[] = {object_wall, object_statue, object_unused_6, object_prison};
  for (int type : obstacles)
    if (find_battlefield_object(x, y, type) != -1) return 1;
  return 0;
}

// A body that flees is marked dead as well as escaped: dead takes it out of the fight, escaped
// tells it from one that fell. Declining costs no points.
void flee_question(BattleCreature &c) {
  show_battle_message("Do you want to flee? (y/N)");
  if (wait_key(0) == 'y') {
    c.dead = 1;
    c.escaped = 1;
    c.action_points = 0;
  } else {
    show_battle_message("");
  }
}

// Recentres only when the body comes near the edge of the view. With the camera at x 10 it may
// stand on 12 to 27 before the view moves. A body without points left does not move the view.
void camera_follows(const BattleCreature &c) {
  if (c.action_points <= 0) return;
  bool inside = c.x >= battle_camera.x + 2 && c.x <= battle_camera.x + 17 && c.y >= battle_camera.y + 2 &&
                c.y <= battle_camera.y + 9;
  if (!inside) centre_camera_on_active();
}

// Each test stops only a move further outwards: at x 24 the way left is closed, while a body
// outside the zone may still walk back in.
int placement_step_allowed(const BattleCreature &c, int dx, int dy) {
  if (dx < 0 && c.x <= placement_zone_low) return 0;
  if (dx > 0 && c.x >= placement_zone_high) return 0;
  if (dy < 0 && c.y <= placement_zone_low) return 0;
  if (dy > 0 && c.y >= placement_zone_high) return 0;
  return is_square_free(c.x + dx, c.y + dy, 1);
}

}  // namespace

void turn_creature(int creature, int way) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  int at = 0;
  for (int k = 0; k < 8; ++k)
    if (counter_clockwise[k] == c.facing) at = k;
  // Adding 7 modulo 8 is one step back without a negative index. From facing 8, at index 0, way -1
  // gives index 1, facing 7, and way 1 gives index 7, facing 9. A facing that is not in the table
  // is treated as 8.
  c.facing = counter_clockwise[(at + (way < 0 ? 1 : 7)) % 8];
  if (c.facing == 7 || c.facing == 4 || c.facing == 1) c.mirrored = 1;
  if (c.facing == 9 || c.facing == 6 || c.facing == 3) c.mirrored = 0;
}

// The order matters: a confused lurch may change the target square, then a creature there is
// attacked, obstacles and the edge are dealt with, and holds are tested. Only then does the body
// move, pay, meet the guards and feel its new square.
int step_active_creature(int x, int y, int direction) {
  if (!is_creature_index(active_creature)) return 1;
  const int mover = active_creature;
  BattleCreature &c = battle_creatures[mover];
  const bool plain_step = context_mode == context_plain_step;

  if (c.is_confused() && random(100) > lurch_chance_above) {
    // A lurch to a diagonal neighbour; should the draws never give one, the
    // body goes where it was sent.
    for (int k = 0; k < lurch_draw_limit; ++k) {
      int lx = c.x + random(3) - 1;
      int ly = c.y + random(3) - 1;
      if (lx != c.x && ly != c.y) {
        x = lx;
        y = ly;
        // The direction must follow the lurch, because the facing and a slide on ice use it later.
        direction = direction_between(c.x, c.y, x, y);
        break;
      }
    }
  }

  int other = battle_creature_at(x, y, mover);
  if (other != -1) {
    const BattleCreature &o = battle_creatures[other];
    Character *m = party_member_of(mover);
    // Walking into a friend does nothing unless the mover sees wrongly; then the friend is struck
    // like an enemy.
    bool friend_spared = o.side != side_enemy && o.side != side_enemy_ally && !sees_wrongly(c);
    if ((m && is_missile_weapon_class(m->wielded_weapon_class())) || plain_step || friend_spared) return 1;
    c.facing = direction;
    mirror_for_move(c, x);
    resolve_melee_attack(mover, other, blow_ordinary);
    return 1;
  }
  if (square_has_obstacle(x, y)) return 1;
  if (!on_battlefield(x, y)) {
    flee_question(c);
    return 1;
  }

  // The three holds are tested one after another. One that keeps the body ends its turn; one that
  // breaks is cleared for good, and the body goes on to the next test and may still step in this
  // same call.
  if (c.effects[SPELL_ROOTS] > 0) {
    if (hold_keeps(mover, roots_hold_up_to)) {
      show_named_message("The roots stop %s!", c.name);
      pause_message();
      c.action_points = 0;
      return 0;
    }
    c.effects[SPELL_ROOTS] = 0;
    show_battle_message("The roots perish!");
    pause_message();
  }
  if (c.effects[SPELL_SLIME_BREATH] > 0) {
    if (hold_keeps(mover, slime_hold_up_to)) {
      show_named_message("%s is stuck in slime!", c.name);
      pause_message();
      c.action_points = 0;
      return 0;
    }
    c.effects[SPELL_SLIME_BREATH] = 0;
  }
  if (c.effects[SPELL_IMPRISON] > 0) {
    // A creature with this flag skips the roll, and its imprisonment is cleared at once.
    if (!c.creature_has_flag("UMA") && prison_keeps(mover, prison_hold_up_to)) {
      c.action_points = 0;
      return 0;
    }
    c.effects[SPELL_IMPRISON] = 0;
  }

  if (!plain_step) {
    mirror_for_move(c, x);
    c.facing = direction;
  }
  c.x = x;
  c.y = y;
  keep_two_points_when_engaged(mover);
  c.spend_action_points(1);
  mark_visible_cells();
  // Read after the position has changed, so it is the new square that counts: a step on to mud is
  // charged 1 + 4 = 5 points.
  if (stands_on_mud(c)) c.spend_action_points(mud_extra_cost);
  camera_follows(c);

  trigger_guard_attacks(mover);
  draw_battle_screen();
  // A guard's blow may have killed the mover, and a dead body neither slides nor suffers from the
  // square.
  if (c.dead) return 0;
  // The slide comes before the square effects, so these are applied where the body ends up.
  if (battle_tile_at(c.x, c.y) == tile_ice) slide_on_ice(mover, direction);
  apply_square_effects(mover);
  return 0;
}

void take_guard(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (Character *m = party_member_of(creature)) {
    if (is_missile_weapon_class(weapon_hand_class(*m))) {
      // In quick combat no player can choose something else, so the turn is ended to keep the
      // battle moving. Under the player the points stay for another command.
      if (quick_combat == 1)
        c.action_points = 0;
      else
        show_named_message("%s needs a melee weapon!", m->name);
      return;
    }
  }
  c.guarding = 1;
  c.action_points = 0;
  if (c.side == side_party && quick_combat != 1) {
    show_named_message("%s guards.", c.name);
    pause_message_short();
  }
}

// Guards strike from the eight squares around the mover, at its present position: a guard at (10,
// 10) reaches (11, 9) but not (12, 10).
int trigger_guard_attacks(int mover) {
  if (!is_creature_index(mover)) return 0;
  const BattleCreature &m = battle_creatures[mover];
  int struck = 0;
  for (int i = 0; i < battle_creature_count; ++i) {
    BattleCreature &guard = battle_creatures[i];
    if (!guard.guarding || !are_hostile(i, mover) || !guard.can_act() || guard.is_confused() || guard.dead) continue;
    if (std::abs(guard.x - m.x) > 1 || std::abs(guard.y - m.y) > 1) continue;
    // Tested inside the loop because an earlier guard may have killed the mover; the remaining
    // guards then keep their stance.
    if (m.dead || m.effects[STATUS_INVISIBLE] != 0) continue;
    // The stance is used up before the blow, so each guard strikes once and must guard again.
    guard.guarding = 0;
    resolve_melee_attack(i, mover, blow_ordinary);
    struck = 1;
  }
  return struck;
}

// Lets the player move the party bodies one by one, free of action points, until Enter or ESC.
// When there is no body to select, the whole dialog is skipped, but the phase flag and the panel
// are still reset at the end.
void place_party_before_battle() {
  placement_phase = 1;
  active_creature = -1;
  if (select_next_party_creature() != -1) {
    battle_camera = {placement_camera_x, placement_camera_y};
    battle_panel_mode = panel_creature_status;
    draw_battle_screen();
    battle_panel_mode = panel_nothing;
    for (bool placing = true; placing;) {
      draw_battle_screen();
      int k = read_key();
      BattleCreature &c = battle_creatures[active_creature];
      // Worked out for the body that was active when the key was read. Space may select another
      // one below, but c and to still belong together.
      Square to = square_in_direction(c.x, c.y, direction_of_key(k));
      switch (k) {
        case key_code_space: select_next_party_creature(); break;
        case ',': turn_creature(active_creature, -1); break;
        case '.': turn_creature(active_creature, 1); break;
        case 'l':
          // The phase is switched off while looking, so the cursor works as it does in the battle
          // itself.
          placement_phase = 0;
          look_around();
          placement_phase = 1;
          break;
        case key_code_enter:
        case key_code_esc: placing = false; break;
        default: break;
      }
      if ((to.x != c.x || to.y != c.y) && placement_step_allowed(c, to.x - c.x, to.y - c.y)) {
        c.x = to.x;
        c.y = to.y;
      }
    }
  }
  placement_phase = 0;
  battle_panel_mode = panel_creature_status;
}
