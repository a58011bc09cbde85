// The magic's installers: what it fills in of the interfaces the world, the
// inventory and the battle declare. Called once by install_layer_links.
#pragma once

void install_magic_links();
