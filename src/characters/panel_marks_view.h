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

// Draws the marks onto panel as copying (0,0) width x height of background
// onto it and drawing every mark in order in font f would. Keeps them as
// the last panel's.
void draw_panel_marks(BITMAP *panel, BITMAP *background, FONT *f, int width, int height, PanelMarks &marks);
// Draws the marks onto bitmap as they stand, nothing else.
void draw_marks_only(BITMAP *bitmap, FONT *f, const PanelMarks &marks);
// The next panel is drawn whole: the panel's or the background's pixels may
// have changed since the last.
void forget_last_panel();
// The fonts' glyphs are measured again when next drawn: a font may have
// been loaded anew where an old one was.
void forget_panel_fonts();
