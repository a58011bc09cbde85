// The battle's installers: what it fills in of the interfaces the lower
// layers declare (the world's battle entry, the toolkit's battle forms of
// messages and questions), and its own view. Called once by install_layer_links.
#pragma once

void install_battle_links();
