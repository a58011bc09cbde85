// The battle's acting creature as the inventory screen and the item keys see
// it while a battle runs: its action points, its square and the arena (the
// bodies' data).
#pragma once

// 1 while a battle runs.
int in_battle();
// The index of the creature whose turn it is (a party member's equals his record).
int acting_creature();
// Its action points; they limit what the screen allows in a battle.
int acting_points();
// Spends n of them (not below 0); spend_all_acting_points spends what is left.
void spend_acting_points(int n);
void spend_all_acting_points();
// Its square, where items are dropped in a battle.
void acting_square(int *x, int *y);
// 1 when the battle is an arena fight.
int fighting_in_arena();
// The pause after an action's sound, action_pause_delay milliseconds
// (inventory_device.cpp).
void pause_after_action();
