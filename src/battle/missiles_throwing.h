// Fighting at range: shooting a bow or crossbow (the player's and the
// monster rules' form), the quiver, throwing the wielded weapon and throwing
// an item from the backpack.
#pragma once

constexpr int quiver_capacity = 20;

void fire_missile(int shooter);
// Party bodies: fills the quiver from the first 60 backpack slots.
void refill_quiver(int creature);
void throw_weapon();
// For current_character; the inventory screen calls it in battle.
void throw_item(int slot);
