/*
 * Defines the party's two position coordinates, both starting at 0.
 */
#include "world/party_position.h"

int party_x = 0;
int party_y = 0;
