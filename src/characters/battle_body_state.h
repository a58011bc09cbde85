// The lasting states of a battle creature that the character rules and the
// worn items read and set while a battle runs (party member i's body is
// battle creature i). The battle installs it (install_battle_links).
#pragma once

struct BattleBodyState {
  // The creature's effect counter of a status slot (0..399), 0 for others.
  int (*battle_creature_effect)(int index, int slot);
  // Sets the creature's effect counter of a status slot (0..399).
  void (*set_battle_creature_effect)(int index, int slot, int value);
  // 1 when the Confuse Monster slot or slot 8 of the creature is above 0.
  int (*battle_creature_is_confused)(int index);
  // 1 when the creature stands in water and does not fly.
  int (*battle_creature_is_swimming)(int index);
};
extern BattleBodyState battle_body_state;
