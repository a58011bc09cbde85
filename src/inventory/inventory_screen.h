// The inventory, equipment and trade screen.
#pragma once

// Opens the screen in the mode (0 plain or trade, 6 ground list, 1020...
// services, or a spell id); reset 1 starts it afresh.
void inventory_screen(int mode, int reset);
