// The party's purse, kept with the saved party globals.
#pragma once

#include <cstdint>

extern int32_t party_gold;
