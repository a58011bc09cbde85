// The magic's own screens: the spell menu and Gate Travel's map. The
// effects of spells in battle are drawn by the battle view.
#pragma once

// The whole menu into back_buffer, then on the screen.
void draw_spell_view();
// The table view's selected cell without its highlight; the information area cleared.
void draw_spell_cursor();
// The selected cell with its highlight and the information area, then shown.
void draw_spell_info();
// The explored cells of the level in memory with the cursor on (cx, cy);
// world 1 leaves out the hint about the larger view.
void draw_gate_travel_map(int world, int cx, int cy);
