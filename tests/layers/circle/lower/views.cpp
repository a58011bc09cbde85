/*
 * Draws through the table for the first two calls only, which ends the circle.
 */
#include "views.h"

ViewLinks view_links;

static int redraws = 0;

void lower_redraw() {
  if (redraws++ < 2) view_links.draw();
}
