// The links that let a lower layer call what a higher one owns: each lower
// layer declares a small interface, the higher layer fills it. The game, the
// test programs and the benchmarks call install_layer_links once, before
// anything else runs.
#pragma once

void install_layer_links();

// The front's own installers.
// ui/program_end.h (startup_device.cpp).
void install_program_end();
// characters/game_over_page.h (endings.cpp).
void install_game_over_page();
