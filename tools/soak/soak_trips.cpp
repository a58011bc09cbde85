// The soak's trips: the cell a player heads for on the level, the way
// there round walls, and what he does on arriving.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "items/item_properties.h"
#include "soak/soak_run.h"
#include "world_data/block_names.h"

namespace soak {

using tool_support::walk_cell;
constexpr int map_side = tool_support::walk_side;

// The number of steps from every cell to (x, y) over the cells a step
// enters, the party's own among them, or over the locked doors too (their
// locks kicked or picked on the way); no_way where there is none.
void measure_ways_from(int x, int y, int16_t *lengths, bool opening_locks = false) {
  const tool_support::CellTest enter = opening_locks ? tool_support::may_enter_opening_locks : tool_support::may_enter;
  const std::vector<int> steps = tool_support::walk_distances(x, y, enter, party_x, party_y);
  for (int i = 0; i < tool_support::walk_cells; ++i) lengths[i] = steps[i] < 0 ? no_way : static_cast<int16_t>(steps[i]);
}

// The number of steps from every cell to the trip's cell: through a locked
// door only where there is no other way.
void measure_ways() {
  measure_ways_from(soak_run.trip.x, soak_run.trip.y, soak_run.way_length);
  if (soak_run.way_length[walk_cell(party_x, party_y)] == no_way)
    measure_ways_from(soak_run.trip.x, soak_run.trip.y, soak_run.way_length, true);
}

// A cell the party can walk to, or stand beside (a person, a door, a way
// in), over the cells measured from the party.
bool within_reach(int x, int y, const int16_t *reach) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (cell_in_bounds(x + dx, y + dy) && reach[walk_cell(x + dx, y + dy)] != no_way) return true;
  return false;
}

constexpr int rare_on_world_map = 12;
constexpr long keys_per_voyage = 20000;

bool worth_a_visit(int x, int y, int world_map, const int *block_uses) {
  int id = cell_block(x, y);
  switch (blocks[id].kind) {
    case BLOCK_DOOR_CLOSED: case BLOCK_DOOR_LOCKED: case BLOCK_STAIRS_DOWN: case BLOCK_STAIRS_UP:
    case BLOCK_CHEST_LOCKED: case BLOCK_CHEST_CLOSED: case BLOCK_CHEST_OPEN: case BLOCK_COFFIN_CLOSED:
      return true;
    default:
      // On a world map the ways in are drawn with tiles seen on few cells:
      // towns, castles, caves and the like.
      return world_map && block_uses[id] <= rare_on_world_map;
  }
}

// The world maps draw towns and castles with these Blocks.
bool is_town_block(int id) { return id == block_town || id == block_castle || id == block_keep; }

// Voyages a player would have made by now: the soak sails on.
bool wants_to_sail() { return soak_run.voyages < 1 + soak_run.keys_given / keys_per_voyage; }

// How much a place draws the party: stairs and ways in more than doors and
// chests, the far ones and those never taken most of all, and on a world
// map the ways to the ports while the party has sailed little.
int pull_of(int x, int y, int world_map) {
  const int kind = blocks[cell_block(x, y)].kind;
  const bool stairs = kind == BLOCK_STAIRS_DOWN || kind == BLOCK_STAIRS_UP || world_map;
  if (!stairs) return 2;
  int pull = 4 + (std::abs(x - party_x) + std::abs(y - party_y)) / 8;
  auto known = soak_run.ways_known.find({current_level, x, y});
  if (known == soak_run.ways_known.end()) pull += 12;
  else if (!soak_run.levels_seen.count(known->second)) pull += 12;
  else if (is_port(known->second) && wants_to_sail()) pull += 16;
  // A party that wants to sail looks for the ports in the towns.
  if (world_map && known == soak_run.ways_known.end() && is_town_block(cell_block(x, y)) && wants_to_sail()) pull += 12;
  return pull;
}

void start_trip(int x, int y, int person) {
  soak_run.trip = Trip{current_level, x, y, 0, -1, -1, 0, person};
  measure_ways();
  int n = soak_run.way_length[walk_cell(party_x, party_y)];
  if (n != no_way && n >= tool_support::harm_detour) n -= tool_support::harm_detour;
  soak_run.trip.steps_left = n == no_way ? 200 : 3 * n + 40;
}

// A person of the level to go to: those who serve or hand out errands far
// more often than the rest, those seldom visited yet most of all.
constexpr int fresh_errand_pull = 72;
bool plan_visit(const int16_t *reach, Errand only = errand_none) {
  int live[level_npc_capacity], weights[level_npc_capacity], count = 0, total = 0;
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || !on_map(n.x) || !on_map(n.y) || n.state == NPC_HOSTILE || !within_reach(n.x, n.y, reach)) continue;
    const Errand e = errand_of(n.template_);
    if (only != errand_none && e != only) continue;
    // The services used least draw most: a player tries what he has not.
    const int w = e == errand_none ? 1 : (e == errand_boat ? 30 : 12) + fresh_errand_pull / (1 + static_cast<int>(soak_run.errand_visits[e]));
    live[count] = i;
    weights[count++] = w;
    total += w;
  }
  if (total == 0) return false;
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (int k = 0; k < count; ++k) {
    if (pick < weights[k]) {
      const LevelNpc &n = level_npcs[live[k]];
      start_trip(n.x, n.y, live[k]);
      return true;
    }
    pick -= weights[k];
  }
  return false;
}

// The Block of a level's exit cells: a step onto one leaves the level.
constexpr int last_cell = map_side - 1;

// A way out's cell beside a cell the party reaches.
bool exit_reached(int x, int y, const int16_t *reach) {
  if (cell_block(x, y) != block_level_exit) return false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && cell_in_bounds(x + dx, y + dy) && reach[walk_cell(x + dx, y + dy)] != no_way) return true;
  return false;
}

// A way out of a level that has one: a cell on the edge of the map the
// party can walk to, or an exit cell it can reach.
bool plan_way_out() {
  if (!find_level_exit(current_level, -1, -1) && !find_level_exit(current_level, 0, 0)) return false;
  std::vector<int16_t> reach(tool_support::walk_cells);
  std::vector<int> cells(tool_support::walk_cells);
  int count = 0;
  // Behind a locked door only when no way out is open.
  for (int opening_locks = 0; opening_locks < 2 && count == 0; ++opening_locks) {
    measure_ways_from(party_x, party_y, reach.data(), opening_locks != 0);
    for (int x = 0; x < map_side; ++x)
      for (int y = 0; y < map_side; ++y) {
        const bool edge = x == 0 || y == 0 || x == last_cell || y == last_cell;
        if ((edge && reach[walk_cell(x, y)] != no_way) || exit_reached(x, y, reach.data())) cells[count++] = walk_cell(x, y);
      }
  }
  if (count == 0) return false;
  const int at = cells[next_random() % static_cast<uint32_t>(count)], x = tool_support::walk_x(at), y = tool_support::walk_y(at);
  start_trip(x, y, -1);
  soak_run.trip.way_out = true;
  if (cell_block(x, y) != block_level_exit) {
    soak_run.trip.out_dx = x == 0 ? -1 : x == last_cell ? 1 : 0;
    soak_run.trip.out_dy = y == 0 ? -1 : y == last_cell ? 1 : 0;
  }
  return true;
}

// Picks the cell of the next trip; false when the level offers none.
bool plan_trip() {
  std::vector<int> uses(block_count, 0);
  const int *block_uses = uses.data();
  const int world_map = is_world_map_level(current_level);
  if (world_map) {
    for (int x = 0; x < map_side; ++x)
      for (int y = 0; y < map_side; ++y) ++uses[cell_block(x, y)];
  }
  // A player heads only for what he can walk to, through the locks he
  // opens on the way.
  std::vector<int16_t> reach(tool_support::walk_cells);
  measure_ways_from(party_x, party_y, reach.data(), true);
  // In a level with people a player goes to them about half the time, and
  // leaves the level now and then.
  // A party with its dead goes to a healer first, when the level has one.
  if (member_dead() && next_random() % 4 != 0 && plan_visit(reach.data(), errand_healer)) return true;
  // In a port a party that wants to sail goes to the ship's master.
  if (is_port(current_level) && wants_to_sail() && next_random() % 2 == 0 && plan_visit(reach.data(), errand_boat)) return true;
  if (next_random() % 2 == 0 && plan_visit(reach.data())) return true;
  if (!world_map && next_random() % 3 == 0 && plan_way_out()) return true;
  int total = 0;
  for (int x = 0; x < map_side; ++x)
    for (int y = 0; y < map_side; ++y)
      if (worth_a_visit(x, y, world_map, block_uses) && within_reach(x, y, reach.data())) total += pull_of(x, y, world_map);
  if (total == 0) return false;
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (int x = 0; x < map_side; ++x)
    for (int y = 0; y < map_side; ++y)
      if (worth_a_visit(x, y, world_map, block_uses) && within_reach(x, y, reach.data())) {
        pick -= pull_of(x, y, world_map);
        if (pick < 0) {
          start_trip(x, y, -1);
          return true;
        }
      }
  return false;
}

int sign(int v) { return (v > 0) - (v < 0); }

// A battle is under way; a defeat leaves battle_flag set until the next
// game begins, while the title menu is shown.
bool battle_runs() { return battle_flag != 0 && game_over_flag != 1; }

int step_key(int dx, int dy) { return tool_support::step_scancode(dx, dy); }

// The step toward the trip's cell along the way measured; straight at it
// when no way is known.
void next_step(int *dx, int *dy) {
  *dx = sign(soak_run.trip.x - party_x);
  *dy = sign(soak_run.trip.y - party_y);
  int best = soak_run.way_length[walk_cell(party_x, party_y)];
  if (best == no_way) return;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy) {
      const int nx = party_x + sx, ny = party_y + sy;
      if (!cell_in_bounds(nx, ny)) continue;
      if (soak_run.way_length[walk_cell(nx, ny)] < best) {
        best = soak_run.way_length[walk_cell(nx, ny)];
        *dx = sx;
        *dy = sy;
      }
    }
}

// The dead do not talk, nor do golems: a player makes a member who can the
// current one first (the digit keys; a one-character game has one member).
bool can_speak(int m) { return characters[m].name[0] && characters[m].dead == 0 && characters[m].race != RACE_GOLEM; }
void choose_speaker() {
  if (current_character >= 0 && current_character < 8 && can_speak(current_character)) return;
  if (std::strcmp(characters[1].name, "#NOTHING") == 0) return;
  for (int m = 0; m < 8; ++m)
    if (can_speak(m)) {
      platform::script_key(KEY_1 + m, '1' + m);
      return;
    }
}

// A locked door on the way: a living member picks its lock when he owns
// lockpicks, or kicks it (the digit key first when the current member is
// dead).
constexpr int lockpick_slots = 60;  // the game looks for lockpicks at the front of the pack
bool owns_lockpicks(int m) {
  for (int i = 0; i < lockpick_slots; ++i)
    if (shown_name_slot_kind(characters[m].backpack[i]) == SLOT_LOCKPICKS) return true;
  return false;
}
bool can_open(int m) { return characters[m].name[0] && characters[m].dead == 0; }
// False when no one can.
bool open_lock(int dx, int dy) {
  int m = current_character;
  if (m < 0 || m >= 8 || !can_open(m)) {
    for (m = 0; m < 8 && !can_open(m); ++m) {
    }
    if (m == 8) return false;
    platform::script_key(KEY_1 + m, '1' + m);
  }
  ++soak_run.locks_tried;
  if (owns_lockpicks(m)) platform::script_key(KEY_P, 'P');
  else platform::script_key(KEY_K, 'k');
  platform::script_key(step_key(dx, dy), 0);
  return true;
}

// The next key of the trip; false when the trip is over.
bool trip_key() {
  // A trip ends with its level; a battle only interrupts it.
  if (soak_run.trip.level != current_level) soak_run.trip.steps_left = 0;
  if (soak_run.trip.steps_left <= 0 || battle_runs()) return false;
  --soak_run.trip.steps_left;
  if (soak_run.trip.person >= 0) {
    // People walk: the way is measured to where the person stands now.
    const LevelNpc &n = level_npcs[soak_run.trip.person];
    if (n.template_ == 0 || !on_map(n.x) || !on_map(n.y)) {
      soak_run.trip.steps_left = 0;
      return false;
    }
    if (n.x != soak_run.trip.x || n.y != soak_run.trip.y) {
      soak_run.trip.x = n.x;
      soak_run.trip.y = n.y;
      measure_ways();
    }
  }
  const bool next_to = std::abs(soak_run.trip.x - party_x) <= 1 && std::abs(soak_run.trip.y - party_y) <= 1;
  const bool onto_exit = soak_run.trip.way_out && soak_run.trip.out_dx == 0 && soak_run.trip.out_dy == 0;
  if (soak_run.trip.way_out && (onto_exit ? next_to && (soak_run.trip.x != party_x || soak_run.trip.y != party_y)
                                 : soak_run.trip.x == party_x && soak_run.trip.y == party_y)) {
    soak_run.trip.steps_left = 0;
    if (onto_exit) platform::script_key(step_key(sign(soak_run.trip.x - party_x), sign(soak_run.trip.y - party_y)), 0);
    else platform::script_key(step_key(soak_run.trip.out_dx, soak_run.trip.out_dy), 0);
    platform::script_key(KEY_Y, 'y');
    return true;
  }
  if ((soak_run.trip.x == party_x && soak_run.trip.y == party_y) || (soak_run.trip.person >= 0 && next_to)) {
    soak_run.trip.steps_left = 0;
    // There: talk to the person, open the door or chest, take the way in.
    if (soak_run.trip.person >= 0) {
      soak_run.current_visit = Visit{errand_of(level_npcs[soak_run.trip.person].template_), current_level, visit_keys, party_gold,
                            characters[0].values[VALUE_BANK_BALANCE]};
      ++soak_run.errand_visits[soak_run.current_visit.errand];
      choose_speaker();
      platform::script_key(KEY_T, 't');
      platform::script_key(step_key(sign(soak_run.trip.x - party_x), sign(soak_run.trip.y - party_y)), 0);
    } else {
      if (is_world_map_level(current_level)) {
        soak_run.entered_level = current_level;
        soak_run.entered_x = party_x;
        soak_run.entered_y = party_y;
      }
      platform::script_key(KEY_E, 'E');
    }
    return true;
  }
  if (party_x == soak_run.trip.last_x && party_y == soak_run.trip.last_y) {
    // No step taken: a question waits, or something stands in the way.
    if (++soak_run.trip.stuck % 3 == 0) {
      static const int answers[][2] = {{KEY_SPACE, ' '}, {KEY_ENTER, 13}, {KEY_ESC, 27}, {KEY_N, 'n'}};
      const int *a = answers[next_random() % 4];
      platform::script_key(a[0], a[1]);
      return true;
    }
    if (soak_run.trip.stuck > 4) {
      static const int around[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
      const int *d = around[next_random() % 8];
      platform::script_key(step_key(d[0], d[1]), 0);
      return true;
    }
  } else {
    soak_run.trip.stuck = 0;
  }
  soak_run.trip.last_x = party_x;
  soak_run.trip.last_y = party_y;
  int dx, dy;
  next_step(&dx, &dy);
  const int nx = party_x + dx, ny = party_y + dy;
  if (!tool_support::may_enter(nx, ny) && tool_support::may_enter_opening_locks(nx, ny)) {
    // A lock that resists the tries, or no one to open it: a player goes
    // elsewhere.
    if (++soak_run.trip.lock_tries > lock_patience || !open_lock(dx, dy)) {
      soak_run.trip.steps_left = 0;
      return false;
    }
  } else {
    platform::script_key(step_key(dx, dy), 0);
  }
  return true;
}

}  // namespace soak
