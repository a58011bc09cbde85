// Filling a battle record from a creature kind, the enemies' deployment at
// the start of a battle, items given to creatures, and the small changes of
// an existing creature.
#pragma once

#include "bestiary/creature_kinds.h"  // the kinds the battle makes or singles out
#include "items/item.h"

// How spawn_creature is called.
constexpr int spawn_remake = 0;      // remade in place (a shape change)
constexpr int spawn_deployment = 1;  // already placed, kind, size and codes set
constexpr int spawn_joining = 666;   // a creature that joins during the battle

void spawn_creature(int slot, int x, int y, int side, int template_kind, int mode);
// Status slots that codes switch on (REG, INV, MAR, MSI, HOS), ignoring case.
void apply_template_codes(int creature);
void compose_creature_flags(int creature);
// "MAGICITEM" becomes a random magic item first. When the creature already
// carries 15 items the item is put on its square instead.
void give_item_to_creature(int creature, Item item);
void deploy_enemies(int battle_kind, int direction);
// Party bodies: Toughness rises by 0.1 and the maximum follows.
void toughen_party_member(int creature);
// 0: an ally of the party; 1: an ally of the enemy; other modes change nothing.
void change_creature_side(int creature, int mode);
