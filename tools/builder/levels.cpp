// Level sources: content/levels/**/*.lvl → Levels/<name>.al2 (packed level
// maps) and Levels/<NAME>.li (packed light maps); sources under fixtures/
// go to fixtures/ instead. The grammar is in content/levels/README.md.
#include <allegro.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/game.h"
#include "bestiary/creature_template.h"
#include "builder.h"
#include "items/item_generation.h"
#include "levels/battle_kinds.h"
#include "levels/level_files.h"
#include "levels/level_records.h"
#include "levels/level_table.h"
#include "levels_generate.h"
#include "map_turn/fresh_level.h"
#include "source_text.h"
#include "world_data/level_tiers.h"

namespace {

constexpr int ground_capacity = 600;

// Written to the .al2 file as it lies in memory, so the order and size of these arrays are the
// file format. The map has 97 x 97 cells, indexed x * 97 + y, of which the sources fill 96 x 96.
struct LevelImage {
  uint32_t map[97 * 97];
  Item items[ground_capacity];
  CellNote notes[cell_note_capacity];
  LevelNpc npcs[level_npc_capacity];
};
// Stops the build when a change to one of the record types would alter the file size.
static_assert(sizeof(LevelImage) == level_map_file_size);

// All state of the source being compiled. The helpers report errors at file and line, so whoever
// moves through the lines must keep line up to date.
struct Source {
  std::string file;
  int line = 0;
  std::vector<std::string> lines;
  // A symbol mapped to -1 leaves the cell beneath it unchanged, which lets a patch have holes.
  std::map<char, int> legend;  // -1 = keep
  LevelGrid grid;
  int32_t light[97 * 97];
  int item_count = 0, note_count = 0, npc_count = 0;
  int tier = 1;  // of the level's random items; fixtures count as tier 1
  std::string light_name;
  bool lit_any = false;
};

// Words of a line, with "texts" kept whole (quotes removed, \" and \\ read);
// a '#' that starts a word outside a text ends the line.
bool split(Source &s, const std::string &text, std::vector<std::string> &words) {
  std::string why;
  if (!split_quoted_words(text, words, false, why)) return build_error(s.file, s.line, "%s", why.c_str());
  return true;
}

// The value is stored before its range is tested, so callers must stop on false and not go on with
// v.
bool number(Source &s, const std::string &w, int &v, int lo, int hi, const char *what) {
  if (!parse_int(w, v)) return build_error(s.file, s.line, "%s: '%s' is not a number", what, w.c_str());
  if (v < lo || v > hi) return build_error(s.file, s.line, "%s %d is outside %d..%d", what, v, lo, hi);
  return true;
}

// Cells run 0..95 although the file's arrays are 97 wide; the last column and row are out of reach
// for a source.
bool cell_pair(Source &s, const std::string &wx, const std::string &wy, int &x, int &y) {
  return number(s, wx, x, 0, 95, "x") && number(s, wy, y, 0, 95, "y");
}

bool block_number(Source &s, const std::string &w, int &b) { return number(s, w, b, 0, 1499, "Block"); }

// key=value options after the fixed words.
bool options(Source &s, const std::vector<std::string> &words, std::size_t from,
             std::map<std::string, std::string> &out, const std::set<std::string> &allowed) {
  // Only the first '=' splits, so a value may hold more of them. When a key is repeated, the last
  // value wins.
  for (std::size_t i = from; i < words.size(); ++i) {
    std::size_t eq = words[i].find('=');
    if (eq == std::string::npos) return build_error(s.file, s.line, "'%s' is not key=value", words[i].c_str());
    std::string key = words[i].substr(0, eq);
    if (!allowed.count(key)) return build_error(s.file, s.line, "unknown field '%s'", key.c_str());
    out[key] = words[i].substr(eq + 1);
  }
  return true;
}

// Works on the raw line because the word splitter would take a '#' symbol for a comment. In
// "legend # 12" the symbol is character 7 and " 12" is split as the rest.
bool read_legend_line(Source &s, const std::string &raw) {
  // "legend C VALUE": the symbol sits right after one blank and may be '#'.
  std::size_t p = raw.find("legend");
  if (p == std::string::npos || p + 8 > raw.size() || raw[p + 6] != ' ')
    return build_error(s.file, s.line, "legend needs a symbol and a Block number");
  char symbol = raw[p + 7];
  if (symbol == ' ' || symbol == '\t') return build_error(s.file, s.line, "a legend symbol cannot be blank");
  std::vector<std::string> rest;
  if (!split(s, raw.substr(p + 8), rest)) return false;
  if (rest.size() != 1) return build_error(s.file, s.line, "legend needs exactly one value after the symbol");
  if (rest[0] == "keep") {
    s.legend[symbol] = -1;
    return true;
  }
  int b;
  if (!block_number(s, rest[0], b)) return false;
  // A symbol given again takes the new value for the grids that follow; cells already painted keep
  // theirs.
  s.legend[symbol] = b;
  return true;
}

// Reads into a Source of its own, so that errors inside name the legend file and its line. Only a
// missing file is reported against the level that asked for it.
bool read_legend_file(Source &s, const std::string &path) {
  Source f;
  f.file = path;
  if (!read_source_lines(path, f.lines)) return build_error(s.file, s.line, "cannot read %s", path.c_str());
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    f.line = static_cast<int>(i + 1);
    std::string t = strip_comment(f.lines[i]);
    if (t.rfind("legend ", 0) == 0) {
      if (!read_legend_line(f, f.lines[i])) return false;
    } else if (!t.empty() && f.lines[i].find_first_not_of(" \t") != std::string::npos &&
               f.lines[i][f.lines[i].find_first_not_of(" \t")] != '#') {
      return build_error(f.file, f.line, "a legend file holds only legend lines");
    }
  }
  // Merged once the whole file has been read; its symbols replace those of the same name set
  // earlier in the level.
  for (auto &kv : f.legend) s.legend[kv.first] = kv.second;
  return true;
}

// The rows of a grid block up to `end`; `width` 0 takes the first row's.
bool grid_rows(Source &s, std::size_t &i, std::vector<std::string> &rows) {
  rows.clear();
  // Enters with i on the directive's line and leaves with it on the 'end' line, so the caller's
  // own step goes on right after the grid. s.line moves along, so callers save the directive's
  // line first.
  for (++i; i < s.lines.size(); ++i) {
    s.line = static_cast<int>(i + 1);
    std::string row = s.lines[i];
    // Rows are kept raw, as '#' may be a symbol in them. This also means that blanks at the end of
    // a row count towards its width.
    if (strip_comment(row) == "end") return true;
    rows.push_back(row);
  }
  return build_error(s.file, s.line, "the grid has no 'end'");
}

// Row r of the grid stands on source line first_line + 1 + r, which is how errors find their line.
// Blanks cannot be legend symbols, so a blank inside a row is reported as unknown.
bool paint_rows(Source &s, const std::vector<std::string> &rows, int x0, int y0, int first_line) {
  if (rows.empty()) return build_error(s.file, first_line, "the grid is empty");
  std::size_t width = rows[0].size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int line = first_line + 1 + static_cast<int>(r);
    if (rows[r].size() != width) return build_error(s.file, line, "rows of a grid must have one width");
    // Both limits let the grid touch the last cell, 95: a patch at x 90 may be 6 wide but not 7.
    if (y0 + static_cast<int>(r) > 95 || x0 + static_cast<int>(width) > 96)
      return build_error(s.file, line, "the grid reaches past the map");
    for (std::size_t c = 0; c < width; ++c) {
      auto it = s.legend.find(rows[r][c]);
      if (it == s.legend.end()) return build_error(s.file, line, "symbol '%c' is not in the legend", rows[r][c]);
      if (it->second >= 0) s.grid.cell[x0 + c][y0 + r] = it->second;
    }
  }
  return true;
}

bool ensure_creature_table() {
  // The table is filled once per run and shared by all levels.
  static bool ready = false;
  if (ready) return true;
  // Filling the table writes its listing into the working directory: do it
  // in a scratch directory of our own.
  std::error_code ec;
  // The process number in the name keeps two builders running at the same time out of each other's
  // directory.
  auto scratch = std::filesystem::temp_directory_path(ec) / ("tamv_levels_" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  auto here = std::filesystem::current_path(ec);
  std::filesystem::current_path(scratch, ec);
  game.init_creature_templates();
  // Go back before the scratch directory is removed, and before anything else runs: relative
  // content and output paths depend on the working directory.
  std::filesystem::current_path(here, ec);
  std::filesystem::remove_all(scratch, ec);
  ready = true;
  return true;
}

// Takes the next free record and fills it while checking. A failure may leave it half filled,
// which does no harm because the whole level is then abandoned unwritten.
bool read_npc(Source &s, LevelImage &img, const std::vector<std::string> &w) {
  if (w.size() < 4) return build_error(s.file, s.line, "npc needs KIND X Y");
  if (s.npc_count >= level_npc_capacity) return build_error(s.file, s.line, "more than 100 people");
  int kind, x, y;
  if (!number(s, w[1], kind, 1, creature_template_count - 1, "creature kind") || !cell_pair(s, w[2], w[3], x, y))
    return false;
  std::map<std::string, std::string> o;
  if (!options(s, w, 4, o, {"name", "talk", "state", "battle", "portrait", "group", "aware"})) return false;
  LevelNpc &n = img.npcs[s.npc_count++];
  std::memset(&n, 0, sizeof n);
  n.template_ = kind;
  n.x = x;
  n.y = y;
  // The kind of battle unless battle= gives another.
  n.battle_kind = battle_kind_group;
  int v;
  if (o.count("talk") && !number(s, o["talk"], n.talk_variant, -100000, 100000, "talk")) return false;
  if (o.count("state") && !number(s, o["state"], n.state, 0, 5, "state")) return false;
  if (o.count("battle") && !number(s, o["battle"], n.battle_kind, 0, 100000, "battle")) return false;
  if (o.count("aware") && !number(s, o["aware"], n.aware, 0, 1, "aware")) return false;
  if (o.count("name")) {
    if (o["name"].size() > 39) return build_error(s.file, s.line, "a name has at most 39 characters");
    std::snprintf(n.name, sizeof n.name, "%s", o["name"].c_str());
  }
  if (o.count("portrait")) {
    std::string p = o["portrait"];
    std::size_t comma = p.find(',');
    if (comma == std::string::npos) return build_error(s.file, s.line, "portrait=X,Y");
    if (!number(s, p.substr(0, comma), n.portrait_x, 0, 1300, "portrait x") ||
        !number(s, p.substr(comma + 1), n.portrait_y, 0, 700, "portrait y"))
      return false;
  }
  // The creature table is needed only to supply a missing name or portrait, so a person who has
  // both does not cause it to be filled.
  if (!o.count("portrait") || !o.count("name")) {
    ensure_creature_table();
    const CreatureTemplate &t = creature_templates[kind];
    if (!o.count("portrait")) {
      n.portrait_x = t.ImageX;
      n.portrait_y = t.ImageY;
    }
    if (!o.count("name")) std::snprintf(n.name, sizeof n.name, "%s", t.Name);
  }
  // A list of kinds, each with an optional count: "3*2,7" gives the group 3, 3, 7 with size 3.
  if (o.count("group")) {
    std::string g = o["group"];
    std::size_t start = 0;
    // With <=, the part after a trailing comma is still read, as an empty word.
    while (start <= g.size()) {
      std::size_t comma = g.find(',', start);
      std::string part = g.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      int count = 1;
      std::size_t star = part.find('*');
      if (star != std::string::npos) {
        if (!number(s, part.substr(star + 1), count, 1, npc_group_capacity, "group count")) return false;
        part = part.substr(0, star);
      }
      if (!number(s, part, v, 1, creature_template_count - 1, "group kind")) return false;
      for (int k = 0; k < count; ++k) {
        // Tested for each member, since several counts that are fine alone can add up to more than
        // the group holds.
        if (n.group_size >= npc_group_capacity) return build_error(s.file, s.line, "a group has at most 50");
        n.group[n.group_size++] = v;
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else {
    // Without group= the person is a group of one, made of its own kind.
    n.group_size = 1;
    n.group[0] = kind;
  }
  return true;
}

// Compares without regard to case. The casts are needed because tolower is undefined for negative
// char values.
bool same_word(const std::string &a, const char *b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// charges=tier: the size selector that fits the level's tier. Gold grows
// with the tier itself; every generated kind takes the first band of the
// item generator whose highest tier reaches the level's.
bool tier_selector(Source &s, const std::string &word, int &selector) {
  // Gold takes the tier itself as its selector and involves no band.
  if (same_word(word, "MONEY")) {
    selector = s.tier;
    return true;
  }
  static const char *const generated[] = {"RANDOM",      "RANDOMWEAPON", "RANDOMARMOUR",  "RANDOMARMOR",
                                          "RANDOMRING",  "RANDOMAMULET", "RANDOMSHIELD",  "RANDOMHELM",
                                          "RANDOMBOOK",  "RANDOMSPELLBOOK", "RANDOMWAND", "RANDOMGEM",
                                          "RANDOMSCROLL", "RANDOMPOTION"};
  for (const char *g : generated) {
    if (!same_word(word, g)) continue;
    // The last band is the fallback when none reaches the level's tier. Selectors count from 1, so
    // if the third band is the first to reach it, the result is 3.
    selector = GEN_BAND_LAST - GEN_BAND_FIRST + 1;
    for (int band = GEN_BAND_FIRST; band <= GEN_BAND_LAST; ++band)
      if (generation_highest_tier(band) >= s.tier) {
        selector = band - GEN_BAND_FIRST + 1;
        break;
      }
    return true;
  }
  return build_error(s.file, s.line, "charges=tier is for MONEY and the RANDOM words, not '%s'", word.c_str());
}

bool read_item(Source &s, LevelImage &img, const std::vector<std::string> &w) {
  if (w.size() < 4) return build_error(s.file, s.line, "item needs X Y \"name\"");
  if (s.item_count >= ground_capacity) return build_error(s.file, s.line, "more than 600 items");
  int x, y;
  if (!cell_pair(s, w[1], w[2], x, y)) return false;
  std::map<std::string, std::string> o;
  if (!options(s, w, 4, o, {"shown", "charges", "flags"})) return false;
  // The shown name falls back to the real one. The test below refuses an empty real name, while
  // shown= may be left empty on purpose.
  std::string shown = o.count("shown") ? o["shown"] : w[3];
  if (w[3].empty() || w[3].size() > 59 || shown.size() > 59)
    return build_error(s.file, s.line, "item names have 1 to 59 characters");
  Item &it = img.items[s.item_count++];
  // Also wipes the -1 position that marked the slot as unused; the real one is set below.
  std::memset(&it, 0, sizeof it);
  std::snprintf(it.name, sizeof it.name, "%s", w[3].c_str());
  std::snprintf(it.shown_name, sizeof it.shown_name, "%s", shown.c_str());
  it.x = x;
  it.y = y;
  int v = 0;
  if (o.count("charges")) {
    if (o["charges"] == "tier") {
      // Depends on s.tier, which the 'level N' line has set by now; in a fixture it is still 1.
      if (!tier_selector(s, w[3], v)) return false;
    } else if (!number(s, o["charges"], v, -32768, 32767, "charges")) {
      return false;
    }
    it.charges = v;
  }
  // Codes are stored in the order given: "2,5" sets the first two flags, and the others stay 0
  // from the memset.
  if (o.count("flags")) {
    std::string f = o["flags"];
    int n = 0;
    std::size_t start = 0;
    // With <, an empty list or a trailing comma simply ends the loop, unlike the group list of a
    // person.
    while (start < f.size()) {
      std::size_t comma = f.find(',', start);
      std::string part = f.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!number(s, part, v, 2, 7, "flag code")) return false;
      if (n >= 9) return build_error(s.file, s.line, "at most 9 flag codes");
      it.flags[n++] = static_cast<char>(v);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return true;
}

// A note's record is claimed only after the position and the length have been checked.
bool read_note(Source &s, LevelImage &img, const std::vector<std::string> &w) {
  if (w.size() != 4) return build_error(s.file, s.line, "note needs X Y \"text\"");
  if (s.note_count >= cell_note_capacity) return build_error(s.file, s.line, "more than 200 notes");
  int x, y;
  if (!cell_pair(s, w[1], w[2], x, y)) return false;
  if (w[3].size() > 119) return build_error(s.file, s.line, "a note has at most 119 characters");
  CellNote &n = img.notes[s.note_count++];
  n.x = x;
  n.y = y;
  // Clears the bytes behind the text as well, since the whole array goes into the file.
  std::memset(n.text, 0, sizeof n.text);
  std::snprintf(n.text, sizeof n.text, "%s", w[3].c_str());
  return true;
}

bool gen_param(Source &s, std::map<std::string, std::string> &o, const char *key, int &v, int lo, int hi,
               bool required) {
  // A missing optional field leaves v untouched, so callers must set the default beforehand.
  // Required fields may start out unset.
  if (!o.count(key)) return required ? build_error(s.file, s.line, "generate needs %s=", key) : true;
  return number(s, o[key], v, lo, hi, key);
}

bool read_generate(Source &s, const std::vector<std::string> &w) {
  if (w.size() < 2) return build_error(s.file, s.line, "generate cave|dungeon ...");
  std::map<std::string, std::string> o;
  int seed = 0;
  if (w[1] == "cave") {
    if (!options(s, w, 2, o, {"seed", "floor", "wall", "open", "smooth"})) return false;
    CaveParams p{};
    p.open_percent = 45;
    p.smooth_rounds = 5;
    if (!gen_param(s, o, "seed", seed, 0, 2147483647, true) || !gen_param(s, o, "floor", p.floor, 0, 1499, true) ||
        !gen_param(s, o, "wall", p.wall, 0, 1499, true) || !gen_param(s, o, "open", p.open_percent, 0, 100, false) ||
        !gen_param(s, o, "smooth", p.smooth_rounds, 0, 20, false))
      return false;
    p.seed = seed;
    // The cave goes straight into the level's grid, so directives further down can paint over it.
    generate_cave(s.grid, p);
    return true;
  }
  if (w[1] == "dungeon") {
    if (!options(s, w, 2, o, {"seed", "floor", "wall", "door", "rooms", "min", "max"})) return false;
    DungeonParams p{};
    // Stays -1 when no door= is given; a source cannot ask for it, as the field accepts 0..1499
    // only.
    p.door = -1;
    p.rooms = 12;
    p.min_side = 4;
    p.max_side = 11;
    if (!gen_param(s, o, "seed", seed, 0, 2147483647, true) || !gen_param(s, o, "floor", p.floor, 0, 1499, true) ||
        !gen_param(s, o, "wall", p.wall, 0, 1499, true) || !gen_param(s, o, "door", p.door, 0, 1499, false) ||
        !gen_param(s, o, "rooms", p.rooms, 1, 60, false) || !gen_param(s, o, "min", p.min_side, 2, 40, false) ||
        !gen_param(s, o, "max", p.max_side, 2, 40, false))
      return false;
    p.seed = seed;
    generate_dungeon(s.grid, p);
    return true;
  }
  return build_error(s.file, s.line, "unknown generator '%s'", w[1].c_str());
}

bool read_light(Source &s, std::size_t &i, const std::vector<std::string> &w) {
  // Light directives need a light map name first, because without one no light file would be
  // written for them.
  if (s.light_name.empty()) return build_error(s.file, s.line, "light before lightmap");
  if (w.size() < 2) return build_error(s.file, s.line, "light rect|cell|all|map");
  // Cells are only ever lit, never darkened again, so light directives may overlap and come in any
  // order. The index is the same x * 97 + y as in the map.
  auto lit = [&](int x, int y) { s.light[x * 97 + y] = 1072; };
  int x1, y1, x2, y2;
  if (w[1] == "all" && w.size() == 2) {
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) lit(x, y);
  } else if (w[1] == "cell" && w.size() == 4) {
    if (!cell_pair(s, w[2], w[3], x1, y1)) return false;
    lit(x1, y1);
  } else if (w[1] == "rect" && w.size() == 6) {
    if (!cell_pair(s, w[2], w[3], x1, y1) || !cell_pair(s, w[4], w[5], x2, y2)) return false;
    // The corners may be given in either order, and both are included.
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
      for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) lit(x, y);
  } else if (w[1] == "map" && w.size() == 2) {
    // Saved because grid_rows moves s.line on to the end of the grid; errors in row y are reported
    // at first + 1 + y.
    int first = s.line;
    std::vector<std::string> rows;
    if (!grid_rows(s, i, rows)) return false;
    if (rows.size() != 96) return build_error(s.file, first, "a light map has 96 rows, not %zu", rows.size());
    for (int y = 0; y < 96; ++y) {
      if (rows[y].size() != 96) return build_error(s.file, first + 1 + y, "a light row has 96 characters");
      for (int x = 0; x < 96; ++x)
        if (rows[y][x] == '*') lit(x, y);
    }
  } else {
    return build_error(s.file, s.line, "light rect X1 Y1 X2 Y2 | cell X Y | all | map");
  }
  return true;
}

// A directory that cannot be created is not reported here, but shows up as a failure to open the
// file. The close counts too, as it writes out data still in the buffer.
bool write_packed(const std::string &path, const void *data, long size) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  PACKFILE *pf = pack_fopen(path.c_str(), F_WRITE_PACKED);
  if (!pf) return false;
  long n = pack_fwrite(data, size, pf);
  return pack_fclose(pf) == 0 && n == size;
}

// Compiles one source in three stages: clear the state, carry out the directives line by line,
// then copy the grid into the image and write it. The three sets are shared by all sources of a
// run and catch two of them producing the same level, light map or level name.
bool compile_level(const BuildContext &ctx, const std::string &relative, std::set<int> &levels_done,
                   std::set<std::string> &lights_done, std::set<std::string> &names_done) {
  // Both outlive the call, so everything the previous level left in them has to be cleared before
  // parsing begins.
  static Source s;
  static LevelImage img;
  s = Source();
  s.file = ctx.content("levels/" + relative);
  if (!read_source_lines(s.file, s.lines)) return build_error(s.file, 0, "cannot read the file");
  std::memset(&img, 0, sizeof img);
  std::memset(s.light, 0, sizeof s.light);
  for (auto &col : s.grid.cell)
    for (uint32_t &c : col) c = 0;
  // Marks the unused slots of notes and items with -1, as 0,0 is a real cell. Unused people stay
  // all zero, and kind 0 is refused for real ones.
  for (CellNote &n : img.notes) n.x = n.y = -1;
  for (Item &it : img.items) it.x = it.y = -1;

  std::string out_path;
  // The folder decides which first line the source needs and which directory its output goes to.
  bool fixture = relative.rfind("fixtures/", 0) == 0;
  bool head = false;
  bool after_head = false;  // the line right after `level N`, where a name may stand
  std::vector<std::string> w;
  // Directives take effect in file order, so later ones paint over earlier ones. Those that own a
  // grid also move i past its rows.
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    s.line = static_cast<int>(i + 1);
    const std::string &raw = s.lines[i];
    if (!split(s, raw, w)) return false;
    if (w.empty()) continue;
    const std::string &d = w[0];
    if (!head) {
      if (d == "level" && w.size() == 2 && !fixture) {
        int level;
        if (!number(s, w[1], level, 0, 666, "level")) return false;
        const char *name = level_map_name(level);
        if (!name) return build_error(s.file, s.line, "level %d has no map file in the level table", level);
        // insert reports false in second when the number was already there.
        if (!levels_done.insert(level).second)
          return build_error(s.file, s.line, "level %d is compiled from another source too", level);
        out_path = ctx.out(std::string("Levels/") + name + ".al2");
        // Set on the first directive, hence before any item can ask for charges=tier.
        s.tier = get_level_tier(level);
      } else if (d == "fixture" && w.size() == 2 && fixture) {
        out_path = ctx.out("fixtures/" + w[1] + ".al2");
      } else {
        return build_error(s.file, s.line,
                           fixture ? "a fixture source starts with 'fixture NAME'" : "a level source starts with 'level N'");
      }
      head = true;
      after_head = !fixture;
      continue;
    }
    // Read and cleared in one go, so only the first directive after 'level N' may be a name. Blank
    // and comment lines never get here and do not use up the chance.
    const bool may_name = after_head;
    after_head = false;
    int x, y, b, x2, y2;
    if (d == "name") {
      // The build writes the name into the code's level numbers; here it is only checked.
      if (!may_name || w.size() != 2) return build_error(s.file, s.line, "'name NAME' follows the 'level N' line");
      if (!is_code_name(w[1]))
        return build_error(s.file, s.line, "'%s' is not a lower_snake_case name", w[1].c_str());
      if (!names_done.insert(w[1]).second)
        return build_error(s.file, s.line, "the level name %s is given by another source too", w[1].c_str());
    } else if (d == "legend") {
      // Takes the raw line, and the word count is not tested here: with '#' as the symbol, the
      // split words end at 'legend'.
      if (!read_legend_line(s, raw)) return false;
    } else if (d == "legend_file" && w.size() == 2) {
      if (!read_legend_file(s, ctx.content("levels/" + w[1]))) return false;
    } else if (d == "fill" && w.size() == 2) {
      if (!block_number(s, w[1], b)) return false;
      for (auto &col : s.grid.cell)
        for (uint32_t &c : col) c = b;
    } else if ((d == "map" && w.size() == 1) || (d == "patch" && w.size() == 3)) {
      // The loop variables move on while the rows are read, so the directive's line is kept for
      // the messages.
      int first = s.line;
      x = y = 0;
      if (d == "patch" && !cell_pair(s, w[1], w[2], x, y)) return false;
      std::vector<std::string> rows;
      if (!grid_rows(s, i, rows)) return false;
      // The row count is tested first, so rows[0] is not touched when the grid is empty.
      if (d == "map" && (rows.size() != 96 || rows[0].size() != 96))
        return build_error(s.file, first, "a map has 96 rows of 96 symbols");
      if (!paint_rows(s, rows, x, y, first)) return false;
    } else if (d == "generate") {
      if (!read_generate(s, w)) return false;
    } else if (d == "rect" && w.size() == 6) {
      if (!cell_pair(s, w[1], w[2], x, y) || !cell_pair(s, w[3], w[4], x2, y2) || !block_number(s, w[5], b))
        return false;
      // Either pair of opposite corners works, both included: rect 5 5 3 4 covers x 3..5 and y
      // 4..5, which is 6 cells.
      for (int cx = std::min(x, x2); cx <= std::max(x, x2); ++cx)
        for (int cy = std::min(y, y2); cy <= std::max(y, y2); ++cy) s.grid.cell[cx][cy] = b;
    } else if (d == "cell" && w.size() == 4) {
      if (!cell_pair(s, w[1], w[2], x, y) || !block_number(s, w[3], b)) return false;
      s.grid.cell[x][y] = b;
    } else if (d == "carve" && w.size() == 6) {
      if (!cell_pair(s, w[1], w[2], x, y) || !cell_pair(s, w[3], w[4], x2, y2) || !block_number(s, w[5], b))
        return false;
      carve_path(s.grid, x, y, x2, y2, b);
    } else if (d == "scatter") {
      std::map<std::string, std::string> o;
      if (!options(s, w, 1, o, {"seed", "block", "percent", "on"})) return false;
      // These start unset, which is fine because all four fields are required below.
      int seed, percent, on;
      if (!gen_param(s, o, "seed", seed, 0, 2147483647, true) || !gen_param(s, o, "block", b, 0, 1499, true) ||
          !gen_param(s, o, "percent", percent, 0, 100, true) || !gen_param(s, o, "on", on, 0, 1499, true))
        return false;
      scatter_blocks(s.grid, seed, b, percent, on);
    } else if (d == "npc") {
      if (!read_npc(s, img, w)) return false;
    } else if (d == "item") {
      if (!read_item(s, img, w)) return false;
    } else if (d == "note") {
      if (!read_note(s, img, w)) return false;
    } else if (d == "lightmap" && w.size() == 2) {
      // A later lightmap line changes only the name; cells lit so far are kept. With a name the
      // file is written even if nothing is lit.
      s.light_name = w[1];
    } else if (d == "light") {
      if (!read_light(s, i, w)) return false;
    } else {
      return build_error(s.file, s.line, "unknown or malformed directive '%s'", d.c_str());
    }
  }
  if (!head) return build_error(s.file, 1, "the source has no 'level' or 'fixture' line");

  // Done last, after every directive has had its turn at the grid. The step of 97 leaves the final
  // entry of each column 0: cell 0,95 lands at index 95 and cell 1,0 at 97.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) img.map[x * 97 + y] = s.grid.cell[x][y];
  if (!write_packed(out_path, &img, sizeof img)) return build_error(s.file, 0, "cannot write %s", out_path.c_str());
  if (!s.light_name.empty()) {
    std::string light_path = ctx.out((fixture ? "fixtures/" : "Levels/") + s.light_name + ".li");
    // Compared by full path, so a fixture and a level may use the same light map name.
    if (!lights_done.insert(light_path).second)
      return build_error(s.file, 0, "light map %s is written by another source too", s.light_name.c_str());
    if (!write_packed(light_path, s.light, sizeof s.light))
      return build_error(s.file, 0, "cannot write %s", light_path.c_str());
  }
  return true;
}

// Stops at the first source that fails; levels written before it stay on disk. A content directory
// without levels is no error and produces nothing.
bool build_levels(const BuildContext &ctx) {
  std::set<int> levels_done;
  std::set<std::string> lights_done, names_done;
  if (!std::filesystem::is_directory(ctx.content("levels"))) return true;
  for (const std::string &relative : list_files(ctx.content("levels"), ".lvl"))
    if (!compile_level(ctx, relative, levels_done, lights_done, names_done)) return false;
  return true;
}

}  // namespace

BUILD_STEP(levels, 400, build_levels);
