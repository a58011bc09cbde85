// The battle spells that hurt more than one creature: each does nothing.
#include "magic/area_spells.h"

void cast_inferno(int, int) {}
void cast_storm(int, int, int) {}
void cast_chain_lightning(int) {}
void cast_flame_wave(int, int) {}
void cast_heatburst(int) {}
void cast_blizzard(int, int) {}
void cast_mass_wound(int, int) {}
void cast_prismatic_spray(int, int, int) {}
