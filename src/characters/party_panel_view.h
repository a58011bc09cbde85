// The party panel right of the map view: portraits, bars, status letters,
// the shown member's details or states, and the clock, day, year and gold.
#pragma once

void draw_member_bars(int member, int unused);
// Redraws portraits_bitmap: the frame's panel area and the eight portraits.
void draw_party_portraits();
// The panel's place on the screen.
constexpr int party_panel_left = 366, party_panel_top = 10;
// Composes the panel and puts it at (366,10) of the screen (of back_buffer
// when to_back_buffer is 1 or context_mode is context_compose_in_back_buffer).
void draw_party_panel(int to_back_buffer);
// Whether draw_party_panel draws and its copy fills the panel's area.
bool party_panel_fills_its_area();
