/*
 * Reads the master palette text into one shared table of 256 colours plus a table of named index
 * ranges, then answers colour questions from them. Loading has to come first: the lookups test
 * nothing, so before it the colours are all zero and no ramp is found. Colour words and brightness
 * recolouring both go through the ramp lookup, while brightness is computed from the stored
 * channels.
 */
#include "palette_source.h"

#include <map>
#include <vector>

#include "source_text.h"

namespace {

PALETTE palette_rgb;
bool palette_loaded = false;

// Both ends are inclusive and lie in 1..255, so index 0 never belongs to a ramp.
struct Ramp {
  int first, last;
};
std::map<std::string, Ramp> &ramps() {
  static std::map<std::string, Ramp> all;
  return all;
}

// The weights add up to 100, so channels of 0..63 give 0..63 again; pure red (63, 0, 0) gives 1890
// / 100 = 18.
int brightness(const RGB &c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

}  // namespace

bool load_master_palette(const BuildContext &ctx) {
  if (palette_loaded) return true;
  const std::string path = ctx.content("palette/game.pal");
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return build_error(path, 0, "cannot open the master palette");
  int next = 0;
  std::map<std::string, int> names;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    auto w = split_words(strip_comment(lines[n]));
    if (w.empty()) continue;
    if (w[0] == "ramp") {
      int a, b;
      if (w.size() != 4 || !parse_int(w[2], a) || !parse_int(w[3], b) || a < 1 || b > 255 || a > b)
        return build_error(path, line, "expected: ramp NAME FIRST LAST with 1 <= FIRST <= LAST <= 255");
      if (ramps().count(w[1])) return build_error(path, line, "ramp %s named twice", w[1].c_str());
      ramps()[w[1]] = {a, b};
      continue;
    }
    // The build writes the names into a header for the code; here they are only checked.
    if (w[0] == "name") {
      int a, b;
      // With three words the last word is also w[2], so b equals a and a single index passes as a
      // range of one.
      if ((w.size() != 3 && w.size() != 4) || !parse_int(w[2], a) || !parse_int(w[w.size() - 1], b) || a < 0 ||
          b > 255 || a > b)
        return build_error(path, line, "expected: name NAME INDEX or name NAME FIRST LAST, indices 0..255");
      if (!is_code_name(w[1])) return build_error(path, line, "'%s' is not a lower_snake_case name", w[1].c_str());
      if (!names.emplace(w[1], line).second) return build_error(path, line, "name %s given twice", w[1].c_str());
      continue;
    }
    int r, g, b;
    if (w.size() != 3 || !parse_int(w[0], r) || !parse_int(w[1], g) || !parse_int(w[2], b) || r < 0 ||
        r > 63 || g < 0 || g > 63 || b < 0 || b > 63)
      return build_error(path, line, "expected: r g b, each 0..63");
    if (next > 255) return build_error(path, line, "more than 256 colours");
    palette_rgb[next].r = static_cast<unsigned char>(r);
    palette_rgb[next].g = static_cast<unsigned char>(g);
    palette_rgb[next].b = static_cast<unsigned char>(b);
    palette_rgb[next].filler = 0;
    ++next;
  }
  if (next != 256) return build_error(path, static_cast<int>(lines.size()), "%d colours, need 256", next);
  // Set only once all 256 colours are in, so a failed load is never taken for a finished one.
  palette_loaded = true;
  return true;
}

const RGB *master_palette() { return palette_rgb; }

bool find_ramp(const std::string &name, int &first, int &last) {
  auto it = ramps().find(name);
  if (it == ramps().end()) return false;
  first = it->second.first;
  last = it->second.last;
  return true;
}

// The mask keeps the lookup inside the table: 256 reads entry 0.
int palette_brightness(int c) { return brightness(palette_rgb[c & 255]); }

// Without a colon a number is tried first, then a bare ramp name, which stands for the ramp's
// first index. With a colon the offset counts from that first index: for a ramp 16..31, NAME:15
// gives 31 and NAME:16 is refused.
bool parse_colour(const std::string &word, int &index, std::string &why) {
  std::size_t colon = word.find(':');
  if (colon == std::string::npos) {
    if (!parse_int(word, index) || index < 0 || index > 255) {
      int a, b;
      if (find_ramp(word, a, b)) {
        index = a;
        return true;
      }
      why = "colour '" + word + "' is neither 0..255 nor a ramp";
      return false;
    }
    return true;
  }
  int a, b, k;
  std::string name = word.substr(0, colon);
  if (!find_ramp(name, a, b)) {
    why = "no ramp named '" + name + "'";
    return false;
  }
  if (!parse_int(word.substr(colon + 1), k) || k < 0 || a + k > b) {
    why = "'" + word + "' lies outside the ramp " + name;
    return false;
  }
  index = a + k;
  return true;
}

int recolour_by_brightness(int c, const std::string &ramp) {
  if (c == 0) return 0;
  int a = 0, b = 0;
  // An unknown ramp leaves the colour as it was and reports nothing.
  if (!find_ramp(ramp, a, b)) return c;
  // The ramps run from light to dark; pick the entry of nearest brightness.
  const int want = brightness(palette_rgb[c]);
  int best = a, best_diff = 1 << 30;
  for (int i = a; i <= b; ++i) {
    int d = brightness(palette_rgb[i]) - want;
    if (d < 0) d = -d;
    // The strict comparison lets the lowest index win a tie.
    if (d < best_diff) best = i, best_diff = d;
  }
  return best;
}
