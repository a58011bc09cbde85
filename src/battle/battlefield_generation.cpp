// Building the battlefield: every block of 6 x 6 squares stands for one level
// cell around the party (on a world map, the ground under the party, with
// paths and scattered features; in the arena, the walled yard). Each block's
// terrain code is painted by terrain_painting; the finished grid is drawn
// once onto the battle background by the view.
#include "battle/battlefield_generation.h"

#include <initializer_list>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_view.h"
#include "battle/sight_light.h"
#include "battle/terrain_painting.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "levels/world_maps.h"
#include "world_data/block_names.h"
#include "world_data/tile_table.h"

namespace {

// Tile 0 is a real edge code, so "none" has to be a negative number and callers compare with this
// constant, never with zero.
constexpr int edge_none = -1;

// Bounds of the stored array, to be tested before cell_index. The playable map has its own limit,
// level_playable_side, which terrain_code_of_cell tests separately.
int stored_cell(int cx, int cy) { return cx >= 0 && cx < level_grid_side && cy >= 0 && cy < level_grid_side; }

// The tile of a level cell; -1 off the stored map.
int level_tile(int cx, int cy) { return stored_cell(cx, cy) ? checked_block_id(level_map[cell_index(cx, cy)]) : -1; }

// Gives the battle tile of the cell's block, not its level tile number. The -1 is passed on before
// it could be used as an index into blocks.
int cell_terrain(int cx, int cy) {
  int t = level_tile(cx, cy);
  return t < 0 ? -1 : blocks[t].battle_tile;
}

// Creatures may stand on the cell; a cell off the map is not open.
int cell_open(int cx, int cy) {
  int t = level_tile(cx, cy);
  return t >= 0 && blocks[t].impassable == 0;
}

int in_list(int value, std::initializer_list<int> list) {
  for (int v : list)
    if (v == value) return 1;
  return 0;
}

// The first rule that applies, for a cell inside the playable map.
int terrain_code_of_cell(int cx, int cy) {
  // The blocks reach four cells from the party, so near a border some fall outside the level. The
  // code below indexes blocks with no test for -1 and relies on this return.
  if (cx < 0 || cx >= level_playable_side || cy < 0 || cy >= level_playable_side) return tile_outside_level;
  // In the sewers a hills cell between two water cells, above and below or left and right, becomes
  // water, so the water runs on unbroken. Water on one side only, or round a corner, is not
  // enough.
  if (current_level == level_sewers && cell_terrain(cx, cy) == block_hills) {
    if (cell_terrain(cx, cy - 1) == tile_water && cell_terrain(cx, cy + 1) == tile_water) return tile_water;
    if (cell_terrain(cx - 1, cy) == tile_water && cell_terrain(cx + 1, cy) == tile_water) return tile_water;
  }
  // One fixed cell of this level is water whatever its block says.
  if (current_level == level_slug_2 && cx == 77 && cy == 36) return tile_water;
  int t = level_tile(cx, cy);
  if (blocks[t].kind != BLOCK_DOOR_OPEN) return blocks[t].battle_tile;
  // A doorway takes the ground it leads between.
  int left = level_tile(cx - 1, cy), right = level_tile(cx + 1, cy);
  // Pairs of equal tiles are tried before pairs that are merely open. With the same open tile left
  // and right and two different open tiles above and below, the left cell's ground is taken. Two
  // cells off the map are equal too, at -1, but cell_open turns them down.
  int up = level_tile(cx, cy - 1), down = level_tile(cx, cy + 1);
  if (left == right && cell_open(cx - 1, cy) && cell_open(cx + 1, cy)) return cell_terrain(cx - 1, cy);
  if (up == down && cell_open(cx, cy - 1) && cell_open(cx, cy + 1)) return cell_terrain(cx, cy - 1);
  // With no equal pair, the vertical pair is tried first and the upper cell decides; then the left
  // cell of the horizontal pair. A doorway with neither pair open keeps its own battle tile.
  if (cell_open(cx, cy - 1) && cell_open(cx, cy + 1)) return cell_terrain(cx, cy - 1);
  if (cell_open(cx - 1, cy) && cell_open(cx + 1, cy)) return cell_terrain(cx - 1, cy);
  return blocks[t].battle_tile;
}

// The edge tile a wall cell of the level shows towards its neighbours, -1 for none.
int wall_edge_tile(int tile) {
  // The cases are level tile numbers and the results are tiles for the battle grid. A cell off the
  // map comes in as -1 and falls to the default.
  switch (tile) {
    case 32:
    case 1424:
      return 209;
    case 898:
      return 992;
    case 523:
      return 525;
    case 246:
      return 263;
    case 220:
      return 973;
    case 581:
      return 581;
    case 806:
      return 2;
    case 843:
    case 846:
      return 847;
    case 212:
    case 213:
    case 892:
      return tile;
    default:
      return edge_none;
  }
}

// Squares outside the built field are dropped, so callers need not clip. The grid holds 16
// unsigned bits: an edge_none put here would be stored as 65535, so it must be filtered out
// before.
void put_tile(int x, int y, int tile) {
  if (x >= 0 && x < battle_built_side && y >= 0 && y < battle_built_side)
    battle_grid[battle_square_index(x, y)] = static_cast<uint16_t>(tile);
}

// The six squares of one edge of block (bx, by) facing a neighbour whose
// edge code is n; each draws whether it shows n, the edge tile or stays.
void roughen_edge(int bx, int by, int dx0, int dy0, int step_x, int step_y, int n, int edge) {
  // The edge tile is fitted to the neighbour first. An edge of 209 facing 345 becomes 345 as well,
  // so two draws in three then show 345 and the third leaves the wall's square.
  int e = edge;
  if (e == 209 && (n == 0 || n == 345)) e = 345;
  if (e == 209 && (n == 808 || n == 813)) e = 813;
  if (e == 525 && n == 263) e = 263;
  for (int k = 0; k < battle_block_side; ++k) {
    // (dx0, dy0) is the first square within the block and the step runs along the edge. The right
    // edge of block (2, 3) starts at dx0 = 5 with step (0, 1): x stays 2 * 6 + 5 = 17 and y runs
    // from 18 to 23.
    int x = bx * battle_block_side + dx0 + k * step_x, y = by * battle_block_side + dy0 + k * step_y;
    // One draw serves both tests, which gives each outcome a third. A second draw would paint the
    // edge tile over some of the squares just given n.
    int draw = random(3);
    if (draw == 0) put_tile(x, y, n);
    if (draw == 1) put_tile(x, y, e);
  }
}

// Runs after every block is painted, since painting a block later would cover its rough edge.
// Neighbours are read from the level map, not from battle_grid, so the order of the blocks does
// not matter. A corner square belongs to two edges and may be drawn twice; the later edge wins
// unless its draw leaves the square alone.
void add_wall_edges() {
  for (int by = 0; by < battle_blocks; ++by)
    for (int bx = 0; bx < battle_blocks; ++bx) {
      // The party's cell is block 4, the middle of 0 to 8: with party_x at 10, the blocks stand
      // for cells 6 to 14.
      int cx = party_x - 4 + bx, cy = party_y - 4 + by;
      if (!stored_cell(cx, cy)) continue;
      int edge = wall_edge_tile(level_tile(cx, cy));
      if (edge == edge_none) continue;
      const int last = battle_block_side - 1;
      if (cx > 0) {
        int n = battle_terrain_of_tile(cx - 1, cy);
        if (n != edge_none) roughen_edge(bx, by, 0, 0, 0, 1, n, edge);
      }
      // The limit is the playable side, not the stored one: cells past it are painted as
      // tile_outside_level, so a wall must not take on their stored tile.
      if (cx < level_playable_side - 1) {
        int n = battle_terrain_of_tile(cx + 1, cy);
        if (n != edge_none) roughen_edge(bx, by, last, 0, 0, 1, n, edge);
      }
      if (cy > 0) {
        int n = battle_terrain_of_tile(cx, cy - 1);
        if (n != edge_none) roughen_edge(bx, by, 0, 0, 1, 0, n, edge);
      }
      if (cy < level_playable_side - 1) {
        int n = battle_terrain_of_tile(cx, cy + 1);
        if (n != edge_none) roughen_edge(bx, by, 0, last, 1, 0, n, edge);
      }
    }
}

// The ground the blocks of a world-map field are painted with.
int open_ground_code(int t) {
  // The tile decides first and the level only settles tiles that no rule names. Tile 62 gives 33
  // on every map, while tile 96 gives 995 on level_anhsirk_map, 609 on level_ralos_map and 0
  // elsewhere.
  if (t == 0) return 0;
  if (in_list(t, {33, 1425, 62, 414}) || (t >= 600 && t <= 605)) return 33;
  if (t == 609 || t == 688) return 609;
  if (t == 995 || t == 130) return 995;
  if (t == 993 || t == 994 || t == 997) return 997;
  if (current_level == level_anhsirk_map) return 995;
  if (current_level == level_ralos_map) return 609;
  return 0;
}

// Block coordinates, 0 to 8 each way, not squares.
struct BlockAt {
  int bx, by;
};

void paint_blocks(std::initializer_list<BlockAt> path, int code) {
  for (const BlockAt &b : path) paint_battle_terrain(b.bx, b.by, code);
}

// Both ends are included; a start past the end paints nothing.
void paint_column(int bx, int by0, int by1, int code) {
  for (int by = by0; by <= by1; ++by) paint_battle_terrain(bx, by, code);
}

void paint_row(int by, int bx0, int bx1, int code) {
  for (int bx = bx0; bx <= bx1; ++bx) paint_battle_terrain(bx, by, code);
}

// The ground must be painted before this, because scatter_tile_feature only replaces squares that
// still show the old tile. Within a case the order counts too: a square taken by the first feature
// no longer matches for the next.
void add_open_field_features(int t) {
  constexpr int path = 33, stones = 176;
  switch (t) {
    case 130:
      scatter_tile_feature(898, 995, 30);
      scatter_tile_feature(175, 995, 30);
      scatter_tile_feature(996, 995, 20);
      return;
    case 995:
      scatter_tile_feature(175, 995, 10);
      scatter_tile_feature(996, 995, 10);
      return;
    case 2:
    case 414:
      scatter_tile_feature(2, 0, 12);
      scatter_tile_feature(stones, 0, 1);
      return;
    case 37:
      scatter_tile_feature(37, 0, 12);
      scatter_tile_feature(stones, 0, 1);
      return;
    case 609:
      scatter_tile_feature(688, 609, 3);
      return;
    case 688:
      scatter_tile_feature(688, 609, 17);
      return;
    case 993:
    case 994:
    case 997:
      scatter_tile_feature(177, 997, 9);
      return;
    case 61:
      scatter_tile_feature(tile_water, 0, 10);
      scatter_tile_feature(61, 0, 20);
      scatter_tile_feature(stones, 0, 2);
      return;
    case 98:
      scatter_tile_feature(tile_water, 0, 8);
      scatter_tile_feature(98, 0, 10);
      scatter_tile_feature(stones, 0, 2);
      return;
    case 96:
      scatter_tile_feature(tile_water, 0, 20);
      scatter_tile_feature(96, 0, 20);
      scatter_tile_feature(stones, 0, 2);
      return;
    case 62:
      scatter_tile_feature(101, 33, 5);
      return;
    default:
      break;
  }
  // The range 600 to 605 is tested here, between the two switches. These tiles have ground 33, so
  // 33 is the tile replaced; on other maps than these two the field stays bare.
  if (t == 33 || (t >= 600 && t <= 605)) {
    if (current_level == level_tamvorisk_map) {
      scatter_tile_feature(101, 33, 1);
      scatter_tile_feature(202, 33, 1);
    } else if (current_level == level_anhsirk_map) {
      scatter_tile_feature(177, 33, 1);
    }
    return;
  }
  constexpr int crossing = 69, rails = 67;
  switch (t) {
    case 6:
      scatter_tile_feature(stones, 0, 2);
      // Block column 4 is the middle one, so the path runs the whole height of the field through
      // its centre.
      paint_column(4, 0, 8, path);
      return;
    case 7:
      scatter_tile_feature(stones, 0, 2);
      paint_row(4, 0, 8, path);
      return;
    case 8:
      scatter_tile_feature(stones, 0, 2);
      // The path comes down from the top edge to the middle block and leaves by the right edge.
      paint_blocks({{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}}, path);
      return;
    case 9:
      scatter_tile_feature(stones, 0, 2);
      paint_blocks({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}}, path);
      return;
    case 12:
      scatter_tile_feature(stones, 0, 2);
      paint_blocks({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}}, path);
      return;
    case 13:
      scatter_tile_feature(stones, 0, 2);
      paint_blocks({{4, 8}, {4, 7}, {4, 6}, {4, 5}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}}, path);
      return;
    case 57:
      scatter_tile_feature(stones, 0, 2);
      paint_column(4, 0, 8, path);
      // The branch starts at column 3, as the column just painted already covers the middle block.
      paint_blocks({{3, 4}, {2, 4}, {1, 4}, {0, 4}}, path);
      return;
    case 15:
      // A path along row 4 crossing a band of water with railings.
      scatter_tile_feature(stones, 0, 2);
      paint_row(4, 0, 3, path);
      // The path stops at block 3 and goes on at block 5, leaving the middle block for the
      // crossing.
      paint_battle_terrain(4, 4, crossing);
      paint_row(4, 5, 8, path);
      paint_column(4, 0, 3, tile_water);
      paint_column(4, 5, 8, tile_water);
      // The middle block covers squares 24 to 29, so the railings at 23 and 30 lie just outside
      // it, in the blocks above and below. They come after the water, whose painting would cover
      // them.
      for (int x = 23; x <= 30; ++x) {
        put_tile(x, 23, rails);
        put_tile(x, 30, rails);
      }
      return;
    case 103:
      scatter_tile_feature(stones, 0, 2);
      paint_column(4, 0, 3, path);
      paint_battle_terrain(4, 4, crossing);
      paint_column(4, 5, 8, path);
      paint_row(4, 0, 3, tile_water);
      paint_row(4, 5, 8, tile_water);
      // The same crossing turned a quarter: the path runs down, the water across, and the railings
      // are the columns 23 and 30.
      for (int y = 23; y <= 30; ++y) {
        put_tile(23, y, rails);
        put_tile(30, y, rails);
      }
      return;
    default:
      scatter_tile_feature(stones, 0, 5);
      return;
  }
}

}  // namespace

// Visibility is updated before explored_cells is copied, and the background is drawn last, once,
// because it is made from the finished battle_grid.
void generate_battle_map() {
  update_visibility();
  battle_light_level = get_light_level(current_level);
  if (is_world_map_level(current_level)) {
    // A party off the stored map fights on the field of tile 0.
    generate_open_battle_map(level_tile(party_x, party_y) < 0 ? 0 : level_tile(party_x, party_y));
  } else {
    for (int by = 0; by < battle_blocks; ++by)
      for (int bx = 0; bx < battle_blocks; ++bx) {
        int cx = party_x - 4 + bx, cy = party_y - 4 + by;
        // The block column is the major index here, so readers must use the same order: block (2,
        // 5) is entry 2 * 9 + 5 = 23. Cells off the map count as unseen.
        battle_visible_cells[bx * battle_blocks + by] = stored_cell(cx, cy) ? explored_cells[cell_index(cx, cy)] : 0;
        paint_battle_terrain(bx, by, terrain_code_of_cell(cx, cy));
      }
  }
  if (is_dungeon_level(current_level)) add_wall_edges();
  battle_view.render_battle_background();
}

// Does not draw the background; the caller does so afterwards. All blocks are marked seen because
// they stand for no level cells of their own.
void generate_open_battle_map(int tile) {
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  int ground = open_ground_code(tile);
  for (int by = 0; by < battle_blocks; ++by)
    for (int bx = 0; bx < battle_blocks; ++bx) paint_battle_terrain(bx, by, ground);
  add_open_field_features(tile);
}

// Each layer covers the one before, so the order matters. The outer blocks leave only blocks 3 to
// 5, squares 18 to 35; the fence lines take three squares on each side of that, and the open yard
// is squares 21 to 32, 12 by 12.
void generate_enclosed_battle_map() {
  constexpr int yard = 33, fence = 67;
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) put_tile(x, y, yard);
  for (int k = 0; k < battle_built_side; ++k)
    for (int line : {18, 19, 20, 33, 34, 35}) {
      put_tile(line, k, fence);
      put_tile(k, line, fence);
    }
  for (int i = 0; i < battle_blocks; ++i)
    paint_blocks({{i, 0}, {i, 1}, {i, 2}, {i, 6}, {i, 7}, {i, 8}, {0, i}, {1, i}, {2, i}, {8, i}, {7, i}, {6, i}},
                 tile_outside_level);
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  // These four runs close a ring of fence blocks round blocks 3 to 5. They must follow the outside
  // fill, which also covers rows and columns 2 and 6.
  paint_row(2, 2, 6, fence);
  paint_row(6, 2, 6, fence);
  paint_column(2, 3, 6, fence);
  paint_column(6, 2, 5, fence);
  battle_view.render_battle_background();
}

int battle_terrain_of_tile(int cell_x, int cell_y) {
  int t = level_tile(cell_x, cell_y);
  if (t < 0) return edge_none;
  // An open door gives no edge, so the walls beside it stay straight on that side.
  if (blocks[t].kind == BLOCK_DOOR_OPEN) return edge_none;
  if ((t >= 611 && t <= 616) || (t >= 625 && t <= 629) || in_list(t, {109, 42, 190, 264, 899})) return 33;
  // These tiles are their own edge code, 0 among them. The block's battle tile is asked only at
  // the end, for tiles no earlier rule has named.
  if (in_list(t, {33, 1425, 101, 44, 209, 345, 0, 263, 332, 808, 813, 525, 844, 847})) return t;
  if (t == block_town_lawn || t == block_bare_ground_variant) return block_bare_ground;
  if (t == tile_water && (current_level == level_fishmen || current_level == level_fishmen_2)) return tile_water;
  return blocks[t].battle_tile == block_hills ? block_hills : edge_none;
}

void scatter_tile_feature(int new_tile, int old_tile, int rolls) {
  int n = 0;
  // The number of tries is a sum of draws from 0 to 29: 12 rolls average 174 tries and may give
  // none.
  for (int r = 0; r < rolls; ++r) n += random(30);
  for (int i = 0; i < n; ++i) {
    int x = random(battle_built_side);
    int y = random(battle_built_side);
    // A try that lands on another tile is lost, not repeated, so fewer squares change than were
    // tried, and the fuller the field the fewer.
    if (battle_grid[battle_square_index(x, y)] == old_tile) put_tile(x, y, new_tile);
  }
}
