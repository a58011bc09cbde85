// Level map files written by the tests themselves: a plain floor with the
// few Blocks a test names, no items, notes or people unless it adds them.
#pragma once

#include <allegro.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/level_records.h"
#include "levels/level_table.h"

namespace world_test {

// A level with a light file in the table needs it whole: an unlit one is
// written beside the map unless the test brought its own.
inline void write_unlit_light_map(int level) {
  const char *light = level_light_path(level);
  if (!light || std::filesystem::exists(light)) return;
  std::filesystem::create_directories("Levels");
  static const int32_t unlit[97 * 97] = {};
  PACKFILE *pf = pack_fopen(light, F_WRITE_PACKED);
  pack_fwrite(unlit, sizeof unlit, pf);
  pack_fclose(pf);
}

struct DrawnLevel {
  uint32_t map[97 * 97] = {};
  Item items[600];
  CellNote notes[200];
  LevelNpc npcs[100];

  DrawnLevel() {
    std::memset(items, 0, sizeof items);
    for (Item &i : items) i.x = i.y = -1;
    std::memset(notes, 0, sizeof notes);
    for (CellNote &n : notes) n.x = n.y = -1;
    std::memset(npcs, 0, sizeof npcs);
  }
  DrawnLevel &cell(int x, int y, uint32_t block) {
    map[x * 97 + y] = block;
    return *this;
  }
  DrawnLevel &note(int index, int x, int y, const char *text) {
    notes[index].x = x;
    notes[index].y = y;
    std::strncpy(notes[index].text, text, sizeof notes[index].text - 1);
    return *this;
  }
  // Writes Levels/<name of the level>.al2.
  void write(int level) const {
    std::filesystem::create_directories("Levels");
    char path[64];
    level_map_path(level, path, sizeof path);
    PACKFILE *pf = pack_fopen(path, F_WRITE_PACKED);
    pack_fwrite(map, sizeof map, pf);
    pack_fwrite(items, sizeof items, pf);
    pack_fwrite(notes, sizeof notes, pf);
    pack_fwrite(npcs, sizeof npcs, pf);
    pack_fclose(pf);
    write_unlit_light_map(level);
  }
};

// The whole unpacked content of a packed file.
inline std::vector<unsigned char> unpack_file(const char *path, long limit = 4000000) {
  std::vector<unsigned char> bytes(limit);
  PACKFILE *pf = pack_fopen(path, F_READ_PACKED);
  if (!pf) return {};
  long n = pack_fread(bytes.data(), limit, pf);
  pack_fclose(pf);
  bytes.resize(n < 0 ? 0 : n);
  return bytes;
}

inline void pack_file(const char *path, const unsigned char *bytes, long size) {
  PACKFILE *pf = pack_fopen(path, F_WRITE_PACKED);
  pack_fwrite(bytes, size, pf);
  pack_fclose(pf);
}

}  // namespace world_test
