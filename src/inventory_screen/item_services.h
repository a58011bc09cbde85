// The paid services and the item spells that choose their item on the
// inventory screen: identify, repair, enchant, uncurse, duplicate, recharge.
#pragma once

#include "actions/use_place.h"

// Space in one of the modes 1020, 1060 (identify), 1071, 1072 (repair), 1070
// and the spells Enchant Item, Enchant Weapon, Uncurse and Duplicate Item:
// works on selected_item. Returns 1 when the visit ends (a member's repair).
int perform_item_service(const UsePlace &place);
// Space on a list row in mode 1050 or the spell Recharge Wand.
void recharge_selected_wand();
