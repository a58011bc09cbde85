/*
 * Draws a panel from a recorded list of marks, touching only the places that differ from the panel
 * drawn before. draw_panel_marks compares the new list with the last one, restores the background
 * in the boxes of changed marks and draws again, clipped, the marks that meet them. When the
 * comparison cannot be used or finds too much, it copies the whole background and draws the full
 * list. Text boxes rest on a font measurement kept until the font changes. This state lives in
 * characters_process.panel_drawing, so after the panel's pixels change by other means,
 * forget_last_panel has to be called before the next drawing.
 */
#include "characters/panel_marks_view.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "characters/characters_process.h"
#include "ui/masked_copy.h"

namespace {

// Beyond this many places to draw again, drawing the panel whole is as quick.
constexpr int most_boxes = 16;

using FontExtent = PanelFontExtent;
using Box = PanelBox;
constexpr auto &memory = characters_process.panel_drawing;
constexpr auto &extent = memory.extent;

void measure(FONT *f) {
  extent = FontExtent{};
  extent.font = f;
  // Set before anything can fail, so a font that cannot be measured is not tried again for every
  // panel.
  extent.valid = true;
  if (!f) return;
  const int height = std::max(1, text_height(f));
  int widest = 1;
  for (int c = 1; c < 256; ++c) {
    const char one[2] = {static_cast<char>(c), 0};
    extent.advance[c] = text_length(f, one);
    widest = std::max(widest, extent.advance[c]);
  }
  // Room of a glyph's size on every side of the pen: a glyph reaching the
  // edge is too big to measure, and the panel is then always drawn whole.
  const int margin = widest + height + 2;
  // Eight bits are enough: the ground is 0 and the ink 1. With widest and height both 8 the margin
  // is 18 and the bitmap 44 by 44.
  BITMAP *scratch = create_bitmap_ex(8, 2 * margin + widest, 2 * margin + height);
  if (!scratch) return;
  int left = 0, top = 0, bottom = 0, overhang = 0;
  bool any = false, edge = false;
  for (int c = 1; c < 256; ++c) {
    const char one[2] = {static_cast<char>(c), 0};
    clear_to_color(scratch, 0);
    textout_ex(scratch, f, one, margin, margin, 1, -1);
    for (int y = 0; y < scratch->h; ++y)
      for (int x = 0; x < scratch->w; ++x) {
        if (!scratch->line[y][x]) continue;
        if (x == 0 || y == 0 || x == scratch->w - 1 || y == scratch->h - 1) edge = true;
        // Offsets from the pen, so ink to the left of it or above it is negative.
        const int dx = x - margin, dy = y - margin;
        if (!any) {
          top = dy;
          bottom = dy + 1;
          any = true;
        }
        left = std::min(left, dx);
        top = std::min(top, dy);
        bottom = std::max(bottom, dy + 1);
        // Ink beyond the glyph's advance: with an advance of 8, a pixel at dx 8 gives 8 + 1 - 8 =
        // 1.
        overhang = std::max(overhang, dx + 1 - extent.advance[c]);
      }
  }
  destroy_bitmap(scratch);
  extent.left = left;
  extent.top = top;
  extent.bottom = bottom;
  extent.overhang = overhang;
  extent.measured = !edge;
}

const FontExtent &extent_of(FONT *f) {
  // The font is known by its pointer alone; new glyphs behind the same pointer need
  // forget_panel_fonts first.
  if (!extent.valid || extent.font != f) measure(f);
  return extent;
}

// Boxes are half open: x1 and y1 lie just outside. Three glyphs of advance 8 at x 10, with left 0
// and overhang 1, span 10 to 35. Sums are made in 64 bits and capped, so long texts or far corners
// cannot wrap round.
Box box_of(const PanelMarks &marks, const PanelMark &m, const FontExtent &e) {
  if (m.kind == mark_text) {
    int64_t length = 0;
    const char *text = marks.texts.data() + m.text;
    for (uint32_t i = 0; i < m.length; ++i) length += e.advance[static_cast<unsigned char>(text[i])];
    const int64_t right = int64_t{m.x0} + length + e.overhang;
    return {m.x0 + e.left, m.y0 + e.top, static_cast<int>(std::min<int64_t>(right, 1 << 30)), m.y0 + e.bottom};
  }
  // Both corners belong to the rectangle, in either order.
  const int64_t right = int64_t{std::max(m.x0, m.x1)} + 1, bottom = int64_t{std::max(m.y0, m.y1)} + 1;
  // Corners (5, 2) and (3, 8) give the box 3, 2 to 6, 9.
  return {std::min(m.x0, m.x1), std::min(m.y0, m.y1), static_cast<int>(std::min<int64_t>(right, 1 << 30)),
          static_cast<int>(std::min<int64_t>(bottom, 1 << 30))};
}

// Texts are compared by their bytes, since equal strings may lie at different offsets in the two
// lists.
bool same_mark(const PanelMarks &a, const PanelMark &p, const PanelMarks &b, const PanelMark &q) {
  if (p.kind != q.kind || p.colour != q.colour || p.x0 != q.x0 || p.y0 != q.y0) return false;
  if (p.kind != mark_text) return p.x1 == q.x1 && p.y1 == q.y1;
  return p.length == q.length && std::memcmp(a.texts.data() + p.text, b.texts.data() + q.text, p.length) == 0;
}

void draw_mark(BITMAP *bitmap, FONT *f, const PanelMarks &marks, const PanelMark &m) {
  switch (m.kind) {
    case mark_text: textout_ex(bitmap, f, marks.texts.data() + m.text, m.x0, m.y0, m.colour, -1); break;
    case mark_fill: rectfill(bitmap, m.x0, m.y0, m.x1, m.y1, m.colour); break;
    case mark_outline: rect(bitmap, m.x0, m.y0, m.x1, m.y1, m.colour); break;
  }
}

constexpr auto &last = memory.last;
constexpr auto &last_valid = memory.last_valid;
constexpr auto &last_panel = memory.last_panel;
constexpr auto &last_background = memory.last_background;
constexpr auto &last_font = memory.last_font;
constexpr auto &last_width = memory.last_width;
constexpr auto &last_height = memory.last_height;

// Allegro's cr and cb are exclusive, hence the comparison with w and h. Partial drawing sets its
// own clips and ends with the full one, which would lose a narrower clip of the caller.
bool full_clip(BITMAP *b) { return b->clip && b->cl == 0 && b->ct == 0 && b->cr == b->w && b->cb == b->h; }

// The places where the last panel and this one differ: the boxes of the
// marks that are not alike in both, at their old and at their new place.
// False when they are too many or reach beyond the panel.
bool find_changes(const PanelMarks &now, const FontExtent &e, int width, int height, std::vector<Box> &boxes) {
  boxes.clear();
  const Box area{0, 0, width, height};
  auto add = [&](const PanelMarks &marks, const PanelMark &m) {
    const Box b = box_of(marks, m, e);
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return true;  // draws nothing
    if (!b.inside(area)) return false;
    // Tested before the limit, so a full list still accepts a mark that an earlier box covers.
    for (const Box &o : boxes)
      if (b.inside(o)) return true;
    if (static_cast<int>(boxes.size()) == most_boxes) return false;
    boxes.push_back(b);
    return true;
  };
  const size_t old_count = last.list.size(), now_count = now.list.size();
  // Alike marks keep their order: with as many marks, mark by mark; else
  // all but the marks both lists begin and end with alike.
  size_t head = 0, tail = 0;
  if (old_count == now_count) {
    for (size_t i = 0; i < now_count; ++i)
      if (!same_mark(last, last.list[i], now, now.list[i]) && (!add(last, last.list[i]) || !add(now, now.list[i])))
        return false;
    return true;
  }
  while (head < old_count && head < now_count && same_mark(last, last.list[head], now, now.list[head])) ++head;
  // The tail may not run into the head. From A B to A B B the head takes 2 and nothing old is
  // left, so the tail stays 0 and the added B counts as a change.
  while (tail < old_count - head && tail < now_count - head &&
         same_mark(last, last.list[old_count - 1 - tail], now, now.list[now_count - 1 - tail]))
    ++tail;
  for (size_t i = head; i < old_count - tail; ++i)
    if (!add(last, last.list[i])) return false;
  for (size_t i = head; i < now_count - tail; ++i)
    if (!add(now, now.list[i])) return false;
  return true;
}

constexpr auto &boxes = memory.boxes;

}  // namespace

void PanelMarks::add_text(const char *text, int x, int y, int colour) {
  const size_t length = std::strlen(text);
  PanelMark m{mark_text, colour, x, y, 0, 0, static_cast<uint32_t>(texts.size()), static_cast<uint32_t>(length)};
  // The closing zero is stored too, because textout_ex reads a C string. Marks keep offsets, not
  // pointers, since texts may move as it grows.
  texts.insert(texts.end(), text, text + length + 1);
  list.push_back(m);
}

void PanelMarks::add_fill(int x0, int y0, int x1, int y1, int colour) {
  list.push_back({mark_fill, colour, x0, y0, x1, y1, 0, 0});
}

void PanelMarks::add_outline(int x0, int y0, int x1, int y1, int colour) {
  list.push_back({mark_outline, colour, x0, y0, x1, y1, 0, 0});
}

void draw_marks_only(BITMAP *bitmap, FONT *f, const PanelMarks &marks) {
  for (const PanelMark &m : marks.list) draw_mark(bitmap, f, marks, m);
}

void draw_panel_marks(BITMAP *panel, BITMAP *background, FONT *f, int width, int height, PanelMarks &marks) {
  const FontExtent &e = extent_of(f);
  // Comparing is useful only if this bitmap still holds the last panel, over the same background
  // and in the same font and size, and if the text boxes can be relied on.
  bool whole = !last_valid || panel != last_panel || background != last_background || f != last_font ||
               width != last_width || height != last_height || !e.measured || !is_memory_bitmap(panel) ||
               !full_clip(panel) || width > panel->w || height > panel->h;
  if (!whole) whole = !find_changes(marks, e, width, height, boxes);
  memory.last_drawn_whole = whole;
  ++memory.drawings;
  if (whole) {
    opaque_copy(background, panel, 0, 0, 0, 0, width, height);
    draw_marks_only(panel, f, marks);
  } else if (!boxes.empty()) {
    // All boxes are restored before any mark is drawn; where two overlap, a later copy would
    // otherwise wipe marks already drawn.
    for (const Box &b : boxes) opaque_copy(background, panel, b.x0, b.y0, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    // Each mark again where it meets a box, cut to the box: in their order,
    // so that the later of two marks on a pixel stays on top.
    for (const PanelMark &m : marks.list) {
      const Box mb = box_of(marks, m, e);
      for (const Box &b : boxes) {
        if (!mb.meets(b)) continue;
        // set_clip_rect takes inclusive corners, hence the - 1.
        set_clip_rect(panel, b.x0, b.y0, b.x1 - 1, b.y1 - 1);
        draw_mark(panel, f, marks, m);
      }
    }
    set_clip_rect(panel, 0, 0, panel->w - 1, panel->h - 1);
  }
  // The caller's list comes back holding the previous panel's marks, so it must be cleared before
  // it is filled again.
  std::swap(last, marks);
  last_valid = true;
  last_panel = panel;
  last_background = background;
  last_font = f;
  last_width = width;
  last_height = height;
}

// Null means the whole panel was drawn, when boxes may be stale or incomplete. The vector is
// shared, and the next drawing can overwrite it.
const std::vector<PanelBox> *last_panel_changes() { return memory.last_drawn_whole ? nullptr : &boxes; }
uint64_t panels_drawn() { return memory.drawings; }

void forget_last_panel() {
  last_valid = false;
  last.clear();
}

// The next drawing measures its font again, even at the same pointer.
void forget_panel_fonts() { extent.valid = false; }
