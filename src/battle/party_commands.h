// The player's battle: the placement before the first turn, the command
// loop of a party body (and of the steered ball lightning), stepping and
// fleeing, melee, aimed attacks, guard, waking, quick combat.
#pragma once

// The turn of the active party body under the player, until its action
// points are spent; 1 once the battle is over (the ending has run).
int play_party_turn(int battle_kind);
void place_party_before_battle();
void offer_quick_combat();
// Quick combat ends and the player commands the party again (the points
// and spells the bodies spent are written back, the waits are the normal
// ones), as when ESC is held at the start of a turn.
void leave_quick_combat();
// Called at the end of every round: in quick combat, quiet_round_limit
// rounds in a row without fighting leave it, with a message.
void end_quiet_quick_combat();
void choose_auto_attack_mode(int member);
// 1 when the caller must draw the screen, 0 when the step drew it.
int step_active_creature(int x, int y, int direction);
void melee_attack_command();
void aimed_attack_menu();
void wake_up_command();
void try_wake_creature(int target);
void take_guard(int creature);
// Guards next to the mover strike it; 1 when one struck.
int trigger_guard_attacks(int mover);
// In the arena "Not allowed in the gladiator arena.", else the spell menu
// for the active body.
void check_arena_forbidden();
// The look command: the target cursor from the active creature, with no
// line of fire; the camera comes back where it was.
void look_around();
// Turns the creature one step of the compass: way -1 counter-clockwise
// (the key ','), 1 clockwise ('.'); mirrored follows the new facing.
void turn_creature(int creature, int way);
