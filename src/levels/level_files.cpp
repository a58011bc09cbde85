/*
 * Moves the level tables between memory and packed files. Loading has two phases: a stage function
 * reads the whole file into one shared buffer and checks where the people stand, then the matching
 * apply function copies that buffer into the tables and bounds their values. A failed stage leaves
 * the tables alone but may have overwritten the buffer, so an apply must directly follow its own
 * successful stage. State files are written or restored through a .tmp file that is renamed into
 * place.
 */
#include "levels/level_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/files.h"
#include "base/library_files.h"
#include "base/packed_reading.h"
#include "bestiary/creature_template.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/levels_process.h"
#include "levels/persistent_tables.h"
#include "map_turn/level_npcs.h"
#include "world_data/tile_table.h"

// The tables lie in the files as raw memory, so a changed record size must stop the build rather
// than misread existing files.
static_assert(sizeof(level_map) == 37636);
static_assert(sizeof(explored_cells) == 18818);
static_assert(sizeof(ground_items) == 81600);
static_assert(sizeof(cell_notes) == 25600);
static_assert(sizeof(level_npcs) == 28000);
static_assert(sizeof(item_lists) == 408400);
static_assert(sizeof(npc_goals) == 600);
static_assert(sizeof(npc_homes) == 800);

namespace {

// Sized for a state file (601454 bytes), which leaves room for the smaller map file (172836).
constexpr auto &staged_image = levels_process.staged_image;

// The directory may be missing in a fresh installation; an existing one stays.
void ensure_saved_directory() { mkdir("Saved", 0777); }

int sync_file(const char *path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  int r = fsync(fd);
  close(fd);
  return r;
}

// The parts lie back to back without headers, so the order and sizes in the table list are the
// file format.
void apply_image(std::span<const PersistentTable> file) {
  const unsigned char *p = staged_image;
  for (const PersistentTable &part : file) {
    restore_table(part, p);
    p += part.size;
  }
}

void end_item_texts(Item &item) {
  item.name[sizeof item.name - 1] = 0;
  item.shown_name[sizeof item.shown_name - 1] = 0;
  item.flags[sizeof item.flags - 1] = 0;
}

// Kinds index the creature table, so -1 or a value past its end becomes 0, which counts as nobody.
int checked_kind(int32_t kind) { return (kind < 0 || kind >= creature_template_count) ? 0 : kind; }

// A person stands on a cell of the map or is parked off it for the night.
bool person_coordinate(int32_t v) { return v == parked_cell || (v >= 0 && v < 96); }

// The people block is located through the file's own table list, so one check serves both kinds of
// file.
int stage_checked(const char *path, long size, std::span<const PersistentTable> file) {
  if (read_packed_exactly(path, staged_image, size) != 0) return -1;
  return people_positions_sound(staged_image + part_offset(file, "level_npcs")) ? 0 : -1;
}

}  // namespace

int people_positions_sound(const unsigned char *people) {
  for (int i = 0; i < level_npc_capacity; ++i) {
    LevelNpc n;
    std::memcpy(&n, people + i * sizeof n, sizeof n);
    if (checked_kind(n.template_) == 0) continue;  // nobody, whatever the slot holds
    if (!person_coordinate(n.x) || !person_coordinate(n.y)) return 0;
  }
  return 1;
}


// The slot is part of the name: level 3 in slot 2 gives Saved/Level3.g2.
void level_state_path(int level, char *target, int size) {
  std::snprintf(target, size, "Saved/Level%d.g%d", level, saved_game_slot);
}

void saved_level_copy_path(int level, char *target, int size) {
  std::snprintf(target, size, "Saved/Saved%d.g%d", level, saved_game_slot);
}

// A length match alone is not enough: a longer file also fills the expected bytes, and only the
// longer flag tells it apart.
int read_packed_exactly(const char *path, void *target, long expected) {
  if (!file_is_there(path)) return -1;
  int longer = 0;
  long got = read_packed_bytes(path, target, expected, &longer);
  return (got == expected && !longer) ? 0 : -1;
}

int write_level_state_file(int level) {
  ensure_saved_directory();
  char path[64];
  char temp[72];
  level_state_path(level, path, sizeof path);
  std::snprintf(temp, sizeof temp, "%s.tmp", path);
  std::vector<PackedPiece> pieces;
  for (const PersistentTable &part : level_state_file_tables()) pieces.push_back({part.table, part.size});
  const long written = write_packed_file(temp, pieces);
  if (written == -1) return -1;
  // The sync comes before the rename, so the final name is never given to data that has not
  // reached the disk. On failure the temporary file goes and the earlier state file stays.
  if (written != level_state_file_size || sync_file(temp) != 0 || std::rename(temp, path) != 0) {
    std::remove(temp);
    return -1;
  }
  return 0;
}

int stage_level_map_file(int level) {
  char path[64];
  if (level_map_path(level, path, sizeof path) != 0) return -1;
  return stage_checked(path, level_map_file_size, level_map_file_tables());
}

int stage_level_state_file(int level) {
  char path[64];
  level_state_path(level, path, sizeof path);
  return stage_checked(path, level_state_file_size, level_state_file_tables());
}

void apply_staged_level_map() {
  apply_image(level_map_file_tables());
  sanitize_level_tables();
}

void apply_staged_level_state() {
  apply_image(level_state_file_tables());
  sanitize_level_tables();
}

// Every repair is made in place and nothing is rejected. Block ids and creature kinds out of range
// become 0, and a group size of 70 becomes 50 while -3 becomes 0, so loops over the group stay
// inside its array.
void sanitize_level_tables() {
  for (uint32_t &cell : level_map)
    if (cell >= static_cast<uint32_t>(block_count)) cell = 0;
  for (Item &item : ground_items) end_item_texts(item);
  for (ItemList &list : item_lists)
    for (Item &item : list.items) end_item_texts(item);
  for (CellNote &note : cell_notes) note.text[cell_note_text_size - 1] = 0;
  for (LevelNpc &npc : level_npcs) {
    npc.template_ = checked_kind(npc.template_);
    if (npc.group_size < 0) npc.group_size = 0;
    if (npc.group_size > npc_group_capacity) npc.group_size = npc_group_capacity;
    for (int32_t &kind : npc.group) kind = checked_kind(kind);
    npc.name[sizeof npc.name - 1] = 0;
  }
}

int restore_level_from_save(int level) {
  char from[64];
  char to[64];
  saved_level_copy_path(level, from, sizeof from);
  level_state_path(level, to, sizeof to);
  ensure_saved_directory();
  char temp[72];
  std::snprintf(temp, sizeof temp, "%s.tmp", to);
  // The copy is still packed: it goes across byte for byte.
  if (copy_file_synced(from, temp) != 0) return -1;
  // Until this rename succeeds the old state file is untouched, so a failed copy costs nothing.
  if (std::rename(temp, to) != 0) {
    std::remove(temp);
    return -1;
  }
  return 0;
}

void delete_level_files() {
  char path[64];
  for (int level = 0; level < level_file_limit; ++level) {
    // Only levels marked 1 are tried, and one of them may still have no file. The saved copies are
    // not touched.
    if (level_visited[level] != 1) continue;
    level_state_path(level, path, sizeof path);
    if (file_is_there(path)) std::remove(path);
  }
}
