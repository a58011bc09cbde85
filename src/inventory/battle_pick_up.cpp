// Not built yet: picking up in battle says so and takes nothing.
#include "inventory/battle_pick_up.h"

#include "ui/message_window.h"

void battle_pick_up() { say("Picking up items is not possible yet."); }
