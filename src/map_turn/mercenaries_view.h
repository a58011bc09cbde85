// The hire screen of the mercenaries: the offers, the chosen one's picture
// and values, composed in the back buffer and shown.
#pragma once

void draw_mercenary_screen();
