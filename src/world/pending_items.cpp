// WAITING: weak forms of world services the item rules call, so the game
// links before the world's own definitions land; those override these.
// Delete this file once the world defines every name below.
#include "world/level_services.h"

__attribute__((weak)) int32_t service_code = 0;
