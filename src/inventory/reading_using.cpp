// Reading, zapping and using items: the item stays as it is, and the player
// is told so.
#include "inventory/reading_using.h"

#include "characters/party_view.h"
#include "ui/message_window.h"

void read_book(Item &, int) {
  party_view.redraw_screen(0);
  say("Reading is not possible yet.");
}

void zap_wand(int) { say("Zapping is not possible yet."); }

int use_item(Item &, int) {
  party_view.redraw_screen(0);
  say("Using items is not possible yet.");
  return 1;
}

void check_orbs_placed() {}
