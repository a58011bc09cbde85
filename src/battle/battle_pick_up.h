// Picking up in battle: the items lying under the acting creature.
#pragma once

// Picks up the items under the battle creature transfer_target for
// current_character.
void battle_pick_up();
