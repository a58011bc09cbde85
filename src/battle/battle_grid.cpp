// The battlefield's squares: tiles, who stands where, which squares a
// creature may enter. Every query is bounded: a square off the field is
// not free, blocks movement and holds nobody.
#include "battle/battle_grid.h"

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "levels/level_state.h"
#include "ui/key_codes.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

namespace {

// Answers what is on a battlefield square and who may stand there, by combining the tile's block,
// the objects, the living creatures and whether the level cell has been seen. is_square_free and
// battle_creature_at are the base for can_enter_square and the searches for a free square. Both
// change their answers with context_mode, so a mode left set affects nearly every query here.
// Squares off the field are refused before a table is read for them. The direction helpers at the
// end use the keypad's numbering, with y growing southwards.
const Block &block_of_tile(int tile) { return blocks[checked_block_id(tile)]; }

// 1 when the level cell behind the square's block has been seen.
int block_seen(int x, int y) {
  if (!on_battlefield(x, y)) return 0;
  // Many squares share one level cell: whole-number division finds the block, and the block's x
  // chooses the run of battle_blocks cells.
  return battle_visible_cells[(x / battle_block_side) * battle_blocks + y / battle_block_side] != 0;
}

bool has_blocking_object(int x, int y) {
  return find_battlefield_object(x, y, object_wall) != -1 || find_battlefield_object(x, y, object_statue) != -1 ||
         find_battlefield_object(x, y, object_prison) != -1;
}

// What is_creature_square_valid asks of a square for that creature.
int square_takes(int creature, int x, int y) {
  if (!on_battlefield(x, y) || tile_blocks_movement(x, y) || has_blocking_object(x, y) || !block_seen(x, y)) return 0;
  // The creature itself is left out of the search, otherwise its own square would always count as
  // taken. A single square is tested, whatever the creature's size.
  return battle_creature_at(x, y, creature) == -1;
}

}  // namespace

int tile_blocks_movement(int x, int y) {
  if (!on_battlefield(x, y)) return 1;
  return block_of_tile(battle_tile_at(x, y)).impassable != 0 ? 1 : 0;
}

int tile_stops_missiles(int x, int y) {
  if (!on_battlefield(x, y)) return 1;
  return block_of_tile(battle_tile_at(x, y)).missiles_pass == 0 ? 1 : 0;
}

// Tells whether the terrain and objects let a walker in, and with check_creatures set to 1 also
// whether the square is empty.
int is_square_free(int x, int y, int check_creatures) {
  if (!on_battlefield(x, y)) return 0;
  // In this mode an active creature with the code UMA passes walls, objects and other creatures
  // alike. Only the edge of the field still holds it.
  if (context_mode == context_walk_magical_being && is_creature_index(active_creature) &&
      test_creature_flag(active_creature, "UMA"))
    return 1;
  if (tile_blocks_movement(x, y) || battle_tile_at(x, y) == tile_outside_level) return 0;
  if (has_blocking_object(x, y)) return 0;
  if (check_creatures == 1 && battle_creature_at(x, y, -1) != -1) return 0;
  return 1;
}

// Finds the living creature on a square, leaving out the index in excluded; -1 leaves out nobody.
// A creature of two squares covers (x, y) and (x + 1, y). If several share the square, the highest
// index is returned.
int battle_creature_at(int x, int y, int excluded) {
  if (x < 0 || y < 0 || context_mode == context_walk_ignores_creatures) return -1;
  int found = -1;
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (i == excluded || c.dead != 0) continue;
    if ((c.x == x && c.y == y) || (covers_two_squares(c.size) && c.x + 1 == x && c.y == y)) found = i;
  }
  return found;
}

// Answers battle_creature_at for a whole box in one pass over the creatures. found must have room
// for side * side entries, and -1 marks an empty square.
void creatures_in_box(int x0, int y0, int side, int *found) {
  for (int k = 0; k < side * side; ++k) found[k] = -1;
  if (context_mode == context_walk_ignores_creatures) return;
  auto mark = [&](int x, int y, int i) {
    if (x < 0 || y < 0 || x < x0 || y < y0 || x >= x0 + side || y >= y0 + side) return;
    // Stored column by column: in a box of side 5 at (10, 20), the square (12, 23) is entry 2 * 5
    // + 3 = 13.
    found[(x - x0) * side + (y - y0)] = i;  // in rising order: the highest index wins
  };
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead != 0) continue;
    mark(c.x, c.y, i);
    if (covers_two_squares(c.size)) mark(c.x + 1, c.y, i);
  }
}

// Unlike battle_creature_at, this passes over invisible creatures and ignores context_mode.
int is_square_occupied(int x, int y) {
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead != 0 || c.effects[STATUS_INVISIBLE] > 0) continue;
    if (c.x == x && c.y == y) return 1;
    if (c.size == size_big && c.x + 1 == x && c.y == y) return 1;
  }
  return 0;
}

// A mover not bound to water suits any square. One that is bound needs a water depth of 1, except
// on level_odd_4, where the rule is lifted.
int suits_water_bound_mover(int x, int y, int water_bound) {
  return current_level == level_odd_4 || water_bound == 0 || water_depth_at(x, y) == 1 ? 1 : 0;
}

// Separates a square that is blocked from one that is merely occupied. The creature's own body
// never counts as an occupant.
int can_enter_square(int x, int y, int creature) {
  if (!is_creature_index(creature)) return enter_blocked;
  const BattleCreature &c = battle_creatures[creature];
  // A creature with this code ignores tiles, objects and unseen cells; the field's edge and other
  // creatures still count.
  if (test_creature_flag(creature, "TWA")) {
    if (!on_battlefield(x, y)) return enter_blocked;
    return battle_creature_at(x, y, creature) != -1 ? enter_occupied : enter_allowed;
  }
  // Squares off the field are blocked before any table is read for them.
  if (!on_battlefield(x, y)) return enter_blocked;
  int blocked = 0, occupied = 0;
  // Both squares of a wide creature must be free, so it is also stopped when only the one to the
  // right is blocked.
  if (covers_two_squares(c.size)) {
    blocked = !is_square_free(x, y, 0) || !is_square_free(x + 1, y, 0);
    occupied = battle_creature_at(x, y, creature) != -1 || battle_creature_at(x + 1, y, creature) != -1;
  } else {
    blocked = !is_square_free(x, y, 0);
    if (test_creature_flag(creature, "SWI") && current_level != level_odd_4 && water_depth_at(x, y) != 1) blocked = 1;
    occupied = battle_creature_at(x, y, creature) != -1;
  }
  if (!block_seen(x, y) && !in_gladiator_arena()) blocked = 1;
  // Occupied takes precedence: a creature on a square that is also blocked is reported as
  // enter_occupied.
  if (occupied) return enter_occupied;
  return blocked ? enter_blocked : enter_allowed;
}

// The view's marks for the square are dropped along with the old tile, since they were made for
// it.
void set_battle_tile(int x, int y, int tile) {
  if (!on_battlefield(x, y)) return;
  battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile);
  battle_view.clear_square_marks(x, y);
}

int is_creature_square_valid(int creature) {
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  return square_takes(creature, c.x, c.y);
}

// Picks the nearest of a number of random samples, so the result is close to (x, y) but varies and
// need not be the nearest. Callers must test for a negative x, which means that no square
// qualified.
Square find_free_square_near(int x, int y, int more_samples) {
  auto qualifies = [](int sx, int sy) {
    int tile = battle_tile_at(sx, sy);
    return is_square_free(sx, sy, 1) && tile != tile_outside_level && tile != tile_never_chosen && block_seen(sx, sy);
  };
  Square best = no_square;
  double best_distance = 500.0;
  // More samples make a closer square likelier, at the cost of more tests.
  int samples = more_samples == 1 ? 260 : 80;
  for (int k = 0; k < samples; ++k) {
    int sx = random(battle_built_side), sy = random(battle_built_side);
    if (!qualifies(sx, sy)) continue;
    double d = distance(sx, sy, x, y);
    if (d < best_distance) {
      best_distance = d;
      best = {sx, sy};
    }
  }
  if (best.x >= 0) return best;
  // No sample would do: the nearest such square of the whole field, if any.
  for (int sx = 0; sx < battle_field_side; ++sx)
    for (int sy = 0; sy < battle_field_side; ++sy) {
      if (!qualifies(sx, sy)) continue;
      double d = distance(sx, sy, x, y);
      // The first square found is taken at any distance; after that only a nearer one replaces it.
      if (best.x < 0 || d < best_distance) {
        best_distance = d;
        best = {sx, sy};
      }
    }
  return best;
}

namespace {

// A random walk of single steps out of a square the creature may not stand
// on; the steps are counted, and a walk that finds nothing ends on the
// nearest square the creature may take (or leaves it where it is).
int walk_to_valid_square(int creature, bool shown) {
  static const int steps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  constexpr int step_limit = 2000;
  BattleCreature &c = battle_creatures[creature];
  const int start_x = c.x, start_y = c.y;
  // Validity is tested before each step, so a creature that already stands well does not move. The
  // walk may cross walls and other creatures, since only the square it ends on matters.
  for (int n = 0; n < step_limit && !is_creature_square_valid(creature); ++n) {
    if (shown) {
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
      battle_rest(20);
    }
    const int *step = steps[random(8)];
    int nx = c.x + step[0], ny = c.y + step[1];
    // A step off the field is dropped but still counts towards step_limit, so the walk always
    // ends.
    if (!on_battlefield(nx, ny)) continue;
    c.x = nx;
    c.y = ny;
  }
  if (is_creature_square_valid(creature)) return 1;
  Square best = no_square;
  double best_distance = 0;
  for (int sx = 0; sx < battle_field_side; ++sx)
    for (int sy = 0; sy < battle_field_side; ++sy) {
      if (!square_takes(creature, sx, sy)) continue;
      // Measured from where the creature began, not from where the failed walk left it.
      double d = distance(sx, sy, start_x, start_y);
      if (best.x < 0 || d < best_distance) {
        best_distance = d;
        best = {sx, sy};
      }
    }
  if (best.x < 0) {
    // With no square to take, the creature returns to its start rather than staying where the walk
    // stopped.
    c.x = start_x;
    c.y = start_y;
    return 0;
  }
  c.x = best.x;
  c.y = best.y;
  return 1;
}

}  // namespace

int random_free_square_near(int creature) {
  if (!is_creature_index(creature)) return 0;
  return walk_to_valid_square(creature, false);
}

void scatter_party_members() {
  // The walk is shown, with a redraw and a 20 ms rest for each step. Dead members stay where they
  // are.
  for (int i = 0; i < party_body_count && i < battle_creature_count; ++i)
    if (battle_creatures[i].dead == 0) walk_to_valid_square(i, true);
}

// Searches the edges in the order x = 0, x = last, y = 0, y = last, and takes the first free
// square in line of fire, which need not be the nearest.
void find_flee_square(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  constexpr int last = battle_field_side - 1;
  for (int edge = 0; edge < 4; ++edge)
    for (int k = 0; k < battle_field_side; ++k) {
      int x = edge == 0 ? 0 : edge == 1 ? last : k;
      int y = edge == 0 || edge == 1 ? k : edge == 2 ? 0 : last;
      if (is_square_free(x, y, 0) && has_line_of_fire_xy(c.x, c.y, x, y)) {
        c.flee_x = x;
        c.flee_y = y;
        c.attack_mode = mode_fleeing;
        return;
      }
    }
  // With no edge square in reach, the creature gets the civilian mode instead of the fleeing one.
  c.attack_mode = mode_civilian;
}

// The result may lie off the field, so the caller has to check it. 5 and unknown directions give
// the same square back.
Square square_in_direction(int x, int y, int direction) {
  switch (direction) {
    case 1: return {x - 1, y + 1};
    case 2: return {x, y + 1};
    case 3: return {x + 1, y + 1};
    case 4: return {x - 1, y};
    case 6: return {x + 1, y};
    case 7: return {x - 1, y - 1};
    case 8: return {x, y - 1};
    case 9: return {x + 1, y - 1};
    default: return {x, y};
  }
}

// Only the signs of the differences count, so far squares work as well as neighbours: from (10,
// 10) to (13, 9) is dx = 1, dy = -1, which gives 9. Two equal squares give 4.
int direction_between(int x0, int y0, int x1, int y1) {
  int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
  static const int by_step[3][3] = {{7, 4, 1}, {8, 4, 2}, {9, 6, 3}};  // [dx + 1][dy + 1]
  return by_step[dx + 1][dy + 1];
}

int direction_key_code(int direction) {
  switch (direction) {
    case 7: return key_code_north_west;
    case 8: return key_code_north;
    case 9: return key_code_north_east;
    case 4: return key_code_west;
    case 6: return key_code_east;
    case 1: return key_code_south_west;
    case 2: return key_code_south;
    case 3: return key_code_south_east;
    default: return -1;
  }
}
