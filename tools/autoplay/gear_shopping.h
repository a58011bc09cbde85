// The party's gear bought and worn as a player does it: on a shopkeeper's
// wares the member who fights better for a ware gets it, wears it on the
// same screen (his number, the ware's row, Space) and sells what it
// replaced, with the loot of the gear kinds the keeper deals in.
#pragma once

#include <vector>

namespace autoplay {

// The keys on a shopkeeper's screen (his wares, or a member shown there),
// the purse's gold above kept spent; false, the Esc that leaves sent, when
// nothing more is wanted there. With ammunition_only, only arrows and bolts
// are bought.
bool gear_trade_keys(std::vector<int> &keys, int kept, bool ammunition_only = false);

// A shop left, or the game loaded: nothing is under way.
void reset_gear_shopping();

// Members raised (their gear lost where they fell, and taken up by the
// others): the gear the party carries goes to whoever fights better with it.
void request_dressing();
// On the map: the inventory of a member who carries such gear opened (his
// number, i); false when there is none.
bool dressing_keys(std::vector<int> &keys);
// The inventory screen opened for it: the gear passed (Right to the
// receiver, the row, t), shown on him (his number) and worn (the row,
// Space), then Esc; false when the screen is not the dresser's.
bool dressing_inventory_keys(std::vector<int> &keys);
void reset_dressing();

// What each member wears, and the gold, printed.
void report_gear(const char *when);

}  // namespace autoplay
