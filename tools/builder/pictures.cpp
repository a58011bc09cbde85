/*
 * Turns picture text into a flat list of operations and later replays that list on bitmaps.
 * Parsing resolves colours and source names at once, so the palette's ramps must already be loaded
 * and a picture must be complete before a copy can name it. The table of placed names is shared by
 * all files of a load and emptied at its start. Canvas sizes are unknown while parsing, so whether
 * a rectangle fits is checked only on replay, where each operation sees the results of those
 * before it.
 */
#include "pictures.h"

#include <map>

#include "palette_source.h"
#include "source_text.h"

namespace {

// Where a completed picture lies; a copy takes its source rectangle from here instead of from four
// numbers.
struct Placed {
  std::string target;
  int x, y, w, h;
};
std::map<std::string, Placed> &placed_names() {
  static std::map<std::string, Placed> all;
  return all;
}

bool valid_target(const std::string &t) {
  if (t == "tamgraph") return true;
  if (t.rfind("media:", 0) != 0) return false;
  int n;
  return parse_int(t.substr(6), n) && n >= 0 && n <= 105;
}

// The accepted range is 33..126, which also keeps the character a valid index into the 128-entry
// legends.
bool is_legend_char(const std::string &w) {
  return w.size() == 1 && w[0] > ' ' && w[0] < 127;
}

// A source given as a placed name or as X Y W H; advances i past it.
bool parse_source(const std::vector<std::string> &w, std::size_t &i, const std::string &target, PictureOp &op,
                  std::string &why) {
  // Names are tried before numbers. On failure i stays put, though op may already hold some of the
  // numbers read.
  if (i < w.size() && placed_names().count(w[i])) {
    const Placed &p = placed_names()[w[i]];
    if (p.target != target) {
      why = "picture '" + w[i] + "' lies on " + p.target + ", not on " + target;
      return false;
    }
    op.x = p.x, op.y = p.y, op.w = p.w, op.h = p.h;
    ++i;
    return true;
  }
  if (i + 4 <= w.size() && parse_int(w[i], op.x) && parse_int(w[i + 1], op.y) && parse_int(w[i + 2], op.w) &&
      parse_int(w[i + 3], op.h)) {
    if (op.w <= 0 || op.h <= 0) {
      why = "the source size must be positive";
      return false;
    }
    i += 4;
    return true;
  }
  why = i < w.size() ? "'" + w[i] + "' is no placed picture and no X Y W H" : "missing source";
  return false;
}

// The words of a directive line. A word starting with '#' begins a comment,
// except the legend character of a 'key' line, which may be '#' itself.
std::vector<std::string> directive_words(const std::string &line) {
  std::vector<std::string> w = split_words(line);
  // For a key line the search starts at word 2, so "key # 12 # dark" keeps "key", "#" and "12" and
  // drops the rest.
  const std::size_t first_comment = !w.empty() && w[0] == "key" ? 2 : 0;
  for (std::size_t i = first_comment; i < w.size(); ++i)
    if (w[i][0] == '#') {
      w.resize(i);
      break;
    }
  return w;
}

}  // namespace

void reset_picture_names() { placed_names().clear(); }

bool parse_picture_file(const std::string &path, std::vector<PictureOp> &ops) {
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return build_error(path, 0, "cannot open");
  std::string target = "tamgraph";
  // An entry is -2 when undefined, -1 for a pixel to leave alone, or a palette index 0..255.
  short file_legend[128];
  for (short &c : file_legend) c = -2;  // -2: not in the legend
  // Working copy for the current picture, so keys given inside it don't reach later pictures.
  short legend[128];

  // The picture being read.
  bool in_picture = false;
  bool have_at = false, have_size = false;
  PictureOp pic;
  std::string pic_name;
  // Stays -1 until 'pixels' is seen, then counts down from the height to 0.
  int rows_left = -1;  // >= 0 while reading pixel rows

  // Does nothing when no picture is open. Otherwise it demands that all rows were read, and only
  // then stores the operation and makes the name known. If 'pixels' never came, the full height is
  // reported as missing.
  auto finish_picture = [&](int line) -> bool {
    if (!in_picture) return true;
    if (rows_left != 0)
      return build_error(path, line, "picture '%s' needs %d more pixel rows", pic_name.c_str(),
                         rows_left < 0 ? pic.h : rows_left);
    ops.push_back(pic);
    placed_names()[pic_name] = {pic.target, pic.x, pic.y, pic.w, pic.h};
    in_picture = false;
    return true;
  };

  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    const std::string &raw = lines[n];
    // Rows are taken before any directive or comment handling, so '#' can be a pixel here and a
    // blank line is an error, not a gap.
    if (in_picture && rows_left > 0) {
      std::string row = raw;
      while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
      std::size_t lead = 0;
      while (lead < row.size() && (row[lead] == ' ' || row[lead] == '\t')) ++lead;
      row = row.substr(lead);
      if (static_cast<int>(row.size()) != pic.w)
        return build_error(path, line, "pixel row of %d characters, picture '%s' is %d wide",
                           static_cast<int>(row.size()), pic_name.c_str(), pic.w);
      // Rows fill from the top: with a height of 8, rows_left 8 is row 0 and rows_left 1 is row 7.
      const int y = pic.h - rows_left;
      for (int x = 0; x < pic.w; ++x) {
        unsigned char ch = static_cast<unsigned char>(row[x]);
        // Bytes of 128 and up would index past the legend, so they count as undefined.
        short c = ch < 128 ? legend[ch] : -2;
        if (c == -2) return build_error(path, line, "character '%c' (column %d) is not in the legend", row[x], x + 1);
        pic.pixels[y * pic.w + x] = c;
      }
      // The last row closes the picture by itself, so the next line is read as a directive again.
      if (--rows_left == 0 && !finish_picture(line)) return false;
      continue;
    }
    const std::vector<std::string> w = directive_words(raw);
    if (w.empty()) continue;
    const std::string &cmd = w[0];
    std::string why;
    if (cmd == "picture") {
      // A complete picture has already closed itself, so this call fails only when the previous
      // one lacks rows.
      if (!finish_picture(line)) return false;
      if (w.size() != 2) return build_error(path, line, "expected: picture NAME");
      if (placed_names().count(w[1])) return build_error(path, line, "picture name '%s' used twice", w[1].c_str());
      in_picture = true;
      have_at = have_size = false;
      rows_left = -1;
      pic = PictureOp();
      pic.kind = PictureOp::draw;
      pic.file = path;
      pic.line = line;
      pic.target = target;
      pic_name = w[1];
      // Takes the file's keys as they stand now; a file key given further down affects only the
      // pictures after it.
      for (int i = 0; i < 128; ++i) legend[i] = file_legend[i];
    } else if (cmd == "sheet") {
      if (in_picture) return build_error(path, line, "'sheet' inside picture '%s'", pic_name.c_str());
      if (w.size() != 2 || !valid_target(w[1]))
        return build_error(path, line, "expected: sheet tamgraph | sheet media:N (N 0..105)");
      // Holds for all following operations until the next 'sheet' or the end of the file.
      target = w[1];
    } else if (cmd == "key") {
      if (w.size() != 3 || !is_legend_char(w[1]))
        return build_error(path, line, "expected: key CHAR COLOUR (one printable non-blank character)");
      short c;
      if (w[2] == "keep") {
        c = -1;
      } else {
        int idx;
        if (!parse_colour(w[2], idx, why)) return build_error(path, line, "%s", why.c_str());
        c = static_cast<short>(idx);
      }
      (in_picture ? legend : file_legend)[static_cast<unsigned char>(w[1][0])] = c;
    } else if (cmd == "at" || cmd == "size") {
      if (!in_picture) return build_error(path, line, "'%s' outside a picture", cmd.c_str());
      int a, b;
      if (w.size() != 3 || !parse_int(w[1], a) || !parse_int(w[2], b))
        return build_error(path, line, "expected: %s X Y", cmd.c_str());
      if (cmd == "at") {
        if (a < 0 || b < 0) return build_error(path, line, "negative position");
        pic.x = a, pic.y = b, have_at = true;
      } else {
        if (a <= 0 || b <= 0 || a > 4096 || b > 4096) return build_error(path, line, "size must be 1..4096");
        pic.w = a, pic.h = b, have_size = true;
      }
    } else if (cmd == "pixels") {
      if (!in_picture) return build_error(path, line, "'pixels' outside a picture");
      if (!have_at || !have_size) return build_error(path, line, "picture '%s' needs 'at' and 'size' before its pixels", pic_name.c_str());
      if (w.size() != 1) return build_error(path, line, "'pixels' takes nothing after it");
      pic.pixels.assign(static_cast<std::size_t>(pic.w) * pic.h, 0);
      rows_left = pic.h;
    } else if (cmd == "copy" || cmd == "recolour") {
      if (!finish_picture(line)) return false;
      PictureOp op;
      op.kind = cmd == "copy" ? PictureOp::copy : PictureOp::recolour;
      op.file = path;
      op.line = line;
      op.target = target;
      std::size_t i = 1;
      // Starts after the directive word and leaves i on the word that must be "to".
      if (!parse_source(w, i, target, op, why)) return build_error(path, line, "%s", why.c_str());
      if (i + 3 > w.size() || w[i] != "to" || !parse_int(w[i + 1], op.to_x) || !parse_int(w[i + 2], op.to_y) ||
          op.to_x < 0 || op.to_y < 0)
        return build_error(path, line, "expected: %s SOURCE to X Y%s", cmd.c_str(),
                           op.kind == PictureOp::recolour ? " map A>B ..." : "");
      i += 3;
      // Starting from the identity lets a plain copy use the same replay loop as a recolouring,
      // and colours without a mapping pass through.
      for (int c = 0; c < 256; ++c) op.map[c] = static_cast<short>(c);
      if (op.kind == PictureOp::recolour) {
        if (i >= w.size() || w[i] != "map" || i + 1 >= w.size())
          return build_error(path, line, "recolour needs: map A>B ...");
        // Each entry maps an original colour, without chaining: "5>6 6>7" turns 5 into 6, not 7.
        // If two entries set the same source index, the later one wins.
        for (++i; i < w.size(); ++i) {
          std::size_t gt = w[i].find('>');
          if (gt == std::string::npos) return build_error(path, line, "'%s' is not A>B", w[i].c_str());
          std::string from = w[i].substr(0, gt), to = w[i].substr(gt + 1);
          int fa, fb, ta, tb;
          // Whole ramps are mapped only if both sides are bare ramp names. In a mixed entry such
          // as 12>NAME, the name means just its first index.
          if (from.find(':') == std::string::npos && to.find(':') == std::string::npos && find_ramp(from, fa, fb) &&
              find_ramp(to, ta, tb)) {
            // Entries are paired by offset, and a shorter target repeats its last one: 16..23 onto
            // 40..43 gives 16>40, 17>41, 18>42, and 19 to 23 all become 43.
            for (int k = 0; fa + k <= fb; ++k) op.map[fa + k] = static_cast<short>(ta + (k < tb - ta ? k : tb - ta));
            continue;
          }
          int a, b;
          if (!parse_colour(from, a, why) || !parse_colour(to, b, why))
            return build_error(path, line, "%s", why.c_str());
          op.map[a] = static_cast<short>(b);
        }
      } else if (i != w.size()) {
        return build_error(path, line, "unexpected '%s' after the copy", w[i].c_str());
      }
      ops.push_back(op);
    } else {
      return build_error(path, line, "unknown directive '%s'", cmd.c_str());
    }
  }
  // Catches a file that ends inside a picture; past this check no picture is open and the final
  // call simply succeeds.
  if (in_picture && rows_left != 0)
    return build_error(path, static_cast<int>(lines.size()), "picture '%s' is not finished", pic_name.c_str());
  return finish_picture(static_cast<int>(lines.size()));
}

bool load_pictures(const BuildContext &ctx, std::vector<PictureOp> &ops) {
  reset_picture_names();
  ops.clear();
  // Sheets come before media, and this order is also the drawing order within a target.
  for (const char *dir : {"sheets", "media"}) {
    for (const std::string &rel : list_files(ctx.content(dir), ".pic"))
      if (!parse_picture_file(ctx.content(dir) + "/" + rel, ops)) return false;
  }
  return true;
}

// Operations for other targets are skipped silently. A failure stops at once, leaving the earlier
// operations already drawn on the canvas.
bool apply_pictures(const std::vector<PictureOp> &ops, const std::string &target, BITMAP *canvas) {
  for (const PictureOp &op : ops) {
    if (op.target != target) continue;
    // Touching the edge is allowed: on a canvas 320 wide, x 300 with width 20 fits and x 301 does
    // not.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x + op.w <= canvas->w && y + op.h <= canvas->h; };
    if (!inside(op.x, op.y))
      return build_error(op.file, op.line, "rectangle (%d,%d) %dx%d leaves %s (%dx%d)", op.x, op.y, op.w, op.h,
                         target.c_str(), canvas->w, canvas->h);
    if (op.kind == PictureOp::draw) {
      for (int y = 0; y < op.h; ++y)
        for (int x = 0; x < op.w; ++x) {
          short c = op.pixels[y * op.w + x];
          if (c >= 0) canvas->line[op.y + y][op.x + x] = static_cast<unsigned char>(c);
        }
      continue;
    }
    if (!inside(op.to_x, op.to_y))
      return build_error(op.file, op.line, "destination (%d,%d) %dx%d leaves %s (%dx%d)", op.to_x, op.to_y, op.w,
                         op.h, target.c_str(), canvas->w, canvas->h);
    // The source is read out in full before anything is written; otherwise overlapping rectangles
    // would pick up pixels already replaced.
    std::vector<unsigned char> buf(static_cast<std::size_t>(op.w) * op.h);
    for (int y = 0; y < op.h; ++y)
      for (int x = 0; x < op.w; ++x) buf[y * op.w + x] = canvas->line[op.y + y][op.x + x];
    for (int y = 0; y < op.h; ++y)
      for (int x = 0; x < op.w; ++x)
        canvas->line[op.to_y + y][op.to_x + x] = static_cast<unsigned char>(op.map[buf[y * op.w + x]]);
  }
  return true;
}

// Needed because replay just passes over operations whose target it isn't asked for, so a picture
// for an unknown target would vanish without an error.
bool check_picture_targets(const std::vector<PictureOp> &ops, const std::set<std::string> &known) {
  for (const PictureOp &op : ops)
    if (!known.count(op.target))
      return build_error(op.file, op.line, "%s is not a picture of this build", op.target.c_str());
  return true;
}
