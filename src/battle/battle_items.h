// What the item rules read and write of the battle creatures: effects of
// worn items on a party member's battle body and the resistances of any
// creature. Defined by the battle (src/battle/pending_battle_items.cpp holds
// weak waiting forms until then).
#pragma once

// Sets the creature's effect counter of a status slot (0..399).
void set_battle_creature_effect(int index, int slot, int value);
// The creature's own resistance 0 fire, 1 cold, 2 magic, 3 shock, 4 poison.
int battle_creature_resistance(int index, int harm_kind);
// 1 when the creature's ability codes contain the three-letter code (case-sensitive).
int test_creature_flag(int index, const char *code);
