// The spellcasters of the monster rules: which spell a creature kind casts,
// at which usage and skill, from its repertoire and its situation; also the
// party's casters in quick combat and three kinds that throw instead.
#pragma once

// Casts for the creature until its action points are spent; mana_usage is
// as it was before when it returns.
void choose_monster_spell(int creature);
