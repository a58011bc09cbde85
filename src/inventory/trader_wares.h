// What the party's current trading partner deals in.
#pragma once

// 1 when the current trading partner deals in the item.
int trader_buys_item(const char *name);
