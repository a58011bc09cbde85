// The voyage between two ports: the fare, the quiet change of level, the
// landing and the day spent on board.
#include "travel/travel.h"

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "ui/message_window.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

const Port ports[port_count] = {
    {level_dukhada, "Target: Dukhada at Ralos Isle", {87, 109, 158, 124}, level_ralos_map,
     "Oh! It isn't too warm here!", 21, 32},
    {level_buglurji, "Target: Buglurji at Tamvorisk Isle", {229, 128, 294, 146}, level_tamvorisk_map, nullptr, 38,
     21},
    {level_fort_glomwon, "Target: Fort Glomwon at Tamvorisk Isle", {364, 287, 437, 302}, level_tamvorisk_map,
     nullptr, 45, 15},
    {level_anhsirk_town, "Target: Anhsirk Town at Anhsirk Isle", {561, 447, 625, 462}, level_anhsirk_map,
     "You can feel the everlasting heat of the tropics!", 40, 25},
};

namespace {

// From the port of the row to the port of the column, in the order of
// ports[]. The sea is not the same both ways: Dukhada to Fort Glomwon costs
// more than the way back, and so does Anhsirk Town to Buglurji.
constexpr int32_t fares[port_count][port_count] = {
    {0, 800, 900, 2000},   // from Dukhada
    {800, 0, 200, 1200},   // from Buglurji
    {800, 200, 0, 1200},   // from Fort Glomwon
    {2000, 1300, 1200, 0}, // from Anhsirk Town
};

int port_index(int level) {
  for (int i = 0; i < port_count; ++i)
    if (ports[i].level == level) return i;
  return -1;
}

constexpr double food_on_board = 1000.0;
constexpr int voyage_seconds = 10000;
constexpr int voyage_seconds_spread = 1000;
constexpr int landing_hour = 13;

// The voyage's own day: a day of the year past the last begins the next
// year, so no screen ever shows a day 366.
void next_day_of_year() {
  game_clock.day += 1;
  if (game_clock.day <= 365) return;
  game_clock.day = 1;
  if (game_clock.year < last_year) game_clock.year += 1;
}

void eat_on_board() {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    if (c.dead != 0 || c.race == RACE_GOLEM) continue;
    c.hunger += food_on_board;
    if (c.hunger > c.hunger_limit) c.hunger = c.hunger_limit;
  }
}

}  // namespace

const Port *port_of_level(int level) {
  int i = port_index(level);
  return i < 0 ? nullptr : &ports[i];
}

int travel_fare(int destination) {
  int from = port_index(current_level), to = port_index(destination);
  return from < 0 || to < 0 ? 0 : fares[from][to];
}

void travel_to(int destination) {
  const int fare = travel_fare(destination);
  if (party_gold < fare) {
    add_message("You don't have enough money!");
    return;
  }
  party_gold -= fare;
  context_mode = context_quiet_level_change;
  const int sailed = change_level(destination);
  context_mode = context_none;
  // A port whose level cannot be entered keeps the party ashore, and its fare.
  if (sailed != 0) {
    party_gold += fare;
    return;
  }
  if (const Port *port = port_of_level(destination)) {
    quest_vars[quest_isle_map_level] = port->isle_map_level;
    if (port->arrival_text) add_message(port->arrival_text);
    game.set_party_position(port->arrival_x, port->arrival_y);
  }
  next_day_of_year();
  eat_on_board();
  redraw_screen(0);
  advance_time(voyage_seconds + random(voyage_seconds_spread));
  if (game_over_flag == 1) return;
  game_clock.hour = landing_hour;
  game_clock.minute = random(60);
  game_clock.second = random(60);
  game_clock.total_days = clamp_to_int(int64_t{game_clock.total_days} + 1);
  pay_mercenary_wages();
}
