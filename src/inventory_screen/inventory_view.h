// Drawing the inventory screen into back_buffer: the header, the equipment
// panel, the list panel, the gold and transfer strip and the detail panel.
#pragma once

// Draws everything and copies the whole of back_buffer to the screen.
void draw_inventory_screen();
// Each panel; to_screen 1 also copies the panel to the screen.
void draw_item_list_panel(int to_screen);
void draw_equipment_panel(int to_screen);
void draw_item_detail_panel(int to_screen);
