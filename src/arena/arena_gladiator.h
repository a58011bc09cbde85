// The arena's generated gladiator, creature kind kind_arena_special.
#pragma once

// Rewrites kind_arena_special as a new gladiator whose strength grows with
// quest_gladiator_wins.
void create_gladiator();
