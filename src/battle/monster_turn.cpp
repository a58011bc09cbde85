// The whole turn of a creature the monster rules play: the scroll, the acts
// a few kinds perform at the start of their turn, then one action after
// another until the points are spent.
#include "battle/monster_turn.h"

#include <cstdio>
#include <cstdlib>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/command_support.h"
#include "battle/creature_death.h"
#include "battle/end_of_battle.h"
#include "battle/hit_conditions.h"
#include "battle/melee_resolution.h"
#include "battle/missile_flight.h"
#include "battle/missiles_throwing.h"
#include "battle/monster_magic_links.h"
#include "battle/monster_targeting.h"
#include "battle/party_commands.h"
#include "battle/sight_light.h"
#include "battle/spell_effect_links.h"
#include "battle/spell_missile.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"
#include "world_data/story_state.h"

namespace {

// Creature kinds with acts of their own (besides those bestiary names).
constexpr int kind_imp = 102;
constexpr int kind_siren = 132;
constexpr int kind_ahti = 138;
constexpr int kind_medusa = 151;
constexpr int kind_hellsnake = 154;
constexpr int kind_mokkula = 183;
constexpr int kind_dryad = 190;
constexpr int kind_green_dragon = 257;
constexpr int kind_spectral_giant = 279;
constexpr int kind_spectral_man = 280;
constexpr int kind_freezing_sphere = 410;
constexpr int kind_flaming_sphere = 417;
constexpr int kind_fire_spirit = 418;
constexpr int kind_electroplasmic_sphere = 440;
constexpr int kind_spectral_spider = 464;
constexpr int kind_balrog = 466;
constexpr int kind_black_dragon = 471;
constexpr int kind_basilisk = 503;
constexpr int kind_poison_spore = 498;

// The scroll is read when this one value out of 200 comes up, so a creature that meets the other
// conditions has a 1 in 200 chance each turn.
constexpr int scroll_chance = 200, scroll_roll = 66;  // random(200) == 66
constexpr int scroll_skill = 32000;
constexpr int scripted_vanish = 10001, scripted_skill = 1000;
constexpr int scotia_farewell_ms = 4000;
constexpr int scotia_leaves_level = 40, scotia_taunts_level = 73;
constexpr int scotia_farewell_quest = 35;
constexpr int scotia_return_x = 85, scotia_return_y = 50, scotia_return_state = 1;
constexpr int level_creature_battle = 41;
constexpr int repel_undead_reach = 3, repel_undead_chance = 35;
constexpr int spectral_jump_side = 49;  // squares 0..48
constexpr int spectral_jump_draws = 2000;
constexpr int spell_caster_reach = 7;   // the mangled casts at an enemy nearer than this
constexpr int idle_pass_limit = 200;    // passes in a row that spend nothing end the turn
constexpr int sphere_mana_usage = 2;
constexpr int poison_cloud_area = 1;

// Callers test this after anything that can kill or end the fight and return at once, so no
// further act is played in a battle that is already won, lost or fled.
int decided() { return victory_flag == 1 || game_over_flag == game_is_over || battle_fled == 1; }

// Called before and after the action of each pass the player can see, so one pass rests for about
// the whole EnemyTurnSpeed. Quick combat skips the rest.
void wait_enemy_step() {
  if (quick_combat != 1) battle_rest(game.EnemyTurnSpeed / 2);
}

// ai_target is only a stored index and may outlive the creature it names. This turns a bad index
// or a dead target into -1, so callers need test only for -1 before indexing.
int living_target(const BattleCreature &me) {
  return is_creature_index(me.ai_target) && !battle_creatures[me.ai_target].dead ? me.ai_target : -1;
}

// Indexes the creature directly, so callers must rule out -1 first.
int square_lit(int creature) {
  return light_at(enemy_light_map, battle_creatures[creature].x, battle_creatures[creature].y) != light_none;
}

// Diagonals count, and so does the same square: (3,3) and (4,4) are within one square, (3,3) and
// (5,3) are not. Only the stored x and y of each creature are compared.
int within_one_square(const BattleCreature &a, const BattleCreature &b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

void show_after_draw(const char *format, const char *text) {
  draw_battle_screen();
  show_named_message(format, text);
}

// --- the acts a few kinds perform at the start of their turn ---

struct TurnStart {
  // Filled once, before the scroll and the start act. The action loop hands the same nearest to
  // every pass, so it tells who was nearest when the turn began.
  int self;
  int nearest;  // the nearest visible enemy, -1 none
};

// Needs t.nearest to be a valid index; the callers make sure of it through breath_in_reach. Pose
// and panel are set before the redraw so that they show during the flight, and are put back after
// it.
void breathe(const TurnStart &t, const char *message, int kind) {
  BattleCreature &me = battle_creatures[t.self];
  const BattleCreature &victim = battle_creatures[t.nearest];
  game.play_sound(sound_dragon_breath);
  battle_panel_mode = panel_empty;
  action_pose_creature = t.self;
  draw_battle_screen();
  show_battle_message(message);
  pause_message_short();
  animate_projectile(me.x, me.y, victim.x, victim.y, kind);
  action_pose_creature = -1;
  battle_panel_mode = panel_creature_status;
}

// The roll comes first, so a random number is drawn even when nobody is near. With chance 40 and
// reach 3, draws 0 to 39 pass and the nearest enemy must then be less than 3 away.
int breath_in_reach(const TurnStart &t, int chance, int reach) {
  if (random(100) >= chance) return 0;
  return t.nearest != -1 && creature_distance(t.self, t.nearest) < reach;
}

// Puts the creature on a free square near its target whatever lies between them, and spends no
// action points here. When no free square is found (x is -1) it stays where it stands.
void spectral_approach(const TurnStart &t) {
  BattleCreature &me = battle_creatures[t.self];
  int target = living_target(me);
  if (target == -1) return;
  Square s = find_free_square_near(battle_creatures[target].x, battle_creatures[target].y, 0);
  if (s.x != -1) {
    me.x = s.x;
    me.y = s.y;
  }
  centre_camera_on_active();
}

// Spells are chosen in 40 of 100 turns. Of the other 60, 40 in 100 may breathe, so with an enemy
// in reach about 24 turns in 100 bring the breath. The breath sets no points to 0, and the melee
// mode chosen before it stays for the action loop.
void green_dragon_turn(const TurnStart &t) {
  BattleCreature &me = battle_creatures[t.self];
  if (random(100) < 40) {
    me.attack_mode = mode_spells;
    return;
  }
  me.attack_mode = mode_melee;
  if (breath_in_reach(t, 40, 3)) breathe(t, "The green dragon breathes!", breath_green_dragon);
}

// Falls back to melee, and turns to spells only while the toggle is 1 and the target is 4 to 7
// away. Taking the chance clears the toggle, so later turns stay in melee until something sets it
// to 1 again. At distance 3 or 8 the toggle is kept.
void ranged_once_turn(const TurnStart &t) {
  BattleCreature &me = battle_creatures[t.self];
  int target = living_target(me);
  if (target == -1) return;
  me.attack_mode = mode_melee;
  if (me.effects[STATUS_BEHAVIOUR_TOGGLE] != 1) return;
  int d = creature_distance(t.self, target);
  if (d < 8 && d > 3) {
    me.attack_mode = mode_spells;
    me.effects[STATUS_BEHAVIOUR_TOGGLE] = 0;
  }
}

// Tries every creature on the field, with no resistance roll: each hostile one that lives, can
// see, is in line of fire and lacks the UMA flag is petrified. Defeat and victory are checked
// after each victim, so the look stops once the battle is decided.
void medusa_look(const TurnStart &t) {
  const BattleCreature &medusa = battle_creatures[t.self];
  for (int k = 0; k < battle_creature_count; ++k) {
    BattleCreature &v = battle_creatures[k];
    if (v.dead || !are_hostile(t.self, k) || v.effects[STATUS_PETRIFIED] != 0 || v.effects[SPELL_BLINDNESS] != 0 ||
        !has_line_of_fire(t.self, k) || v.creature_has_flag("UMA"))
      continue;
    // A full object table leaves no statue; the look petrifies all the same.
    place_statue(k);
    // Only party members carry a record of how they died; for other creatures party_member_of
    // gives null and this is skipped.
    if (Character *m = party_member_of(k)) {
      m->death_cause = DEATH_BY_CREATURE;
      copy_text(m->killer_name, medusa.indefinite_name);
    }
    kill_creature(k, death_petrified);
    centre_battle_camera(v.x, v.y);
    show_after_draw("%s is petrified!", v.name);
    pause_message();
    check_defeat();
    check_victory();
    if (decided()) return;
  }
}

// Unlike Medusa's look, this takes a single random victim, who must be able to see the basilisk
// and is allowed a resistance roll.
void basilisk_gaze(const TurnStart &t) {
  if (random(100) >= 90) return;
  const BattleCreature &basilisk = battle_creatures[t.self];
  int victim = pick_random_enemy_in_sight(t.self);
  if (victim == -1) return;
  BattleCreature &v = battle_creatures[victim];
  if (!can_see_creature(victim, t.self) || v.dead || v.effects[SPELL_BLINDNESS] != 0 ||
      v.effects[STATUS_INVISIBLE] != 0)
    return;
  show_named_message("The basilisk gazes at %s", v.definite_name);
  centre_camera_on_active();
  draw_battle_screen();
  battle_view.animate_gaze_ray(basilisk.x, basilisk.y, v.x, v.y, basilisk.mirrored ? 1 : 2);
  draw_battle_screen();
  int resistance = resistance_value(victim, 2);
  int roll = random(100);
  // Creatures that cannot be petrified are spared before the roll counts. For the rest a roll
  // equal to the resistance already petrifies: with resistance 30, rolls 30 to 99 do, which is 70
  // in 100; a resistance of 100 or more always holds.
  if (!can_be_petrified(v)) {
    show_battle_message("Nothing happens!");
  } else if (roll >= resistance) {
    petrify_creature(victim);
    check_defeat();
    check_victory();
    return;
  } else {
    show_named_message("%s resists the gaze!", v.name);
  }
  pause_message();
}

// Breathes in half of the turns in which an enemy is nearer than 4. The breath costs the whole
// turn: with the points at 0, monster_take_turn returns before its action loop.
void hellsnake_turn(const TurnStart &t) {
  if (!breath_in_reach(t, 50, 4)) return;
  breathe(t, "The hellsnake breathes!", breath_hellsnake);
  battle_panel_mode = panel_nothing;
  draw_battle_screen();
  pause_message_short();
  action_pose_creature = -1;
  battle_panel_mode = panel_creature_status;
  battle_creatures[t.self].action_points = 0;
}

// The attack mode is the guard here: once he is fleeing, neither the shout nor the search for a
// flee square is repeated.
void frederik_turn(const TurnStart &t) {
  if (battle_creatures[t.self].attack_mode == mode_fleeing) return;
  show_battle_message("Frederik shouts: 'You idiots! You don't understand what you're doing!'");
  pause_message();
  pause_message();
  show_battle_message("");
  find_flee_square(t.self);
}

// A kind that picks melee or spells on a roll: `spells_on` when random(n)
// compares true against the value, the other mode otherwise.
enum Compare { roll_is, roll_below, roll_at_most };
struct ModeRoll {
  int n;
  Compare compare;
  int value;
  // The mode for a roll that holds is not spells in every row; the black dragon, Kal-Rah and the
  // Balrog have melee here and spells in the other field.
  int16_t when_true;
  int16_t when_false;
};

// A row may have a roll, an act or both; the roll sets the mode first and the act runs after it.
// An empty roll, {}, leaves n at 0 and so draws nothing.
struct TurnStartAct {
  int kind;
  ModeRoll roll;                        // n 0: no roll
  void (*act)(const TurnStart &);       // null: none
};

// One row for each kind. turn_start_act stops at the first row that matches, so a second row for
// the same kind would never run.
const TurnStartAct turn_start_acts[] = {
    {kind_mokkula, {3, roll_is, 1, mode_spells, mode_melee}, nullptr},
    {kind_siren, {4, roll_is, 1, mode_spells, mode_melee}, nullptr},
    {kind_haunted_spellbook, {2, roll_is, 1, mode_spells, mode_melee}, nullptr},
    {kind_ahti, {2, roll_is, 1, mode_spells, mode_melee}, nullptr},
    {kind_dryad, {100, roll_below, 40, mode_spells, mode_melee}, nullptr},
    {kind_black_dragon, {100, roll_at_most, 25, mode_melee, mode_spells}, nullptr},
    {kind_kal_rah, {100, roll_at_most, 35, mode_melee, mode_spells}, nullptr},
    {kind_balrog, {100, roll_at_most, 50, mode_melee, mode_spells}, nullptr},
    {kind_spectral_spider, {}, spectral_approach},
    {kind_spectral_giant, {}, spectral_approach},
    {kind_spectral_man, {}, spectral_approach},
    {kind_green_dragon, {}, green_dragon_turn},
    {kind_lord_of_hell, {100, roll_below, 33, mode_spells, mode_melee}, nullptr},
    {kind_giant, {}, ranged_once_turn},
    {kind_sporemonger, {}, ranged_once_turn},
    {kind_medusa, {}, medusa_look},
    {kind_basilisk, {}, basilisk_gaze},
    {kind_hellsnake, {}, hellsnake_turn},
    {kind_frederik, {}, frederik_turn},
};

// roll_at_most counts the value itself: "at most 25" of 100 holds for 0 to 25, which is 26 draws,
// while "below 40" holds for 40. A change from one comparison to the other shifts the odds by one
// draw.
int roll_holds(const ModeRoll &r) {
  int roll = random(r.n);
  if (r.compare == roll_is) return roll == r.value;
  if (r.compare == roll_below) return roll < r.value;
  return roll <= r.value;
}

// Kinds without a row keep the attack mode they came with.
void turn_start_act(const TurnStart &t) {
  BattleCreature &me = battle_creatures[t.self];
  for (const TurnStartAct &a : turn_start_acts) {
    if (a.kind != me.template_) continue;
    if (a.roll.n > 0) {
      // True means that the roll held, whatever mode that stands for in the row; the line that
      // sets the mode picks when_true or when_false by it.
      bool spells = roll_holds(a.roll);
      // Mokkula only casts while one of its side is wounded.
      if (a.kind == kind_mokkula && spells) spells = find_wounded_creature(side_enemy) != -1;
      me.attack_mode = spells ? a.roll.when_true : a.roll.when_false;
    }
    if (a.act) a.act(t);
    return;
  }
}

// Reading costs the whole turn and can happen once, since scroll_read stays 1. The target is
// chosen afresh before the cast; if none is found the scroll is used up without a spell. The spell
// goes off with scroll_skill, not with a skill of the reader.
void read_scroll(int self, int hidden) {
  BattleCreature &me = battle_creatures[self];
  battle_panel_mode = panel_empty;
  if (!hidden) {
    show_after_draw("%s reads a scroll!", me.name);
    pause_message();
    pause_message_short();
  }
  choose_ai_target(self);
  if (me.ai_target != -1) monster_magic_links.cast_monster_spell(self, me.scroll_spell, scroll_skill);
  me.action_points = 0;
  me.scroll_read = 1;
  battle_panel_mode = panel_creature_status;
}

// --- the action loop ---

// Scotia leaves the fight the first time she may, with a line of her own.
void scotia_lines(int self, int hidden) {
  // Called on every pass of the loop, so each branch needs its own guard against repeating: the
  // first is skipped while she flees, the second once the quest variable is set.
  BattleCreature &me = battle_creatures[self];
  if (current_level == scotia_leaves_level && me.attack_mode != mode_fleeing) {
    show_battle_message("Scotia the witch shouts: 'I don't have time to fight with you. See you!'");
    if (quick_combat != 1) battle_rest(scotia_farewell_ms);
    show_battle_message("");
    monster_magic_links.cast_monster_spell(self, scripted_vanish, scripted_skill);
  } else if (current_level == scotia_taunts_level && quest_vars[scotia_farewell_quest] == 0) {
    const char *speaker = hidden ? "Somebody" : "Scotia the witch";
    // Set before the new Scotia is placed below, so she finds it at 1 when her own turn comes and
    // does not say the line again.
    quest_vars[scotia_farewell_quest] = 1;
    draw_battle_screen();
    show_named_message("%s shouts: 'Have fun with my friends! Bye!'", speaker);
    if (quick_combat != 1) battle_rest(scotia_farewell_ms);
    show_battle_message("");
    monster_magic_links.cast_monster_spell(self, scripted_vanish, scripted_skill);
    spawn_level_creature(level_creature_battle, kind_scotia, scotia_return_x, scotia_return_y, scotia_return_state);
  }
}

// Each neighbour under the repelling spell gets its own roll of 35 in 100, and one success is
// enough: with two of them the chance is 1 - 0.65 * 0.65, about 58 in 100. Creatures without the
// UND flag are never repelled. choose_action calls this anew on every pass.
int repelled_undead(int self) {
  const BattleCreature &me = battle_creatures[self];
  if (!me.creature_has_flag("UND")) return 0;
  int repelled = 0;
  constexpr int side = 2 * repel_undead_reach + 1;
  int near[side * side];
  creatures_in_box(me.x - repel_undead_reach, me.y - repel_undead_reach, side, near);
  for (int dx = -repel_undead_reach; dx <= repel_undead_reach; ++dx)
    for (int dy = -repel_undead_reach; dy <= repel_undead_reach; ++dy) {
      // The box is stored column by column, 7 squares to a column: dx -3 and dy 2 is entry 5, dx 0
      // and dy 0 is entry 24. The order must match the one creatures_in_box fills in.
      int k = near[(dx + repel_undead_reach) * side + dy + repel_undead_reach];
      if (k != -1 && battle_creatures[k].effects[SPELL_REPEL_UNDEAD] > 0 && random(100) < repel_undead_chance)
        repelled = 1;
    }
  return repelled;
}

// After a blow, the spectral kinds vanish to a random free square.
void spectral_jump(int self) {
  BattleCreature &me = battle_creatures[self];
  // No creature is excluded from the last test, so the jumper's own square counts as taken and a
  // jump always ends somewhere else.
  auto takes = [](int x, int y) {
    int tile = battle_tile_at(x, y);
    return !tile_blocks_movement(x, y) && tile != tile_outside_level && tile != tile_never_chosen &&
           battle_creature_at(x, y, -1) == -1;
  };
  // Random draws give an even spread but might never hit a free square on a crowded field, so
  // their number is limited. The scan below then takes the first free square, column by column; if
  // there is none the creature stays put.
  for (int n = 0; n < spectral_jump_draws; ++n) {
    int x = random(spectral_jump_side);
    int y = random(spectral_jump_side);
    if (takes(x, y)) {
      me.x = x;
      me.y = y;
      return;
    }
  }
  for (int x = 0; x < spectral_jump_side; ++x)
    for (int y = 0; y < spectral_jump_side; ++y)
      if (takes(x, y)) {
        me.x = x;
        me.y = y;
        return;
      }
}

void explode_sphere(int self, int spell) {
  BattleCreature &me = battle_creatures[self];
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  // explode_ball takes no strength argument; the usage is passed through this global, which has to
  // be set before the call and put back after it.
  mana_usage = sphere_mana_usage;
  explode_ball(me.x, me.y, spell);
  // The usage of the explosion never carries into the party's next cast.
  mana_usage = 1;
  // If the explosion has decided the battle, the sphere's own death is no longer played.
  if (decided()) return;
  kill_creature(self, death_ordinary);
}

void burst_spore(int self) {
  BattleCreature &me = battle_creatures[self];
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  show_battle_message("Poison spore explodes!");
  // Turns squares into screen pixels at 32 to a square, with 16 added for the middle: a spore at x
  // 12 with the camera at 10 bursts at pixel 80.
  battle_view.animate_ball_explosion((me.x - battle_camera.x) * 32 + 16, (me.y - battle_camera.y) * 32 + 16, 1);
  // The wide area mode is meant for this one call, so it is cleared straight after; left on, it
  // would reach whatever reads context_mode next.
  context_mode = context_wide_area;
  create_terrain_area(me.x, me.y, poison_cloud_area);
  context_mode = 0;
  kill_creature(self, death_ordinary);
  pause_message();
}

int sphere_spell(int kind) {
  switch (kind) {
    case kind_freezing_sphere: return SPELL_COLD_BALL;
    case kind_flaming_sphere: return SPELL_FIREBALL;
    case kind_electroplasmic_sphere: return SPELL_SHOCK_BALL;
    default: return -1;
  }
}

// Spheres and spores destroy themselves and run on to the common end, which takes the remaining
// points and checks for victory or defeat. All others strike a blow and leave by the return before
// it, so they may have points for another pass.
void strike_neighbour(int self, int adjacent, int hidden) {
  BattleCreature &me = battle_creatures[self];
  if (hidden) {
    centre_camera_on_active();
    draw_battle_screen();
  }
  if (int spell = sphere_spell(me.template_); spell != -1) {
    explode_sphere(self, spell);
    if (decided()) return;
  } else if (me.template_ == kind_poison_spore) {
    burst_spore(self);
  } else {
    resolve_melee_attack(self, adjacent, blow_ordinary);
    if (decided()) return;
    // These extras follow the blow whether it hit or missed, since its outcome is not looked at.
    switch (me.template_) {
      case kind_spectral_spider:
      case kind_spectral_giant:
      case kind_spectral_man:
        spectral_jump(self);
        break;
      case kind_fire_spirit:
        battle_panel_mode = panel_empty;
        draw_battle_screen();
        mana_usage = 1;
        // The spirit bursts around its own square but, unlike the spheres, is not killed here for
        // doing so.
        explode_ball(me.x, me.y, SPELL_FIREBALL);
        if (decided()) return;
        battle_panel_mode = panel_creature_status;
        draw_battle_screen();
        check_defeat();
        check_victory();
        break;
      case kind_lord_of_hell:
        battle_panel_mode = panel_empty;
        draw_battle_screen();
        spell_effect_links.cast_heatburst(SPELL_HEATBURST);
        battle_panel_mode = panel_creature_status;
        // Ends the turn, so a blow with its heatburst comes at most once a turn.
        me.action_points = 0;
        break;
      default:
        break;
    }
    return;
  }
  battle_panel_mode = panel_creature_status;
  me.action_points = 0;
  draw_battle_screen();
  check_defeat();
  check_victory();
}

void cast_spells(int self) { monster_magic_links.choose_monster_spell(self); }

// The spellcaster, the archer and the rest when no enemy stands next to
// them (or they are too confused to tell).
void act_at_range(int self, int target, int nearest, int beside, int hidden) {
  BattleCreature &me = battle_creatures[self];
  // A confused or blinded creature fails the imp, spell and missile branches below and, unless an
  // earlier branch or the stationary one takes it, ends up in the plain movement step.
  const bool clear_head = !me.is_confused() && me.effects[SPELL_BLINDNESS] == 0;
  // Reached mostly by a confused creature whose target is next to it, since choose_action sends
  // the others with a neighbour to strike_neighbour.
  if (beside) {
    if (hidden) {
      centre_camera_on_active();
      draw_battle_screen();
    }
    resolve_melee_attack(self, target, blow_ordinary);
  } else if (self < party_body_count && quick_combat == 1 && quick_combat_tactic == tactic_defensive &&
             !me.is_confused() && prefers_melee(me) && me.attack_mode == mode_melee) {
    // Under the defensive tactic a melee fighter of the party waits on guard for the enemy to come
    // instead of walking to it.
    take_guard(self);
  } else if (me.template_ == kind_mangled && nearest != -1 && creature_distance(self, nearest) < spell_caster_reach) {
    // The mangled ignores its attack mode and its former target: anyone at distance 6 or less who
    // was nearest at the start of the turn will do.
    me.ai_target = nearest;
    cast_spells(self);
  } else if (me.template_ == kind_imp && clear_head) {
    // The imp needs only a line of fire, whatever its mode, while the spell mode below also asks
    // for a lit target square.
    if (target != -1 && has_line_of_fire(self, target))
      cast_spells(self);
    else
      monster_move_step(target);
  } else if (me.attack_mode == mode_spells && clear_head) {
    if (target != -1 && square_lit(target) && creatures_in_sight(self, target)) {
      if (!hidden) {
        centre_camera_on_active();
        draw_battle_screen();
      }
      cast_spells(self);
    } else if (me.creature_has_flag("DNM") || (self < party_body_count && quick_combat == 1)) {
      // Without a target it can see, a creature flagged DNM or a party body in quick combat gives
      // up the turn; other casters walk towards the target.
      me.action_points = 0;
    } else {
      monster_move_step(target);
    }
  } else if (me.attack_mode == mode_missile && clear_head) {
    // Out of ammunition: the turn ends, and in civilian mode choose_action does nothing but move
    // it until the mode is set again.
    if (me.ammunition <= 0) {
      me.action_points = 0;
      me.attack_mode = mode_civilian;
      return;
    }
    // The test for -1 must stay first, as the later ones index by target. The distance is cut to a
    // whole number, so 7.9 counts as 7 and is in range for a bonus of 8 but not of 7. The last
    // test flies the missile in flight_line_test mode, where -1 rules out the shot.
    if (target == -1 || has_adjacent_enemy(self) ||
        static_cast<int>(distance(me.x, me.y, battle_creatures[target].x, battle_creatures[target].y)) >=
            creature_missile_bonus(me) ||
        animate_missile(me.x * 32, me.y * 32, battle_creatures[target].x * 32, battle_creatures[target].y * 32,
                        flight_line_test) == -1)
      monster_move_step(target);
    else
      fire_missile(self);
  } else if (me.attack_mode == mode_stationary) {
    take_guard(self);
  } else {
    monster_move_step(target);
  }
}

void choose_action(int self, int nearest, int hidden) {
  BattleCreature &me = battle_creatures[self];
  const int target = living_target(me);
  const int repelled = repelled_undead(self);
  // The repelled and the civilians only make a movement act, even with an enemy beside them. A
  // repelled creature rolls again on the next pass and may then attack.
  if (me.attack_mode == mode_civilian || repelled) {
    monster_move_step(target);
    return;
  }
  // With nobody to fight, near or far, the step is made with target -1, which moves at random.
  if (target == -1 && pick_adjacent_creature(self, 0) == -1) {
    monster_move_step(target);
    return;
  }
  if (me.attack_mode == mode_fleeing) {
    // Any border square is a way out, so the creature need not reach its flee square to leave the
    // battle.
    if (me.x == 0 || me.y == 0 || me.x == battle_field_side - 1 || me.y == battle_field_side - 1) {
      remove_fled_creature(me);
      show_after_draw("%s has fled!", me.name);
      pause_message();
      show_battle_message("");
    } else {
      monster_move_to_square(me.flee_x, me.flee_y);
    }
    return;
  }
  int adjacent = pick_adjacent_creature(self, 0);
  // Casters and archers with a living target ignore a neighbour here, so that act_at_range can
  // pick their spell or shot. Without a target they do strike the neighbour, whatever their mode.
  if (target != -1 && me.attack_mode != mode_melee && me.attack_mode != mode_stationary) adjacent = -1;
  Character *m = self < party_body_count ? party_member_of(self) : nullptr;
  // A party body wielding a missile weapon is never counted as beside its target, so act_at_range
  // does not give it a blow on that ground.
  const bool archer = m && is_missile_weapon_class(m->wielded_weapon_class());
  const bool beside = target != -1 && !archer &&
                      (me.attack_mode == mode_melee || me.attack_mode == mode_stationary) &&
                      within_one_square(me, battle_creatures[target]);
  if (adjacent != -1 && !me.is_confused())
    strike_neighbour(self, adjacent, hidden);
  else
    act_at_range(self, target, nearest, beside, hidden);
}

// The index is tested first because the rest reads through it. In missile mode the answer is
// always yes, so an archer picks its target anew on each pass; others keep theirs until it dies,
// hides or turns friendly.
int ai_target_needs_renewal(int self) {
  const BattleCreature &me = battle_creatures[self];
  if (!is_creature_index(me.ai_target)) return 1;
  const BattleCreature &t = battle_creatures[me.ai_target];
  return t.dead || me.attack_mode == mode_missile || t.effects[STATUS_INVISIBLE] != 0 ||
         !are_hostile(self, me.ai_target) || t.effects[SPELL_REALITY_RIPPLE] != 0;
}

// With the camera at x 10, columns up to 11 and from 28 on count as the edge; with it at y 5, rows
// up to 6 and from 15 on. The view is then recentred before the creature can walk out of it.
int near_view_edge(const BattleCreature &c) {
  return c.x <= battle_camera.x + 1 || c.y <= battle_camera.y + 1 || c.x >= battle_camera.x + 18 ||
         c.y >= battle_camera.y + 10;
}

}  // namespace

void monster_take_turn() {
  const int self = active_creature;
  if (!is_creature_index(self)) return;
  BattleCreature &me = battle_creatures[self];
  update_battle_light_map();
  if (me.action_points == 0) return;
  // Party bodies have their attack mode chosen anew each turn, before anything below reads it.
  if (self < party_body_count) choose_auto_attack_mode(self);
  if (me.dead) return;
  int hidden = is_creature_hidden(self);
  if (!hidden) centre_camera_on_active();
  const TurnStart start = {self, nearest_visible_enemy(self, 0)};

  int target = living_target(me);
  // The random draw stands last, so it is made only when there is an unread scroll and a living
  // target on a lit square.
  if (me.scroll_read == 0 && me.scroll_spell != -1 && target != -1 && square_lit(target) &&
      random(scroll_chance) == scroll_roll) {
    read_scroll(self, hidden);
    if (decided()) return;
  }
  turn_start_act(start);
  // The start act runs even when a scroll has just taken all the points; only then are they
  // tested.
  if (decided() || me.action_points == 0) return;

  int idle_passes = 0;
  while (me.action_points != 0) {
    const int points_before = me.action_points;
    update_battle_light_map();
    // Worked out again on each pass, because the last action may have moved the creature into or
    // out of sight.
    hidden = is_creature_hidden(self);
    if (!hidden) {
      draw_battle_screen_in_its_light();
      wait_enemy_step();
    }
    if (ai_target_needs_renewal(self)) choose_ai_target(self);
    if (me.template_ == kind_scotia) scotia_lines(self, hidden);
    // Points and life are tested again because Scotia's lines, just above, may have cast her away.
    if (me.action_points > 0 && !me.dead) choose_action(self, start.nearest, hidden);
    if (decided()) return;
    if (me.action_points > 0 && !hidden && near_view_edge(me)) centre_camera_on_active();
    if (battle_fled == 1) return;
    if (!hidden) {
      draw_battle_screen();
      wait_enemy_step();
    }
    // Comes after the action, when the creature may have walked into reach of a guard. Such an
    // attack can kill it, and the next line then ends the loop by taking its points.
    trigger_guard_attacks(self);
    if (me.dead) me.action_points = 0;
    // A pass that spends nothing (random steps against walls) must not
    // repeat for ever.
    idle_passes = me.action_points == points_before ? idle_passes + 1 : 0;
    if (idle_passes >= idle_pass_limit) me.action_points = 0;
  }
}
