// Sailing between the isles: the four ports, the fares between them, the
// destination screen of a ship's master and the voyage itself.
#pragma once

#include <cstdint>

constexpr int port_count = 4;

struct Port {
  int32_t level;               // the town the ship puts in at
  const char *target_text;     // the destination screen's caption
  int32_t frame[4];            // x1, y1, x2, y2 on the travel map picture
  int32_t isle_map_level;      // the world map of the port's isle
  const char *arrival_text;    // said on landing; null for none
  int32_t arrival_x, arrival_y;
};
// In the destination screen's order of selection.
extern const Port ports[port_count];

// The port of that level, or null.
const Port *port_of_level(int level);
// The fare in gold from current_level to the destination; 0 for a pair of
// levels the table does not name.
int travel_fare(int destination);
// The destination screen, starting from the port the party is in: the
// chosen level, or -1 when the player cancels.
int choose_travel_destination();
// Pays the fare and sails: the party lands on the destination's arrival
// cell at one o'clock of the next afternoon. The caller redraws the screen.
void travel_to(int destination);
