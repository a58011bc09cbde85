// The filler is given the table; the drawing it puts there draws through
// the lower folder again.
#include "../lower/views.h"

void clear_view() {}
void draw_again() { lower_redraw(); }

void fill_view(ViewLinks &view) {
  view.clear = clear_view;
  view.draw = draw_again;
}

void install_views() { fill_view(view_links); }
