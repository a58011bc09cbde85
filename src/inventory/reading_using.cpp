// Reading, zapping and using items are not built yet: the item stays as it is.
#include "inventory/reading_using.h"

#include "ui/message_window.h"

void read_book(Item &, int) { say("Reading is not possible yet."); }

void zap_wand(int) { say("Zapping is not possible yet."); }

int use_item(Item &, int) {
  say("Using items is not possible yet.");
  return 1;
}

void check_orbs_placed() {}
