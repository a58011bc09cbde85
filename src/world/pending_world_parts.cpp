// WAITING: weak forms of world Parts built later (the level people's turn,
// the first-entry filling of a level, the mercenaries, the step and the
// small commands), so the level change, the turn and the views link now.
// Each of those Parts' own definitions overrides these.
#include "bestiary/creature_template.h"
#include "shell/message_window.h"
#include "shell/utilities.h"
#include "world/exploration_view_state.h"
#include "world/level_filling.h"
#include "world/level_people_turn.h"
#include "world/level_state.h"
#include "world/mercenaries.h"
#include "world/party_position.h"
#include "world/tile_table.h"

#include <cstdio>

__attribute__((weak)) CreatureTemplate hired_mercenaries[hired_mercenary_capacity];
__attribute__((weak)) int32_t party_facing_west = 1;
__attribute__((weak)) int32_t choosing_member = 0;
__attribute__((weak)) int32_t chosen_member = 0;
__attribute__((weak)) int32_t panel_view = 0;

__attribute__((weak)) void level_npcs_turn() {}
__attribute__((weak)) void town_npc_schedule() {}

// Without a walker only the cell itself matters: on the map, enterable,
// nobody standing there and not the party's own cell.
__attribute__((weak)) int creature_can_enter(int x, int y, int kind) {
  if (!cell_in_bounds(x, y)) return 0;
  if (blocks[cell_block(x, y)].impassable == 1) return 0;
  if (x == party_x && y == party_y) return 0;
  for (const LevelNpc &n : level_npcs)
    if (n.template_ != 0 && n.x == x && n.y == y) return 0;
  return 1;
}

__attribute__((weak)) void npc_speak(int slot, int manner, const char *text) {
  static const char *const patterns[] = {"%s shouts: %s", "%s says: %s", "%s whispers: %s"};
  if (slot < 0 || slot >= level_npc_capacity || manner < 0 || manner > 2) return;
  char line[160];
  std::snprintf(line, sizeof line, patterns[manner], level_npcs[slot].name, text);
  add_message(line);
}

__attribute__((weak)) void vary_floor_tiles() {}
__attribute__((weak)) void name_level_npcs() {}
__attribute__((weak)) void resolve_level_item_placeholders() {}
__attribute__((weak)) void give_floor_items_to_npcs() {}
