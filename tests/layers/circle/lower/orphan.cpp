/*
 * Holds the orphan table and calls its three members in order.
 */
#include "orphan.h"

OrphanLinks orphan_links;

void orphan_call() {
  orphan_links.lost();
  orphan_links.chosen();
  orphan_links.picked();
}
