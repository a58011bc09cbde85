// The set-up of a new party member: skills, hunger, class kit, supplies,
// starting spells and weapon.
#pragma once

// Works on characters[current_character]; race and class must be set.
void init_new_character();
