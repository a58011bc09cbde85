// Spells with routines of their own: two creatures swap squares, the
// caster's friends healed, cured or dispelled, and the party's jump across
// the level or its isle.
#pragma once

// (x2, y2) may be (-1, -1): nothing happens then.
void cast_transfer(int x1, int y1, int x2, int y2);
// In battle on the caster's friends, outside on the party.
void cast_mass_heal();
void cast_mass_cure();
void cast_mass_dispel();
void cast_gate_travel();
