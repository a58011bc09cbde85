// The level people's turn: each person notices or forgets the party, walks
// to a goal, keeps the town's day and night, attacks, follows or wanders.
#include "map_turn/npc_turn.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "levels/world_maps.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/npc_events.h"
#include "ui/message_window.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

namespace {

// The eight neighbours without the cell itself, so random(8) picks a direction and never a zero
// step.
constexpr int step_offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// Kinds that stay out at night; both the gradual schedule and the one for the whole town ask this
// before parking a person.
int is_never_parked(int kind) {
  static const int kinds[] = {9, 36, 48, 194, 296, 320};
  for (int k : kinds)
    if (k == kind) return 1;
  return 0;
}

// Night is 21 to 4: hours 5 and 20 still count as day.
int is_night() { return game_clock.hour < 5 || game_clock.hour > 20; }

int next_to_party(const LevelNpc &n) {
  int dx = n.x - party_x, dy = n.y - party_y;
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

int live(const LevelNpc &n) { return n.template_ != kind_no_person; }

// Cells a wandering person of a kind may not step onto; level 0 = any level.
struct BarredCell {
  int8_t x, y;
  int16_t kind;
  int16_t level;
};
// The level matters in a few rows: {16, 19, 99, 21} bars kind 99 on level 21 alone, while {1, 30,
// 51, 0} bars kind 51 wherever it wanders.
constexpr BarredCell barred_cells[] = {
    {1, 30, 51, 0},   {6, 40, 21, 0},   {6, 40, 508, 0},  {6, 46, 30, 0},   {8, 13, 387, 0},
    {8, 17, 33, 0},   {8, 35, 122, 0},  {9, 5, 380, 0},   {9, 13, 378, 0},  {9, 43, 506, 0},
    {10, 27, 10, 0},  {10, 37, 123, 0}, {10, 37, 125, 0}, {10, 37, 126, 0}, {10, 37, 127, 0},
    {11, 18, 390, 0}, {11, 37, 332, 0}, {13, 19, 374, 0}, {13, 23, 41, 0},  {13, 28, 386, 0},
    {13, 35, 452, 0}, {15, 79, 334, 0}, {16, 6, 381, 0},  {16, 10, 12, 0},  {16, 19, 99, 21},
    {16, 23, 39, 0},  {16, 30, 433, 0}, {17, 22, 325, 0}, {17, 27, 11, 0},  {17, 38, 13, 0},
    {18, 5, 34, 0},   {18, 18, 379, 0}, {18, 22, 389, 0}, {18, 23, 40, 0},  {18, 30, 385, 0},
    {20, 18, 371, 0}, {21, 15, 319, 0}, {21, 19, 24, 0},  {22, 79, 338, 0}, {23, 21, 214, 0},
    {24, 17, 377, 0}, {24, 46, 16, 0},  {25, 13, 384, 0}, {26, 84, 333, 0}, {27, 9, 8, 0},
    {27, 16, 327, 0}, {29, 14, 89, 0},  {29, 24, 227, 64}, {30, 11, 99, 64}, {31, 11, 99, 64},
    {31, 25, 383, 0}, {32, 13, 450, 0}, {32, 14, 375, 0}, {32, 16, 49, 0},  {32, 23, 376, 0},
    {32, 39, 323, 0}, {36, 4, 114, 0},  {36, 53, 330, 0}, {40, 7, 321, 0},  {40, 7, 491, 0},
    {40, 23, 320, 0}, {42, 73, 335, 0}, {43, 73, 335, 0}, {44, 50, 317, 0}, {44, 50, 318, 0},
    {44, 50, 322, 0}, {50, 42, 431, 0}, {50, 51, 331, 0}, {53, 24, 50, 0},  {54, 53, 336, 0},
    {55, 25, 500, 0}, {57, 52, 352, 0}, {58, 18, 324, 0}, {59, 27, 350, 0}, {66, 19, 340, 0},
    {66, 29, 339, 0}, {67, 32, 487, 0}, {69, 10, 337, 0}, {74, 37, 355, 0}, {81, 56, 342, 0},
    {81, 56, 432, 0}, {81, 88, 341, 0}, {84, 77, 328, 0}, {87, 32, 329, 0},
};

// Asked by wander alone. Goal walks, approaches and random_step may cross these cells, so the list
// does not seal a passage.
int barred_for_wanderer(int x, int y, int kind) {
  for (const BarredCell &c : barred_cells)
    if (c.x == x && c.y == y && c.kind == kind && (c.level == 0 || c.level == current_level)) return 1;
  return 0;
}

int level_in(int level, std::initializer_list<int> levels) {
  for (int l : levels)
    if (l == level) return 1;
  return 0;
}

int block_in(int b, std::initializer_list<int> list) { return level_in(b, list); }

// The range test comes first because the kind indexes the template table; an unknown kind counts
// as no swimmer.
int is_swimmer(int kind) {
  if (kind < 0 || kind >= creature_template_count) return 0;
  const char *codes = creature_templates[kind].Codes;
  return std::strstr(codes, "SWI") != nullptr;
}

// Unlike wander it ignores the barred cells. A result of 2 means that a door was opened, so the
// person stays put this turn.
void random_step(int slot) {
  int r = random(8);
  int nx = level_npcs[slot].x + step_offsets[r][0];
  int ny = level_npcs[slot].y + step_offsets[r][1];
  if (creature_can_enter(nx, ny, level_npcs[slot].template_) == 1) {
    level_npcs[slot].x = nx;
    level_npcs[slot].y = ny;
  }
}

// One direction is tried per turn; if it is refused, the person stands still.
void wander(int slot) {
  LevelNpc &n = level_npcs[slot];
  int r = random(8);
  int nx = n.x + step_offsets[r][0];
  int ny = n.y + step_offsets[r][1];
  if (creature_can_enter(nx, ny, n.template_) != 1) return;
  if (barred_for_wanderer(nx, ny, n.template_)) return;
  if (n.template_ == kind_calma && ny > 14) return;
  int b = cell_block(nx, ny);
  // These cells may be enterable, but an idle person keeps out of them; an approach or goal walk
  // does not ask.
  if (b == block_forest || b == block_oak) return;
  n.x = nx;
  n.y = ny;
}

// The out-of-sight part of the towns' day and night.
void out_of_sight_schedule(int slot) {
  LevelNpc &n = level_npcs[slot];
  NpcHome &home = npc_homes[slot];
  // A home other than -1 means the person is parked and must return there. By day the chance is
  // one in 40 a turn, at night one in 100, so people come and go a few at a time and unseen.
  if (!is_night()) {
    // Only a home on the map is gone back to, as in the morning's return.
    if (home.x != -1 && random(40) == 10 && cell_in_bounds(home.x, home.y)) {
      n.x = home.x;
      n.y = home.y;
      home.x = -1;
      home.y = -1;
    }
  } else if (home.x == -1 && !is_never_parked(n.template_) && n.x != parked_cell && random(100) == 10) {
    // The cell must be saved before the position is overwritten, or there would be nowhere to
    // return to.
    home.x = n.x;
    home.y = n.y;
    n.x = parked_cell;
    n.y = parked_cell;
  }
}

}  // namespace

int is_schedule_town(int level) { return level_in(level, {1, 4, 30, 31, 34, 57, 64, 67}); }

// Returns 0 for refused, 1 for free and 2 when a closed door was opened instead of a step. With a
// real kind it reads state, goal and variant from current_npc, so the caller must have set that to
// the walker's slot.
int creature_can_enter(int x, int y, int kind) {
  if (x < 0 || x > 95 || y < 0 || y > 95) return 0;
  // Without a kind nobody is walking (placing followers): the walker in
  // current_npc is not consulted, no door opens and only the cell counts.
  const int walker = kind != -1 && current_npc >= 0 && current_npc < level_npc_capacity;
  const int state = walker ? level_npcs[current_npc].state : -1;
  const int goal = walker ? npc_goals[current_npc].mode == 1 : 0;
  const int variant = walker ? level_npcs[current_npc].talk_variant : 0;
  const int b = cell_block(x, y);
  const int L = current_level;

  if (walker && blocks[b].kind == BLOCK_DOOR_CLOSED &&
      (state == NPC_HOSTILE || state == NPC_FOLLOWING || state == NPC_COMING_TO_TALK)) {
    // The open form of a door is the block after the closed one. Opening uses up the step, and the
    // walker can go through on a later turn.
    level_map[cell_index(x, y)] = static_cast<uint32_t>(b + 1);
    return 2;
  }
  if (x == party_x && y == party_y) return 0;
  // Empty slots keep old coordinates, so they are skipped, or removed people would go on blocking
  // their cells.
  for (const LevelNpc &n : level_npcs)
    if (live(n) && n.x == x && n.y == y) return 0;

  int allowed;
  // Peaceful people keep off some ground unless they are on a goal walk: on level 30 town lawn is
  // refused to a wanderer and open to one with a goal. These branches replace the impassable test
  // instead of adding to it.
  if (walker && state == NPC_PEACEFUL && block_in(b, {block_bare_ground, block_town_lawn, block_bare_ground_variant})) {
    allowed = !level_in(L, {1, 4, 30, 31, 34, 57, 64, 67, 107}) || goal;
  } else if (walker && state == NPC_PEACEFUL && b == block_snowfield) {
    allowed = L != level_dukhada || goal;
  } else if (walker && state == NPC_PEACEFUL && block_in(b, {block_hills, block_hills_variant})) {
    allowed = L != level_mine_3 || goal;
  } else if (walker && state == NPC_PEACEFUL && block_in(b, {block_standing_stone, block_stones, block_dead_tree})) {
    allowed = 0;
  } else {
    allowed = blocks[b].impassable != 1;
  }
  // From here each rule overrides what stands so far, so the order counts: the swimmers come after
  // water and lava and can turn a refusal back into 1.
  if (level_in(L, {0, 1, 4, 30, 31, 32, 33, 34, 57, 64, 67}) && (b == block_water || b == block_signpost)) allowed = 0;
  if ((L == level_buglurup || L == level_odreup) && blocks[b].kind == BLOCK_DOOR_OPEN) allowed = 0;
  if (kind == kind_bandit && x == 7 && y >= 8 && y <= 10) allowed = 0;
  if (kind == kind_wild_dog && block_in(b, {block_thorns, block_thorn_thicket, block_dead_tree})) allowed = 0;
  if (is_lava(b) && !(L == level_hell_1 || (L >= level_finale_1 && L <= level_finale_9))) allowed = 0;
  // A swimmer is confined to the listed waters. block_water is in neither branch, so there the
  // result from above stands.
  if (kind != -1 && L != level_odd_4 && is_swimmer(kind)) {
    if (block_in(b,
                 {block_shallows, block_reedy_shallows, block_sea, block_open_sea, block_river, block_ford, block_lake}))
      allowed = 1;
    else if (b != block_water)
      allowed = 0;
  }
  // Comes last to lift every terrain rule; the grid's edge, the party's cell and occupied cells
  // have already returned 0.
  if (walker && variant == 45) allowed = 1;
  return allowed ? 1 : 0;
}

// Tries the diagonal first, then the column, then the row. From (5, 5) toward (8, 3) the order is
// (6, 4), (6, 5), (5, 4).
int npc_approach(int slot, int tx, int ty) {
  LevelNpc &n = level_npcs[slot];
  const int x = n.x, y = n.y;
  struct Try {
    int when, nx, ny;
  };
  const Try tries[] = {
      {x < tx && y < ty, x + 1, y + 1}, {x < tx && y > ty, x + 1, y - 1},
      {x > tx && y < ty, x - 1, y + 1}, {x > tx && y > ty, x - 1, y - 1},
      {x < tx, x + 1, y},               {x > tx, x - 1, y},
      {y < ty, x, y + 1},               {y > ty, x, y - 1},
  };
  for (const Try &t : tries) {
    if (!t.when) continue;
    int r = creature_can_enter(t.nx, t.ny, n.template_);
    if (r == 1) {
      n.x = t.nx;
      n.y = t.ny;
      return 1;
    }
    if (r == 2) return 1;
  }
  // Nothing direct was free, or the person is already there; a random step helps to get round an
  // obstacle. The result is 0 even if that step moved the person.
  random_step(slot);
  return 0;
}

void creature_step_toward(int slot) {
  if (slot < 0 || slot >= level_npc_capacity) return;
  // Must come before the step: a goal off the grid is never reached, and a removed person must not
  // walk.
  if (npc_goal_leaving(slot)) return;
  NpcGoal &g = npc_goals[slot];
  npc_approach(slot, g.x, g.y);
  LevelNpc &n = level_npcs[slot];
  // The goal is cleared when no rule took over. Clearing it after a rule fired would wipe the next
  // leg that set_goal has just stored.
  if (n.x == g.x && n.y == g.y && !npc_goal_arrival(slot)) {
    g.mode = 0;
    g.x = 0;
    g.y = 0;
  }
}

int npc_battle(int slot) {
  const LevelNpc &n = level_npcs[slot];
  int side = enemy_side_of(n.x, n.y);
  // The battle works on the person's own items, so they are put in place before it starts.
  work_item_list = item_lists[slot];
  battle_entry.run_battle(n.battle_kind, side, slot);
  // The outcome comes from the global flag, as run_battle's own result is not used.
  return game_over_flag == 1;
}

void town_npc_schedule() {
  if (!is_schedule_town(current_level)) return;
  if (!is_night()) {
    // Morning brings everyone back at once, whether in sight or not. A parked person whose home is
    // not on the map stays parked.
    for (int i = 0; i < level_npc_capacity; ++i)
      if (level_npcs[i].x == parked_cell && cell_in_bounds(npc_homes[i].x, npc_homes[i].y)) {
        level_npcs[i].x = npc_homes[i].x;
        level_npcs[i].y = npc_homes[i].y;
        npc_homes[i].x = -1;
        npc_homes[i].y = -1;
      }
    return;
  }
  // Just four of the eight schedule towns empty in one go; in the others people leave through
  // out_of_sight_schedule.
  if (!level_in(current_level, {4, 30, 57, 64})) return;
  for (int i = 0; i < level_npc_capacity; ++i) {
    LevelNpc &n = level_npcs[i];
    if (npc_homes[i].x != -1 || n.x < 0 || n.x > 95 || is_never_parked(n.template_)) continue;
    npc_homes[i].x = n.x;
    npc_homes[i].y = n.y;
    n.x = parked_cell;
    n.y = parked_cell;
  }
}

// Manner 0 shouts, 1 says, 2 whispers; another manner or a bad slot prints nothing. The line is
// cut at 159 characters.
void npc_speak(int slot, int manner, const char *text) {
  static const char *const patterns[] = {"%s shouts: %s", "%s says: %s", "%s whispers: %s"};
  if (slot < 0 || slot >= level_npc_capacity || manner < 0 || manner > 2) return;
  char line[160];
  std::snprintf(line, sizeof line, patterns[manner], level_npcs[slot].name, text ? text : "");
  add_message(line);
}

// Walks the slots in order and returns as soon as a battle ends in defeat, so the later slots do
// not act. World maps have no such turn; move_party meets their people itself.
void level_npcs_turn() {
  if (is_world_map_level(current_level)) return;
  const int town = is_schedule_town(current_level);
  for (int i = 0; i < level_npc_capacity; ++i) {
    // creature_can_enter takes the walker from here, so it must be set before any step of this
    // slot.
    current_npc = i;
    LevelNpc &n = level_npcs[i];

    if (cell_in_bounds(n.x, n.y) && visible_cells[cell_index(n.x, n.y)] > 0) {
      n.aware = 1;
      npc_sight_events(i);
    } else if (town) {
      out_of_sight_schedule(i);
    }

    npc_person_events(i);

    // Beyond 35 cells the party is forgotten; at exactly 35 it is not. A parked person is left
    // out, because the parked position is not a real place to measure from.
    if (live(n) && n.aware == 1 && npc_homes[i].x == -1 && distance(n.x, n.y, party_x, party_y) > 35.0)
      n.aware = 0;

    // The goal walk takes the whole turn, so even a hostile person passes the party by until the
    // goal is cleared.
    if (live(n) && npc_goals[i].mode == 1) {
      creature_step_toward(i);
      continue;
    }

    if (n.template_ == kind_cursed_scarecrow && n.state == NPC_WAITING && next_to_party(n)) {
      if (npc_battle(i)) return;
    }
    // Such a person needs no awareness and never approaches: the party has to come within one
    // cell.
    if (live(n) && n.state == NPC_HOSTILE_STATIONARY && next_to_party(n)) {
      if (npc_battle(i)) return;
      continue;
    }
    if (!live(n) || n.aware != 1 || n.state == NPC_WAITING) continue;

    if (n.state == NPC_HOSTILE || n.state == NPC_FOLLOWING || n.state == NPC_COMING_TO_TALK) {
      if (next_to_party(n)) {
        if (n.state == NPC_COMING_TO_TALK) npc_arrival_conversations(i);
        // Everything is tested again because the talk may have removed the person or changed the
        // state.
        if (live(n) && n.state == NPC_HOSTILE && next_to_party(n)) {
          if (npc_hostile_arrival(i)) return;
        }
      } else if (n.state == NPC_HOSTILE && random(7) == 1) {
        random_step(i);
      } else {
        npc_approach(i, party_x, party_y);
      }
    }
    // Reads the state afresh, so a person calmed by the talk above wanders in the same turn.
    if (live(n) && n.state == NPC_PEACEFUL) wander(i);
  }
}
