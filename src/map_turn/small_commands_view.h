// The screens of the smaller commands: the explored map of the level and
// the combat tactic of a member.
#pragma once

struct Character;

// The explored cells, the party's mark and, for a place (x != -1), its ring
// and its line, shown.
void draw_explored_map(int x, int y);
// The member's portrait, attack skill and defence bonus as the tactic t
// makes them, the tactic and the keys, shown.
void draw_combat_tactic_screen(const Character &c, int attack, int defence, int t);
