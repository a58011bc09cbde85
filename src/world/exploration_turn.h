// One exploration turn: what happens around the party after every command
// that takes time.
#pragma once

void exploration_turn();
// Springs the trap of that Block on every living member.
void spring_trap(int block_id);
