// Putting a spell's effect on one battle creature: helpful spells without a
// resistance roll, hostile ones after it. The caster is active_creature.
#pragma once

// quiet of apply_hostile_spell.
constexpr int hostile_loud = 0;    // "Nothing happens!" and "%s resists the spell!" are shown
constexpr int hostile_music = 1;   // durations from Music, those texts hidden
constexpr int hostile_silent = 2;  // the texts hidden, durations as usual

// On the creature standing on the square; no creature, no effect.
void apply_beneficial_spell(int x, int y, int spell);
// 0 when the target resisted, 1 otherwise.
int apply_hostile_spell(int caster_side, int target, int spell, int quiet);
// Blink's jump: a random free square of 0..48 that takes the whole creature
// (the nearest such square when the draws run out); an imprisoned creature
// leaves its empty prison behind. 0 when the field has no such square.
int blink_to_random_square(int creature);
