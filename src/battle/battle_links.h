// The installers of the interfaces lower layers declare and the battle fills;
// install_layer_links calls each once.
#pragma once

// world/battle_entry.h (battle.cpp).
void install_battle_entry();
// ui/battle_message_line.h (battle.cpp).
void install_battle_message_line();
// characters/battle_body.h, battle_body_state.h, battle_creature_values.h
// (battle_creatures.cpp).
void install_battle_body();
void install_battle_body_state();
void install_battle_creature_values();
