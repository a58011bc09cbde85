// Spells with routines of their own: each does nothing.
#include "magic/party_spells.h"

void cast_transfer(int, int, int, int) {}
void cast_mass_heal() {}
void cast_mass_cure() {}
void cast_mass_dispel() {}
void cast_gate_travel() {}
