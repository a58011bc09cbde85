// Building the creature table at start-up: defaults, the definition steps,
// the listing enemies.lst and the adjustment pass.
#pragma once

#include <cstdint>

// creature_template_cursor (bestiary/bestiary_process.h): the kind being
// defined; after the definitions it holds the highest defined kind, which
// the listing counts up to.
#include "bestiary/bestiary_process.h"

// The stages of Game::init_creature_templates, in order.
void set_creature_defaults();
void define_first_creature_templates();  // kinds 0 to 99
void define_creature_templates_2();      // kinds 100 to 199
void define_creature_templates_3();      // kinds 200 to 299
void define_creature_templates_4();      // kinds 300 to 399, then _5
void define_creature_templates_5();      // kinds 400 to 508
void write_creature_listing();           // enemies.lst, then tamv.cfg current again
void adjust_creature_templates();        // damage, armour class, codes

// The adjusted damage of a defined damage value: trunc(1.2 d) - 4.
int32_t adjusted_creature_damage(int32_t damage);
