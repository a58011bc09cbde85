// A lower folder's table of views that a higher one fills through a
// reference handed to its filler.
#pragma once

struct ViewLinks {
  void (*clear)();
  void (*draw)();
};
extern ViewLinks view_links;

void lower_redraw();
