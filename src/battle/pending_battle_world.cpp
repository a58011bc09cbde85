// WAITING: weak forms of the battle entry points the world calls, until the
// battle lands; its own definitions override these.
#include "battle/battle_interface.h"

__attribute__((weak)) void run_battle(int, int, int) {}
__attribute__((weak)) void draw_battle_message_panel(int) {}
__attribute__((weak)) void draw_battle_screen() {}
