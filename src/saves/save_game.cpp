#include "saves/save_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/config.h"
#include "base/context_modes.h"
#include "base/file_replace.h"
#include "base/files.h"
#include "base/mode_words.h"
#include "base/packed_reading.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/map_view.h"
#include "levels/persistent_tables.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/mercenaries.h"
#include "map_turn/progress_bar_view.h"
#include "saves/save_game_view.h"
#include "saves/save_packing.h"
#include "saves/saves_process.h"
#include "saves/saved_games.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"
#include "world_data/story_state.h"

namespace {

static_assert(sizeof(characters) == 406008);
static_assert(sizeof(character_backups) == 360896);
static_assert(sizeof(level_visited) + sizeof(level_last_visit_day) == 2000);
static_assert(sizeof(quest_vars) == 4000);
static_assert(sizeof(shop_stock) == 306000);
static_assert(sizeof(identified_item_names) == 100000);
static_assert(sizeof(mercenary_templates) == 16400);
static_assert(sizeof(hired_mercenaries) == 16400);

constexpr auto &image = saves_process.image;

// Walks the saved game's tables in file order, copying them into the image
// (save) or out of it (load) as far as the image reaches. Saving draws the
// progress bar's steps after the blocks.
void walk_blocks(bool saving, long limit) {
  long offset = 0;
  for (const PersistentTable &part : saved_game_tables()) {
    if (offset + part.size <= limit) {
      if (saving)
        store_table(part, image + offset);
      else
        restore_table(part, image + offset);
    }
    offset += part.size;
    if (saving && part.progress_step >= 0) draw_progress_bar(part.progress_step);
  }
}

void ensure_saved_directory() { mkdir("Saved", 0777); }

// Every step of writing and committing a save, for the tests' hook.
void reached_save_step() {
  if (save_step_hook) save_step_hook();
}

// The files of one save are first written beside their final names (the
// name with ".tmp" added); only when all of them are whole does the save
// commit.
constexpr auto &pending_final = saves_process.pending_final;
constexpr auto &pending_count = saves_process.pending_count;

void temp_name_of(const char *final_name, char *target, int size) {
  std::snprintf(target, size, "%.47s.tmp", final_name);
}

void discard_pending() {
  char temp[64];
  for (int i = 0; i < pending_count; ++i) {
    temp_name_of(pending_final[i], temp, sizeof temp);
    std::remove(temp);
  }
  pending_count = 0;
}

int add_pending(const char *final_name) {
  if (pending_count >= pending_file_capacity) return -1;
  copy_text(pending_final[pending_count++], final_name);
  reached_save_step();
  return 0;
}

// The commit record makes the commit of a save one step. It is written whole
// under its temporary name, synced and renamed into place, and the directory
// synced, before any file of the save is renamed; it is removed once every
// rename and the registry summary are done. A record still there at the next
// start, load or save is finished then, so a load gives the previous save or
// the new one whole.
//
// That sync of the directory is the save's only one of Saved: the renames and
// the record's removal come after it in the same directory, and a journalling
// file system (ext4, XFS, Btrfs) brings a directory's changes to the disk in
// the order they were made, the registry's own sync bringing them there at
// the latest. So a record is never seen gone while a rename before it is not
// done; and a record seen again after a crash, its files already renamed,
// only writes its summary to the registry once more.
// Its form, a text of one item a line:
//   Tamvorisk save commit
//   slot <slot 0..11>
//   summary <average level> <year> <day>     the slot's registry keys
//   file <name>                              each file of the save, renamed
//                                            from <name>.tmp while that exists
//   end
constexpr const char *commit_record_name = "Saved/Commit.sav";
constexpr const char *commit_record_temp = "Saved/Commit.sav.tmp";
constexpr const char *commit_record_title = "Tamvorisk save commit";

struct CommitRecord {
  int slot, level, year, day;
  int count;
  char names[pending_file_capacity][save_path_size];
};

int write_commit_record(int level, int year, int day) {
  FILE *out = std::fopen(commit_record_temp, "w");
  if (!out) return -1;
  std::fprintf(out, "%s\nslot %d\nsummary %d %d %d\n", commit_record_title, static_cast<int>(saved_game_slot),
               level, year, day);
  for (int i = 0; i < pending_count; ++i) std::fprintf(out, "file %s\n", pending_final[i]);
  std::fprintf(out, "end\n");
  int failed = std::ferror(out) || std::fflush(out) != 0;
  if (std::fclose(out) != 0 || failed) {
    std::remove(commit_record_temp);
    return -1;
  }
  reached_save_step();
  if (replace_file_synced(commit_record_temp, commit_record_name) != 0) {
    // The rename may have happened before the sync failed: without its
    // files the record must not stay.
    std::remove(commit_record_name);
    return -1;
  }
  reached_save_step();
  return 0;
}

// A record names only files of its own slot: it never moves anything else.
bool is_save_file_name(const char *name, int slot) {
  char expected[save_path_size];
  std::snprintf(expected, sizeof expected, "Saved/Saved%d.pcx", slot);
  if (std::strcmp(name, expected) == 0) return true;
  std::snprintf(expected, sizeof expected, "Saved/Savegame.g%d", slot);
  if (std::strcmp(name, expected) == 0) return true;
  for (int level = 0; level < level_file_limit; ++level) {
    std::snprintf(expected, sizeof expected, "Saved/Saved%d.g%d", level, slot);
    if (std::strcmp(name, expected) == 0) return true;
  }
  return false;
}

// 1 with a record read, 0 when there is none, -1 when the file is not a
// whole record of this form.
int read_commit_record(CommitRecord &r) {
  if (!file_is_there(commit_record_name)) return 0;
  FILE *in = std::fopen(commit_record_name, "r");
  if (!in) return -1;
  char line[96];
  auto next = [&]() {
    if (!std::fgets(line, sizeof line, in)) return false;
    size_t n = std::strlen(line);
    if (n == 0 || line[n - 1] != '\n') return false;
    line[n - 1] = 0;
    return true;
  };
  char extra;
  bool whole = next() && std::strcmp(line, commit_record_title) == 0 && next() &&
               std::sscanf(line, "slot %d%c", &r.slot, &extra) == 1 && r.slot >= 0 &&
               r.slot < saved_game_slot_count && next() &&
               std::sscanf(line, "summary %d %d %d%c", &r.level, &r.year, &r.day, &extra) == 3;
  r.count = 0;
  while (whole) {
    whole = next();
    if (!whole || std::strcmp(line, "end") == 0) break;
    whole = std::strncmp(line, "file ", 5) == 0 && r.count < pending_file_capacity &&
            is_save_file_name(line + 5, r.slot);
    if (whole) copy_text(r.names[r.count++], line + 5);
  }
  if (whole) whole = std::fgetc(in) == EOF;
  std::fclose(in);
  return whole ? 1 : -1;
}

// Temporary files left by a save or a level change that a kill cut short
// belong to nothing once no commit is left to finish.
void remove_save_leftovers() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it("Saved", ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind;
    if (name.size() > 4 && name.ends_with(".tmp") && it->is_regular_file(kind)) {
      std::error_code gone;
      fs::remove(it->path(), gone);
    }
  }
}

int write_thumbnail() {
  char path[48];
  char temp[64];
  saved_thumbnail_path(path, sizeof path);
  temp_name_of(path, temp, sizeof temp);
  // The first save of a new game has nothing worth showing yet.
  const ThumbnailWritten r = write_thumbnail_picture(temp, context_mode == context_first_save);
  if (r == thumbnail_without_picture) return -1;
  if (r != thumbnail_written || sync_file_to_disk(temp) != 0) {
    std::remove(temp);
    return -1;
  }
  return add_pending(path);
}

int write_packed_image(long size) {
  char path[48];
  char temp[64];
  saved_game_path(path, sizeof path);
  temp_name_of(path, temp, sizeof temp);
  FILE *out = std::fopen(temp, "wb");
  if (!out) return -1;
  int failed = write_packed_stream(out, image, size) != 0;
  if (std::fflush(out) != 0 || fsync(fileno(out)) != 0) failed = 1;
  if (std::fclose(out) != 0) failed = 1;
  if (failed) {
    std::remove(temp);
    return -1;
  }
  return add_pending(path);
}

// The copy of a level state file keeps its bytes as they are: still packed.
// The state file has been synced by its own writer.
int copy_level_state(int level) {
  char from[48];
  char to[48];
  char temp[64];
  level_state_path(level, from, sizeof from);
  saved_level_copy_path(level, to, sizeof to);
  temp_name_of(to, temp, sizeof temp);
  struct stat state_file, copy_file;
  if (stat(from, &state_file) == 0 && stat(to, &copy_file) == 0 && state_file.st_dev == copy_file.st_dev &&
      state_file.st_ino == copy_file.st_ino)
    return 0;  // the copy already is these very bytes
  std::remove(temp);
  // Every writer of a level state file replaces it by a rename, so a second
  // name for the same bytes stays as it is when the level is written again.
  if (link(from, temp) == 0) return add_pending(to);
  if (copy_file_synced(from, temp) != 0) return -1;
  return add_pending(to);
}

void tell(const char *text) {
  add_message(text);
  show_messages();
  wait_key(1);
}

// A file read back whole: its unpacked length, or -1 when it is missing or
// longer than the largest form.
long read_unpacked(const char *path) {
  if (!file_is_there(path)) return -1;
  return read_packed_bytes(path, image, saved_game_size + 1);
}

int32_t image_i32(long offset) {
  int32_t v;
  std::memcpy(&v, image + offset, 4);
  return v;
}

int text_ends_inside(long offset, long size) { return std::memchr(image + offset, 0, size) != nullptr; }

// A member's record as the rules take it: race and class index their tables,
// the tactic stays on its scale, both names end inside their arrays.
int character_is_sound(long at) {
  int32_t race = image_i32(at + offsetof(Character, race));
  int32_t class_index = image_i32(at + offsetof(Character, class_index));
  int32_t tactic = image_i32(at + offsetof(Character, combat_tactic));
  if (race < 0 || race >= race_count || class_index < 0 || class_index >= class_count) return 0;
  if (tactic < -10 || tactic > 20) return 0;
  return text_ends_inside(at + offsetof(Character, name), sizeof(Character::name)) &&
         text_ends_inside(at + offsetof(Character, killer_name), sizeof(Character::killer_name));
}

// What the rest of the game indexes with must lie inside its tables.
int image_is_sound() {
  auto at = [](const char *part) { return part_offset(saved_game_tables(), part); };
  int32_t x = image_i32(at("party_x")), y = image_i32(at("party_y")), level = image_i32(at("current_level"));
  if (!level_is_enterable(level) || level >= level_file_limit) return 0;
  if (x < 0 || x > 96 || y < 0 || y > 96) return 0;
  int32_t day = image_i32(at("day")), hour = image_i32(at("hour")), minute = image_i32(at("minute")),
          second = image_i32(at("second"));
  if (day < 1 || day > 365) return 0;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
  for (int i = 0; i < 9; ++i)
    if (!character_is_sound(at("characters") + i * long{sizeof(Character)})) return 0;
  for (int i = 0; i < 8; ++i)
    if (!character_is_sound(at("character_backups") + i * long{sizeof(Character)})) return 0;
  if (!text_ends_inside(at("party_name"), sizeof party_name)) return 0;
  return people_positions_sound(image + at("level_npcs"));
}

}  // namespace

void saved_game_path(char *target, int size) { std::snprintf(target, size, "Saved/Savegame.g%d", saved_game_slot); }

void saved_thumbnail_path(char *target, int size) { std::snprintf(target, size, "Saved/Saved%d.pcx", saved_game_slot); }

int party_average_level() {
  if (is_one_character_game()) return characters[0].level;
  int64_t sum = 0;  // wide: eight levels near the 32-bit end would wrap
  for (int m = 0; m < 8; ++m) sum += characters[m].level;
  return truncate_to_int(sum * 0.125 + 0.5);
}

int finish_save_commit() {
  CommitRecord r{};
  int found = read_commit_record(r);
  // A file that is not a whole record was never the commit of a save: the
  // renames only begin once the record is whole on disk.
  if (found < 0) std::remove(commit_record_name);
  if (found == 1) {
    char temp[64];
    for (int i = 0; i < r.count; ++i) {
      temp_name_of(r.names[i], temp, sizeof temp);
      if (!file_is_there(temp)) continue;  // renamed before the kill
      if (std::rename(temp, r.names[i]) != 0) return -1;
      std::remove(temp);  // a rename between two names of one file leaves both
      reached_save_step();
    }
    // The summary goes to the registry with the files, so the year it gives
    // always belongs to the save on disk.
    if (write_registry_summary(r.slot, r.level, r.year, r.day) != 0) return -1;
    reached_save_step();
    if (std::remove(commit_record_name) != 0) return -1;
    reached_save_step();
  }
  remove_save_leftovers();
  return 0;
}

int write_saved_game() {
  ensure_saved_directory();
  // A save a kill cut short is finished before this one writes a file.
  if (finish_save_commit() != 0) return -1;
  pending_count = 0;
  // The picture is taken before the box covers the screen.
  if (write_thumbnail() != 0) {
    discard_pending();
    return -1;
  }
  if (new_game_setup != 1) message_box(" | |Please wait...");
  draw_progress_bar(0);
  walk_blocks(true, saved_game_size);
  if (write_packed_image(saved_game_size) != 0) {
    discard_pending();
    return -1;
  }
  char path[48];
  for (int level = 0; level < level_file_limit; ++level) {
    if (level_visited[level] == 0) continue;
    level_state_path(level, path, sizeof path);
    if (!file_is_there(path)) continue;
    if (copy_level_state(level) != 0) {
      discard_pending();
      return -1;
    }
  }
  if (write_commit_record(party_average_level(), game_clock.year, game_clock.day) != 0) {
    discard_pending();
    return -1;
  }
  pending_count = 0;
  // The save is made: what is left of it is finished now, or at the next
  // start or load when a kill comes first.
  return finish_save_commit() == 0 ? 0 : save_unfinished;
}

void save_game() {
  int loud = new_game_setup != 1;
  int result = write_saved_game();
  draw_progress_bar(50);
  // A failed save is told even on the quiet first save of a new game.
  if (result != 0) {
    if (loud) redraw_screen(0);
    tell(result == save_unfinished
             ? "The save could not be finished (the disk may be failing). It is finished the next time the "
               "game starts. (space)"
             : "The game could not be saved (the disk may be full or write-protected). The previous save is "
               "kept. (space)");
    return;
  }
  if (!loud) return;
  redraw_screen(0);
  draw_text_wrapped("Saved.", colour_text, 0, 14, 373, text_mode_message_window);
}

int read_saved_game() {
  // Files a cut-short commit left half renamed are never read as a game.
  if (finish_save_commit() != 0) return -1;
  char path[48];
  saved_game_path(path, sizeof path);
  long size = read_unpacked(path);
  if ((size != saved_game_size && size != saved_game_size_without_homes) || !image_is_sound()) return -1;

  walk_blocks(false, size);

  // Level state files left by a game that never reached its end belong to
  // no save: the saved copies are what this game continues from.
  char state[48];
  char copy[48];
  for (int level = 0; level < level_file_limit; ++level) {
    level_state_path(level, state, sizeof state);
    if (file_is_there(state)) std::remove(state);
    if (level_visited[level] == 0 || level == current_level) continue;
    saved_level_copy_path(level, copy, sizeof copy);
    // A visited level whose copy is lost is built again from its map.
    if (!file_is_there(copy)) level_visited[level] = 0;
  }

  sanitize_level_tables();
  for (char *name : identified_item_names) name[identified_name_size - 1] = 0;
  terminate_creature_texts(creature_templates[kind_arena_special]);
  for (CreatureTemplate &m : mercenary_templates) terminate_creature_texts(m);
  for (CreatureTemplate &m : hired_mercenaries) terminate_creature_texts(m);
  for (Item &item : shop_stock) {
    item.name[sizeof item.name - 1] = 0;
    item.shown_name[sizeof item.shown_name - 1] = 0;
    item.flags[sizeof item.flags - 1] = 0;
  }

  recount_cell_notes();
  collect_door_cells();
  refresh_ground_item_icons();
  load_level_light_map();
  game_clock.year = registry_year(saved_game_slot);
  return 0;
}

void load_game() {
  show_loading_screen();
  if (read_saved_game() != 0) {
    saved_game_slot = -1;
    tell("This saved game is missing or damaged and cannot be loaded. (space)");
  }
}
