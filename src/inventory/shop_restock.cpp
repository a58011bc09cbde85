// The daily restock. The shops keep the stock they have.
#include "inventory/shop_restock.h"

void restock_shops() {}
