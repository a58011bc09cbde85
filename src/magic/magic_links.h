// The installers of the interfaces lower layers declare and magic fills;
// install_layer_links calls each once.
#pragma once

// world/magic_entry.h (spell_menu.cpp).
void install_magic_entry();
