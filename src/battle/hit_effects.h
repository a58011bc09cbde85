// The look and sound of a hit: what flies off the creature, how hurt it
// is, its cry and its pain.
#pragma once

constexpr int wound_light = 3;     // above half its hit points
constexpr int wound_serious = 9;   // a quarter to a half
constexpr int wound_critical = 27; // below a quarter

// Chooses sparks, the Mana Shield's ripple or blood and has the view show it.
void show_hit_effect(int creature, double damage);
// wound_light for a creature whose maximum is 0 or below.
int wound_colour(int creature);
void play_attack_sound(int creature);
void play_pain_sound(int creature);
