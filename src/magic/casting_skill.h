// The skill a character casts a spell with.
#pragma once

struct Character;

// The Magic or Prayer skill the character casts the spell at this position
// with; 0 for a position outside the table or an unknown school.
int spell_casting_skill(Character &character, int position);
