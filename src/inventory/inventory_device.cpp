// The inventory's one wait, over the device seam.
#include "base/battle_switches.h"
#include "inventory/acting_creature.h"
#include "platform/device.h"

void pause_after_action() { platform::rest_ms(action_pause_delay); }
