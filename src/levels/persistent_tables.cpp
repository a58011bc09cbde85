/*
 * Lays out the saved game, the level state file and the level map file as ordered lists of parts,
 * and copies one part at a time between memory and a file image. The three lists point straight at
 * the live global tables, so storing reads the game's current state and restoring overwrites it.
 * Row order is file order: a part's place follows from the sizes of the rows before it. The
 * asserts check sizes and key offsets at compile time, so a table that changes size stops the
 * build instead of shifting the file.
 */
#include "levels/persistent_tables.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_types.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "saves/save_game.h"
#include "spells/spell_state.h"
#include "world_data/story_state.h"

// Parts are copied byte for byte with no conversion, so multi-byte numbers land in the file in the
// machine's own order.
static_assert(std::endian::native == std::endian::little, "the files are little-endian images of the tables");

namespace {

// Only the first two bytes of the slot variable are stored; on a little-endian machine these are
// its low half.
constexpr long saved_slot_size = 2;  // the slot is an i16 in the file
// Room kept for spell states. party_spell_states fills the front and a reserved row the rest, so
// the table must not outgrow this size.
constexpr long saved_spell_states_size = 16000;
constexpr long saved_artefact_slots = 400;
constexpr long saved_reserved_word_size = 4;
constexpr long saved_reserved_bytes_size = 32;

static_assert(sizeof(party_x) == 4 && sizeof(party_y) == 4 && sizeof(current_level) == 4);
// The file keeps 800 bytes for artefacts, 400 slots of two; the bound leaves the filler row after
// artefact_found room to make up the difference.
static_assert(artefact_total <= saved_artefact_slots);

using enum Stored;

// Moving, adding or resizing a row shifts all that follow it. Block numbers never decrease down
// the list, and npc_homes stands alone in the last block, so the older, shorter form is simply
// this list cut off before it.
constexpr PersistentTable saved_game[] = {
    {"party_x", &party_x, sizeof party_x, table, 1, 1},
    {"party_y", &party_y, sizeof party_y, table, 2, 2},
    {"current_level", &current_level, sizeof current_level, table, 3, 3},
    {"characters", characters, sizeof characters, table, 4, 4},
    {"explored_cells", explored_cells, sizeof explored_cells, table, 5, 5},
    {"level_map", level_map, sizeof level_map, table, 6, 6},
    {"ground_items", ground_items, sizeof ground_items, table, 7, 7},
    {"level_visited", level_visited, sizeof level_visited, table, 8, 8},
    {"quest_vars", quest_vars, sizeof quest_vars, table, 9, 9},
    {"day", &game_clock.day, sizeof game_clock.day, table, 10, 10},
    {"hour", &game_clock.hour, sizeof game_clock.hour, table, 11, 11},
    {"minute", &game_clock.minute, sizeof game_clock.minute, table, 12, 12},
    {"second", &game_clock.second, sizeof game_clock.second, table, 13, 13},
    {"level_npcs", level_npcs, sizeof level_npcs, table, 14, 14},
    {"shop_stock", shop_stock, sizeof shop_stock, table, 15, 15},
    {"reserved word", nullptr, saved_reserved_word_size, reserved, 16, 17},
    {"daily_roll_a", &daily_roll_a, sizeof daily_roll_a, table, 17, 19},
    {"daily_roll_b", &daily_roll_b, sizeof daily_roll_b, table, 18, 21},
    {"reserved bytes", nullptr, saved_reserved_bytes_size, reserved, 19, 22},
    {"identified_item_names", identified_item_names, sizeof identified_item_names, table, 20, 23},
    {"cell_notes", cell_notes, sizeof cell_notes, table, 21, 25},
    {"item_lists", item_lists, sizeof item_lists, table, 22, 27},
    {"npc_goals", npc_goals, sizeof npc_goals, table, 23, 29},
    {"character_backups", character_backups, sizeof character_backups, table, 24, 31},
    {"spell_block_flags", spell_block_flags, sizeof spell_block_flags, table, 25, 33},
    {"level_last_visit_day", level_last_visit_day, sizeof level_last_visit_day, table, 26, 35},
    {"arena record", &creature_templates[kind_arena_special], sizeof(CreatureTemplate), table, 27, 37},
    {"mercenary_templates", mercenary_templates, sizeof mercenary_templates, table, 28, 39},
    {"hired_mercenaries", hired_mercenaries, sizeof hired_mercenaries, table, 29, 41},
    {"party_gold", &party_gold, sizeof party_gold, table, 30, -1},
    {"party_spell_states", party_spell_states, sizeof party_spell_states, table, 30, -1},
    {"unused spell states", nullptr, saved_spell_states_size - long(sizeof party_spell_states), reserved, 30, -1},
    // The slot of the game is the registry's choice, never the file's.
    {"saved_game_slot", &saved_game_slot, saved_slot_size, written_only, 30, -1},
    {"party_name", party_name, sizeof party_name, text, 30, -1},
    {"total_days", &game_clock.total_days, sizeof game_clock.total_days, table, 30, -1},
    {"artefact_found", artefact_found, sizeof artefact_found, table, 30, -1},
    {"unused artefacts", nullptr, 2 * saved_artefact_slots - long(sizeof artefact_found), reserved, 30, -1},
    {"level_alarm", level_alarm, sizeof level_alarm, table, 30, -1},
    {"npc_homes", npc_homes, sizeof npc_homes, table, 31, 47},
};

// These tables also appear in the saved game, but here they follow one another directly, with
// level_npcs before cell_notes.
constexpr PersistentTable level_state_file[] = {
    {"explored_cells", explored_cells, sizeof explored_cells, table, 0, -1},
    {"level_map", level_map, sizeof level_map, table, 0, -1},
    {"ground_items", ground_items, sizeof ground_items, table, 0, -1},
    {"level_npcs", level_npcs, sizeof level_npcs, table, 0, -1},
    {"cell_notes", cell_notes, sizeof cell_notes, table, 0, -1},
    {"item_lists", item_lists, sizeof item_lists, table, 0, -1},
    {"npc_goals", npc_goals, sizeof npc_goals, table, 0, -1},
    {"npc_homes", npc_homes, sizeof npc_homes, table, 0, -1},
};

// cell_notes comes before level_npcs here, the reverse of the level state file, so the two images
// cannot be read with each other's list. Restoring this list leaves explored_cells, item_lists,
// npc_goals and npc_homes as they were.
constexpr PersistentTable level_map_file[] = {
    {"level_map", level_map, sizeof level_map, table, 0, -1},
    {"ground_items", ground_items, sizeof ground_items, table, 0, -1},
    {"cell_notes", cell_notes, sizeof cell_notes, table, 0, -1},
    {"level_npcs", level_npcs, sizeof level_npcs, table, 0, -1},
};

// The size of the parts up to and including block `last`.
template <size_t N>
constexpr long size_through_block(const PersistentTable (&parts)[N], int last) {
  // Selects by block number, not position. For saved_game with last = 2 it adds party_x and
  // party_y, 4 + 4 = 8 bytes.
  long size = 0;
  for (const PersistentTable &part : parts)
    if (part.block <= last) size += part.size;
  return size;
}

template <size_t N>
constexpr long total_size(const PersistentTable (&parts)[N]) {
  long size = 0;
  for (const PersistentTable &part : parts) size += part.size;
  return size;
}

// Rows are found by name, so renaming one that is asked for below means changing the assert too.
constexpr long saved_offset(std::string_view name) { return part_offset(saved_game, name); }

// Offset of party_gold, which is the sum of all the parts before it; the offsets below are counted
// from here.
constexpr long party_block = 1819650;
static_assert(total_size(saved_game) == saved_game_size);
static_assert(size_through_block(saved_game, saved_game_older_form_last_block) == saved_game_size_without_homes);
static_assert(saved_offset("party_gold") == party_block);
// 4 bytes of gold and 16000 of spell states, filler included.
static_assert(saved_offset("saved_game_slot") == party_block + 16004);
static_assert(saved_offset("party_name") == party_block + 16006);
// 16024 - 16006 leaves 18 bytes for the name: at most 17 characters and the closing zero.
static_assert(saved_offset("total_days") == party_block + 16024);
static_assert(saved_offset("artefact_found") == party_block + 16028);
// 16828 - 16028 = 800, the artefact table together with its filler.
static_assert(saved_offset("level_alarm") == party_block + 16828);
static_assert(saved_offset("npc_homes") - party_block == saved_party_block_size);
static_assert(total_size(level_state_file) == level_state_file_size);
static_assert(total_size(level_map_file) == level_map_file_size);

}  // namespace

// The spans view constant arrays that last as long as the program, so callers may keep them.
std::span<const PersistentTable> saved_game_tables() { return saved_game; }
std::span<const PersistentTable> level_state_file_tables() { return level_state_file; }
std::span<const PersistentTable> level_map_file_tables() { return level_map_file; }

// Writes exactly part.size bytes at the target, whatever the kind of part; written_only parts are
// copied like plain tables.
void store_table(const PersistentTable &part, unsigned char *to) {
  // Clearing first gives reserved parts and the tail of a short text fixed zero bytes.
  std::memset(to, 0, part.size);
  // Must come before the copy, since reserved rows have a null table.
  if (part.stored == Stored::reserved) return;
  const char *from = static_cast<const char *>(part.table);
  long length = part.size;
  // Stops at the text's end, so leftovers behind it stay out of the file. The limit of size - 1
  // keeps the last byte zero: an 18-byte name gives at most 17 characters.
  if (part.stored == Stored::text) length = static_cast<long>(strnlen(from, part.size - 1));
  std::memcpy(to, from, length);
}

void restore_table(const PersistentTable &part, const unsigned char *from) {
  // Nothing is copied for these, but their bytes still take up room in the image, so a caller
  // walking it must step over part.size all the same.
  if (part.stored == Stored::reserved || part.stored == Stored::written_only) return;
  std::memcpy(part.table, from, part.size);
  // The copy above takes the last byte from the file too; forcing it to zero keeps later string
  // reads inside the array.
  if (part.stored == Stored::text) static_cast<char *>(part.table)[part.size - 1] = 0;
}
