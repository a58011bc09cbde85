// The tile table: content/tiles/blocks.txt → blocks.dos (1500 records of 48
// bytes) and blocks.pak (their names and descriptions, scrambled).
#include <cstdint>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "builder.h"
#include "source_text.h"

namespace {

// Block numbers run 0..1499. Both output files cover that whole range whatever the source defines:
// blocks.dos is 1500 * 48 = 72000 bytes.
constexpr int block_count = 1500;
constexpr int record_size = 48;
constexpr int longest_text = 78;  // the game reads lines in pieces of 79
// A fully transparent 32 x 32 cell of the sheet, for Blocks without a picture
// of their own (the sheet painter of the empty cell keeps it clear).
constexpr int empty_cell_x = 2496, empty_cell_y = 1184;

// One Block in source terms. The initial values apply where neither the row nor a default: row
// says otherwise. Picture positions stay in whole sheet pixels here and are halved only when the
// record is written.
struct BlockSource {
  bool defined = false;
  std::string name, description;
  int map_colour = 0;
  int picture_x = empty_cell_x, picture_y = empty_cell_y;
  int overlay_x = empty_cell_x, overlay_y = empty_cell_y;
  int sight_passes = 1, battle_tile = 0, missiles_pass = 1;
  // Kept as a flag because one row can define many Blocks: 10-12 with this set writes 10, 11 and
  // 12 into three records. A Block made with like= also gets its own number, not that of its
  // model.
  bool battle_self = true;  // battle_tile is the Block's own number
  int kind = 0, impassable = 0, container = 0, draw_on_top = 0;
};

struct KindName {
  const char *name;
  int kind;
};
constexpr KindName kind_names[] = {
    {"plain", 0},       {"door_closed", 1},  {"door_open", 2},    {"door_locked", 3},   {"door_secret", 4},
    {"stairs_down", 5}, {"stairs_up", 6},    {"chest_locked", 7}, {"chest_closed", 8},  {"chest_open", 9},
    {"terrain", 10},    {"coffin_closed", 11}, {"coffin_open", 12}, {"special_ground", 13},
};

// Splits a row into words, keeping "quoted texts" (with \" and \\) whole,
// each marked by a '"' before and after it.
bool split_row(const std::string &text, std::vector<std::string> &words, std::string &why) {
  // The true keeps the quote marks in the words; read_text_value needs them to tell a quoted text
  // from a bare word.
  return split_quoted_words(text, words, true, why);
}

// Splits at the first comma, so "64,32" gives 64 and 32. The first number may already be stored
// when the second fails, so use neither on false.
bool parse_pair(const std::string &v, int &a, int &b) {
  std::size_t comma = v.find(',');
  return comma != std::string::npos && parse_int(v.substr(0, comma), a) && parse_int(v.substr(comma + 1), b);
}

// The length test stops a single quote mark from counting as both the opening and the closing one;
// a pair with nothing between gives an empty text.
bool read_text_value(const std::string &v, std::string &out) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return false;
  out = v.substr(1, v.size() - 2);
  // Control characters are refused because a line break inside a text would shift every later line
  // of blocks.pak. The unsigned cast keeps bytes above 127 from looking negative and being refused
  // too.
  for (char c : out)
    if (static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// Low byte first: 300 (0x012C) is stored as 2C 01. The buffer must already reach at + 1.
void put16(std::vector<unsigned char> &b, int at, int v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char> &b, int at, int v) {
  const std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>((u >> (8 * k)) & 0xFF);
}

// Applies one field=value word to a Block; false with why on a bad one.
bool apply_field(const std::string &word, BlockSource &b, const std::vector<BlockSource> &all, std::string &why) {
  // A bare flag word is shorthand for word=1 and goes through this function once more. That second
  // call cannot recurse, since "top=1" equals no flag.
  static const char *flags[] = {"impassable", "container", "top", "opaque", "stops_missiles"};
  for (const char *f : flags)
    if (word == f) return apply_field(std::string(f) + "=1", b, all, why);
  std::size_t eq = word.find('=');
  if (eq == std::string::npos || eq == 0) {
    why = "'" + word + "' is not field=value";
    return false;
  }
  const std::string key = word.substr(0, eq), v = word.substr(eq + 1);
  int n = 0, m = 0;
  // Leaves the parsed value in n, which the one-line field cases below then store.
  auto number = [&](int lo, int hi) {
    if (!parse_int(v, n) || n < lo || n > hi) {
      why = key + " must be a number " + std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
    return true;
  };
  auto cell = [&](int &x, int &y) {
    if (v == "none") {
      x = empty_cell_x, y = empty_cell_y;
      return true;
    }
    // The whole cell must fit, so X is at most 2560 - 32 = 2528 and Y at most 1216 - 32 = 1184.
    if (!parse_pair(v, n, m) || n < 0 || m < 0 || n + 32 > sheet_width || m + 32 > sheet_height) {
      why = key + " must be X,Y of a 32x32 cell inside the sheet, or none";
      return false;
    }
    if (n % 2 || m % 2) {
      why = key + " coordinates must be even (they are stored halved)";
      return false;
    }
    x = n, y = m;
    return true;
  };
  // Copies the whole Block, so fields that stand before like= in the row are lost and those after
  // it override the copy. Only Blocks defined further up can be named.
  if (key == "like") {
    if (!number(0, block_count - 1)) return false;
    if (!all[n].defined) {
      why = "like=" + v + ": that Block is not defined above";
      return false;
    }
    b = all[n];
    return true;
  }
  if (key == "name" || key == "desc") {
    std::string t;
    if (!read_text_value(v, t)) {
      why = key + " needs a \"quoted text\" of printable characters";
      return false;
    }
    if (t.size() > static_cast<std::size_t>(longest_text)) {
      why = key + " is " + std::to_string(t.size()) + " characters, at most " + std::to_string(longest_text);
      return false;
    }
    (key == "name" ? b.name : b.description) = t;
    return true;
  }
  if (key == "id") {
    // The code's name for the Block (tools/names/block_names.cmake): no byte
    // of the table.
    if (!is_code_name(v)) why = "id=" + v + ": an id is a lower_snake_case name";
    return is_code_name(v);
  }
  // In this and the following cases && guards the store: a refused number leaves the field as it
  // was, and the comma expression yields true after storing.
  if (key == "colour") return number(0, 255) && (b.map_colour = n, true);
  if (key == "pic") return cell(b.picture_x, b.picture_y);
  if (key == "overlay") return cell(b.overlay_x, b.overlay_y);
  if (key == "sight") return number(0, 1) && (b.sight_passes = n, true);
  if (key == "opaque") return number(0, 1) && (b.sight_passes = 1 - n, true);
  if (key == "battle" && v == "self") return b.battle_self = true, true;
  // A number has to clear battle_self, or the Block's own number would still win when the record
  // is written.
  if (key == "battle") return number(0, block_count - 1) && (b.battle_tile = n, b.battle_self = false, true);
  if (key == "missiles") return number(0, 1) && (b.missiles_pass = n, true);
  if (key == "stops_missiles") return number(0, 1) && (b.missiles_pass = 1 - n, true);
  if (key == "impassable") return number(0, 1) && (b.impassable = n, true);
  if (key == "container") return number(0, 1) && (b.container = n, true);
  if (key == "top") return number(0, 1) && (b.draw_on_top = n, true);
  // Known names are tried first; everything else must be a plain number, held to what a signed
  // 16-bit field can carry.
  if (key == "kind") {
    for (const KindName &k : kind_names)
      if (v == k.name) return b.kind = k.kind, true;
    return number(0, 32767) && (b.kind = n, true);
  }
  why = "unknown field '" + key + "'";
  return false;
}

// Parses the complete table before it writes, so a bad row leaves both output files as they were.
bool build_blocks(const BuildContext &ctx) {
  const std::string path = ctx.content("tiles/blocks.txt");
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return build_error(path, 0, "cannot open the tile table");
  std::vector<BlockSource> all(block_count);
  BlockSource defaults;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    std::vector<std::string> w;
    std::string why;
    if (!split_row(lines[n], w, why)) return build_error(path, line, "%s", why.c_str());
    if (w.empty()) continue;
    std::string head = w[0];
    if (head.empty() || head.back() != ':')
      return build_error(path, line, "a row starts with 'N:', 'N-M:' or 'default:'");
    head.pop_back();
    // Defaults add up over several such rows. A Block copies them as they stand when its row is
    // read, so a later default: row does not change it; Blocks without a row get the final state.
    if (head == "default") {
      for (std::size_t i = 1; i < w.size(); ++i)
        if (!apply_field(w[i], defaults, all, why)) return build_error(path, line, "%s", why.c_str());
      continue;
    }
    int first, last;
    std::size_t dash = head.find('-');
    bool ok = dash == std::string::npos ? parse_int(head, first) && (last = first, true)
                                        : parse_int(head.substr(0, dash), first) &&
                                              parse_int(head.substr(dash + 1), last);
    if (!ok || first < 0 || last >= block_count || first > last)
      return build_error(path, line, "Block number '%s' must be 0..%d (or a range N-M)", head.c_str(),
                         block_count - 1);
    // The row's fields are applied afresh for each number of the range, each time to a new copy of
    // the defaults.
    for (int id = first; id <= last; ++id) {
      if (all[id].defined) return build_error(path, line, "Block %d is defined twice", id);
      BlockSource b = defaults;
      for (std::size_t i = 1; i < w.size(); ++i)
        if (!apply_field(w[i], b, all, why)) return build_error(path, line, "Block %d: %s", id, why.c_str());
      b.defined = true;
      all[id] = b;
    }
  }

  // Zero-filled because bytes 0..7 and 10..11 of a record are not written below.
  std::vector<unsigned char> dos(static_cast<std::size_t>(block_count) * record_size, 0);
  std::vector<unsigned char> pak;
  for (int id = 0; id < block_count; ++id) {
    const BlockSource b = all[id].defined ? all[id] : defaults;
    const int at = id * record_size;
    put16(dos, at + 8, b.map_colour);
    // Y comes before X, both halved: the empty cell at 2496,1184 is stored as 592, then 1248.
    put32(dos, at + 12, b.picture_y / 2);
    put32(dos, at + 16, b.picture_x / 2);
    put32(dos, at + 20, b.overlay_y / 2);
    put32(dos, at + 24, b.overlay_x / 2);
    put32(dos, at + 28, b.sight_passes);
    // A Block without a row gets 0 here, not its own number, even though its other fields come
    // from the defaults.
    put32(dos, at + 32, !all[id].defined ? 0 : b.battle_self ? id : b.battle_tile);
    put32(dos, at + 36, b.missiles_pass);
    put16(dos, at + 40, b.kind);
    put16(dos, at + 42, b.impassable);
    put16(dos, at + 44, b.container);
    put16(dos, at + 46, b.draw_on_top);
    const std::string &name = all[id].defined ? b.name : std::string();
    const std::string &desc = all[id].defined ? b.description : std::string();
    for (const std::string *t : {&name, &desc}) {
      for (char c : *t) pak.push_back(scramble_byte(static_cast<unsigned char>(c)));
      pak.push_back(scramble_byte('\n'));
    }
  }
  if (!write_file_bytes(ctx.out("blocks.dos"), dos)) return build_error(ctx.out("blocks.dos"), 0, "cannot write");
  if (!write_file_bytes(ctx.out("blocks.pak"), pak)) return build_error(ctx.out("blocks.pak"), 0, "cannot write");
  return true;
}

}  // namespace

BUILD_STEP(blocks, 150, build_blocks);
