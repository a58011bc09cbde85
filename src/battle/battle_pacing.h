// The battle's waits and what it asks of the keyboard between
// commands. Defined over the device seam (battle_device.cpp), so that rule
// code never touches the library.
#pragma once

// Waits MessageSpeed milliseconds after a battle message; 1 in quick combat.
void pause_message();
// Waits (MessageSpeed / 4) * 3 milliseconds; 1 in quick combat.
void pause_message_short();
// Waits that long; a negative wait counts as 0.
void battle_rest(int ms);
// 1 while ESC is held down.
int escape_key_held();
// 1 when ESC is among the keys typed so far; reads them all.
int escape_key_typed();
// Drops the keys typed so far.
void empty_battle_key_queue();
