// Carrying out a spell once it is cast (or read from a scroll, drunk from a
// potion, zapped from a wand): in battle through the battle spells, outside
// it on the party.
#pragma once

void perform_spell(int caster, int spell);
// The same in a battle.
void perform_spell_in_battle(int caster, int spell);
