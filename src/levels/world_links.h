// The installers of the interfaces lower layers declare and the world fills;
// install_layer_links calls each once.
#pragma once

// characters/party_view.h (map_view.cpp).
void install_party_view();
// characters/party_registry.h (saved_games.cpp).
void install_party_registry();
