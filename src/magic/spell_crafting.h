// A member's magic meeting items outside battle: learning from a spell
// book, scribing a scroll, brewing a potion. current_character acts.
#pragma once

// book_name: the book's true name.
void learn_from_spellbook(const char *book_name, int slot);
void create_scroll();
void create_potion();
// The chance in percent (0..100 as shown, no lower bound when rolled) of
// making a scroll (Scribing) or a potion (Alchemy) of the spell at that
// position; the spell menu shows it.
int crafting_chance(int member, int position, int craft_skill);
