// The frames of flights, and the sparks of explosions: every member returns
// at once, drawing nothing.
#include "battle/battle_view.h"
#include "battle/particle.h"

Particle::Particle() : speed(0), angle(0), colour(0), y(0), x(0) {}
Particle::~Particle() {}
void Particle::step() {}

void fill_effect_view(BattleView &view) {
  view.begin_flight = [](int) {};
  view.renew_flight_picture = [] {};
  view.end_flight = [] {};
  view.draw_missile_step = [](double, double, double, double) {};
  view.draw_spell_missile_step = [](const SpellMissileFrame &) {};
  view.begin_shrapnel = [](int, int) {};
  view.draw_shrapnel_step = [](const ShrapnelFragment *, int) {};
  view.end_shrapnel = [] {};
  view.draw_breath_step = [](int, double, double) {};
  view.draw_flame_wave_front = [](const Square *, int) {};
  view.animate_lightning = [](int, int, int, int) {};
  view.animate_lightning_bolt = [](int, int, int) {};
  view.animate_hand_burst = [](int, int, int) {};
  view.animate_ball_explosion = [](int, int, int) {};
  view.animate_healing = [](int, int, int, int) {};
  view.animate_protection_glow = [](int, int, int) {};
  view.animate_missile_spell = [](int, int, int) {};
  view.animate_materialise = [](int, int, int) {};
  view.animate_sparks = [](int, int, int) {};
  view.animate_storm = [](int, int, int) {};
  view.animate_enchanted_weapon_hit = [](int, int, int) {};
  view.animate_inferno = [](int, int, int) {};
  view.animate_gaze_ray = [](int, int, int, int, int) {};
  view.animate_heatburst = [](int) {};
  view.flash_screen = [](int) {};
  view.end_flash = [] {};
  view.animate_blood_spray = [](int, int, int, int, int) {};
  view.animate_hit_sparks = [](int, int, int, int) {};
  view.animate_mana_shield_hit = [](int, int, int) {};
  view.animate_division = [](int, int) {};
  view.animate_fading_death = [](int) {};
  view.animate_death = [](int) {};
  view.animate_earthquake = [](int, int) {};
  view.scatter_creature_remains = [](int) {};
}
