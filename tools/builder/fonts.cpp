/*
 * Loads a text-grid font into a MonoFont and reshapes such fonts for other sizes and weights.
 * load_font_source fills glyphs 0..94 for the characters 32..126 and accepts the font only when
 * all are there. The transforms work in place on every glyph and can be chained, each building a
 * new glyph from the old one before replacing it.
 */
#include "fonts.h"

#include <algorithm>

#include "builder.h"
#include "source_text.h"

bool load_font_source(const std::string &path, MonoFont &font) {
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return build_error(path, 0, "cannot open the font");
  font = MonoFont();
  font.first = 32;
  font.glyphs.assign(95, FontGlyph());
  std::vector<bool> seen(95, false);
  int height = 0;
  // rows_left above 0 means that the next lines are pixels of glyph current; -1 means that no
  // glyph has begun.
  int current = -1, rows_left = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    // Pixel rows are handled before comments are stripped, since '#' is ink here.
    if (rows_left > 0) {
      std::string row = lines[n];
      while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
      FontGlyph &g = font.glyphs[current];
      if (row.empty()) return build_error(path, line, "empty glyph row");
      // The first row fixes the width. Width 0 can stand for "no row yet" because empty rows are
      // refused.
      if (g.w == 0) g.w = static_cast<int>(row.size());
      if (static_cast<int>(row.size()) != g.w)
        return build_error(path, line, "glyph row of %d characters, the glyph's first row has %d",
                           static_cast<int>(row.size()), g.w);
      for (char c : row) {
        if (c != '#' && c != '.') return build_error(path, line, "glyph rows hold only '#' and '.'");
        g.ink.push_back(c == '#');
      }
      --rows_left;
      continue;
    }
    const auto w = split_words(strip_comment(lines[n]));
    if (w.empty()) continue;
    if (w[0] == "height") {
      if (w.size() != 2 || !parse_int(w[1], height) || height < 1 || height > 64 || current >= 0)
        return build_error(path, line, "expected 'height N' (1..64) before the glyphs");
      continue;
    }
    if (w[0] == "glyph") {
      if (height == 0) return build_error(path, line, "'height' must come first");
      if (w.size() != 2) return build_error(path, line, "expected: glyph C (one character or a decimal code)");
      int code;
      // A single character stands for itself: "glyph 7" is the digit 7 (code 55), while "glyph 65"
      // is the letter A.
      if (w[1].size() == 1) code = static_cast<unsigned char>(w[1][0]);
      else if (!parse_int(w[1], code)) return build_error(path, line, "'%s' is no character", w[1].c_str());
      if (code < 32 || code > 126) return build_error(path, line, "glyph code %d outside 32..126", code);
      current = code - 32;
      if (seen[current]) return build_error(path, line, "glyph %d given twice", code);
      seen[current] = true;
      font.glyphs[current].h = height;
      rows_left = height;
      continue;
    }
    return build_error(path, line, "unknown line '%s'", w[0].c_str());
  }
  if (rows_left > 0) return build_error(path, static_cast<int>(lines.size()), "the last glyph is short of rows");
  for (int i = 0; i < 95; ++i)
    if (!seen[i]) return build_error(path, static_cast<int>(lines.size()), "glyph %d is missing", i + 32);
  return true;
}

// Inks into a fresh glyph, so a pixel spreads by one column only: "#.." becomes "##..".
void make_bold(MonoFont &font) {
  for (FontGlyph &g : font.glyphs) {
    FontGlyph b;
    b.w = g.w + 1;
    b.h = g.h;
    b.ink.assign(static_cast<std::size_t>(b.w) * b.h, 0);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        if (g.ink[y * g.w + x]) b.ink[y * b.w + x] = b.ink[y * b.w + x + 1] = 1;
    g = b;
  }
}

// Row numbers refer to the glyph before the change. Listing a row twice still gives two copies,
// and numbers beyond the height do nothing: 5 rows with {1, 3} become 7.
void repeat_rows(MonoFont &font, const std::vector<int> &rows) {
  for (FontGlyph &g : font.glyphs) {
    FontGlyph t;
    t.w = g.w;
    for (int y = 0; y < g.h; ++y) {
      const int copies = std::count(rows.begin(), rows.end(), y) ? 2 : 1;
      for (int c = 0; c < copies; ++c) {
        t.ink.insert(t.ink.end(), g.ink.begin() + y * g.w, g.ink.begin() + (y + 1) * g.w);
        ++t.h;
      }
    }
    g = t;
  }
}

void smooth_double(MonoFont &font) {
  for (FontGlyph &g : font.glyphs) {
    // Pixels outside the glyph count as blank. This reads g itself, so g may be replaced only once
    // d is complete.
    auto at = [&](int x, int y) -> int { return x < 0 || y < 0 || x >= g.w || y >= g.h ? 0 : g.ink[y * g.w + x]; };
    FontGlyph d;
    d.w = g.w * 2;
    d.h = g.h * 2;
    d.ink.assign(static_cast<std::size_t>(d.w) * d.h, 0);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        // a is above, b right, c left and e below. For a blank pixel with ink above and left only,
        // a = c = 1 and b = e = 0: just the top left quarter is inked, which fills the step of a
        // diagonal.
        const int p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), e = at(x, y + 1);
        int p1 = p, p2 = p, p3 = p, p4 = p;
        if (c == a && c != e && a != b) p1 = a;
        if (a == b && a != c && b != e) p2 = b;
        if (e == c && e != b && c != a) p3 = c;
        if (b == e && b != a && e != c) p4 = e;
        d.ink[(2 * y) * d.w + 2 * x] = static_cast<unsigned char>(p1);
        d.ink[(2 * y) * d.w + 2 * x + 1] = static_cast<unsigned char>(p2);
        d.ink[(2 * y + 1) * d.w + 2 * x] = static_cast<unsigned char>(p3);
        d.ink[(2 * y + 1) * d.w + 2 * x + 1] = static_cast<unsigned char>(p4);
      }
    g = d;
  }
}
