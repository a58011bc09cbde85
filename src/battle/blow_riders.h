// What follows a weapon blow that hit: the riders of the attacker's codes
// and weapon, the elemental touches, the death or division of the defender
// and a party attacker's rewards. Used by resolve_melee_attack only.
#pragma once

struct BlowOutcome {
  int attacker;
  int defender;
  double damage;            // after the whole damage chain
  int defender_start_x;     // the defender's square when the blow began
  int defender_start_y;
  char attacker_message_name[40];
  char defender_message_name[40];
};

// 1 when the blow decided the battle (victory or game over) and the
// resolution must end at once.
int apply_blow_riders(const BlowOutcome &blow);
