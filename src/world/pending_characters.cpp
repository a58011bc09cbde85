// WAITING: a weak form of the party's purse, which the saved party block
// owns, so the game links before that lands; its definition overrides this.
#include "world/party_state.h"

__attribute__((weak)) int32_t party_gold = 0;
