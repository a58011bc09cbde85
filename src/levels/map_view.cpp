#include "levels/map_view.h"

#include <allegro.h>

#include <algorithm>
#include <vector>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/exploration_view_state.h"
#include "characters/panel_marks_view.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_view.h"
#include "items/ground_items.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/levels_process.h"
#include "levels/map_pictures_cache.h"
#include "levels/map_pictures_view.h"
#include "levels/visibility.h"
#include "levels/world_links.h"
#include "levels/world_maps.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/masked_copy.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

namespace {

// The view's place on the exploration screen.
constexpr int view_left = 10, view_top = 10, view_side = 352;
constexpr int cell_pixels = 32;
// The rest of the screen, presented in strips of a line of text: above the
// view, left of it, right of it (the panel), below it (the message window).
constexpr int line_pixels = 16;
constexpr int around_the_view[][4] = {
    {0, 0, 640, view_top},
    {0, view_top, view_left, view_side},
    {view_left + view_side, view_top, 640 - view_left - view_side, view_side},
    {0, view_top + view_side, 640, 480 - view_top - view_side},
};
constexpr int strip_with_the_panel = 2;

// The view being listed and its batch of gathered pictures (levels_process.h).
constexpr auto &pictures = levels_process.pictures;
constexpr auto &view_column = levels_process.view_column;
constexpr auto &view_row = levels_process.view_row;
constexpr auto &step = levels_process.step;
constexpr auto &gathered = levels_process.gathered;
constexpr auto &gathered_count = levels_process.gathered_count;

void move_gathered() {
  pictures.list.insert(pictures.list.end(), gathered, gathered + gathered_count);
  gathered_count = 0;
}

void place(ViewPictureKind kind, int sx, int sy, int w, int h, int x, int y, int column, int row) {
  if (gathered_count == gathered_capacity) move_gathered();
  gathered[gathered_count++] = {kind, step, static_cast<int16_t>(view_window_cell(column, row)), static_cast<int16_t>(x),
                                static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h), sx, sy};
}
// A picture of the sheet with its corner at (dx, dy) from the view cell.
void put(int sx, int sy, int w, int h, int dx, int dy) {
  place(picture_masked, sheet_pixel(sx), sheet_pixel(sy), w, h, 32 * view_column + dx, 32 * view_row + dy, view_column,
        view_row);
}
void put_opaque(int sx, int sy, int w, int h, int dx, int dy) {
  place(picture_opaque, sheet_pixel(sx), sheet_pixel(sy), w, h, 32 * view_column + dx, 32 * view_row + dy, view_column,
        view_row);
}
void put_overlay(int b) { put(blocks[b].overlay_x, blocks[b].overlay_y, 32, 32, 0, 0); }

// An item's picture moves by its icon's offsets only as far as its drawn
// pixels stay inside the item's cell: an item is seen on the cell it lies on.
void put_item_in_cell(const GroundItemIcon &icon) {
  // Read where put draws from, so the sums stay inside 32 bits.
  const int sx = sheet_pixel(icon.sheet_x), sy = sheet_pixel(icon.sheet_y);
  int right = 0, bottom = 0;
  if (is_memory_bitmap(graphics_sheet) && bitmap_color_depth(graphics_sheet) == 8) {
    // The pixels themselves, where getpixel would read them (inside the sheet).
    const int x0 = std::max(0, -sx), x1 = std::min(32, graphics_sheet->w - sx);
    for (int y = std::max(0, -sy); y < 32 && sy + y < graphics_sheet->h; ++y) {
      const unsigned char *line = graphics_sheet->line[sy + y];
      for (int x = x1 - 1; x >= x0 && x > right; --x)
        if (line[sx + x] > colour_transparent) right = x;
      for (int x = x0; x < x1; ++x)
        if (line[sx + x] > colour_transparent) {
          bottom = y;
          break;
        }
    }
  } else {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (getpixel(graphics_sheet, sx + x, sy + y) > colour_transparent) {
          if (x > right) right = x;
          if (y > bottom) bottom = y;
        }
  }
  int dx = icon.offset_x < 0 ? 0 : icon.offset_x % (32 - right);
  int dy = icon.offset_y < 0 ? 0 : icon.offset_y % (32 - bottom);
  put(icon.sheet_x, icon.sheet_y, 32 - dx, 32 - dy, dx, dy);
}

int is_world_map() { return current_level == level_tamvorisk_map; }

// Whether b is one of the Blocks listed: compared in place, no search.
template <int... listed>
bool one_of(int b) {
  return ((b == listed) || ...);
}

const int no_base_picture[] = {4,   5,   14,  32,  61,  62,  96,  98,  116, 118, 162, 200, 212, 213,
                               220, 246, 252, 264, 307, 431, 523, 580, 581, 843, 846, 896, 995, 998};

struct Decoration {
  int blocks[3];
  int sx, sy, w, h, dx, dy;
};
const Decoration large_decorations[] = {
    {{14, 200, -1}, 2503, 73, 48, 48, -8, -8},   {{221, 379, -1}, 2429, 1037, 38, 38, -3, -3},
    {{162, -1, -1}, 2488, 712, 48, 48, -8, -8},  {{264, -1, -1}, 2488, 776, 48, 48, -8, -8},
    {{998, -1, -1}, 2232, 648, 48, 48, -8, -8},  {{61, 96, 580}, 2504, 8, 48, 48, -8, -8},
    {{116, -1, -1}, 2490, 586, 44, 44, -6, -6},  {{98, -1, -1}, 2424, 456, 48, 48, -8, -8},
    {{431, -1, -1}, 2424, 392, 96, 96, -8, -8},  {{62, -1, -1}, 2490, 396, 47, 43, -8, -6},
    {{4, -1, -1}, 2492, 972, 40, 40, -4, -4},
};

struct LevelDecoration {
  int block, level;  // level -1: any level but 0 (Block 83's plain form)
  int sx, sy, w, h, dx, dy;
};
const LevelDecoration row_decorations[] = {
    {2, 0, 2487, 199, 49, 48, -8, -8},    {414, 0, 2488, 200, 48, 48, -8, -8},
    {37, 0, 2428, 262, 42, 50, -4, -8},   {130, 32, 2422, 712, 48, 48, -8, -8},
    {688, 33, 2488, 1096, 48, 48, -8, -8}, {678, 0, 2434, 332, 32, 40, 0, -4},
    {83, 0, 2490, 264, 48, 48, -8, -8},
};

// Which Blocks the lists above name, looked up once per cell instead of
// searched.
struct BlockSets {
  bool no_base[block_count];
  bool decorated[block_count];
  bool row_decorated[block_count];
};
const BlockSets &block_sets() {
  static const BlockSets sets = [] {
    BlockSets s{};
    for (int b : no_base_picture) s.no_base[b] = true;
    for (const Decoration &d : large_decorations)
      for (int b : d.blocks)
        if (b >= 0) s.decorated[b] = true;
    for (const LevelDecoration &d : row_decorations) s.row_decorated[d.block] = true;
    return s;
  }();
  return sets;
}


struct PersonPicture {
  int kind, sx, sy;
};
const PersonPicture fixed_person_pictures[] = {
    {141, 672, 640},   {211, 2368, 912}, {257, 1120, 704}, {258, 896, 400},   {285, 1792, 768},
    {314, 1984, 928},  {401, 2368, 976}, {413, 2370, 880}, {420, 2048, 1024}, {436, 2368, 944},
    {444, 1568, 960},  {465, 2080, 992}, {466, 2080, 960}, {467, 2112, 960},  {481, 1600, 1024},
    {503, 1856, 800},
};

// The object picture of an explored cell; the first row naming the Block decides.
void draw_object(int b, int x, int y) {
  if (b == block_level_exit) {
    static const int cells[5][4] = {{29, 19, 0, 64}, {29, 20, 0, 96}, {30, 18, 32, 32}, {30, 19, 32, 64},
                                    {30, 20, 32, 96}};
    for (const auto &c : cells)
      if (c[0] == x && c[1] == y) put_opaque(c[2], c[3], 32, 32, 0, 0);
    return;
  }
  if (b == 0) return;
  if (b == 2 || b == 1058) {
    if (!is_world_map()) put(2490, 904, 44, 40, -6, -6);
    return;
  }
  if (b == 688) {
    if (current_level != level_ralos_map) put(2362, 1096, 44, 40, -6, -6);
    return;
  }
  if (b == 414) {
    if (!is_world_map()) put(2490, 904, 44, 40, -6, -6);
    return;
  }
  if (blocks[b].kind == BLOCK_WORLD_TERRAIN) return;
  if (b == 4 || b == 5 || b == 83) return;
  if (b == 31 && x == 7 && y == 52) {
    put(2429, 968, 39, 49, -5, -9);
    return;
  }
  if (b == 1) {
    if (is_world_map() && ((x == 2 && y == 1) || (x == 88 && y == 90)))
      put(1880, 1128, 48, 48, -8, -8);
    else if (is_world_map() && ((x == 27 && y == 13) || (x == 65 && y == 2)))
      put(1758, 1134, 38, 34, -4, -2);
    else if (is_world_map() && x == 51 && y == 46)
      put(1816, 1136, 52, 40, -5, -4);
    else if (current_level == level_anhsirk_map && x < 50)
      put(1698, 1131, 39, 37, -4, -3);
    else if (current_level == level_anhsirk_map && x > 50 && !(x == 56 && y == 75))
      put(1758, 1134, 38, 34, -4, -2);
    else
      put(192, 0, 32, 32, 0, 0);
    return;
  }
  if (one_of<14, 130, 200>(b)) return;
  if (b == 898) return put(2424, 711, 48, 54, -8, -11);
  if (b == 899) return put(2231, 1039, 42, 48, -5, -8);
  if (b == 212) return put(2173, 653, 38, 38, -3, -3);
  if (b == 213) return put(2173, 717, 38, 38, -3, -3);
  if (b == 32 || b == 307) return put(2493, 845, 38, 38, -3, -3);
  if (b == 118) return put(2446, 78, 36, 36, -2, -2);
  if (b == 1424) return put(2109, 653, 38, 38, -3, -3);
  if (b == 34 || b == 373) {
    put(2493, 845, 38, 38, -3, -3);
    put(blocks[b].picture_x, blocks[b].picture_y, 32, 32, 0, 0);
    return;
  }
  if (b == 523) return put(2429, 781, 38, 38, -3, -3);
  if (b == 896) return put(2302, 718, 36, 36, -2, -2);
  if (b == 581 || b == 654) return put(2366, 654, 36, 36, -2, -2);
  if (b == 37 || b == 678) {
    if (!is_world_map()) put(2494, 1036, 38, 44, -3, -12);
    return;
  }
  if (b == 175 || b == 992) return put(2296, 644, 34, 40, -2, -8);
  if (b == 806) {
    if (!is_world_map()) put(2412, 896, 68, 62, -18, -14);
    return;
  }
  if (one_of<202, 476, 495, 498, 811>(b)) {
    if (!is_world_map()) put(2430, 514, 36, 46, -4, -14);
    return;
  }
  if (b == 149) {
    if (!is_world_map()) put(2418, 646, 54, 58, -10, -12);
    return;
  }
  if (b == 239) return put(2361, 712, 49, 56, -9, -12);
  if (one_of<61, 62, 96, 98, 116, 162, 431>(b)) return;
  if (b == 220 || b == 252) return put(2430, 206, 36, 36, -2, -2);
  if (b == 246) return put(2045, 653, 38, 38, -3, -3);
  if (b == 843) return put(2365, 1037, 38, 38, -3, -3);
  if (b == 846) {
    put(2365, 1037, 38, 38, -3, -3);
    put(448, 320, 32, 32, 0, 0);
    return;
  }
  if (b == 264) return;
  if (blocks[b].draw_on_top == 1) put_opaque(blocks[b].picture_x, blocks[b].picture_y, 32, 32, 0, 0);
  put_overlay(b);
}

void draw_person(int slot) {
  int kind = level_npcs[slot].template_;
  if (kind < 0 || kind >= creature_template_count) return;
  const PersonPictureCell cell = person_picture_cell(kind);
  put(cell.x, cell.y, 32, 32, 0, 0);
}

void draw_party() {
  int shown = choosing_member == 1 ? chosen_member : current_character;
  if (shown < 0 || shown > 8) shown = 0;
  const Character &member = characters[shown];
  step = step_party;
  if (party_sprite_bitmap) {
    const int sx = sheet_pixel_of_half(member.portrait_x), sy = sheet_pixel_of_half(member.portrait_y);
    clear_to_color(party_sprite_bitmap, colour_transparent);
    blit(graphics_sheet, party_sprite_bitmap, sx, sy, 0, 0, 32, 32);
    place(party_facing_west == 1 ? picture_party : picture_party_mirrored, sx, sy, 32, 32, 160, 160, 5, 5);
  }
  int b = cell_block(party_x, party_y);
  int actor = (current_character >= 0 && current_character <= 8) ? current_character : 0;
  Character &c = characters[actor];
  if ((b == block_water || b == block_deep_water) && c.race != RACE_FAIRY && !c.wears_item_with("levitation") &&
      c.status[SPELL_LEVITATION] == 0)
    place(picture_masked, 96, 0, 32, 32, 160, 160, 5, 5);
}

// Presents the view just drawn from `from` (its corner at (sx, sy)). Where
// the screen still shows the view drawn before it, untouched since, only
// the tiles whose pictures changed are presented, with no comparing; else
// the view's cells whose pixels differ from the screen's.
void present_view(BITMAP *from, int sx, int sy) {
  const uint64_t drawing = levels_process.map_pictures.drawings;
  map_pictures::Tiles &tiles = levels_process.view_tiles;
  const bool in_place = levels_process.shown_drawing != 0 && levels_process.shown_drawing + 1 == drawing &&
                        platform::screen_version(view_left, view_top, view_side, view_side) ==
                            levels_process.shown_version &&
                        tiles_changed_in_place(tiles);
  if (!in_place) {
    platform::present_changed(from, sx, sy, view_left, view_top, view_side, view_side, cell_pixels, cell_pixels);
  } else {
    // A cell's height at a time: the changed tiles' columns, neighbours a
    // few tiles apart joined (a copy costs more than the few pixels between),
    // and a run going on from the same columns of the band above joined to
    // that one's copy.
    constexpr int band_tiles = cell_pixels / map_pictures::tile_pixels;
    constexpr int shown_tiles = view_side / map_pictures::tile_pixels;
    constexpr uint64_t shown_columns = (uint64_t{1} << shown_tiles) - 1;
    constexpr int joined_gap = 2;  // tiles
    struct Copy {
      int first, end, top, bottom;  // tiles: columns [first, end), rows [top, bottom)
    };
    Copy held[shown_tiles], runs[shown_tiles];
    int held_count = 0;
    auto copy = [&](const Copy &c) {
      const int t = map_pictures::tile_pixels;
      platform::present(from, sx + c.first * t, sy + c.top * t, view_left + c.first * t, view_top + c.top * t,
                        (c.end - c.first) * t, (c.bottom - c.top) * t);
    };
    for (int band = 0; band * band_tiles < shown_tiles; ++band) {
      const int top = band * band_tiles, bottom = std::min(top + band_tiles, shown_tiles);
      uint64_t columns = 0;
      int first_row = bottom, last_row = top - 1;
      for (int r = top; r < bottom; ++r) {
        const uint64_t row = tiles.rows[r] & shown_columns;
        columns |= row;
        if (row) {
          first_row = std::min(first_row, r);
          last_row = r;
        }
      }
      int kept = 0;
      while (columns) {
        const int first = __builtin_ctzll(columns);
        int end = first + __builtin_ctzll(~(columns >> first));
        columns &= ~map_pictures::Tiles::span(first, end - 1);
        // Joins the next run when it starts a few tiles on.
        while (columns && __builtin_ctzll(columns) - end <= joined_gap) {
          const int next = __builtin_ctzll(columns);
          end = next + __builtin_ctzll(~(columns >> next));
          columns &= ~map_pictures::Tiles::span(next, end - 1);
        }
        Copy run{first, end, first_row, last_row + 1};
        for (int h = 0; h < held_count; ++h)
          if (held[h].first == run.first && held[h].end == run.end && held[h].bottom == run.top) {
            run.top = held[h].top;
            held[h].end = held[h].first;  // taken on by this band's run
            break;
          }
        runs[kept++] = run;
      }
      for (int h = 0; h < held_count; ++h)
        if (held[h].end > held[h].first) copy(held[h]);
      held_count = kept;
      std::copy(runs, runs + kept, held);
    }
    for (int h = 0; h < held_count; ++h) copy(held[h]);
  }
  levels_process.shown_drawing = drawing;
  levels_process.shown_version = platform::screen_version(view_left, view_top, view_side, view_side);
}

// Presents the strips around the view. Where the screen still shows what
// the last redraw gave it there and the back buffer holds the same frame
// and the panel drawn again after the one shown, only the places where the
// panel changed are presented; else each strip where it differs from the
// screen. frame_and_panel: the strips hold the frame and the panel alone.
void present_around_the_view(const BITMAP *frame, bool frame_and_panel) {
  const std::vector<PanelBox> *panel_changes = last_panel_changes();
  const bool as_before = frame_and_panel && frame && frame == levels_process.shown_frame && panel_changes &&
                         panels_drawn() == levels_process.shown_panel_drawing + 1;
  for (int i = 0; i < 4; ++i) {
    const auto &r = around_the_view[i];
    // What was presented over the strip since: only there may the screen
    // differ from what the last redraw gave it.
    platform::ScreenRectangle since[8];
    int since_count = 0;
    if (as_before && platform::screen_changes_since(levels_process.shown_strip_versions[i], r[0], r[1], r[2], r[3],
                                                    since, 8, since_count)) {
      if (i == strip_with_the_panel)
        for (const PanelBox &b : *panel_changes)
          platform::present(back_buffer, party_panel_left + b.x0, party_panel_top + b.y0, party_panel_left + b.x0,
                            party_panel_top + b.y0, b.x1 - b.x0, b.y1 - b.y0);
      for (int k = 0; k < since_count; ++k) {
        const platform::ScreenRectangle &c = since[k];
        platform::present_changed(back_buffer, c.x, c.y, c.x, c.y, c.w, c.h, c.w, line_pixels);
      }
      continue;
    }
    platform::present_changed(back_buffer, r[0], r[1], r[0], r[1], r[2], r[3], r[2], line_pixels);
  }
  levels_process.shown_frame = frame_and_panel ? frame : nullptr;
  levels_process.shown_panel_drawing = panels_drawn();
  for (int i = 0; i < 4; ++i) {
    const auto &r = around_the_view[i];
    levels_process.shown_strip_versions[i] = platform::screen_version(r[0], r[1], r[2], r[3]);
  }
}

// Whether draw_map_view draws and its copy fills the view's area.
bool view_fills_its_area() {
  return map_view_bitmap && graphics_sheet && map_view_bitmap->w >= view_side && map_view_bitmap->h >= view_side;
}

}  // namespace

PersonPictureCell person_picture_cell(int kind) {
  for (const PersonPicture &p : fixed_person_pictures)
    if (p.kind == kind) return {p.sx, p.sy};
  const CreatureTemplate &t = creature_template(kind);
  return {sheet_pixel_of_half(t.ImageX), sheet_pixel_of_half(t.ImageY)};
}

void draw_map_view(int) {
  BITMAP *view = map_view_bitmap;
  if (!view || !graphics_sheet) return;
  const int px = party_x;
  const int py = party_y;

  int people[12][12];
  for (auto &row : people)
    for (int &p : row) p = -1;
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    // Wide: a free slot keeps whatever its coordinates last held.
    int64_t dx = int64_t{n.x} - px + 5;
    int64_t dy = int64_t{n.y} - py + 5;
    if (n.template_ == kind_no_person || dx < 0 || dx > 11 || dy < 0 || dy > 11) continue;
    if (n.template_ != kind_mimic && (!cell_in_bounds(n.x, n.y) || visible_cells[cell_index(n.x, n.y)] == 0)) continue;
    people[dx][dy] = i;
  }

  pictures.list.clear();
  pictures.list.reserve(gathered_capacity);
  gathered_count = 0;
  pictures.party_x = px;
  pictures.party_y = py;
  // The Block of each cell of the view and of the ring around it.
  int window[13][13];
  for (int r = -1; r <= 11; ++r)
    for (int c = -1; c <= 11; ++c) window[r + 1][c + 1] = cell_block(px + c - 5, py + r - 5);
  auto block_at = [&](int c, int r) { return window[r + 1][c + 1]; };
  const BlockSets &sets = block_sets();

  step = step_base;
  for (view_row = 0; view_row <= 10; ++view_row)
    for (view_column = 0; view_column <= 10; ++view_column) {
      int x = px + view_column - 5;
      int y = py + view_row - 5;
      if (y < 0 || x > 95 || y > 95) continue;
      int b = x < 0 ? cell_block(0, y) : block_at(view_column, view_row);
      if (sets.no_base[b]) continue;
      put_opaque(blocks[b].picture_x, blocks[b].picture_y, 32, 32, 0, 0);
    }

  auto each_in_bounds_cell = [&](auto &&fn) {
    for (view_row = 0; view_row <= 10; ++view_row)
      for (view_column = 0; view_column <= 10; ++view_column) {
        int x = px + view_column - 5;
        int y = py + view_row - 5;
        if (cell_in_bounds(x, y)) fn(x, y, block_at(view_column, view_row));
      }
  };

  step = step_level_decorations;
  if (current_level == level_anhsirk_map)
    each_in_bounds_cell([](int, int, int b) {
      if (b == 995) put(2488, 712, 48, 48, -8, -8);
    });
  step = step_large_decorations;
  each_in_bounds_cell([&sets](int, int, int b) {
    if (!sets.decorated[b]) return;
    for (const Decoration &d : large_decorations)
      if (d.blocks[0] == b || d.blocks[1] == b || d.blocks[2] == b) put(d.sx, d.sy, d.w, d.h, d.dx, d.dy);
  });
  step = step_paved_edges;
  each_in_bounds_cell([](int, int, int b) {
    if (blocks[b].picture_x == 1696 && blocks[b].picture_y == 352) put(2299, 1100, 44, 39, -6, -4);
  });

  for (view_row = 0; view_row <= 10; ++view_row) {
    int y = py + view_row - 5;
    step = step_row_plants;
    for (view_column = 0; view_column <= 10; ++view_column) {
      int x = px + view_column - 5;
      if (cell_in_bounds(x, y) && block_at(view_column, view_row) == 5) put(2489, 330, 53, 44, -7, -6);
    }
    step = step_row_decorations;
    for (view_column = 0; view_column <= 10; ++view_column) {
      int x = px + view_column - 5;
      if (!cell_in_bounds(x, y)) continue;
      int b = block_at(view_column, view_row);
      if (sets.row_decorated[b])
        for (const LevelDecoration &d : row_decorations)
          if (d.block == b && d.level == current_level) put(d.sx, d.sy, d.w, d.h, d.dx, d.dy);
      if (b == 83 && current_level != level_tamvorisk_map) put_overlay(b);
    }
  }

  // The ground items of the view's cells, each cell's in table order: one
  // pass over the table instead of one per cell.
  GroundItemIcon *icons = ground_item_icons;
  int16_t item_next[ground_item_capacity];
  int16_t cell_first[11][11], cell_last[11][11];
  for (auto &row : cell_first)
    for (int16_t &i : row) i = -1;
  for (int i = 0; i < ground_item_capacity; ++i) {
    const Item &item = ground_items[i];
    const int column = item.x - px + 5, row = item.y - py + 5;
    // One test for both: most items lie outside the view.
    if (std::max(static_cast<unsigned>(column), static_cast<unsigned>(row)) > 10u || icons[i].sheet_x == -1) continue;
    item_next[i] = -1;
    if (cell_first[column][row] < 0) cell_first[column][row] = static_cast<int16_t>(i);
    else item_next[cell_last[column][row]] = static_cast<int16_t>(i);
    cell_last[column][row] = static_cast<int16_t>(i);
  }
  for (view_row = 0; view_row <= 10; ++view_row) {
    int y = py + view_row - 5;
    step = step_terrain;
    for (view_column = 0; view_column <= 10; ++view_column) {
      int x = px + view_column - 5;
      if (cell_in_bounds(x, y) && blocks[block_at(view_column, view_row)].kind == BLOCK_WORLD_TERRAIN)
        put_overlay(block_at(view_column, view_row));
    }
    step = step_objects;
    for (view_column = 0; view_column <= 10; ++view_column) {
      int x = px + view_column - 5;
      if (!cell_in_bounds(x, y) || explored_cells[cell_index(x, y)] == 0) continue;
      draw_object(block_at(view_column, view_row), x, y);
      for (int i = cell_first[view_column][view_row]; i >= 0; i = item_next[i]) put_item_in_cell(icons[i]);
      if (!is_world_map_level(current_level) && people[view_column][view_row] >= 0)
        draw_person(people[view_column][view_row]);
    }
    if (view_row == 5) draw_party();
  }

  step = step_over_all;
  if (current_level == level_galatako)
    each_in_bounds_cell([](int, int, int b) {
      if (b == 634 || b == 635) put_overlay(b);
    });

  step = step_fog;
  for (view_row = -1; view_row <= 11; ++view_row)
    for (view_column = -1; view_column <= 11; ++view_column) {
      int x = px + view_column - 5;
      int y = py + view_row - 5;
      int inside = cell_in_bounds(x, y);
      int explored = inside && explored_cells[cell_index(x, y)] != 0;
      int seen = inside && visible_cells[cell_index(x, y)] != 0;
      int exit_cell = inside && block_at(view_column, view_row) == block_level_exit;
      if (current_level == level_frog_1) {
        if (inside && !seen) put(2122, 602, 44, 44, -6, -6);
        if (!inside || !explored || exit_cell) put(2490, 458, 44, 44, -6, -6);
      } else {
        if (!inside || !explored)
          put(2490, 458, 44, 44, -6, -6);
        else if (!seen)
          put(1898, 594, 44, 44, -6, -6);
        if (exit_cell) put(2490, 458, 44, 44, -6, -6);
      }
    }

  step = step_secret_doors;
  if (cheat_mode == 1)
    each_in_bounds_cell([](int, int, int b) {
      if (blocks[b].kind == BLOCK_DOOR_SECRET) put(1120, 256, 32, 32, 0, 0);
    });

  move_gathered();
  draw_view_pictures(view, graphics_sheet, party_sprite_bitmap, pictures);
  if (context_mode == context_compose_in_back_buffer) {
    if (back_buffer) opaque_copy(view, back_buffer, 0, 0, view_left, view_top, view_side, view_side);
  } else {
    present_view(view, 0, 0);
  }
}

void redraw_screen(int skip_panel) {
  if (battle_flag) {
    battle_entry.draw_battle_message_panel(0);
    battle_entry.draw_battle_screen();
    return;
  }
  if (!back_buffer) return;
  int remembered = context_mode;
  context_mode = context_compose_in_back_buffer;
  BITMAP *frame = media_bitmap(is_one_character_game() ? media_frame_one_character : media_frame);
  bool frame_and_panel = false;
  if (frame) {
    // The view and the panel cover their areas whole: the frame is copied
    // only around them.
    frame_and_panel = view_fills_its_area() && skip_panel == 0 && party_panel_fills_its_area();
    if (frame_and_panel) {
      static const int around[][4] = {{0, 0, 640, 10},    {0, 10, 10, 352},    {362, 10, 4, 346},
                                      {634, 10, 6, 346},  {362, 356, 278, 6},  {0, 362, 640, 118}};
      for (const auto &r : around) opaque_copy(frame, back_buffer, r[0], r[1], r[0], r[1], r[2], r[3]);
    } else {
      opaque_copy(frame, back_buffer, 0, 0, 0, 0, 640, 480);
    }
  }
  draw_map_view(0);
  if (skip_panel == 0) draw_party_panel(0);
  // Only what the screen does not show yet: the view cell by cell, the
  // frame, the panel and the message window line by line.
  if (view_fills_its_area())
    present_view(back_buffer, view_left, view_top);
  else
    platform::present_changed(back_buffer, view_left, view_top, view_left, view_top, view_side, view_side, cell_pixels,
                              cell_pixels);
  present_around_the_view(frame, frame_and_panel);
  context_mode = remembered;
}

void install_party_view() { party_view.redraw_screen = redraw_screen; }
