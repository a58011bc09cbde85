// Picking up in battle: it says that it is not possible yet and takes nothing.
#include "inventory/battle_pick_up.h"

#include "ui/message_window.h"

void battle_pick_up() { say("Picking up items is not possible yet."); }
