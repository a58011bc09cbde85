// Eating and drinking: the item stays as it is, and the player is told so.
#include "inventory/eating_drinking.h"

#include "characters/party_view.h"
#include "ui/message_window.h"

void eat_item(Item &, int with_messages) {
  if (with_messages) say("Eating is not possible yet.");
}

void drink_potion(int) {
  party_view.redraw_screen(0);
  say("Drinking is not possible yet.");
}
