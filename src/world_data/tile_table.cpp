// The tile table read from blocks.dos: a rule table built once at start-up,
// which the reset of the game's state leaves.
#include "world_data/tile_table.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/game.h"
#include "base/library_files.h"
#include "ui/startup_errors.h"

void set_block_sight(int n, int32_t sight_passes) {
  blocks[n].sight_passes = sight_passes;
  block_stops_sight[n] = sight_passes == 0 ? 1 : 0;
}

namespace {

// The tile-text reader takes at most 79 characters up to and including the
// line end and drops the last one read; our own blocks text keeps every line
// within 78 characters so the drop only ever removes the line end.
// A read past the end of the texts clears `whole`.
char *read_tile_text(FILE *in, bool &whole) {
  char line[80];
  line[0] = 0;
  if (in && std::fgets(line, sizeof line, in)) {
    size_t n = std::strlen(line);
    if (n > 0) line[n - 1] = 0;
  } else {
    line[0] = 0;
    whole = false;
  }
  size_t n = std::strlen(line);
  char *copy = static_cast<char *>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, line, n + 1);
  return copy;
}

// The coordinates are stored halved: a half whose double leaves the 32 bits
// of the coordinate it stands for marks a damaged file.
bool doubles_in_range(int32_t half) { return half >= INT32_MIN / 2 && half <= INT32_MAX / 2; }

bool pictures_in_range(const BlockFileRecord &r) {
  return doubles_in_range(r.picture_y_half) && doubles_in_range(r.picture_x_half) &&
         doubles_in_range(r.overlay_y_half) && doubles_in_range(r.overlay_x_half);
}

void release_texts() {
  for (Block &b : blocks) {
    std::free(b.name);
    std::free(b.description);
    b.name = nullptr;
    b.description = nullptr;
  }
}

}  // namespace

void apply_block_record(int n, const BlockFileRecord &r) {
  Block &b = blocks[n];
  b.map_colour = r.map_colour;
  b.picture_y = r.picture_y_half * 2;
  b.picture_x = r.picture_x_half * 2;
  b.overlay_y = r.overlay_y_half * 2;
  b.overlay_x = r.overlay_x_half * 2;
  set_block_sight(n, r.sight_passes);
  b.battle_tile = r.battle_tile;
  b.missiles_pass = r.missiles_pass;
  b.kind = r.kind;
  b.impassable = r.impassable;
  b.container = r.container;
  b.draw_on_top = r.draw_on_top;
}

int read_tile_table(const char *records_path, const char *texts_path) {
  std::vector<BlockFileRecord> records(block_count);
  if (file_size_of(records_path) != block_file_size) return -1;
  if (read_file_start(records_path, records.data(), block_file_size) != block_file_size) return -1;
  for (const BlockFileRecord &r : records)
    if (!pictures_in_range(r)) return -1;

  release_texts();
  FILE *texts = std::fopen(texts_path, "r");
  bool whole = true;
  for (int n = 0; n < block_count; ++n) {
    Block &b = blocks[n];
    apply_block_record(n, records[n]);
    b.name = read_tile_text(texts, whole);
    b.description = read_tile_text(texts, whole);
  }
  if (texts) std::fclose(texts);
  return whole ? 0 : -2;
}

void Game::load_tile_table() {
  int result = read_tile_table("blocks.dos", "blocks.tmp");
  if (result == -1) fatal_file_error("blocks.dos");
  // The texts are the plain form of blocks.pak, the file the player has.
  if (result != 0) fatal_file_error("blocks.pak");
}
