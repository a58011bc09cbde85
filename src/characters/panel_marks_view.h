// The party panel as a list of marks (texts, bars, frames) drawn in order
// over the portraits' bitmap, and the drawing of such a list. A panel whose
// marks differ from the last one's in a few places puts the background back
// and draws again only around those marks: the clock, the gold or one
// member's line changes without the rest of the panel being drawn again.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;
struct FONT;

enum PanelMarkKind : int8_t {
  mark_text,     // textout_ex at (x0, y0), no background
  mark_fill,     // rectfill from (x0, y0) to (x1, y1)
  mark_outline,  // rect from (x0, y0) to (x1, y1)
};

struct PanelMark {
  int8_t kind;
  int32_t colour;
  int32_t x0, y0, x1, y1;
  uint32_t text, length;  // a text's place in PanelMarks::texts
};

struct PanelMarks {
  std::vector<PanelMark> list;  // in drawing order
  std::vector<char> texts;      // the texts, each ending in its 0
  void clear() {
    list.clear();
    texts.clear();
  }
  void add_text(const char *text, int x, int y, int colour);
  void add_fill(int x0, int y0, int x1, int y1, int colour);
  void add_outline(int x0, int y0, int x1, int y1, int colour);
};

// Where a font's glyphs put their pixels, measured once by drawing each
// character: a text's pixels lie from left to its length plus overhang
// across and from top to bottom down, from the place it is drawn at.
struct PanelFontExtent {
  FONT *font = nullptr;
  bool valid = false;
  bool measured = false;  // false: a glyph too big to measure, no boxes
  int left = 0, top = 0, bottom = 0, overhang = 0;
  int advance[256] = {};
};

// A rectangle of the panel, right and bottom edges left out.
struct PanelBox {
  int x0, y0, x1, y1;
  bool meets(const PanelBox &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const PanelBox &o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

// What the drawing keeps of the last panel drawn, to draw the next one only
// where it differs.
struct PanelDrawingMemory {
  PanelFontExtent extent;
  PanelMarks last;
  bool last_valid = false;
  BITMAP *last_panel = nullptr, *last_background = nullptr;
  FONT *last_font = nullptr;
  int last_width = 0, last_height = 0;
  std::vector<PanelBox> boxes;  // the places drawn again, kept for their room
  bool last_drawn_whole = true;
  uint64_t drawings = 0;  // how many panels have been drawn
};

// Draws the marks onto panel as copying (0,0) width x height of background
// onto it and drawing every mark in order in font f would. Keeps them as
// the last panel's.
void draw_panel_marks(BITMAP *panel, BITMAP *background, FONT *f, int width, int height, PanelMarks &marks);
// The places where the last panel drawn differs from the one drawn before
// it (none: the same pixels), or null when it was drawn whole and any
// pixel may differ; and how many panels have been drawn.
const std::vector<PanelBox> *last_panel_changes();
uint64_t panels_drawn();
// Draws the marks onto bitmap as they stand, nothing else.
void draw_marks_only(BITMAP *bitmap, FONT *f, const PanelMarks &marks);
// The next panel is drawn whole: the panel's or the background's pixels may
// have changed since the last.
void forget_last_panel();
// The fonts' glyphs are measured again when next drawn: a font may have
// been loaded anew where an old one was.
void forget_panel_fonts();
