// One exploration turn: what happens around the party after every command
// that takes time.
#pragma once

void exploration_turn();
// Springs the trap of that Block on every living member.
void spring_trap(int block_id);
// A hidden trap that is found as the next Block (the trap of random kind
// turns into a damage or a poison trap instead).
bool is_hidden_trap(int block_id);
// Lava: five Blocks that burn whoever stands on them.
bool is_lava(int block_id);
