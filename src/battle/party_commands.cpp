// The player's commands in battle: the turn of a party body (and of the
// steered ball lightning) key by key, quick combat, melee, aimed attacks,
// waking a sleeper and the arena's ban on the spell menu.
#include "battle/party_commands.h"

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_keys.h"
#include "battle/battle_pacing.h"
#include "battle/battle_pick_up.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/command_support.h"
#include "battle/end_of_battle.h"
#include "battle/melee_resolution.h"
#include "battle/missiles_throwing.h"
#include "battle/monster_targeting.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/character_sheet.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/inventory_entry.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "inventory/trade_state.h"
#include "items/item_properties.h"
#include "levels/magic_entry.h"
#include "map_turn/small_commands.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/help_entry.h"
#include "ui/keys.h"
#include "ui/options_screen.h"

namespace {

// Stages kept in effects[STATUS_RAGE], where 0 is the normal state; frenzy_rounds counts down what
// is left of the current stage.
constexpr int frenzied = 1, tired = 2;
constexpr int tired_rounds = 3;
constexpr int wake_chance = 40;               // in 100
constexpr int look_range = 5000;
// Tested with "less than", so a skill of exactly 100 is enough for the tactic dialog.
constexpr int skill_for_combat_tactic = 100;
// Tested with "greater than": a skill of 140 still fights with the weapon, 141 casts.
constexpr int auto_spell_skill = 140;         // Magic or Prayer above this casts in quick combat
constexpr int spent_caster_weapon_skill = 100;  // a caster out of points fights above this, else guards
constexpr int cheat_berserk_body = 3;
constexpr int cheat_berserk_rounds = 10;

// Indexes the table without a check, so active_creature must be valid; play_party_turn tests it
// before anything in here runs.
BattleCreature &active() { return battle_creatures[active_creature]; }

// The square next to the active creature in a numpad direction.
Square next_to_active(int direction) { return square_in_direction(active().x, active().y, direction); }

// The screens the player opens from a battle draw over it: the battle comes back whole.
void full_redraw() {
  draw_battle_message_panel(0);
  draw_battle_screen();
}

// Runs once per turn, before the first command. The countdown comes first and the points are
// scaled by the stage it leaves. A frenzied body with 1 round left turns tired, gets 3 rounds and
// is halved in this same turn; the next two turns count 3 to 2 and 2 to 1, still halved; the one
// after reaches 0 and plays with full points.
void start_turn_frenzy() {
  BattleCreature &body = active();
  int &stage = body.effects[STATUS_RAGE];
  if (body.frenzy_rounds > 0) {
    --body.frenzy_rounds;
    if (body.frenzy_rounds < 1) {
      if (stage == frenzied) {
        stage = tired;
        body.frenzy_rounds = tired_rounds;
        show_named_message("%s feels tired.", body.name);
      } else if (stage == tired) {
        stage = 0;
        show_named_message("%s feels normal again.", body.name);
      }
    }
  }
  // Integer division: 7 points become 3, and a single point becomes 0, which ends the turn before
  // a key is read.
  if (stage == tired) body.action_points = static_cast<int16_t>(body.action_points / 2);
  if (stage == frenzied) body.action_points = static_cast<int16_t>(body.action_points * 2);
}

// --- the commands of the key table; each answers 1 when the screen is to
// be drawn after it, 0 when it drew it itself ---

int step_command(int direction) {
  Square to = next_to_active(direction);
  return step_active_creature(to.x, to.y, direction);
}

int forward_command() {
  creature_in_direction();
  return 1;
}

int move_command() {
  ask_direction_move();
  return 1;
}

// The weapon is tested before the direction is asked, so a refusal costs nothing. A body without a
// party member skips the test and goes straight to the attack.
int melee_command() {
  if (Character *m = party_member_of(active_creature)) {
    if (is_missile_weapon_class(weapon_hand_class(*m))) {
      show_named_message("%s needs a melee weapon!", m->name);
      return 1;
    }
  }
  melee_attack_command();
  return 1;
}

int aimed_command() {
  aimed_attack_menu();
  return 1;
}

int wake_command() {
  wake_up_command();
  return 1;
}

// The refusals leave the action points alone, so the player can pick another command. The weapon
// is not looked at here: take_guard does that and spends the turn.
int guard_command() {
  BattleCreature &body = active();
  if (body.is_confused())
    show_battle_message("You can't guard when confused.");
  else if (body.effects[SPELL_BLINDNESS] > 0)
    show_battle_message("You can't guard when blind.");
  else
    take_guard(active_creature);
  return 1;
}

int fire_command() {
  fire_missile(active_creature);
  return 1;
}

int throw_command() {
  throw_weapon();
  return 1;
}

// What the inventory acts for in battle: the active body and the ground under it.
void hand_inventory_the_body() {
  current_character = active_creature;
  transfer_target = active_creature;
  inventory_ground_x = active().x;
  inventory_ground_y = active().y;
}

int inventory_command() {
  hand_inventory_the_body();
  inventory_entry.battle_inventory_screen(0, 1);
  compose_creature_flags(active_creature);
  return 1;
}

int pick_up_command() {
  hand_inventory_the_body();
  battle_pick_up();
  return 1;
}

int spell_menu_command() {
  check_arena_forbidden();
  return 1;
}

// The function key is mapped to a position in spell_table, and a position outside 0 to spell_count
// - 1 is dropped silently before the table is read. The character must also know the spell before
// the mana question comes up.
int shortcut_command(int key) {
  current_character = active().character_index;
  int position = game.spell_for_shortcut(key);
  if (position < 0 || position >= game.spell_count) return 1;
  const SpellRecord &spell = spell_table[position];
  Character &m = characters[current_character];
  if (!m.knows_spell(spell.spell_id)) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s doesn't know the spell '%s'", m.name, spell.name);
    show_battle_message(format_buffer);
    return 1;
  }
  show_named_message("Mana usage for '%s'? (1-9)", spell.name);
  int k = read_key();
  if (k >= '1' && k <= '9') {
    // The digit is the amount itself: '4' gives 4. mana_usage is set before the cast, which takes
    // only the position as its argument.
    mana_usage = k - '0';
    magic_entry.cast_spell_in_battle(position);
  } else {
    show_battle_message("");
  }
  return 1;
}

int tactic_command() {
  // Dereferenced without a null test: 'T' is marked party_only in command_keys, so run_command has
  // already refused a body that has no party member. Clearing that mark would make this line
  // crash.
  Character &m = *party_member_of(active_creature);
  if (is_missile_weapon_class(weapon_hand_class(m))) {
    show_battle_message("You must have a melee weapon!");
  } else if (m.active_weapon_skill() < skill_for_combat_tactic) {
    show_named_message("%s is not skilled enough.", m.name);
  } else {
    current_character = active_creature;
    combat_tactic_dialog();
    full_redraw();
  }
  return 1;
}

// The sheets and the skills lead on to the inventory, as they do on the map.
void inventory_if_asked(int exit) {
  if (exit == party_screen_to_inventory) inventory_entry.battle_inventory_screen(0, 1);
}

int sheets_command() {
  current_character = active_creature;
  inventory_if_asked(view_character_sheets());
  full_redraw();
  return 1;
}

int upgrades_command() {
  current_character = active_creature;
  inventory_if_asked(skill_upgrade_screen(0));
  full_redraw();
  return 1;
}

// The player may still decline, so quick_combat is read afterwards; only when it is on are the
// remaining points dropped, which ends the turn of play_party_turn.
int quick_combat_command() {
  offer_quick_combat();
  if (quick_combat == 1) active().action_points = 0;
  return 1;
}

int look_command() {
  look_around();
  return 1;
}

int turn_left_command() {
  turn_creature(active_creature, -1);
  return 1;
}

int turn_right_command() {
  turn_creature(active_creature, 1);
  return 1;
}

int facing_marks_command() {
  game.AlwaysShowEnemyFacing = game.AlwaysShowEnemyFacing ? 0 : 1;
  return 1;
}

// Zero action points are what ends the loop in play_party_turn; the other commands that finish a
// turn early work through the same field.
int end_turn_command() {
  active().action_points = 0;
  return 1;
}

int help_command() {
  show_help(help_topic_battle);
  full_redraw();
  return 1;
}

int options_command() {
  options_screen();
  full_redraw();
  return 1;
}

// A yes sets the game-over word and ends the body's turn; any other key
// takes the question back.
int ask_to_end(const char *question, int32_t game_over) {
  show_battle_message(question);
  if (read_key() == 'y') {
    game_over_flag = game_over;
    active().action_points = 0;
  } else {
    show_battle_message("");
  }
  return 1;
}

int quit_command() { return ask_to_end("Are you sure you want to quit? (y/N)", game_is_over); }

int surrender_command() { return ask_to_end("Are you sure you want to surrender? (y/N)", surrender_pending); }

// Only raises the flag; play_party_turn finds it right after the command and runs win_battle.
int win_cheat_command() {
  if (cheat_mode == 1) victory_flag = 1;
  return 1;
}

// Acts on one fixed body, whichever creature is active.
int berserk_cheat_command() {
  if (cheat_mode == 1) battle_creatures[cheat_berserk_body].effects[SPELL_BERSERK] = cheat_berserk_rounds;
  return 1;
}

// One row of the key table. run returns 1 when play_party_turn must draw the screen and 0 when the
// command drew it.
struct CommandKey {
  int key;
  int party_only;  // refused for the steered ball lightning, which has no party member
  int (*run)();
};

// Searched from the top, and the first row with the key wins. Keys that direction_of_key knows,
// and F1 to F8, are taken before the table is read, so a row for one of them would never run. A
// command that relies on a party member needs party_only set to 1.
const CommandKey command_keys[] = {
    {'F', 0, forward_command},
    {'M', 0, move_command},
    {'a', 0, melee_command},
    {'A', 1, aimed_command},
    {'w', 0, wake_command},
    {'g', 1, guard_command},
    {'f', 1, fire_command},
    {'t', 1, throw_command},
    {'i', 1, inventory_command},
    {'p', 1, pick_up_command},
    {'m', 1, spell_menu_command},
    {'T', 1, tactic_command},
    {'x', 1, sheets_command},
    {'z', 1, upgrades_command},
    {'q', 1, quick_combat_command},
    {'l', 0, look_command},
    {',', 0, turn_left_command},
    {'.', 0, turn_right_command},
    {key_code_tab, 0, facing_marks_command},
    {key_code_space, 0, end_turn_command},
    {key_ctrl_h, 0, help_command},
    {key_ctrl_o, 0, options_command},
    {key_ctrl_q, 0, quit_command},
    {'s', 0, surrender_command},
    {'W', 0, win_cheat_command},
    {'L', 0, berserk_cheat_command},
};

// Runs the command of the key; 1 when the screen is to be drawn after it.
int run_command(int key) {
  const bool restricted = party_member_of(active_creature) == nullptr;
  if (int direction = direction_of_key(key)) return step_command(direction);
  if (key >= key_code_f1 && key <= key_code_f8) return restricted ? 1 : shortcut_command(key);
  for (const CommandKey &c : command_keys)
    if (c.key == key) return c.party_only && restricted ? 1 : c.run();
  return 1;
}

}  // namespace

// Draws the battle from the active body's place, applies the frenzy, then reads one command after
// another until the points are gone. Returns 0 for a turn that simply ended, and also for an
// invalid active_creature; 1 means that the caller must not go on with the battle.
int play_party_turn(int battle_kind) {
  if (!is_creature_index(active_creature)) return 0;
  BattleCreature &body = active();
  battle_panel_mode = panel_creature_status;
  battle_view.draw_creature_status(active_creature);
  mark_visible_cells();
  centre_camera_on_active();
  draw_battle_screen();
  show_battle_message("");
  start_turn_frenzy();

  while (body.action_points > 0) {
    int redraw = run_command(read_battle_key());
    // A game over stands before a victory found in the same command: what
    // the player was shown is what happened.
    if (game_over_flag == game_is_over) return 1;
    // The flag is read a second time because the first test sees only what the command itself set,
    // not what check_defeat finds.
    check_defeat();
    if (game_over_flag == game_is_over) return 1;
    if (victory_flag == 1) {
      win_battle(battle_kind);
      return 1;
    }
    if (redraw) draw_battle_screen();
    if (body.action_points > 0) battle_view.draw_creature_status(active_creature);
    // Looked at after the drawing, so the last step is on the screen before the flight ending
    // runs.
    if (battle_fled == 1) {
      run_flight_ending();
      return 1;
    }
  }
  return 0;
}

// Two questions guard the switch, and nothing is changed until both are answered: any key but 'y'
// declines the first, ESC the second. After that the round counters are cleared, each party body
// gets a target and an attack mode, and the delays are set for quick play.
void offer_quick_combat() {
  show_battle_message("Do you want enter quick combat? (y/N)");
  if (read_key() != 'y') {
    show_battle_message("");
    return;
  }
  show_battle_message("Offensive or defensive tactic? (o/d)");
  int k;
  // Other keys are swallowed here; a stray key neither picks a tactic nor cancels.
  do k = read_key();
  while (k != 'o' && k != 'd' && k != key_code_esc);
  if (k == key_code_esc) {
    show_battle_message("");
    return;
  }
  quick_combat_tactic = k == 'o' ? tactic_offensive : tactic_defensive;
  quiet_rounds = 0;
  fought_this_round = 0;
  // Party bodies and characters share the index i. The magic points are copied into the bodies
  // because the later choices of choose_auto_attack_mode read them there. Its test for a spent
  // caster asks for quick_combat to be 1, which is set only after this loop, so this first choice
  // goes by skill alone.
  for (int i = 0; i < party_body_count; ++i) {
    choose_ai_target(i);
    choose_auto_attack_mode(i);
    battle_creatures[i].magic_points = characters[i].magic_points;
    battle_creatures[i].max_magic_points = characters[i].max_magic_points;
  }
  missile_step_delay = missile_step_ms;
  effect_frame_delay = effect_frame_quick_ms;
  quick_combat = 1;
  action_pause_delay = action_pause_quick_ms;
  show_battle_message("");
}

// Undoes what offer_quick_combat set: the three delays return to their normal values. The key
// queue is emptied so that keys pressed while the battle ran by itself are not read as commands.
void leave_quick_combat() {
  store_party_after_battle();
  empty_battle_key_queue();
  quick_combat = 0;
  missile_step_delay = missile_step_ms;
  effect_frame_delay = effect_frame_ms;
  action_pause_delay = action_pause_ms;
}

// A round with a blow sets the count to 0, one without adds 1: after 2 quiet rounds a third makes
// it 3. The counting also goes on outside quick combat, which does no harm because
// offer_quick_combat clears both values when it starts.
void end_quiet_quick_combat() {
  quiet_rounds = fought_this_round ? 0 : quiet_rounds + 1;
  // Cleared for the next round before the early return, or one blow would make every later round
  // count as fought.
  fought_this_round = 0;
  if (quick_combat != 1 || quiet_rounds < quiet_round_limit) return;
  quiet_rounds = 0;
  leave_quick_combat();
  draw_battle_screen();
  show_battle_message("Nobody lands a blow: quick combat ends.");
  pause_message();
}

// Picks how a party body fights on its own: spells when Magic or Prayer is above 140 and the
// weapon skill does not beat it, otherwise the weapon in hand. With Magic 150 and Prayer 100, a
// weapon skill of 150 still casts, since a tie goes to the spells, and 151 takes the weapon. An
// index outside the party is ignored.
void choose_auto_attack_mode(int member) {
  if (member < 0 || member >= party_body_count) return;
  BattleCreature &body = battle_creatures[member];
  Character &m = characters[member];
  body.attack_mode = mode_melee;
  // Far below ordinary skills, so without a casting skill the weapon wins the comparison further
  // down.
  int best = -100;
  int magic = m.get_skill(SKILL_MAGIC);
  if (magic > auto_spell_skill) {
    body.attack_mode = mode_spells;
    best = magic;
  }
  int prayer = m.get_skill(SKILL_PRAYER);
  if (prayer > auto_spell_skill) {
    body.attack_mode = mode_spells;
    best = prayer;
  }
  // A caster who can no longer pay for a spell in quick combat is not put
  // back to its spells every turn, which would only end the turn: it stays
  // switched to its weapon as the cast that spent its last points left it,
  // or to guarding when it is not skilled enough with the weapon.
  if (quick_combat == 1 && body.attack_mode == mode_spells && body.magic_points < 1) {
    // With no points left, a weapon skill of 100 stays put and 101 goes on to the weapon choice
    // below. This branch replaces the comparison with best, which would send the body back to its
    // spells.
    if (m.active_weapon_skill() <= spent_caster_weapon_skill) {
      body.attack_mode = mode_stationary;
      return;
    }
  } else if (m.active_weapon_skill() <= best) {
    return;
  }
  body.attack_mode = mode_melee;
  int cls = weapon_hand_class(m);
  if (!is_missile_weapon_class(cls)) return;
  // A bow counts arrows, any other missile weapon bolts. An archer with 0 arrows and 20 bolts
  // therefore becomes stationary.
  body.ammunition = cls == WEAPON_BOW ? m.arrows : m.bolts;
  body.attack_mode = body.ammunition > 0 ? mode_missile : mode_stationary;
}

// A creature on the square is attacked before a web there is considered. With neither, or with the
// direction cancelled, no points are spent here.
void melee_attack_command() {
  int direction = ask_direction("Which direction? (Melee attack)");
  if (direction == -1) {
    show_battle_message("");
    return;
  }
  BattleCreature &body = active();
  Square at = next_to_active(direction);
  int target = battle_creature_at(at.x, at.y, active_creature);
  if (target != -1) {
    resolve_melee_attack(active_creature, target, blow_ordinary);
    return;
  }
  int web = find_battlefield_object(at.x, at.y, object_web);
  if (web == -1) {
    show_battle_message("There's nothing to attack there!");
    return;
  }
  // A blow at a web uses up the whole turn, whether or not the web gives way.
  body.action_points = 0;
  int strength = melee_damage_range(active_creature, -1);
  // With a damage range of 10, the web loses 5 plus random(10). Damage adds up over several blows,
  // because the object keeps what strength is left.
  battlefield_objects[web].strength -= strength / 2 + random(strength);
  if (battlefield_objects[web].strength > 0) {
    show_named_message("%s attacks the web!", body.name);
  } else {
    remove_web_at(at.x, at.y);
    show_named_message("%s attacks and destroys the web!", body.name);
  }
  pause_message();
}

// Stays in the loop until ESC or one of 'a' to 'd' is pressed. The part is stored on the body
// before the attack starts, since neither attack call takes it as an argument.
void aimed_attack_menu() {
  Character *m = party_member_of(active_creature);
  if (!m) return;
  battle_view.draw_aimed_attack_menu(active_creature);
  for (;;) {
    int k = read_key();
    if (k == key_code_esc) {
      active().aimed_part = aim_none;
      full_redraw();
      return;
    }
    if (k < 'a' || k > 'd') continue;
    // Relies on the four parts being numbered in a row from aim_brain in the menu's order: 'c'
    // gives aim_brain + 2.
    active().aimed_part = aim_brain + (k - 'a');
    full_redraw();
    show_battle_message("");
    if (is_missile_weapon_class(weapon_hand_class(*m)))
      fire_missile(active_creature);
    else
      melee_attack_command();
    return;
  }
}

// Only finds the neighbour; the sleep test, the roll and the cost are in try_wake_creature. The
// side of the target is not asked.
void wake_up_command() {
  int direction = ask_direction("Which direction? (Wake up)");
  if (direction == -1) {
    show_battle_message("");
    return;
  }
  Square at = next_to_active(direction);
  int target = battle_creature_at(at.x, at.y, active_creature);
  if (target == -1)
    show_battle_message("There's nothing there!");
  else
    try_wake_creature(target);
}

// Asking for a creature that is awake is free. A real attempt costs the active creature one point,
// whether it succeeds or fails.
void try_wake_creature(int target) {
  if (!is_creature_index(target)) return;
  BattleCreature &sleeper = battle_creatures[target];
  if (sleeper.effects[SPELL_SLEEP] == 0) {
    show_named_message("%s isn't asleep!", sleeper.name);
    return;
  }
  if (random(100) < wake_chance) {
    sleeper.effects[SPELL_SLEEP] = 0;
    show_named_message("%s weaks up!", sleeper.name);
  } else {
    show_named_message("%s doesn't weak up.", sleeper.name);
  }
  BattleCreature &waker = active();
  waker.spend_action_points(1);
  draw_battle_screen();
  // With the last point gone the turn is about to end, so the pause keeps the result on the screen
  // long enough to be read.
  if (waker.action_points == 0) pause_message();
}

// Borrows the target cursor and ignores its answer. The camera is copied first because the cursor
// may move it, and context_mode goes back to 0 so that the next command is not taken for looking.
// The placement before the battle uses this too.
void look_around() {
  BattleCamera kept = battle_camera;
  context_mode = context_look_cursor;
  target_range = look_range;
  choose_battle_target(cursor_plain, 0, -1, -1);
  context_mode = 0;
  battle_camera = kept;
  draw_battle_screen();
  show_battle_message("");
}

void check_arena_forbidden() {
  if (in_gladiator_arena()) {
    show_battle_message("Not allowed in the gladiator arena.");
    return;
  }
  current_character = active().character_index;
  magic_entry.battle_spell_menu();
}
