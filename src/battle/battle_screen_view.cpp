// The battle screen: the terrain picture drawn once per battlefield, the
// window composed from it on every call (marks, items, scenery, creatures,
// objects, shade, the item list), the panel under it and the cursor
// pictures. Only the 20 x 12 window (25 x 15 for what sticks out) is walked
// square by square; creatures and objects are found through two index
// tables made once per picture.
#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_process.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battle_view_pictures.h"
#include "battle/battlefield_objects.h"
#include "battle/effect_random.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/masked_copy.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"
#include "world_data/tile_table.h"


// Turns the battle state into the picture the player sees. render_battle_background paints the
// tiles into battle_background, folded_ground merges that with battle_decal_layer into a ready
// ground picture, and draw_screen lays the visible part of it into battle_view_bitmap before
// everything that stands on it, then presents the window and the panel. The steps share
// battle_process: the canvas being drawn on, the box of ground still to fold and the turn composed
// last. Whoever alters the background or the decals has to report the area through ground_changed,
// or the window keeps the old ground. fill_screen_view hands the entry points to BattleView.
int picture_width(int size) { return size == size_big || size == size_wide ? 64 : 32; }
int picture_height(int size) { return size == size_tall || size == size_big ? 64 : 32; }

// Creates whatever is still missing and leaves existing bitmaps alone, so it can run at the start
// of every drawing.
void make_battle_pictures() {
  if (!battle_view_bitmap) battle_view_bitmap = create_bitmap_ex(8, view_bitmap_width, view_bitmap_height);
  // A reference to the pointer, so destroying and creating below update battle_process itself.
  BITMAP *&ground = battle_process.ground_picture;
  if (ground && battle_background && (ground->w != battle_background->w || ground->h != battle_background->h)) {
    destroy_bitmap(ground);
    ground = nullptr;
  }
  if (!ground && battle_background) ground = create_bitmap_ex(8, battle_background->w, battle_background->h);
  // Folded from other pictures than these (a new picture of the terrain or of
  // its decals): folded again whole.
  if (battle_process.ground_folded_from[0] != battle_background ||
      battle_process.ground_folded_from[1] != battle_decal_layer) {
    battle_process.ground_folded_from[0] = battle_background;
    battle_process.ground_folded_from[1] = battle_decal_layer;
    // A fresh or re-sourced ground picture holds nothing usable, so its whole area goes into the
    // box that folded_ground copies next.
    if (ground) ground_changed(0, 0, ground->w, ground->h);
  }
  if (!status_panel_bitmap) status_panel_bitmap = create_bitmap_ex(8, 640, 96);
  for (int s = 0; s < 4; ++s)
    if (!sprite_work_bitmaps[s]) sprite_work_bitmaps[s] = create_bitmap_ex(8, picture_width(s), picture_height(s));
}

// Keeps one box that encloses every change since the last fold, not a list of them. Changes at (0,
// 0) and (64, 64), each 32 x 32, become one box of 96 x 96, so squares between them are folded
// again too. Empty areas are ignored.
void ground_changed(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  PixelBox &box = battle_process.ground_to_fold;
  if (box.w <= 0 || box.h <= 0) {
    box = {x, y, w, h};
    return;
  }
  // The far edges are worked out before box.x and box.y move, because the old width and height
  // only make sense with the old corner.
  const int right = std::max(box.x + box.w, x + w), bottom = std::max(box.y + box.h, y + h);
  box.x = std::min(box.x, x);
  box.y = std::min(box.y, y);
  box.w = right - box.x;
  box.h = bottom - box.y;
}

// Reach 0 is the square alone; reach 1 at square (5, 5) covers squares 4 to 6 both ways. Near the
// field's edge the box may start below zero, which folded_ground clips.
void ground_changed_around(int square_x, int square_y, int reach) {
  ground_changed((square_x - reach) * battle_square_pixels, (square_y - reach) * battle_square_pixels,
                 (2 * reach + 1) * battle_square_pixels, (2 * reach + 1) * battle_square_pixels);
}

namespace {

constexpr int index_columns = window_index_columns, index_rows = window_index_rows;
constexpr int dark_ground_x = 1696, dark_ground_y = 352;  // a tile whose cursors have their own pictures
constexpr int panel_line_pixels = 16;  // the panel is presented in strips of a line of text

constexpr auto &canvas = battle_process.canvas;  // where the pictures of the current pass go

// Copies with transparency onto the current canvas. A missing picture or canvas draws nothing, so
// callers pass media without checking it. Source positions go through sheet_pixel, destination
// positions do not.
void put(BITMAP *from, int sx, int sy, int w, int h, int dx, int dy) {
  if (from && canvas) masked_copy(from, canvas, sheet_pixel(sx), sheet_pixel(sy), dx, dy, w, h);
}
void put_opaque(BITMAP *from, int sx, int sy, int w, int h, int dx, int dy) {
  if (from && canvas) opaque_copy(from, canvas, sheet_pixel(sx), sheet_pixel(sy), dx, dy, w, h);
}
void sheet(int sx, int sy, int w, int h, int dx, int dy) { put(graphics_sheet, sx, sy, w, h, dx, dy); }

const Block &block_of(int tile) { return blocks[checked_block_id(tile)]; }
// An overlay_x of -1 marks a tile without a second picture.
int has_second_picture(const Block &b) { return b.overlay_x != -1; }

// ---- the terrain picture --------------------------------------------------

int skips_base_picture(int tile) {
  switch (tile) {
    case 0:
    case 32:
    case 704:
    case 33:
    case 14:
    case 116:
    case 61:
    case 431:
      return 1;
    default:
      return 0;
  }
}

// One pass of the terrain picture at square corner (px, py).
void background_pass(int pass, int tile, int px, int py) {
  const Block &b = block_of(tile);
  switch (pass) {
    case 1:
      if (!skips_base_picture(tile)) put_opaque(graphics_sheet, b.picture_x, b.picture_y, 32, 32, px, py);
      return;
    case 2:
      // A 48 x 48 picture set 8 pixels up and left spills 8 pixels over each neighbour; the later
      // passes use the same scheme with other rims.
      if (tile == 0 || tile == 995) sheet(2488, 712, 48, 48, px - 8, py - 8);
      return;
    case 3:
      if (tile == 33 || tile == 1425) sheet(2488, 776, 48, 48, px - 8, py - 8);
      if (tile == 1425) sheet(1952, 480, 32, 32, px, py);
      if (tile == 4) sheet(2492, 972, 40, 40, px - 4, py - 4);
      if (tile == 116) sheet(2490, 586, 44, 44, px - 6, py - 6);
      return;
    case 4:
      if (tile == tile_water) sheet(2504, 72, 48, 48, px - 8, py - 8);
      if (tile == tile_burning_liquid) sheet(2430, 1038, 36, 36, px - 2, py - 2);
      return;
    case 5:
      if (tile == 61) sheet(2504, 8, 48, 48, px - 8, py - 8);
      if (tile == tile_mud) sheet(2424, 392, 48, 48, px - 8, py - 8);
      // Tile 69 is drawn a second time so that it lies over the rims its neighbours spilled onto
      // it in passes 2 to 4.
      if (tile == 69) sheet(block_of(69).picture_x, block_of(69).picture_y, 32, 32, px, py);
      if (b.picture_x == dark_ground_x && b.picture_y == dark_ground_y) sheet(2299, 1100, 44, 39, px - 6, py - 4);
      return;
    default:
      break;
  }
  // Pass 6: what stands on the ground.
  struct Standing {
    // The source rectangle on the sheet, then the shift from the square's corner. Tile 806 is 68 x
    // 62 shifted by (-18, -14), so it reaches 18 pixels past the square on the left and right, 14
    // above and 16 below.
    int tile, sx, sy, w, h, dx, dy;
  };
  static const Standing standing[] = {
      {32, 2492, 844, 40, 40, -4, -4},    {118, 2446, 78, 36, 36, -2, -2},    {1424, 2110, 654, 36, 36, -2, -2},
      {212, 2173, 653, 38, 38, -3, -3},   {213, 2173, 717, 38, 38, -3, -3},   {523, 2429, 781, 38, 38, -3, -3},
      {896, 2302, 718, 36, 36, -2, -2},   {581, 2366, 654, 36, 36, -2, -2},   {246, 2045, 653, 38, 38, -3, -3},
      {843, 2365, 1037, 38, 38, -3, -3},  {2, 2490, 904, 44, 40, -6, -12},    {414, 2490, 904, 44, 40, -6, -12},
      {1058, 2490, 904, 44, 40, -6, -12}, {688, 2362, 1096, 44, 40, -6, -12}, {37, 2494, 1036, 38, 44, -3, -12},
      {175, 2296, 644, 34, 40, -2, -16},  {992, 2296, 644, 34, 40, -2, -16},  {806, 2412, 896, 68, 62, -18, -14},
      {898, 2424, 711, 48, 54, -8, -11},  {220, 2430, 206, 36, 36, -2, -2},
  };
  // The 40 x 40 picture goes down first and the tile's own 32 x 32 picture covers its middle,
  // which leaves a rim 4 pixels wide.
  if (tile == 704) {
    sheet(2492, 844, 40, 40, px - 4, py - 4);
    put_opaque(graphics_sheet, b.picture_x, b.picture_y, 32, 32, px, py);
    return;
  }
  if (tile == 846) {
    sheet(2365, 1037, 38, 38, px - 3, py - 3);
    sheet(448, 320, 32, 32, px, py);
    return;
  }
  for (const Standing &s : standing)
    if (s.tile == tile) {
      sheet(s.sx, s.sy, s.w, s.h, px + s.dx, py + s.dy);
      // A tile found in the table is finished here: its overlay picture and its draw_on_top flag
      // are not looked at.
      return;
    }
  if (has_second_picture(b)) {
    if (b.overlay_x == 304 && b.overlay_y == 64) sheet(2430, 514, 36, 46, px - 2, py - 6);
    else sheet(b.overlay_x, b.overlay_y, 32, 32, px, py);
  }
  // Putting the base picture down again hides what neighbours spilled onto this square in earlier
  // passes. Tile 4 is excepted because the opaque copy would wipe the middle of the 40 x 40
  // picture it got in pass 3.
  if (b.draw_on_top == 1 && tile != 4) put_opaque(graphics_sheet, b.picture_x, b.picture_y, 32, 32, px, py);
}

// Repaints the whole field but leaves the decal layer as it is, and marks everything for folding.
// The canvas stays on battle_background afterwards, so a later drawing has to set its own, as
// draw_screen does.
void render_battle_background() {
  if (!battle_background) return;
  ground_changed(0, 0, battle_background->w, battle_background->h);
  clear_to_color(battle_background, 0);
  canvas = battle_background;
  // The pass is the outer loop so that a whole layer is down before the next begins. With the
  // squares outside, the base picture of the next square would overwrite the rim just spilled onto
  // it.
  for (int pass = 1; pass <= 6; ++pass)
    for (int y = 0; y < battle_field_side; ++y)
      for (int x = 0; x < battle_field_side; ++x)
        background_pass(pass, battle_tile_at(x, y), x * battle_square_pixels, y * battle_square_pixels);
}

// ---- the window -------------------------------------------------------------

constexpr auto &creature_index = battle_process.window_creatures;
constexpr auto &object_index = battle_process.window_objects;

// Fills both tables for the present camera position, with -1 for an empty square. Only creatures
// with dead equal to 0 and objects that are not free are entered. If two share a square, the one
// with the higher index is kept and drawn.
void index_window() {
  for (int r = 0; r < index_rows; ++r)
    for (int c = 0; c < index_columns; ++c) creature_index[r][c] = object_index[r][c] = -1;
  // Gives the table cell of a field square, or null when the square lies outside the indexed area,
  // so the callers simply skip it.
  auto slot = [](int x, int y, int table[index_rows][index_columns]) -> int * {
    int c = x - battle_camera.x, r = y - battle_camera.y;
    return c >= 0 && c < index_columns && r >= 0 && r < index_rows ? &table[r][c] : nullptr;
  };
  for (int i = 0; i < battle_creature_count && i < battle_creature_capacity; ++i)
    if (battle_creatures[i].dead == 0)
      if (int *at = slot(battle_creatures[i].x, battle_creatures[i].y, creature_index)) *at = i;
  const int objects = battlefield_object_count < battlefield_object_capacity ? battlefield_object_count
                                                                               : battlefield_object_capacity;
  for (int i = 0; i < objects; ++i)
    if (battlefield_objects[i].type != object_free)
      if (int *at = slot(battlefield_objects[i].x, battlefield_objects[i].y, object_index)) *at = i;
}

// Hallucination kinds 0 and 1 (given as 1 and 2) put false ground under the viewer.
int false_world(int hallucination) { return hallucination == 1 || hallucination == 2; }

// The false ground still tells open squares from blocked ones: passable tiles take the picture at
// 640, impassable ones the picture at 608.
void draw_false_terrain() {
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < view_columns; ++c) {
      int tile = battle_tile_at(battle_camera.x + c, battle_camera.y + r);
      int open = block_of(tile).impassable == 0;
      put_opaque(graphics_sheet, open ? 640 : 608, 1120, 32, 32, c * battle_square_pixels, r * battle_square_pixels);
    }
}

// Has to list every case draw_scenery can draw, since a tile refused here is dropped before the
// drawing below is reached.
int has_scenery(int tile, const Block &b) {
  return tile == 175 || tile == 992 || tile == 898 || tile == 806 || tile == 239 || tile == 688 ||
         (b.overlay_x == 1024 && b.overlay_y == 32) || (b.overlay_x == 736 && b.overlay_y == 160) ||
         (b.overlay_x == 608 && b.overlay_y == 128);
}

// Draws tall scenery again although the terrain picture already holds it, so that its top covers
// items and creatures of the row above. Tile 175, for example, rises 16 pixels over its square.
void draw_scenery(int x, int y, int wx, int wy, int hallucination) {
  if (x < 1 || x > battle_field_side - 1 || y < 1 || y > battle_field_side - 1) return;
  const int tile = battle_tile_at(x, y);
  const Block &b = block_of(tile);
  if (!has_scenery(tile, b)) return;
  if (hallucination) {
    // Other hallucinations show no scenery at all.
    if (!false_world(hallucination)) return;
    sheet(640, 1120, 32, 32, wx, wy);
    // One of two pictures, chosen by the lowest bit of a hash of the tile number. Neither the
    // square nor a random roll takes part.
    sheet(stable_hash(static_cast<uint32_t>(tile)) & 1 ? 224 : 192, 160, 32, 32, wx, wy);
    return;
  }
  if (tile == 175 || tile == 992) sheet(2296, 644, 34, 40, wx - 2, wy - 16);
  if (tile == 898) sheet(2422, 712, 48, 48, wx - 8, wy - 8);
  if (tile == 806) sheet(2412, 896, 68, 62, wx - 18, wy - 14);
  if (b.overlay_x == 1024 && b.overlay_y == 32) sheet(2490, 904, 44, 40, wx - 6, wy - 12);
  if (b.overlay_x == 736 && b.overlay_y == 160) sheet(2494, 1036, 38, 44, wx - 3, wy - 12);
  if (b.overlay_x == 608 && b.overlay_y == 128) sheet(2430, 514, 36, 46, wx - 2, wy - 6);
  if (tile == 239) sheet(2361, 712, 49, 56, wx - 9, wy - 12);
  if (tile == 688) sheet(2362, 1096, 44, 40, wx - 6, wy - 12);
}

void draw_object(const BattlefieldObject &o, int wx, int wy) {
  switch (o.type) {
    case object_flare:
      sheet(1984, 448, 32, 32, wx, wy);
      return;
    case object_greater_flare:
      sheet(1984, 480, 32, 32, wx, wy);
      return;
    case object_poison_cloud:
      sheet(544, 96, 32, 32, wx, wy);
      return;
    case object_fire:
      sheet(is_square_occupied(o.x, o.y) ? 800 : 832, 192, 32, 32, wx, wy);
      return;
    case object_web:
      sheet(384, 64, 32, 32, wx, wy);
      return;
    case object_wall:
      if (o.duration == 1) sheet(1344, 32, 32, 32, wx, wy);
      else sheet(160, 0, 32, 32, wx, wy);
      return;
    case object_statue:
      // Twice the stored cell gives the position in the stone pictures, with 384 taken off the
      // row: cell (16, 208) reads from (32, 32).
      put(stone_pictures(), 2 * o.statue_cell_x, 2 * o.statue_cell_y - 384, 32, 32, wx, wy);
      return;
    case object_prison:
      sheet(1626, 1122, 44, 56, wx - 6, wy - 12);
      return;
    default:
      return;
  }
}

// Items and icons are parallel arrays, so slot i of one belongs to slot i of the other. Items on
// unlit squares stay hidden, and of several on one square the highest slot ends on top.
void draw_ground_items() {
  BITMAP *icons = game.TransparentItems == 1 ? see_through_pictures() : graphics_sheet;
  for (int i = 0; i < battle_ground_item_capacity; ++i) {
    const Item &item = battle_ground_items[i];
    const GroundItemIcon &icon = battle_ground_item_icons[i];
    if (item.x < 0 || icon.sheet_x < 0) continue;
    int c = item.x - battle_camera.x, r = item.y - battle_camera.y;
    if (c < 0 || c >= view_columns || r < 0 || r >= view_rows) continue;
    if (light_at(battle_light_map, item.x, item.y) == light_none) continue;
    put(icons, icon.sheet_x, icon.sheet_y, 32, 32, c * battle_square_pixels + icon.offset_x, r * battle_square_pixels + icon.offset_y);
  }
}

// Darkens the finished window square by square. The 44 x 44 pictures reach 6 pixels past each side
// of a square, so neighbouring shades overlap.
void draw_shade() {
  struct Shade {
    int x, y;
  };
  // Unseen, then light values 0, 1, 2; half-light first, every other light after.
  static const Shade shades[2][4] = {{{2234, 602}, {2178, 602}, {2122, 602}, {2066, 602}},
                                     {{2490, 458}, {1954, 594}, {1898, 594}, {1842, 594}}};
  const Shade *set = shades[battle_light_level == battle_half_light ? 0 : 1];
  for (int r = 0; r < view_rows; ++r)
    for (int c = 0; c < view_columns; ++c) {
      int x = battle_camera.x + c, y = battle_camera.y + r;
      int which;
      // The field test comes first because the block lookup after it is only valid for squares on
      // the field. Visibility is kept per block, with the x block choosing the group of
      // battle_blocks entries.
      if (!on_battlefield(x, y) ||
          battle_visible_cells[(x / battle_block_side) * battle_blocks + y / battle_block_side] == 0) {
        which = 0;
      } else {
        int light = light_at(battle_light_map, x, y);
        if (light > light_light) continue;
        // Shifts the light value past the unseen entry: light 1 takes entry 2, which is (2122,
        // 602) in half-light. Values above light_light were skipped and get no shade.
        which = light + 1;
      }
      sheet(set[which].x, set[which].y, 44, 44, c * battle_square_pixels - 6, r * battle_square_pixels - 6);
    }
}

// The items of the square the list is about: the active party body's, or
// the window's centre while a cursor is open.
void draw_item_list() {
  int x, y;
  if (active_creature == no_active_creature) {
    x = battle_camera.x + view_columns / 2;
    y = battle_camera.y + view_rows / 2;
  } else if (is_creature_index(active_creature) && battle_creatures[active_creature].side == side_party) {
    x = battle_creatures[active_creature].x;
    y = battle_creatures[active_creature].y;
  } else {
    return;
  }
  // An unlit square does not give away what lies on it.
  if (light_at(battle_light_map, x, y) == light_none) return;
  FONT *small = small_font ? small_font : font;
  FONT *kept_font = font;
  int rows = 0;
  for (int i = 0; i < battle_ground_item_capacity && rows < 20; ++i) {
    const Item &item = battle_ground_items[i];
    if (item.x != x || item.y != y) continue;
    if (rows == 0) sheet(2192, 528, 158, 4, 474, 8);
    sheet(2192, 536, 158, 16, 474, 12 + 16 * rows);
    if (rows == 19) {
      textout_ex(canvas, small, "(and more)", 479, 13 + 16 * rows, colour_text, -1);
    } else {
      // fit_text takes no font argument, so the global font is switched for this one call and put
      // back at once. The fitted text is read from text_line_buffer.
      font = small;
      fit_text(item.shown_name, 140);
      font = kept_font;
      textout_ex(canvas, small, text_line_buffer, 479, 13 + 16 * rows, colour_text, -1);
    }
    ++rows;
  }
  if (rows > 0) sheet(2192, 558, 158, 4, 474, 12 + 16 * rows);
}

// The terrain picture with the decals over it, made again where they
// changed since the last time; null without the pictures.
BITMAP *folded_ground() {
  make_battle_pictures();
  BITMAP *ground = battle_process.ground_picture;
  if (!ground || !battle_background || !battle_decal_layer) return nullptr;
  PixelBox &box = battle_process.ground_to_fold;
  // Clips the box to the picture. A box at (-32, -32) of 96 x 96 leaves 64 x 64 pixels from the
  // corner.
  const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  const int x1 = std::min(box.x + box.w, ground->w), y1 = std::min(box.y + box.h, ground->h);
  if (box.w > 0 && box.h > 0 && x0 < x1 && y0 < y1) {
    // The plain terrain goes down first and wipes old decals from the area; the decal copy then
    // adds only what is there now.
    opaque_copy(battle_background, ground, x0, y0, x0, y0, x1 - x0, y1 - y0);
    masked_copy(battle_decal_layer, ground, x0, y0, x0, y0, x1 - x0, y1 - y0);
  }
  // Emptied even when clipping left nothing to copy. The early return above skips this, so changes
  // stay noted until all three pictures exist.
  box = {};
  return ground;
}

// Whether the window's ground is copied from the folded picture over the
// whole window: the viewer sees the true terrain and the window lies on it.
bool ground_covers_window(int hallucination) {
  BITMAP *ground = battle_process.ground_picture;
  const int left = battle_camera.x * battle_square_pixels, top = battle_camera.y * battle_square_pixels;
  return hallucination == 0 && ground && battle_background && battle_decal_layer && left >= 0 && top >= 0 &&
         left + window_width <= ground->w && top + window_height <= ground->h;
}

// Works from the back to the front: ground, items, the standing things, then shade over all of
// them. The item list comes last and so stays undimmed.
void compose_window(int hallucination) {
  const int left = battle_camera.x * battle_square_pixels, top = battle_camera.y * battle_square_pixels;
  if (BITMAP *ground = hallucination ? nullptr : folded_ground()) {
    // The decals are in the folded picture: one copy puts both down.
    opaque_copy(ground, canvas, left, top, 0, 0, window_width, window_height);
  } else {
    // Hallucinations other than 1 and 2 get no ground here: the decals and the rest lie on the
    // black that draw_screen cleared.
    if (hallucination) {
      if (false_world(hallucination)) draw_false_terrain();
    } else if (battle_background) {
      blit(battle_background, canvas, left, top, 0, 0, window_width, window_height);
    }
    if (battle_decal_layer) masked_copy(battle_decal_layer, canvas, left, top, 0, 0, window_width, window_height);
  }
  draw_ground_items();
  index_window();
  // Rows run from top to bottom, so whatever stands lower on the screen covers what rises from
  // behind it. Within a square the scenery is drawn first, then the creature, then the object over
  // both.
  for (int r = 0; r < index_rows; ++r)
    for (int c = 0; c < index_columns; ++c) {
      const int wx = c * battle_square_pixels, wy = r * battle_square_pixels;
      draw_scenery(battle_camera.x + c, battle_camera.y + r, wx, wy, hallucination);
      canvas = battle_view_bitmap;
      if (creature_index[r][c] >= 0) draw_creature(creature_index[r][c], wx, wy, hallucination);
      if (object_index[r][c] >= 0) draw_object(battlefield_objects[object_index[r][c]], wx, wy);
    }
  draw_shade();
  draw_item_list();
}

void draw_placement_panel() {
  grab_screen();
  BITMAP *panel = media_bitmap(media_placement_panel);
  if (!back_buffer) return;
  if (panel) blit(panel, back_buffer, 0, 0, 0, panel_top, 640, 96);
  FONT *small = small_font ? small_font : font;
  textout_ex(back_buffer, small, "You can move your characters now.", 2, 426, colour_text, -1);
  textout_ex(back_buffer, small, "Press SPACE to change active character, L to look around", 2, 442, colour_text, -1);
  textout_ex(back_buffer, small, "Press ENTER or ESC to start battle.", 2, 458, colour_text, -1);
  blit_buffer_rect(0, 0, 640, 480);
}

// A nonzero argument only changes back_buffer and leaves presenting to the caller; zero sends the
// panel to the screen, in 96 / 16 = 6 strips.
void draw_battle_message_panel(int to_back_buffer) {
  BITMAP *panel = media_bitmap(media_empty_panel);
  if (!panel) return;
  if (to_back_buffer) {
    if (back_buffer) blit(panel, back_buffer, 0, 0, 0, panel_top, 640, 96);
  } else {
    platform::present_changed(panel, 0, 0, 0, panel_top, 640, 96, 640, panel_line_pixels);
  }
}

// Quick combat shows the window once a turn: the first drawing of a turn
// composes it (the field as the last turn left it, the camera on whoever
// moves now) and the turn's other drawings show that picture again, so that
// what an effect drew over it is wiped as before. Nothing the rules do
// depends on it. The turn of the frame composed last, or none.
constexpr auto &composed_turn = battle_process.composed_turn;

// Answers and records in one call, so it should be asked once per drawing. For round 3, turn 5 the
// first call stores the pair and returns 0, the next returns 1. Outside running quick combat it
// forgets the pair, and each drawing composes anew.
int composed_this_turn() {
  if (quick_combat != 1 || placement_phase || victory_flag || battle_fled || game_over_flag) {
    composed_turn = {};
    return 0;
  }
  if (composed_turn.round == round_counter && composed_turn.turn == turn_index) return 1;
  composed_turn = {round_counter, turn_index};
  return 0;
}

void draw_screen() {
  make_battle_pictures();
  // Leaves before composed_this_turn is asked; otherwise the turn would be recorded as composed
  // with no picture made.
  if (!battle_view_bitmap) return;
  if (!composed_this_turn()) {
    canvas = battle_view_bitmap;
    const int sees_nothing = viewer_sees_nothing();
    if (!sees_nothing && ground_covers_window(viewer_hallucination())) {
      // The ground's copy covers the window: only the margin round it
      // needs clearing.
      rectfill(battle_view_bitmap, window_width, 0, view_bitmap_width - 1, view_bitmap_height - 1, 0);
      rectfill(battle_view_bitmap, 0, window_height, window_width - 1, view_bitmap_height - 1, 0);
    } else {
      clear_to_color(battle_view_bitmap, 0);
    }
    if (!sees_nothing) compose_window(viewer_hallucination());
    canvas = battle_view_bitmap;
    // The frame lies one pixel outside the area it marks: columns 224 to 415 and rows 96 to 287,
    // 192 pixels each way.
    if (placement_phase) rect(battle_view_bitmap, 223, 95, 416, 288, colour_text);
  }
  if (context_mode == context_compose_only) {
    if (back_buffer) blit(battle_view_bitmap, back_buffer, 0, 0, 0, 0, window_width, window_height);
  } else {
    // Square by square: the screen already shows the squares nothing changed.
    platform::present_changed(battle_view_bitmap, 0, 0, 0, 0, window_width, window_height, battle_square_pixels,
                              battle_square_pixels);
  }
  // With panel_nothing even the placement panel is left out. In the other modes placement takes
  // precedence, and a mode not named below leaves the panel as it stands.
  if (battle_panel_mode == panel_nothing) return;
  if (placement_phase) {
    draw_placement_panel();
  } else if (battle_panel_mode == panel_creature_status) {
    draw_creature_status(active_creature);
  } else if (battle_panel_mode == panel_empty || battle_panel_mode == panel_empty_marked) {
    draw_battle_message_panel(0);
  }
}

// ---- the cursor -------------------------------------------------------------

int on_dark_ground(int x, int y) {
  const Block &b = block_of(battle_tile_at(x, y));
  return b.picture_x == dark_ground_x && b.picture_y == dark_ground_y;
}

// Centres a cursor of an odd number of squares on (x, y). For 7 squares, 7 / 2 = 3, so a target 10
// columns into the window starts at column 3. The centre square alone decides between the normal
// and the dark picture.
void draw_cursor_picture(BITMAP *shown, int entry, int dark_entry, int x, int y, int squares) {
  BITMAP *picture = media_bitmap(on_dark_ground(x, y) ? dark_entry : entry);
  if (!picture) return;
  int sx = (x - battle_camera.x - squares / 2) * battle_square_pixels, sy = (y - battle_camera.y - squares / 2) * battle_square_pixels;
  draw_sprite(shown, picture, sx, sy);
}

// Draws straight onto the screen bitmap, not into battle_view_bitmap, so the composed window stays
// free of cursors.
void draw_target_cursor(int kind, int x, int y, int wall_direction) {
  BITMAP *shown = platform::screen_bitmap();
  if (!shown) return;
  acquire_bitmap(shown);
  // Keeps a large cursor near the lower edge from painting over the panel. The clip belongs to the
  // bitmap and outlasts this call, so it is widened to the full screen again before the release.
  set_clip_rect(shown, 0, 0, window_width - 1, window_height - 1);
  if (kind == SPELL_FIRE_WALL) {
    static const int sides[4][2][2] = {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}, {{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}};
    // Only the lowest two bits count, so 4 is the same as 0. Direction 2 at (10, 6) marks (9, 5),
    // (10, 6) and (11, 7).
    const int d = wall_direction & 3;
    draw_cursor_picture(shown, media_square_cursor, media_square_cursor_dark, x, y, 1);
    for (const auto &s : sides[d])
      draw_cursor_picture(shown, media_square_cursor, media_square_cursor_dark, x + s[0], y + s[1], 1);
  } else if (kind == SPELL_FIREBALL) {
    draw_cursor_picture(shown, media_fireball_cursor, media_fireball_cursor_dark, x, y, 3);
  } else if (kind == SPELL_FIRE_STORM) {
    draw_cursor_picture(shown, media_fire_storm_cursor, media_fire_storm_cursor_dark, x, y, 7);
  } else {
    draw_cursor_picture(shown, media_square_cursor, media_square_cursor_dark, x, y, 1);
  }
  set_clip_rect(shown, 0, 0, shown->w - 1, shown->h - 1);
  release_bitmap(shown);
  draw_battle_message_panel(0);
}

// Starts with a black screen and no decals. The wiped layer is reported as changed, or marks
// already folded into the ground picture would stay visible.
void prepare_battle_pictures() {
  forget_composed_window();
  make_battle_pictures();
  if (BITMAP *shown = platform::screen_bitmap()) clear_to_color(shown, 0);
  if (battle_decal_layer) {
    clear_to_color(battle_decal_layer, 0);
    ground_changed(0, 0, battle_decal_layer->w, battle_decal_layer->h);
  }
}

}  // namespace

// Makes the next draw_screen compose afresh, even within a quick combat turn that already has its
// picture.
void forget_composed_window() { composed_turn = {}; }

// Most of these functions are local to their file, and other code reaches them through these
// pointers. The view has to be filled before the first drawing call, since calling an unset
// pointer would fail.
void fill_screen_view(BattleView &view) {
  view.draw_screen = draw_screen;
  view.render_battle_background = render_battle_background;
  view.draw_battle_message_panel = draw_battle_message_panel;
  view.show_battle_message = show_battle_message_line;
  view.draw_creature_status = draw_creature_status;
  view.draw_status_letters = draw_status_letters;
  view.draw_target_cursor = draw_target_cursor;
  view.prepare_battle_pictures = prepare_battle_pictures;
  view.build_creature_sprites = build_creature_sprites;
  view.release_creature_sprites = release_creature_sprites;
  view.bleed_on_pictures = bleed_on_pictures;
  view.paint_remains = paint_remains;
  view.spray_blood_around = spray_blood_marks;
  view.splatter_blood_at = splatter_blood_marks;
  view.drop_blood_from = drop_blood_from;
  view.clear_square_marks = clear_square_marks;
}
