// The battle spells that hurt more than one creature, a line or a ring of
// squares. The caster is active_creature.
#pragma once

void cast_inferno(int x, int y);
void cast_storm(int x, int y, int spell);
void cast_chain_lightning(int first_target);
void cast_flame_wave(int direction, int spell);
void cast_heatburst(int spell);
void cast_blizzard(int x, int y);
void cast_mass_wound(int caster, int spell);
void cast_prismatic_spray(int x, int y, int show_ray);
