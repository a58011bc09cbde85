// The soak's table checks, apart from its key stream so that the tests can
// hold them against the rules that place what they check.
#include "support/table_checks.h"

#include <cstdint>
#include <cstring>

#include "base/mode_words.h"
#include "battle/battle_grid.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/party_position.h"
#include "characters/races.h"
#include "levels/level_records.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_table.h"
#include "world_data/tile_table.h"

namespace {

bool on_map(int32_t v) { return v >= 0 && v < level_grid_side; }

// Looks for the terminating zero within the array's own size and never reads past it: in a 4-byte
// array "abc" passes, while "abcd" with no zero fails.
bool ends_inside(const char *text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

bool item_sound(const Item &item) {
  return ends_inside(item.name, sizeof item.name) && ends_inside(item.shown_name, sizeof item.shown_name) &&
         ends_inside(item.flags, sizeof item.flags);
}

}  // namespace

// The index is used unchecked, so the caller must keep it inside the table. Off the field, both
// coordinates must equal the parking square while the spell's effect is still nonzero; once it
// reaches 0, the same square counts as a fault.
int battle_creature_placed_soundly(int creature) {
  const BattleCreature &b = battle_creatures[creature];
  if (b.x >= 0 && b.x < battle_grid_stride && b.y >= 0 && b.y < battle_grid_stride) return 1;
  // Outside the world until the spell runs out: the one place off the field
  // the rules keep a living creature.
  return b.effects[SPELL_REALITY_RIPPLE] != 0 && b.x == rippled_away_square && b.y == rippled_away_square;
}

// Stops at the first fault, so later tables go unexamined until the earlier ones pass. The result
// is a string literal, which the caller must not free.
const char *table_fault() {
  if (!on_map(party_x) || !on_map(party_y)) return "the party stands off the map";
  if (current_level < 0 || current_level >= 500) return "the current level is no level";
  if (current_character < 0 || current_character > 8) return "the current member is no member";
  // Cells are unsigned, so the upper bound alone is enough; with a block count of 0 every cell
  // fails.
  for (uint32_t cell : level_map)
    if (cell >= static_cast<uint32_t>(block_count)) return "a level cell holds no Block";
  for (const Character &c : characters) {
    if (c.race < 0 || c.race >= race_count) return "a member's race is no race";
    if (c.class_index < 0 || c.class_index >= class_count) return "a member's class is no class";
    if (!ends_inside(c.name, sizeof c.name)) return "a member's name runs past its array";
    for (const Item &item : c.backpack)
      if (!item_sound(item)) return "a backpack item's texts run past their arrays";
    for (const Item &item : c.worn)
      if (!item_sound(item)) return "a worn item's texts run past their arrays";
  }
  for (const LevelNpc &n : level_npcs) {
    if (n.template_ < 0 || n.template_ >= 550) return "a level person is of no creature kind";
    // Template 0 skips the entry, whatever its position and group size hold.
    if (n.template_ == 0) continue;
    // One parked coordinate is enough to excuse both from the map check, but the group size is
    // still checked.
    bool parked = n.x == parked_cell || n.y == parked_cell;
    if (!parked && (!on_map(n.x) || !on_map(n.y))) return "a level person stands off the map";
    if (n.group_size < 0 || n.group_size > npc_group_capacity) return "a level person's group is no group";
  }
  for (const Item &item : ground_items)
    if (!item_sound(item)) return "a ground item's texts run past their arrays";
  // This is an index, so -1 is allowed and the capacity itself is not; the door cells below are a
  // count, which may equal the capacity.
  if (last_cell_note < -1 || last_cell_note >= cell_note_capacity) return "the last cell note is no entry";
  if (door_cell_count < 0 || door_cell_count > door_cell_capacity) return "the door cells overflow";
  if (battle_flag != 0) {
    // The count must be bounded before the loop below uses it to index the table. Dead creatures
    // are passed over there, wherever they lie.
    if (battle_creature_count < 0 || battle_creature_count > battle_creature_capacity)
      return "the battle holds more creatures than its table";
    for (int i = 0; i < battle_creature_count; ++i)
      if (battle_creatures[i].dead == 0 && !battle_creature_placed_soundly(i))
        return "a battle creature stands off the battlefield";
  }
  return nullptr;
}
