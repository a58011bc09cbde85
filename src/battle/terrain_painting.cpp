// Terrain codes painted into the 36 squares of one block: a ground, then
// the code's own tile at one square, at fixed squares, along lines or edges
// or mixed in square by square, some with fires; then a random detail pass.
// The codes are rows of one table; only the draws differ by shape.
#include "battle/terrain_painting.h"

#include <initializer_list>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_process.h"
#include "battle/battlefield_objects.h"
#include "levels/level_state.h"
#include "spells/spell_state.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

namespace {

// Turns a terrain code into the tiles, fires and webs of one block of battle_grid.
// paint_battle_terrain finds the code's row, lets the painter for its shape lay the tiles, may put
// an inner pattern over them and then calls add_terrain_detail, which rolls for changes square by
// square. Each step reads or overwrites what the earlier ones left, so their order matters. The
// helpers take squares relative to the block and rely on block_x0 and block_y0, which both entry
// points set first. Blocks off the field are ignored.
constexpr int side = battle_block_side;
// Negative, so it cannot be mistaken for a tile in the table; outcome() swaps it for the code
// before anything is put.
constexpr int the_code = -1;  // an outcome that puts the code itself

// Selects the painter in paint_battle_terrain, and with it which of the row's other fields are
// read.
enum Shape {
  one_random_square,
  fixed_square,
  eight_squares,
  per_square,
  every_square,
  fire_squares,
  lines,
  edges,
};

// Arms of a line block and edges of an edge block.
enum : int { arm_up = 1, arm_down = 2, arm_left = 4, arm_right = 8 };
// The bits equal those of the arms and are stored in the same field, fixed_x; the shape alone
// tells which meaning applies.
enum : int { edge_top = 1, edge_bottom = 2, edge_left = 4, edge_right = 8 };

struct PaintRow {
  // A row may use all 16 places, and then no 0 ends the list. Code 0 can only stand in the first
  // place.
  int codes[16];   // the codes of the row, 0-terminated after the first
  Shape shape;
  int ground;      // the tile filling the block first (or every square's tile)
  // At most 10, since the roll indexes outcomes. In an eight-square row 1 means the first outcome
  // is taken without a roll.
  int draws;       // the die of per-square, eight-square and fire rows (0: none)
  // A tile listed on several faces is that much likelier. Faces left out of a row are 0, which is
  // a tile as well.
  int outcomes[10];  // per die face: a tile or the_code
  // Lines and edges use only fixed_x, as a set of bits.
  int fixed_x, fixed_y;  // fixed square; lines: arms; edges: edges and corner
  // Takes precedence over draws and outcomes when it is not 0.
  int base;        // eight squares: each base + random(2)
  int inner_kind;  // 1 when kind 13's inner squares follow the row
};

// clang-format off
const PaintRow paint_rows[] = {
    {{21, 35, 42, 52, 53, 76, 108, 109, 190, 224, 225, 226, 377, 490, 549, 617}, one_random_square, 33},
    {{66, 79, 87, 134, 518, 700}, one_random_square, 131},
    {{452, 453}, one_random_square, 203},
    {{124}, one_random_square, 0},
    {{708, 709, 710, 711}, one_random_square, 14},
    {{1062}, one_random_square, 895},
    {{89}, fixed_square, 203, 0, {}, 4, 3},
    {{90}, fixed_square, 203, 0, {}, 1, 3},
    {{343, 405, 406, 407, 815}, fixed_square, 203, 0, {}, 3, 3},
    {{23}, eight_squares, 33, 1, {the_code}},
    {{313, 425, 448}, eight_squares, 131, 1, {the_code}},
    {{607, 619}, eight_squares, 203, 1, {the_code}},
    {{713}, eight_squares, 14, 1, {619}},
    {{906}, eight_squares, 895, 1, {the_code}},
    {{267, 268}, eight_squares, 131, 2, {}, 0, 0, 267},
    {{349, 350}, eight_squares, 203, 2, {}, 0, 0, 349},
    {{296}, eight_squares, 69, 2, {}, 0, 0, 295},
    {{606}, eight_squares, 203, 3, {606, 606, 619}},
    {{714}, eight_squares, 14, 3, {714, 714, 713}},
    {{712}, eight_squares, 14, 3, {14, 713, 712}},
    {{587}, eight_squares, 203, 3, {203, 587, 619}},
    {{0}, per_square, 0, 2, {the_code, 1426}, 0, 0, 0, 1},
    {{3}, per_square, 0, 2, {the_code, 1427}, 0, 0, 0, 1},
    {{32}, per_square, 0, 2, {the_code, 1424}, 0, 0, 0, 1},
    {{33}, per_square, 0, 2, {the_code, 1425}, 0, 0, 0, 1},
    {{2, 244}, per_square, 0, 4, {the_code, 0, 0, 0}, 0, 0, 0, 1},
    {{83}, per_square, 0, 7, {83, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 1},
    {{28, 37, 175}, per_square, 0, 6, {the_code, 0, 0, 0, 0, 0}, 0, 0, 0, 1},
    {{101, 202}, per_square, 0, 6, {the_code, 33, 33, 33, 33, 33}, 0, 0, 0, 1},
    {{414}, per_square, 0, 4, {414, 33, 33, 33}, 0, 0, 0, 1},
    {{688}, per_square, 0, 4, {688, 609, 609, 609}, 0, 0, 0, 1},
    {{580}, per_square, 0, 4, {580, 61, 61, 61}, 0, 0, 0, 1},
    {{177, 991}, per_square, 0, 6, {the_code, 997, 997, 997, 997, 997}, 0, 0, 0, 1},
    {{809, 810, 811}, per_square, 0, 6, {the_code, 808, 808, 808, 808, 808}, 0, 0, 0, 1},
    {{423, 424}, per_square, 0, 6, {the_code, 263, 263, 263, 263, 263}, 0, 0, 0, 1},
    {{1026}, per_square, 0, 6, {1026, 203, 203, 203, 203, 203}, 0, 0, 0, 1},
    {{1027}, per_square, 0, 6, {1027, 826, 826, 826, 826, 826}, 0, 0, 0, 1},
    {{1053}, per_square, 0, 6, {1053, 525, 525, 525, 525, 525}, 0, 0, 0, 1},
    {{1055, 1058}, per_square, 0, 6, {the_code, 332, 332, 332, 332, 332}, 0, 0, 0, 1},
    {{1069}, per_square, 0, 6, {1069, 844, 844, 844, 844, 844}, 0, 0, 0, 1},
    {{846}, per_square, 0, 8, {846, 843, 843, 843, 843, 843, 843, 843}, 0, 0, 0, 1},
    {{899}, per_square, 0, 3, {992, 33, 33}, 0, 0, 0, 1},
    {{687, 704}, per_square, 0, 5, {32, 32, 1424, 1424, the_code}, 0, 0, 0, 1},
    {{91}, every_square, 131, 0, {}, 0, 0, 0, 1},
    {{84}, every_square, 203, 0, {}, 0, 0, 0, 1},
    {{160}, every_square, 33, 0, {}, 0, 0, 0, 1},
    {{311}, every_square, 0, 0, {}, 0, 0, 0, 1},
    {{334}, every_square, 332, 0, {}, 0, 0, 0, 1},
    {{827, 828}, every_square, 826, 0, {}, 0, 0, 0, 1},
    {{849}, every_square, 844, 0, {}, 0, 0, 0, 1},
    {{894}, every_square, 14, 0, {}, 0, 0, 0, 1},
    {{935}, every_square, 934, 0, {}, 0, 0, 0, 1},
    {{718}, every_square, 715, 0, {}, 0, 0, 0, 1},
    {{1032}, every_square, 1030, 0, {}, 0, 0, 0, 1},
    {{904}, fire_squares, 895, 6, {}, 0, 0, 0, 1},
    {{905, 378}, fire_squares, 33, 6, {}, 0, 0, 0, 1},
    {{379}, fire_squares, 221, 6, {}, 0, 0, 0, 1},
    {{399}, fire_squares, 332, 6, {}, 0, 0, 0, 1},
    {{1025}, fire_squares, 203, 6, {}, 0, 0, 0, 1},
    {{1024}, fire_squares, 203, 4, {}, 0, 0, 0, 1},
    {{1047}, fire_squares, 14, 6, {}, 0, 0, 0, 1},
    {{1067}, fire_squares, 1066, 6, {}, 0, 0, 0, 1},
    {{357}, per_square, 33, 10, {33, 357, 357, 358, 33, 33, 33, 33, 33, 33}},
    {{358}, per_square, 33, 10, {33, 357, 358, 358, 358, 358, 33, 33, 33, 33}},
    {{359}, per_square, 131, 10, {131, 359, 359, 360, 131, 131, 131, 131, 131, 131}},
    {{360}, per_square, 131, 10, {131, 359, 360, 360, 360, 360, 131, 131, 131, 131}},
    {{361}, per_square, 203, 10, {203, 361, 361, 362, 203, 203, 203, 203, 203, 203}},
    {{362}, per_square, 203, 10, {203, 361, 362, 362, 362, 362, 203, 203, 203, 203}},
    {{564}, per_square, 33, 10, {33, 564, 564, 565, 33, 33, 33, 33, 33, 33}},
    {{565}, per_square, 33, 10, {33, 565, 565, 564, 564, 565, 33, 33, 33, 33}},
    {{566}, per_square, 203, 10, {203, 566, 566, 567, 203, 203, 203, 203, 203, 203}},
    {{567}, per_square, 203, 10, {203, 566, 566, 567, 567, 567, 203, 203, 203, 203}},
    {{576}, per_square, 0, 5, {33, 14, 565, 564, 576}},
    {{611}, lines, 33, 0, {}, arm_up | arm_down},
    {{612}, lines, 33, 0, {}, arm_left | arm_right},
    {{625}, lines, 33, 0, {}, arm_up | arm_down | arm_left | arm_right},
    {{626}, lines, 33, 0, {}, arm_up | arm_down | arm_right},
    {{629}, lines, 33, 0, {}, arm_up | arm_down | arm_left},
    {{627}, lines, 33, 0, {}, arm_left | arm_right | arm_down},
    {{628}, lines, 33, 0, {}, arm_left | arm_right | arm_up},
    {{613}, lines, 33, 0, {}, arm_right | arm_down},
    {{614}, lines, 33, 0, {}, arm_left | arm_down},
    {{615}, lines, 33, 0, {}, arm_left | arm_up},
    {{616}, lines, 33, 0, {}, arm_right | arm_up},
    {{771}, edges, 989, 0, {}, edge_top},
    {{772}, edges, 989, 0, {}, edge_bottom},
    {{773}, edges, 989, 0, {}, edge_left},
    {{774}, edges, 989, 0, {}, edge_right},
    {{720}, edges, 989, 0, {}, edge_top | edge_left},
    {{721}, edges, 989, 0, {}, edge_top | edge_right},
    {{722}, edges, 989, 0, {}, edge_left | edge_bottom},
    {{723}, edges, 989, 0, {}, edge_right | edge_bottom},
};
// clang-format on

const PaintRow *row_of_code(int code) {
  // The first matching row wins. Null means the code has no row, and the block is then filled with
  // the code itself.
  for (const PaintRow &row : paint_rows) {
    // The first code is compared outside the loop because there a 0 is a real code, while later a
    // 0 ends the list.
    if (row.codes[0] == code) return &row;
    for (int k = 1; k < 16 && row.codes[k] != 0; ++k)
      if (row.codes[k] == code) return &row;
  }
  return nullptr;
}

// The top-left square of the block being painted.
constexpr auto &block_x0 = battle_process.paint_block_x0;
// Both names refer to fields of battle_process, so the corner set by an entry point reaches every
// helper and remains there after the call.
constexpr auto &block_y0 = battle_process.paint_block_y0;

// Does no range check: dx and dy must be 0 to side - 1 and the corner must belong to a block on
// the field.
void put(int dx, int dy, int tile) {
  battle_grid[battle_square_index(block_x0 + dx, block_y0 + dy)] = static_cast<uint16_t>(tile);
}
// Reads the live grid, so it sees tiles put a moment earlier.
int tile_at(int dx, int dy) { return battle_grid[battle_square_index(block_x0 + dx, block_y0 + dy)]; }

void fill(int tile) {
  for (int dx = 0; dx < side; ++dx)
    for (int dy = 0; dy < side; ++dy) put(dx, dy, tile);
}

// For code 202, whose row is the_code and five times 33, face 0 gives 202 and the other faces 33.
int outcome(const PaintRow &row, int code, int face) {
  int o = row.outcomes[face];
  return o == the_code ? code : o;
}

// Two lines of four squares, at dy 1 and dy 4, leaving the block's border as ground. The order
// matters, because one code treats the seventh square, 3, 4, in its own way.
const struct {
  int dx, dy;
} eight_square_walk[8] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};

void paint_eight_squares(const PaintRow &row, int code) {
  fill(row.ground);
  for (int k = 0; k < 8; ++k) {
    int tile;
    // Every square takes one of two neighbouring tiles: code 268 has base 267 and gives 267 or
    // 268, exactly as code 267 does.
    if (row.base != 0) {
      tile = row.base + random(2);
    } else if (row.draws > 1) {
      // Each square has its own roll. For code 712 the faces are 14, 713 and 712, so about a third
      // of the squares look like bare ground.
      int face = random(row.draws);
      tile = outcome(row, code, face);
      // The seventh square of 587 keeps its feature on a 0 as well.
      if (code == 587 && k == 6 && face == 0) tile = 587;
    } else {
      // With a die of 1 all eight squares are alike, usually the code itself, but 619 for code
      // 713.
      tile = outcome(row, code, 0);
    }
    put(eight_square_walk[k].dx, eight_square_walk[k].dy, tile);
  }
}

// Needs no fill beforehand, since every square gets a tile from its own roll. Code 357 has ten
// faces: seven give 33, two give 357 and one gives 358.
void paint_per_square(const PaintRow &row, int code) {
  for (int dy = 0; dy < side; ++dy)
    for (int dx = 0; dx < side; ++dx) put(dx, dy, outcome(row, code, random(row.draws)));
}

// Only the ground is put as a tile; the code itself never enters the grid. Fires are separate
// objects at field coordinates. A die of 4 lights about 9 of the 36 squares, a die of 6 about 6.
void paint_fire_squares(const PaintRow &row) {
  for (int dy = 0; dy < side; ++dy)
    for (int dx = 0; dx < side; ++dx) {
      put(dx, dy, row.ground);
      if (random(row.draws) == 0) add_battlefield_object(block_x0 + dx, block_y0 + dy, object_fire);
    }
}

void paint_lines(const PaintRow &row, int code) {
  constexpr int vertical = 611, horizontal = 612;
  fill(row.ground);
  const int arms = row.fixed_x;
  // The lines cross at 3, 3, which is off centre in a block six wide, so the arms up and left have
  // three squares and those down and right two.
  if (arms & arm_up)
    for (int dy = 0; dy <= 2; ++dy) put(3, dy, vertical);
  if (arms & arm_down)
    for (int dy = 4; dy <= 5; ++dy) put(3, dy, vertical);
  if (arms & arm_left)
    for (int dx = 0; dx <= 2; ++dx) put(dx, 3, horizontal);
  if (arms & arm_right)
    for (int dx = 4; dx <= 5; ++dx) put(dx, 3, horizontal);
  // The code's own tile goes on the crossing. Code 613, with arms right and down, puts 612 at 4, 3
  // and 5, 3, then 611 at 3, 4 and 3, 5, and 613 here.
  put(3, 3, code);
}

void paint_edges(const PaintRow &row, int code) {
  // These are also the codes of the four single-edge blocks, so the corner blocks reuse their
  // tiles along the sides.
  constexpr int top = 771, bottom = 772, left = 773, right = 774;
  fill(row.ground);
  const int which = row.fixed_x;
  for (int k = 0; k < side; ++k) {
    if (which & edge_top) put(k, 0, top);
    if (which & edge_bottom) put(k, side - 1, bottom);
  }
  // Runs after the top and bottom, so a side tile covers their end square until the corner tile
  // replaces it.
  for (int k = 0; k < side; ++k) {
    if (which & edge_left) put(0, k, left);
    if (which & edge_right) put(side - 1, k, right);
  }
  // The corner blocks put their own tile where their two edges meet.
  int corner_x = which & edge_right ? side - 1 : 0, corner_y = which & edge_bottom ? side - 1 : 0;
  // Needs one edge of each direction. Code 723, right and bottom, gets its corner at 5, 5; code
  // 771 has only a top edge and keeps plain edge tiles throughout.
  if ((which & (edge_top | edge_bottom)) && (which & (edge_left | edge_right))) put(corner_x, corner_y, code);
}

// Special ground: the inner ring of the block (a 4 x 4 square without its corners).
void paint_inner_squares(int code) {
  // Code 849 is painted afresh: 843 everywhere and 844 in the four corners, which covers the 844
  // its table row has just laid.
  if (code == 849) {
    fill(843);
    for (int dx : {0, side - 1})
      for (int dy : {0, side - 1}) put(dx, dy, 844);
    return;
  }
  // Three codes have an inner tile of their own; any other special ground gets 3.
  int inner = code == 894 ? 213 : code == 935 ? 933 : code == 1032 ? 1029 : 3;
  for (int dx = 1; dx <= 4; ++dx)
    for (int dy = 1; dy <= 4; ++dy) {
      // Leaves 12 of the 16 inner squares to change: 1, 2 is painted, 1, 1 is not. The block's
      // outer ring keeps its ground.
      bool corner = (dx == 1 || dx == 4) && (dy == 1 || dy == 4);
      if (!corner) put(dx, dy, inner);
    }
}

void add_web_sometimes(int dx, int dy) {
  // One face in four places a web. It is an object on top of the tile, not a tile.
  if (random(4) == 3) add_battlefield_object(block_x0 + dx, block_y0 + dy, object_web);
}

// One visit of the detail rules to a square: each rule sees the tile the
// earlier ones left.
void detail_square(int dx, int dy) {
  // Looks at the grid again on each call; a stored tile would hide the changes made by earlier
  // rules.
  auto is = [&](int tile) { return tile_at(dx, dy) == tile; };
  // Three rolls in four clear the tile to 0, and a third of the rest become 502, which the next
  // rule then tests at once. So 501 remains in about one case in six and ends as 502 in about one
  // in 48.
  if (is(501)) {
    int r = random(4);
    if (r <= 2) put(dx, dy, 0);
    else if (random(3) == 0) put(dx, dy, 502);
  }
  if (is(502) && random(4) <= 2) put(dx, dy, 0);
  // The 504 made here is tested again by the next rule, but a 503 made there stays, because this
  // rule has already passed.
  if (is(503)) {
    int r = random(4);
    if (r <= 2) put(dx, dy, 33);
    else if (random(3) == 0) put(dx, dy, 504);
  }
  if (is(504)) {
    int r = random(6);
    if (r <= 2) put(dx, dy, 33);
    else if (r == 3 && random(3) == 0) put(dx, dy, 503);
  }
  // The tile always changes to its plain partner and only the web is left to chance. None of the
  // partners is tested by a later rule, so the result stands until the swamp pass.
  static const struct {
    int from, to;
  } webbed[] = {{43, 33}, {589, 588}, {706, 203}};
  for (const auto &w : webbed)
    if (is(w.from)) {
      put(dx, dy, w.to);
      add_web_sometimes(dx, dy);
    }
  if ((is(498) || is(491)) && random(4) <= 2) put(dx, dy, 61);
  if (is(499) && random(6) <= 4) put(dx, dy, 98);
  if (is(492) && random(6) <= 4) put(dx, dy, 98);
  if (is(116) && random(2) == 0) put(dx, dy, 0);
  // Treated like the webbed pairs above, as is 60 further down.
  if (is(333)) {
    put(dx, dy, 332);
    add_web_sometimes(dx, dy);
  }
  if (is(60)) {
    put(dx, dy, 131);
    add_web_sometimes(dx, dy);
  }
  if (is(40) && random(4) <= 2) put(dx, dy, 33);
  // Works with the next rule: three rolls in four give 131, and a third of the rest become 702,
  // which is then rolled for again and may turn back into 701.
  if (is(701)) {
    int r = random(4);
    if (r <= 2) put(dx, dy, 131);
    else if (random(3) == 2) put(dx, dy, 702);
  }
  if (is(702)) {
    int r = random(3);
    if (r <= 1) put(dx, dy, 131);
    else if (random(2) == 0) put(dx, dy, 701);
  }
  if (is(44) && random(4) <= 2) put(dx, dy, 33);
  if (is(495) && random(4) <= 2) put(dx, dy, 0);
  // Six faces in seven clear the tile, so few of them survive.
  if (is(176) && random(7) <= 5) put(dx, dy, 0);
  if (is(209) && random(2) == 0) put(dx, dy, 33);
  if (is(574) && random(2) == 0) put(dx, dy, 14);
  if (is(973) && random(2) == 0) put(dx, dy, 332);
  if (is(813) && random(2) == 0) put(dx, dy, 808);
  if (is(847) && random(3) <= 1) put(dx, dy, 844);
  // The second roll for 209: a square that kept it the first time may lose it now, so about one in
  // four remains.
  if (is(209) && random(2) == 0) put(dx, dy, 33);
  if (is(345) && random(2) == 0) put(dx, dy, 0);
}

}  // namespace

void paint_battle_terrain(int bx, int by, int code) {
  // Tested before the shared corner is changed, so a block off the field leaves everything as it
  // was.
  if (bx < 0 || bx >= battle_blocks || by < 0 || by >= battle_blocks) return;
  block_x0 = bx * side;
  block_y0 = by * side;
  const PaintRow *row = row_of_code(code);
  // Codes without a row may have inner squares too; a row has to ask for them with its own
  // inner_kind.
  int inner_kind = 1;
  if (!row) {
    fill(code);
  } else {
    inner_kind = row->inner_kind;
    switch (row->shape) {
      case one_random_square: {
        fill(row->ground);
        // Two statements fix the order of the rolls. As arguments of one call they could be
        // evaluated in either order.
        int dx = random(side);
        int dy = random(side);
        put(dx, dy, code);
        break;
      }
      case fixed_square:
        fill(row->ground);
        put(row->fixed_x, row->fixed_y, code);
        break;
      case eight_squares:
        paint_eight_squares(*row, code);
        break;
      case per_square:
        paint_per_square(*row, code);
        break;
      case every_square:
        fill(row->ground);
        break;
      case fire_squares:
        paint_fire_squares(*row);
        break;
      case lines:
        paint_lines(*row, code);
        break;
      case edges:
        paint_edges(*row, code);
        break;
    }
  }
  // Comes after the painter, because the inner squares overwrite its tiles. The code must be of
  // the special ground kind as well, so the row's flag alone changes nothing.
  if (inner_kind && blocks[checked_block_id(code)].kind == BLOCK_SPECIAL_GROUND) paint_inner_squares(code);
  add_terrain_detail(bx, by);
}

void add_terrain_detail(int bx, int by) {
  // The checks and the corner are repeated here so that the pass can also be run by itself on a
  // block that is already painted.
  if (bx < 0 || bx >= battle_blocks || by < 0 || by >= battle_blocks) return;
  block_x0 = bx * side;
  block_y0 = by * side;
  mana_usage = 1;  // the webs' strength follows it
  for (int dy = 0; dy < side; ++dy)
    for (int dx = 0; dx < side; ++dx) detail_square(dx, dy);
  // This level gets the detail rules above but keeps its swamp and bog squares as painted.
  if (current_level == level_tamvorisk_map) return;
  // A second pass, so the water, bare ground, swamp or bog it puts down is not seen by the detail
  // rules.
  for (int dy = 0; dy < side; ++dy)
    for (int dx = 0; dx < side; ++dx) {
      if (!(tile_at(dx, dy) == block_swamp || tile_at(dx, dy) == block_bog)) continue;
      // Faces 0 to 3 each put one tile and the other five change nothing. A swamp square therefore
      // stays swamp on six faces of nine, because face 2 puts swamp again.
      switch (random(9)) {
        case 0:
          put(dx, dy, tile_water);
          break;
        case 1:
          put(dx, dy, block_bare_ground);
          break;
        case 2:
          put(dx, dy, block_swamp);
          break;
        case 3:
          put(dx, dy, block_bog);
          break;
        default:
          break;
      }
    }
}
