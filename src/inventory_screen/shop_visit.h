// A visit to one of the shops: its wares in record 8, traded through the
// inventory screen, and what is left of them stored back as its stock.
#pragma once

// The whole visit to shop row 0..33, whose keeper (a person of the level)
// shows the name and the portrait cell (halves of its picture's corner).
void enter_shop(int row, const char *keeper_name, int portrait_x, int portrait_y);
