// WAITING: weak forms of the commands the exploration loop and the party's
// step hand over to (doors and containers, rest, hunt, eat and steal, the
// world-map encounters), until their own Parts land and override these.
#include "world/doors_containers.h"
#include "world/rest_hunt_eat.h"
#include "world/world_encounters.h"

__attribute__((weak)) int32_t world_encounter_slot = 0;
__attribute__((weak)) void open_at(int, int) {}
__attribute__((weak)) void close_at(int, int) {}
__attribute__((weak)) void kick_at(int, int) {}
__attribute__((weak)) void search_at(int, int) {}
__attribute__((weak)) void pick_up_at(int, int) {}
__attribute__((weak)) void pick_lock_at() {}
__attribute__((weak)) void rest_until_healed() {}
__attribute__((weak)) void hunt() {}
__attribute__((weak)) void eat_command() {}
__attribute__((weak)) void steal_gold(int, int) {}
__attribute__((weak)) void world_encounter(int) {}
