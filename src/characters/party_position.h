// Where the party stands on the current level.
#pragma once

extern int party_x;
extern int party_y;
