// The fighting values of weapons and armour, read from their names.
#pragma once

#include "items/item.h"

// Enchantment, curse and material modifier of a name.
int material_bonus(const char *name);
// The damage value of a weapon name.
int artefact_weapon_bonus(const char *name);
// Armour class; mode 0 the shown name, other values the true name; halved when broken.
int armour_value(const Item &item, int mode);
// Defence value of a name.
int artefact_armour_bonus(const char *name);
// Defence value; mode 1 the true name, other values the shown name; halved when broken.
int item_armour(const Item &item, int mode);
// How far a bow or crossbow shoots, in squares.
int bow_range(const char *name);
// On the true name.
int is_throwing_weapon(const Item &item);
int throw_damage(const Item &item);
// 666 = unlimited.
int throw_range(const Item &item);
// 1 when the weapon hurts creatures only magic weapons hurt.
int is_magic_weapon(const char *name);
// On the shown name.
int is_bloodthirsty_weapon(const Item &item);
int can_stun(const Item &item);
int backstab_bonus(const Item &item);
