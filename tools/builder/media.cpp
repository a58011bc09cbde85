// media.pak: the graphics datafile, made from content/media/media.txt. Every
// entry 0..105 is listed there with its kind and how it is made.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "builder.h"
#include "datafile_writer.h"
#include "fonts.h"
#include "media_painters.h"
#include "palette_source.h"
#include "pictures.h"
#include "samples.h"
#include "source_text.h"

namespace {

constexpr int media_entries = 106;

// Lives inside the function so that painters registered during static initialisation find a
// constructed map.
std::map<std::string, MediaPainter> &painters() {
  static std::map<std::string, MediaPainter> all;
  return all;
}

// Fonts by entry index, filled by build_media before any painter runs. media_art_font hands out
// pointers into this map; adding entries leaves them valid, clearing the map does not.
std::map<int, MonoFont> &built_fonts() {
  static std::map<int, MonoFont> all;
  return all;
}

struct EntrySource {
  // Zero means the entry has not been listed, which works because table lines count from 1. The
  // duplicate and missing checks both rest on it.
  int line = 0;
  std::string kind;
  std::vector<std::string> words;  // after the kind
};

bool parse_list(const std::string &w, std::vector<int> &out) {
  out.clear();
  std::size_t start = 0;
  // The test allows start to equal the length, so "2,3," passes its empty last piece to parse_int
  // instead of dropping it unseen.
  while (start <= w.size()) {
    std::size_t comma = w.find(',', start);
    int v;
    if (!parse_int(w.substr(start, comma == std::string::npos ? std::string::npos : comma - start), v)) return false;
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

bool make_font(const BuildContext &ctx, const std::string &path, int line, const EntrySource &src, MonoFont &font) {
  if (src.words.empty()) return build_error(path, line, "font needs a source file");
  if (!load_font_source(ctx.content("media/fonts/" + src.words[0]), font)) return false;
  // Options change the font in place, in the order they are written.
  for (std::size_t i = 1; i < src.words.size(); ++i) {
    const std::string &w = src.words[i];
    if (w == "bold") {
      make_bold(font);
    } else if (w == "double") {
      // A "tall" with nothing after it fails this test and ends up in the unknown option error.
      // Otherwise its row list is the next word, which the increment below consumes.
      smooth_double(font);
    } else if (w == "tall" && i + 1 < src.words.size()) {
      std::vector<int> rows;
      if (!parse_list(src.words[++i], rows)) return build_error(path, line, "tall needs rows like 2,3,5");
      repeat_rows(font, rows);
    } else {
      return build_error(path, line, "unknown font option '%s' (bold, double, tall R,R,...)", w.c_str());
    }
  }
  return true;
}

bool make_palette(const std::string &path, int line, const EntrySource &src, RGB *pal) {
  // Starts from the master palette, so load_master_palette must have succeeded before this is
  // called.
  for (int i = 0; i < PAL_SIZE; ++i) pal[i] = master_palette()[i];
  if (src.words.empty() || src.words[0] != "game")
    return build_error(path, line, "palette must be: game [tint R G B PERCENT]");
  if (src.words.size() == 1) return true;
  int r, g, b, pct;
  if (src.words.size() != 6 || src.words[1] != "tint" || !parse_int(src.words[2], r) || !parse_int(src.words[3], g) ||
      !parse_int(src.words[4], b) || !parse_int(src.words[5], pct) || r < 0 || r > 63 || g < 0 || g > 63 || b < 0 ||
      b > 63 || pct < 0 || pct > 100)
    return build_error(path, line, "expected: palette game tint R G B PERCENT (0..63, 0..100)");
  // Colour 0 keeps its master value. The others move towards the tint by pct percent, rounded
  // down: a channel of 40 with tint 10 at 25 percent gives (3000 + 250) / 100 = 32.
  for (int i = 1; i < PAL_SIZE; ++i) {
    pal[i].r = static_cast<unsigned char>((pal[i].r * (100 - pct) + r * pct) / 100);
    pal[i].g = static_cast<unsigned char>((pal[i].g * (100 - pct) + g * pct) / 100);
    pal[i].b = static_cast<unsigned char>((pal[i].b * (100 - pct) + b * pct) / 100);
  }
  return true;
}

bool make_sample(const std::string &path, int line, int index, const EntrySource &src, Sample8 &out) {
  if (src.words.empty()) return build_error(path, line, "sample needs a recipe");
  double pitch = 1, length = 1;
  // The entry's own index is the default seed, so entries sharing a recipe still get different
  // seeds unless the table sets one.
  int seed = index;
  for (std::size_t i = 1; i < src.words.size(); ++i) {
    const std::string &w = src.words[i];
    std::size_t eq = w.find('=');
    if (eq == std::string::npos) return build_error(path, line, "'%s' is not name=value", w.c_str());
    const std::string k = w.substr(0, eq), v = w.substr(eq + 1);
    char *end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // The empty check is needed because strtod stops at the terminator of an empty text, which
    // would otherwise pass as 0.
    if (v.empty() || *end) return build_error(path, line, "'%s' needs a number", w.c_str());
    // A known name with a value out of range falls through to the last branch, so it gives the
    // same error as an unknown name.
    if (k == "pitch" && d > 0.1 && d < 10) pitch = d;
    else if (k == "length" && d > 0.05 && d <= 2) length = d;
    else if (k == "seed") seed = static_cast<int>(d);
    else return build_error(path, line, "bad sample option '%s' (pitch 0.1..10, length 0.05..2, seed)", w.c_str());
  }
  if (!synthesise_sample(src.words[0], pitch, length, seed, out))
    return build_error(path, line, "unknown sample recipe '%s'", src.words[0].c_str());
  return true;
}

bool build_media(const BuildContext &ctx) {
  if (!load_master_palette(ctx)) return false;
  const std::string path = ctx.content("media/media.txt");
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return build_error(path, 0, "cannot open the media table");
  // The whole table is read and checked for gaps and duplicates before anything is made, so the
  // loops below can rely on each entry having a line and a known kind.
  std::vector<EntrySource> sources(media_entries);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    auto w = split_words(strip_comment(lines[n]));
    if (w.empty()) continue;
    int index;
    if (!parse_int(w[0], index) || index < 0 || index >= media_entries)
      return build_error(path, line, "an entry starts with its index 0..%d", media_entries - 1);
    if (sources[index].line) return build_error(path, line, "entry %d listed twice (first on line %d)", index, sources[index].line);
    if (w.size() < 2) return build_error(path, line, "entry %d has no kind", index);
    const std::string kind = w[1];
    if (kind != "picture" && kind != "palette" && kind != "font" && kind != "sample")
      return build_error(path, line, "unknown kind '%s' (picture, palette, font, sample)", kind.c_str());
    sources[index].line = line;
    sources[index].kind = kind;
    // id=NAME is the code's name for the entry (tools/names/media_names.cmake),
    // no part of it.
    for (std::size_t k = 2; k < w.size(); ++k) {
      // True only when the word begins with "id=". Such words are checked and then dropped, so
      // they can stand anywhere after the kind without shifting the arguments.
      if (w[k].rfind("id=", 0) != 0) {
        sources[index].words.push_back(w[k]);
        continue;
      }
      const std::string name = w[k].substr(3);
      if (!is_code_name(name)) return build_error(path, line, "id=%s: an id is a lower_snake_case name", name.c_str());
    }
  }
  for (int i = 0; i < media_entries; ++i)
    if (!sources[i].line) return build_error(path, static_cast<int>(lines.size()), "entry %d is missing", i);

  // Fonts first: the painters letter their pictures with them.
  built_fonts().clear();
  std::vector<DatafileEntry> entries(media_entries);
  for (int i = 0; i < media_entries; ++i) {
    if (sources[i].kind != "font") continue;
    entries[i].type = DAT_FONT;
    if (!make_font(ctx, path, sources[i].line, sources[i], entries[i].font)) return false;
    // The painters' map gets its own copy; the one in entries goes to the datafile.
    built_fonts()[i] = entries[i].font;
  }

  std::vector<PictureOp> ops;
  if (!load_pictures(ctx, ops)) return false;
  std::set<std::string> targets = {"tamgraph"};
  // Owns the bitmaps, while the entries only point at them. From here on errors set ok and leave
  // the loop instead of returning, so that the clean-up at the end is reached.
  std::vector<BITMAP *> bitmaps;
  bool ok = true;
  for (int i = 0; i < media_entries && ok; ++i) {
    const EntrySource &s = sources[i];
    DatafileEntry &e = entries[i];
    // Set for fonts too, although their data was made in the earlier loop.
    e.name = "E" + std::to_string(i);
    if (s.kind == "palette") {
      e.type = DAT_PALETTE;
      ok = make_palette(path, s.line, s, e.palette);
    } else if (s.kind == "sample") {
      e.type = DAT_SAMPLE;
      ok = make_sample(path, s.line, i, s, e.sample);
    } else if (s.kind == "picture") {
      int w = 0, h = 0;
      if (s.words.size() < 2 || !parse_int(s.words[0], w) || !parse_int(s.words[1], h) || w < 1 || h < 1 || w > 2048 ||
          h > 2048) {
        ok = build_error(path, s.line, "expected: picture W H [paint NAME [N]]");
        break;
      }
      BITMAP *b = create_bitmap_ex(8, w, h);
      if (!b) {
        ok = build_error(path, s.line, "out of memory");
        break;
      }
      bitmaps.push_back(b);
      // Allegro does not clear a new bitmap, so without this the unpainted pixels would hold
      // leftover memory and differ between builds.
      clear_to_color(b, 0);
      e.type = DAT_BITMAP;
      e.bitmap = b;
      // Collects a name for each picture entry, in the same form apply_pictures is given. The set
      // is complete only once the loop has run to its end.
      targets.insert("media:" + std::to_string(i));
      if (s.words.size() > 2) {
        int arg = 0;
        // The size words count too: four words mean a painter without a number, which then gets 0,
        // and five mean one with a number.
        if (s.words[2] != "paint" || s.words.size() < 4 || s.words.size() > 5 ||
            (s.words.size() == 5 && !parse_int(s.words[4], arg))) {
          ok = build_error(path, s.line, "expected: picture W H [paint NAME [N]]");
          break;
        }
        MediaPainter p = find_media_painter(s.words[3].c_str());
        if (!p) {
          ok = build_error(path, s.line, "no painter named '%s'", s.words[3].c_str());
          break;
        }
        p(b, arg);
      }
      // Runs after the painter, so picture operations draw over what it painted.
      ok = apply_pictures(ops, "media:" + std::to_string(i), b);
    }
  }
  // Skipped after an earlier failure, when targets would lack the entries not reached. A false
  // result here also keeps the datafile from being written.
  ok = ok && check_picture_targets(ops, targets);
  if (ok && !write_datafile(ctx.out("media.pak"), entries)) ok = build_error(ctx.out("media.pak"), 0, "cannot write");
  // Must come after write_datafile, which reads the pixels through the pointers in entries.
  for (BITMAP *b : bitmaps) destroy_bitmap(b);
  return ok;
}

}  // namespace

// Registering a name again replaces the earlier painter.
MediaPainterRegistrar::MediaPainterRegistrar(const char *name, MediaPainter paint) { painters()[name] = paint; }

MediaPainter find_media_painter(const char *name) {
  auto it = painters().find(name);
  return it == painters().end() ? nullptr : it->second;
}

// Gives null for an index that is not a font entry, and for every index until build_media has made
// the fonts.
const MonoFont *media_art_font(int index) {
  auto it = built_fonts().find(index);
  return it == built_fonts().end() ? nullptr : &it->second;
}

int art_text_width(const MonoFont &f, const char *text) {
  int w = 0;
  for (const char *p = text; *p; ++p) {
    // The cast keeps codes above 127 from turning negative where char is signed. With first = 32,
    // 'A' (65) picks glyph 33; a character the font lacks adds no width.
    const int c = static_cast<unsigned char>(*p) - f.first;
    if (c >= 0 && c < static_cast<int>(f.glyphs.size())) w += f.glyphs[c].w;
  }
  return w;
}

void draw_art_text(BITMAP *b, const MonoFont &f, const char *text, int x, int y, int colour) {
  // putpixel respects the bitmap's clipping, so text running over an edge is cut off rather than
  // written outside the bitmap. The colour is a palette index, as the pictures are 8 bits deep.
  each_ink(f, text, x, y, 1, [&](int px, int py) { putpixel(b, px, py, colour); });
}

BUILD_STEP(media, 200, build_media);
