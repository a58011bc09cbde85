// Carrying out a spell once it is cast (or read from a scroll, drunk from a
// potion, zapped from a wand): in battle through the battle spells, outside
// it on the party.
#pragma once

void perform_spell(int caster, int spell);
