/*
 * Works on the level's table of people, level_npcs, where a slot whose template_ is kind_no_person
 * is free. Creating a person takes the first free slot and fills it from a creature template, and
 * taking a follower along frees the slot again. Followers pass through a level change in two
 * steps: collect_followers copies them out of the old level's table, and place_followers writes
 * them into the new one once the party's position there is set. Attacks and guard alarms meet in
 * level_alarm, which remembers per level whether the guards are hostile (1) or merely coming to
 * talk (2).
 */
#include "map_turn/level_npcs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/party_position.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/visibility.h"
#include "map_turn/level_people_turn.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

constexpr int guard_kinds[] = {kind_guard, kind_halfling_guard, kind_dwarven_guard};

// The kinds that change state together when an alarm is raised or called off.
int is_guard_kind(int kind) {
  for (int g : guard_kinds)
    if (g == kind) return 1;
  return 0;
}

int live(const LevelNpc &n) { return n.template_ != kind_no_person; }

// The bounds test must come first, since a person may stand off the map and the cell index would
// then be meaningless.
int in_sight(const LevelNpc &n) {
  return cell_in_bounds(n.x, n.y) && visible_cells[cell_index(n.x, n.y)] != 0;
}

// An out-of-range kind falls back to template 0, so the result can index creature_templates.
int checked_kind(int kind) { return (kind < 0 || kind >= creature_template_count) ? 0 : kind; }

// Gives -1 when the current level has no entry in level_alarm; callers must test for that before
// indexing.
int alarm_level() { return (current_level >= 0 && current_level < level_table_size) ? current_level : -1; }

// Neighbours in the order the placement rules test them; the last that
// passes wins.
constexpr int neighbour_dx[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int neighbour_dy[8] = {0, 0, -1, 1, -1, -1, 1, 1};

}  // namespace

// Returns the slot used, or -1 when the table is full.
int spawn_level_creature(int battle_kind, int template_kind, int x, int y, int state) {
  int slot = find_creature_of_type(kind_no_person);
  if (slot < 0) return -1;
  init_npc_from_template(slot, template_kind);
  LevelNpc &n = level_npcs[slot];
  n.x = x;
  n.y = y;
  n.state = state;
  n.battle_kind = battle_kind;
  n.group_size = 1;
  // Read back from the slot, not from template_kind: the template's LevelKind, stored by
  // init_npc_from_template, may be a different kind.
  n.group[0] = n.template_;
  return slot;
}

// Sets kind, portrait, name and awareness; position, state and group are left for the caller to
// fill in.
void init_npc_from_template(int slot, int template_kind) {
  if (slot < 0 || slot >= level_npc_capacity) return;
  const CreatureTemplate &t = creature_templates[checked_kind(template_kind)];
  LevelNpc &n = level_npcs[slot];
  n.template_ = checked_kind(t.LevelKind);
  n.portrait_x = t.ImageX;
  n.portrait_y = t.ImageY;
  n.aware = 0;
  copy_text(n.name, t.Name);
}

// The whole record is copied, so state, group and name survive the journey; with no free slot the
// follower is dropped.
void place_follower(const LevelNpc &record, int x, int y) {
  int slot = find_creature_of_type(kind_no_person);
  if (slot < 0) return;
  level_npcs[slot] = record;
  level_npcs[slot].x = x;
  level_npcs[slot].y = y;
}

// At most ten go along; any further follower stays on its level.
void collect_followers() {
  follower_count = 0;
  for (LevelNpc &n : level_npcs) {
    // Someone coming to talk follows as well, so leaving the level does not shake them off.
    if (!live(n) || (n.state != NPC_FOLLOWING && n.state != NPC_COMING_TO_TALK)) continue;
    int near = std::abs(n.x - party_x) <= 1 && std::abs(n.y - party_y) <= 1;
    // Only those within one cell of the party go along, except on this level, where distance does
    // not matter.
    if (!near && current_level != level_tamvorisk_map) continue;
    if (follower_count >= follower_capacity) break;
    followers[follower_count++] = n;
    // Frees the slot after the copy is taken, so the person does not also remain on the level
    // being left.
    n.template_ = kind_no_person;
  }
}

void place_followers() {
  if (follower_count <= 0) return;
  int cx = party_x;
  int cy = party_y;
  int found = 0;
  for (int i = 0; i < 8; ++i) {
    int x = party_x + neighbour_dx[i];
    int y = party_y + neighbour_dy[i];
    // Only 1 counts: a result of 2 means a door was opened instead of the cell being entered.
    // There is no break, so with the west and south-east cells both open, the south-east one,
    // tested later, is chosen.
    if (creature_can_enter(x, y, -1) == 1) {
      cx = x;
      cy = y;
      found = 1;
    }
  }
  // No neighbour can be entered: the nearest enterable cell a few rings out,
  // else the party's own cell (the next step swaps them).
  for (int r = 2; r <= 5 && !found; ++r)
    for (int y = party_y - r; y <= party_y + r && !found; ++y)
      for (int x = party_x - r; x <= party_x + r && !found; ++x) {
        // Skips the inside of the square, which smaller rings have covered; only cells exactly r
        // away in x or y are tested.
        if (std::abs(x - party_x) != r && std::abs(y - party_y) != r) continue;
        if (creature_can_enter(x, y, -1) == 1) {
          cx = x;
          cy = y;
          found = 1;
        }
      }
  // All followers are put on the same cell.
  for (int i = 0; i < follower_count && i < follower_capacity; ++i) place_follower(followers[i], cx, cy);
}

int creature_at(int x, int y) {
  for (const LevelNpc &n : level_npcs)
    if (live(n) && n.x == x && n.y == y) return 1;
  return 0;
}

// Returns the lowest matching slot or -1. Asked for kind_no_person, it finds a free slot.
int find_creature_of_type(int template_kind) {
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == template_kind) return i;
  return -1;
}

// Diagonal neighbours and a shared cell count as adjacent. Index party_as_npc stands for the party
// and is accepted for a, not for b.
int creatures_adjacent(int a, int b) {
  if (b < 0 || b >= level_npc_capacity) return 0;
  int ax, ay;
  if (a == party_as_npc) {
    ax = party_x;
    ay = party_y;
  } else {
    if (a < 0 || a >= level_npc_capacity) return 0;
    ax = level_npcs[a].x;
    ay = level_npcs[a].y;
  }
  return std::abs(ax - level_npcs[b].x) <= 1 && std::abs(ay - level_npcs[b].y) <= 1;
}

int creature_visible(int index) {
  if (index < 0 || index >= level_npc_capacity) return 0;
  return in_sight(level_npcs[index]);
}

int creature_in_sight_except(int index) {
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (i == index || !live(n) || !cell_in_bounds(n.x, n.y)) continue;
    if (visible_cells[cell_index(n.x, n.y)] == 1) return 1;
  }
  return 0;
}

// Returns -1, not 0, when there is none, so the result must be compared with 1 and not used as a
// truth value.
int hostile_creature_in_sight() {
  for (const LevelNpc &n : level_npcs)
    if (live(n) && (n.state == NPC_HOSTILE || n.state == NPC_HOSTILE_STATIONARY) && in_sight(n)) return 1;
  return -1;
}

// The fraction is cut off, and an invalid slot gives 0, the same as a person on the party's cell.
int distance_to_creature(int index) {
  if (index < 0 || index >= level_npc_capacity) return 0;
  return static_cast<int>(distance(party_x, party_y, level_npcs[index].x, level_npcs[index].y));
}

// Looks at the terrain alone; a cell where somebody stands still counts as free.
int cell_is_free(int x, int y) {
  return cell_in_bounds(x, y) && blocks[cell_block(x, y)].impassable != 1;
}

// No free neighbour: the person stays where it is.
void move_creature_to_free_neighbour(int index, int x, int y) {
  if (index < 0 || index >= level_npc_capacity) return;
  for (int i = 0; i < 8; ++i) {
    int nx = x + neighbour_dx[i];
    int ny = y + neighbour_dy[i];
    // The search runs on after a hit, so the last free neighbour in the table's order is the final
    // position.
    if (cell_is_free(nx, ny)) {
      level_npcs[index].x = nx;
      level_npcs[index].y = ny;
    }
  }
}

// Portrait, state and first group member change along with the kind; name, position and battle
// kind stay.
void transform_creatures(int from, int to, int new_state) {
  const CreatureTemplate &t = creature_templates[checked_kind(to)];
  for (LevelNpc &n : level_npcs) {
    if (n.template_ != from) continue;
    n.template_ = to;
    n.state = new_state;
    n.group[0] = to;
    n.portrait_x = t.ImageX;
    n.portrait_y = t.ImageY;
  }
}

// Picks a random direction and a distance below radius, then cuts to whole cells: from (10, 10) at
// 45 degrees and distance 3, 12.12 becomes 12 in both axes. The point is not checked against the
// map's edges.
CellPoint random_point_near(int x, int y, int radius) {
  const double pi = 3.14159265358979323846;
  double angle = random(360) * pi / 180.0;
  int d = random(radius);
  return {static_cast<int>(x + d * std::cos(angle)), static_cast<int>(y + d * std::sin(angle))};
}

void attack_at(int x, int y) {
  int slot = -1;
  // Searched from the top down, so of several people on one cell the one in the highest slot is
  // attacked.
  for (int i = level_npc_capacity - 1; i >= 0; --i)
    if (live(level_npcs[i]) && level_npcs[i].x == x && level_npcs[i].y == y) {
      slot = i;
      break;
    }
  if (slot < 0) {
    draw_text_wrapped("There is nobody to attack.", colour_text, 0, 14, 373, text_mode_message_window);
    return;
  }
  LevelNpc &n = level_npcs[slot];
  int side = enemy_side_of(n.x, n.y);

  static const int town_levels[] = {1, 4, 30, 31, 34, 35, 39, 57, 64, 67, 72, 107};
  int town = 0;
  for (int l : town_levels)
    if (l == current_level) town = 1;
  int kind = checked_kind(n.template_);
  // Only a civilian of a listed town who is not yet hostile cries out.
  if (town && n.state != NPC_HOSTILE && std::strstr(creature_templates[kind].Codes, "CIV")) {
    static const char *const cries[] = {
        "I'm under attack! Help me! (space)", "Guards! Help me! (space)",
        "You bastards! Somebody help me! (space)", "Hey! Somebody help me! (space)"};
    const char *line;
    if (kind == kind_ahrkua)
      line = "Hey! What are you doing? (space)";
    else if (kind == kind_guard || kind == kind_marghot || kind == kind_vanril)
      line = "You fools! (space)";
    else
      line = cries[random(4)];
    npc_speak(slot, 0, line);
    show_messages();
    wait_key(1);
    // Elsewhere the alarm needs a witness, anyone else in sight; on the two levels below it is
    // raised regardless.
    if (creature_in_sight_except(slot) == 1) set_guard_hostility(0);
    if (current_level == level_gitala) set_guard_hostility(0);
    if (current_level == level_buglurji) set_guard_hostility(0);
  }
  // The victim's item list is handed over before the battle starts.
  work_item_list = item_lists[slot];
  battle_entry.run_battle(n.battle_kind, side, slot);
}

// Mode 0 raises the full alarm, mode 1 sends the guards to talk, and any other value is itself the
// state given to the guards, leaving level_alarm alone.
void set_guard_hostility(int mode) {
  int level = alarm_level();
  int guard_state;
  if (mode == 0) {
    if (level >= 0) level_alarm[level] = 1;
    guard_state = NPC_HOSTILE;
  } else if (mode == 1) {
    // A full alarm is not softened to a talk: the guards stay hostile.
    if (level >= 0 && level_alarm[level] == 1) {
      guard_state = NPC_HOSTILE;
    } else {
      if (level >= 0) level_alarm[level] = 2;
      guard_state = NPC_COMING_TO_TALK;
    }
  } else {
    guard_state = mode;
  }
  for (LevelNpc &n : level_npcs) {
    if (is_guard_kind(n.template_)) n.state = guard_state;
    // These two turn hostile whatever the mode.
    if (n.template_ == kind_pako || n.template_ == kind_hekla) {
      n.state = NPC_HOSTILE;
      n.aware = 1;
    }
  }
}

void calm_town_guards() {
  int level = alarm_level();
  // Only a pending talk (2) can be called off; a full alarm (1) stays in force.
  if (level < 0 || level_alarm[level] != 2) return;
  level_alarm[level] = 0;
  for (LevelNpc &n : level_npcs) {
    if (is_guard_kind(n.template_) || n.template_ == kind_pako) n.state = NPC_PEACEFUL;
    if (n.template_ == kind_hekla) {
      n.state = NPC_PEACEFUL;
      n.aware = 1;
    }
  }
}

int current_isle_map() { return quest_vars[quest_isle_map_level]; }

// Rows grow downwards, so a smaller y is the keypad's top row: with the party at (10, 10), a
// person at (12, 9) gives 9. Any offset in both axes gives a corner, however uneven, and the
// party's own cell gives 2.
int enemy_side_of(int x, int y) {
  if (x != party_x && y != party_y) {
    if (x > party_x) return y < party_y ? 9 : 3;
    return y > party_y ? 1 : 7;
  }
  if (x != party_x) return x < party_x ? 4 : 6;
  return y < party_y ? 8 : 2;
}
