// The links to the battle that the character rules read through.
#include "characters/battle_body.h"
#include "characters/battle_body_state.h"
#include "characters/battle_creature_values.h"

BattleBody battle_body;
BattleBodyState battle_body_state;
BattleCreatureValues battle_creature_values;
