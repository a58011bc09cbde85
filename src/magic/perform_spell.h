// Carrying out a spell once it is cast (or read from a scroll, drunk from a
// potion, zapped from a wand): in battle through the battle spells, outside
// it on the party.
#pragma once

// The spells that work on an item (Identify, Uncurse, the enchantments...)
// have it chosen on the inventory screen, which sits above the magic:
// choose_item opens it in the spell's mode, so that a spell read from an
// item on the screen opens the screen again from the screen itself.
using ChooseItem = void (*)(int mode, int reset);
// On the map:
void perform_spell(int caster, int spell, ChooseItem choose_item);
// In a battle:
void perform_spell_in_battle(int caster, int spell, ChooseItem choose_item);
