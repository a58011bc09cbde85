// The magic's installers: what it fills in of the interfaces the world and
// the battle declare. Called once by install_layer_links.
#pragma once

void install_magic_links();
