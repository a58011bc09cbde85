// The installers of the interfaces lower layers declare and the inventory
// screen fills; install_layer_links calls each once.
#pragma once

// characters/inventory_entry.h (inventory_screen.cpp).
void install_inventory_entry();
