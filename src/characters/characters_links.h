// The installers of the interfaces lower layers declare and the characters
// fill; install_layer_links calls each once.
#pragma once

// ui/party_frame.h (character.cpp).
void install_party_frame();
