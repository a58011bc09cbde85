// What happens to the active creature at the start of its turn, before it
// acts: its return from outside reality, the ESC checks, its action points,
// its timers, waking, freezing, damage over time, regeneration, panic and
// the drowning test, in that order (the counts of stuns and panics depend
// on it).
#include "battle/turn_upkeep.h"

#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/creature_death.h"
#include "battle/end_of_battle.h"
#include "battle/hit_conditions.h"
#include "battle/monster_targeting.h"
#include "battle/movement_rules.h"
#include "battle/party_commands.h"
#include "battle/sight_light.h"
#include "battle/summons.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

constexpr int frozen_legs_end = 1;
constexpr int sword_of_the_aggressor_chance = 5;
constexpr int berserk_rounds = 2;
// A panicking run that moves nobody forward this often in a row is over.
constexpr int idle_run_limit = 200;

struct Upkeep {
  int index;
  BattleCreature &c;
  Character *member;  // the party member of a body, null for others

  // A slot drops by one (and by extra more); at 0 it ends, for a body in
  // the member's record too. True when it has just ended.
  bool count_down(int slot, int extra = 0) {
    int &value = c.effects[slot];
    if (value == 0) return false;
    value -= 1 + extra;
    if (value >= 1) return false;
    value = 0;
    if (member) member->status[slot] = 0;
    return true;
  }
  // Item-given states (25501 in the member's spell states) never run out.
  bool given_by_item(int slot) const {
    return member && party_spell_states[c.character_index][slot] == spell_state_from_item;
  }
  void end_in_record(int slot) {
    if (member) member->status[slot] = 0;
  }
};

// After a death in the upkeep: the undead that may rise, and the two tests.
bool death_ends_battle(int creature) {
  summon_random_undead(creature);
  check_victory();
  check_defeat();
  return game_over_flag == game_is_over;
}

// A death of the upkeep's damage, with its message and the member's cause.
bool die_of(Upkeep &u, int cause, const char *message, bool member_dead_flag) {
  kill_creature(u.index, death_ordinary);
  if (u.member) {
    u.member->death_cause = cause;
    if (member_dead_flag) u.member->dead = 1;
    draw_party_portraits();
  }
  show_creature_message(u.index, message);
  return death_ends_battle(u.index);
}

int points_of_the_turn(Upkeep &u) {
  BattleCreature &c = u.c;
  int points;
  if (u.index >= first_monster_record) {
    points = creature_template(c.template_).ActionPoints;
    if (c.effects[SPELL_HASTE] == 1) points *= 2;
    if (c.template_ == kind_ball_lightning) points *= c.effects[STATUS_BALL_POWER];
  } else {
    points = game_over_flag == surrender_pending ? 0 : movement_points(u.index);
  }
  if (c.effects[SPELL_SLOW_MONSTER] > 0) points /= 2;
  // Wounds cost points; a maximum of 0 (an empty party slot) has no share.
  if (points > 0 && c.max_hit_points > 0) {
    double share = static_cast<double>(c.hit_points) / c.max_hit_points * 100.0;
    if (points > 1 && share < 25) --points;
    if (points > 1 && share < 50) --points;
    if (points < 1) points = 0;
  }
  if (points > 0 && is_engaged_in_melee(u.index) && !test_creature_flag(u.index, "TAT") &&
      !test_creature_flag(u.index, "HYD")) {
    if (u.index >= first_monster_record) {
      points = 1;
    } else {
      int stealth = u.member ? u.member->get_skill(SKILL_STEALTH) : 0;
      int roll = random(100);
      roll += random(stealth - 100) / 2;
      if (roll < 100) points = 1;
    }
  }
  return points;
}

void count_down_timers(Upkeep &u, int battle_kind, bool &battle_over) {
  BattleCreature &c = u.c;
  u.count_down(STATUS_STUNNED);
  u.count_down(STATUS_PANICKING);
  u.count_down(STATUS_CONFUSED);
  u.count_down(STATUS_PARALYSED);
  u.count_down(SPELL_BLUR_VISION);
  int clear_mind = 0;
  if (u.member) {
    clear_mind += u.member->wears_left_ring_with("of clear mind");
    clear_mind += u.member->wears_right_ring_with("of clear mind");
    clear_mind += u.member->wears_neck_item_with("of clear mind");
  }
  u.count_down(SPELL_CONFUSE_MONSTER, clear_mind);
  u.count_down(SPELL_SLOW_MONSTER);
  u.count_down(SPELL_BLINDNESS);
  if (!u.given_by_item(SPELL_DETECT_INVISIBLE)) u.count_down(SPELL_DETECT_INVISIBLE);
  if (!u.given_by_item(SPELL_AURAL_PERCEPTION)) u.count_down(SPELL_AURAL_PERCEPTION);
  if (u.count_down(SPELL_CHARM)) {
    c.side = c.initial_side;
    check_victory();
    if (victory_flag == 1) {
      win_battle(battle_kind);
      battle_over = true;
      return;
    }
  }
  if (!u.given_by_item(SPELL_REPEL_UNDEAD)) u.count_down(SPELL_REPEL_UNDEAD);
  if (!u.given_by_item(STATUS_INVISIBLE) && !test_creature_flag(u.index, "INV")) u.count_down(STATUS_INVISIBLE);
  if (u.member && std::strcmp(u.member->worn[WORN_RIGHT_HAND].shown_name, "The Sword of the Aggressor") == 0 &&
      random(100) < sword_of_the_aggressor_chance) {
    c.effects[SPELL_BERSERK] = berserk_rounds;
    u.member->status[SPELL_BERSERK] = berserk_rounds;
  }
  if (u.count_down(SPELL_BERSERK)) choose_ai_target(u.index);
  if (u.count_down(SPELL_HALLUCINATION)) choose_ai_target(u.index);
  if (u.count_down(SPELL_DIVINE_LIGHT)) choose_ai_target(u.index);
  u.count_down(STATUS_STUN_MONSTER);
}

// The panicking creature runs while it has points.
void panic_run(Upkeep &u) {
  BattleCreature &c = u.c;
  centre_battle_camera(c.x, c.y);
  auto wait = [&c] {
    if (c.effects[STATUS_INVISIBLE] <= 0 && quick_combat != 1) battle_rest(game.EnemyTurnSpeed / 2);
  };
  int idle = 0;
  while (c.action_points > 0 && idle < idle_run_limit) {
    int before = c.action_points, x = c.x, y = c.y;
    draw_battle_screen();
    apply_square_effects(u.index);
    wait();
    monster_move_step(0);
    draw_battle_screen();
    wait();
    apply_square_effects(u.index);
    trigger_guard_attacks(u.index);
    if (c.dead != 0) c.action_points = 0;
    idle = c.action_points == before && c.x == x && c.y == y ? idle + 1 : 0;
  }
  if (idle >= idle_run_limit) c.action_points = 0;
}

}  // namespace

UpkeepResult run_turn_upkeep(int battle_kind) {
  if (!is_creature_index(active_creature)) return upkeep_turn_skipped;
  Upkeep u{active_creature, battle_creatures[active_creature], nullptr};
  BattleCreature &c = u.c;
  if (c.character_index >= 0 && c.character_index < party_body_count && active_creature < party_body_count)
    u.member = &characters[c.character_index];

  // A creature rippled out of the world passes its turns; when the ripple
  // ends it comes back to its own square, or the nearest free one.
  if (c.effects[SPELL_REALITY_RIPPLE] > 0) {
    if (--c.effects[SPELL_REALITY_RIPPLE] >= 1) return upkeep_turn_skipped;
    int rx = c.effects[STATUS_RETURN_X], ry = c.effects[STATUS_RETURN_Y];
    Square back = {rx, ry};
    if (!is_square_free(rx, ry, 1)) back = find_free_square_near(rx, ry, 0);
    if (back.x < 0) {
      // Nowhere to come back to: it stays out one more turn.
      c.effects[SPELL_REALITY_RIPPLE] = 1;
      return upkeep_turn_skipped;
    }
    c.x = back.x;
    c.y = back.y;
    u.end_in_record(SPELL_REALITY_RIPPLE);
  }

  // ESC held ends quick combat, or takes a surrender back.
  if (escape_key_held() && quick_combat == 1) leave_quick_combat();
  // While the party passes nothing else may read the keyboard, and enemies
  // that never fight would keep the battle going for ever: ESC typed during
  // the wait takes the surrender back as well as ESC held.
  if (game_over_flag == surrender_pending && (escape_key_held() || escape_key_typed()))
    game_over_flag = game_goes_on;

  // The turn's fresh action points and per-turn marks; legs that thaw this
  // turn still give no points.
  c.action_points = static_cast<int16_t>(points_of_the_turn(u));
  c.burned_this_turn = 0;
  c.clouded_this_turn = 0;
  c.drowning_tested = 0;
  if (c.effects[SPELL_FROZEN_LEGS] == frozen_legs_end) {
    c.effects[SPELL_FROZEN_LEGS] = 0;
    c.action_points = 0;
    u.end_in_record(SPELL_FROZEN_LEGS);
  }

  // The effects that last some turns count down; a charm that ends turns
  // the creature back, which may end the battle.
  bool battle_over = false;
  count_down_timers(u, battle_kind, battle_over);
  if (battle_over) return upkeep_battle_over;

  // Sleep may end: 11 chances in 100.
  if (c.effects[SPELL_SLEEP] == 1 && random(100) <= 10) {
    c.effects[SPELL_SLEEP] = 0;
    show_creature_message(u.index, "%s wakes up!");
    u.end_in_record(SPELL_SLEEP);
  }

  // Stunned, paralysed, petrified or asleep: no action this turn.
  if (c.effects[STATUS_STUNNED] > 0 || c.effects[STATUS_PARALYSED] > 0 || c.effects[STATUS_STUN_MONSTER] > 0 ||
      c.effects[STATUS_PETRIFIED] > 0 || c.effects[SPELL_SLEEP] == 1)
    c.action_points = 0;

  // Frozen solid: it cannot act, and may shatter.
  if (c.effects[STATUS_FROZEN_SOLID] == 1 && c.dead == 0) {
    c.action_points = 0;
    if (random(3) == 0) {
      c.hit_points = 0;
      kill_creature(u.index, death_quiet);
      if (seen_by_party(u.index)) {
        centre_battle_camera(c.x, c.y);
        // The light of the view the camera has just moved to.
        draw_battle_screen();
        battle_view.animate_death(u.index);
      }
      drop_creature_items(u.index);
      if (death_ends_battle(u.index)) return upkeep_battle_over;
    }
  }

  // A guard lasts until the guard's own next turn.
  c.guarding = 0;

  // Bleeding costs hit points every turn and may kill.
  if (c.bleeding > 0 && c.dead == 0) {
    absorb_by_mana_shield(u.index, c.bleeding);
    battle_view.drop_blood_from(u.index);
    if (c.hit_points < 1 && c.dead == 0 && die_of(u, DEATH_BLEEDING, "%s has bled to death.", false))
      return upkeep_battle_over;
  }

  // Acid burns every turn while the slime holds.
  if (c.effects[SPELL_SLIME_BREATH] == 1 && c.dead == 0) {
    centre_battle_camera(c.x, c.y);
    draw_battle_screen();
    absorb_by_mana_shield(u.index, 15 + random(10));
    show_creature_message_here(u.index, "The acidic slime burns %s!");
    if (c.hit_points < 1 && c.dead == 0 && die_of(u, DEATH_BLEEDING, "%s dissolves in acid!", false))
      return upkeep_battle_over;
  }

  // Poison may cost the turn, wakes the sleeper and hurts by its strength.
  if (c.effects[STATUS_POISONED] > 0 && c.dead == 0) {
    int level = c.effects[STATUS_POISONED];
    int r = level == 2 ? random(2) : random(3);
    if (r == 0 && c.can_act()) {
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
      c.action_points = 0;
      show_creature_message_here(u.index, "%s feels terrible!");
    }
    wake_creature(u.index);
    int damage = 0;
    switch (level) {
      case 1: damage = 1 + random(4); break;
      case 2: damage = 3 + random(10); break;
      case 3: damage = 1 + random(2); break;
      case 4: damage = 1 + random(5); break;
      case 30: damage = 100 + random(100); break;
      case 31: damage = 50 + random(50); break;
      default: break;
    }
    if (damage > 0) absorb_by_mana_shield(u.index, damage);
    if (c.hit_points < 1 && c.dead == 0 && die_of(u, DEATH_POISON, "%s has been killed by the poison.", true))
      return upkeep_battle_over;
  }

  // Regeneration heals a little every turn, never past the maximum.
  if (c.effects[STATUS_REGENERATION] != 0 && c.dead == 0) {
    c.hit_points += 7 + random(5);
    if (c.hit_points > c.max_hit_points) c.hit_points = c.max_hit_points;
  }

  // Panic: it runs, freezes, or holds; it counts down a second time.
  if (c.effects[STATUS_PANICKING] > 0 && c.dead == 0) {
    int r = random(4);
    if (r == 0) {
      panic_run(u);
    } else if (r == 1 && c.can_act()) {
      battle_panel_mode = panel_empty;
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
      battle_panel_mode = panel_creature_status;
      show_creature_message_here(u.index, "%s freezes in panic!");
      c.action_points = 0;
    }
    u.count_down(STATUS_PANICKING);
  }

  // A swimmer may drown, tested once a turn.
  if (is_swimming(c) && c.drowning_tested == 0 && c.dead == 0) {
    c.drowning_tested = 1;
    check_drowning();
  }

  // The poison cloud, web or fire on its square acts on it as its turn begins.
  draw_battle_message_panel(0);
  battle_panel_mode = panel_creature_status;
  apply_square_effects(u.index);
  battle_panel_mode = panel_empty;
  return game_over_flag == game_is_over ? upkeep_battle_over : upkeep_creature_acts;
}
