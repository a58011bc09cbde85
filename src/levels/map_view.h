// The map view: the 11 x 11 cells around the party, drawn in layers, and the
// whole exploration screen composed around it.
#pragma once

// Draws the view into map_view_bitmap and puts it at (10,10) of the screen
// (of back_buffer under context_compose_in_back_buffer). The argument is not
// used. The pixels are those of the view drawn whole; where the last view
// is still in map_view_bitmap, only what changed is drawn again
// (map_pictures_view.h).
void draw_map_view(int unused);
// Frame, map view and (unless skip_panel) the party panel, composed in
// back_buffer and shown; in a battle the battle screen instead.
void redraw_screen(int skip_panel);

// The sheet pixel of the 32 x 32 picture the map view draws of a person of
// the kind: a fixed picture for a few kinds whose battle picture is bigger,
// else the kind's own picture cell.
struct PersonPictureCell {
  int x, y;
};
PersonPictureCell person_picture_cell(int kind);
