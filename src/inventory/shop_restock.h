// The daily renewal of the shops' stock, called by the clock's daily hook.
#pragma once

// Replaces one stock item of every restocked shop row, then one mercenary.
void restock_shops();
