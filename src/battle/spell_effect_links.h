// Spells that weapons, thrown artefacts and monster powers let loose in a
// blow or a turn; the magic installs them at start-up (install_magic_links).
#pragma once

struct SpellEffectLinks {
  // A condition after its resistance roll; 0 when resisted.
  int (*apply_hostile_spell)(int caster_side, int target, int spell, int quiet);
  void (*cast_prismatic_spray)(int x, int y, int show_ray);
  void (*cast_storm)(int x, int y, int spell);
  void (*cast_heatburst)(int spell);
};
extern SpellEffectLinks spell_effect_links;
