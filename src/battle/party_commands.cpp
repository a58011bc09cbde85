// The player's commands in battle: a party body leaves the field over its
// edge on its first turn (so a battle the world starts ends as a flight with
// nobody hurt), and every command does nothing.
#include "battle/party_commands.h"

#include "battle/battle.h"
#include "battle/battle_creatures.h"
#include "battle/battle_run_state.h"
#include "battle/end_of_battle.h"
#include "characters/party_state.h"

int play_party_turn(int battle_kind) {
  if (!is_creature_index(active_creature)) return 0;
  BattleCreature &body = battle_creatures[active_creature];
  body.escaped = 1;
  body.remove_fled_creature();
  if (victory_flag == 1) {
    win_battle(battle_kind);
    return 1;
  }
  check_defeat();
  if (game_over_flag == game_is_over) return 1;
  if (battle_fled == 1) {
    run_flight_ending();
    return 1;
  }
  return 0;
}

void offer_quick_combat() {}
void choose_auto_attack_mode(int) {}
void melee_attack_command() {}
void aimed_attack_menu() {}
void wake_up_command() {}
void try_wake_creature(int) {}
void check_arena_forbidden() {}
