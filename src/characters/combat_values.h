// Maximum hit and magic points, the keeping of current points in proportion
// when a maximum moves, and the combat values computed on demand.
#pragma once

// Sets max_hit_points and max_magic_points of party record index.
void recompute_max_hp_mp(int party_index);
// Recomputes current_character's maxima and keeps its points in proportion.
void rescale_hit_points_and_mana();
// Melee damage value (at least 1) of party member 0..7 or battle creature 8+,
// for hand 0 right, 1 left, -1 no hand.
int melee_damage_range(int index, int hand);
// Armour class and defence bonus of party member 0..7; -1 for other indexes.
int armour_class_bonus(int party_index);
int defence_bonus(int party_index);
