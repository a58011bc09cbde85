// The arena's generated gladiator, creature kind 354.
#pragma once

constexpr int gladiator_kind = 354;
// Rewrites kind 354 as a new gladiator whose strength grows with quest
// variable 39.
void create_gladiator();
