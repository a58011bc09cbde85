// Doors, containers and locks: opening, closing, kicking and searching a
// cell next to the party, picking its lock, taking what lies there, and the
// mimic that waits among the chests.
#include "map_turn/doors_containers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/inventory_entry.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_combat.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/world_maps.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/sound_ids.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

constexpr int jail_x = 38, jail_y = 3;  // of Odrewold
constexpr int freedom_x = 22, freedom_y = 5;

constexpr int lock_beaten = 150;  // a kick or a pick must roll above this
constexpr int lockpick_slots = 60;  // only the front of the pack is searched

Character &current() { return characters[current_character]; }

void say_named(const char *pattern) {
  std::snprintf(format_buffer, sizeof format_buffer, pattern, current().name);
  add_message(format_buffer);
}

void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

void show_named(const char *pattern) {
  std::snprintf(format_buffer, sizeof format_buffer, pattern, current().name);
  show_now(format_buffer);
}

void sound(int id) { game.play_sound(id); }

int block_of(int x, int y) { return cell_block(x, y); }

// How each state of a door, chest or coffin moves along the tile table.
int state_step(int kind) {
  switch (kind) {
    case BLOCK_DOOR_CLOSED:
    case BLOCK_CHEST_CLOSED:
    case BLOCK_COFFIN_CLOSED: return 1;
    case BLOCK_DOOR_OPEN:
    case BLOCK_CHEST_OPEN:
    case BLOCK_COFFIN_OPEN: return -1;
    case BLOCK_DOOR_LOCKED:
    case BLOCK_DOOR_SECRET:
    case BLOCK_CHEST_LOCKED: return 2;
    default: return 0;
  }
}

// The kind of the cell's Block as the commands treat it: a state whose next
// Block would fall outside the tile table (or a cell off the map) is no door,
// chest or coffin at all, so nothing ever moves a cell off the table.
int cell_kind(int x, int y) {
  if (!cell_in_bounds(x, y)) return BLOCK_PLAIN;
  const int b = block_of(x, y);
  const int kind = blocks[b].kind;
  const int next = b + state_step(kind);
  if (next < 0 || next >= block_count) return BLOCK_PLAIN;
  return kind;
}

// Moves the cell to its next state; returns the new Block.
int step_cell(int x, int y) {
  const int b = block_of(x, y);
  const int next = b + state_step(blocks[b].kind);
  level_map[cell_index(x, y)] = static_cast<uint32_t>(next);
  return next;
}

void put_block(int x, int y, int b) { level_map[cell_index(x, y)] = static_cast<uint32_t>(b); }

// The last mimic standing on the cell, or -1.
int mimic_on(int x, int y) {
  int found = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == kind_mimic && level_npcs[i].x == x && level_npcs[i].y == y) found = i;
  return found;
}

// Vanril keeps an eye on the jail door of Odrewold.
void jail_warning(int x, int y, bool kick) {
  static const char *const on_open[] = {"Keep yer hands out of that door!", "That's the jail!"};
  if (current_level != level_odrewold || x != jail_x || y != jail_y) return;
  int captain = find_creature_of_type(kind_vanril);
  if (captain < 0 || !creature_visible(captain)) return;
  npc_speak(captain, 0, kick ? "What the hell are you doing?" : on_open[random(2)]);
}

// The picture of a locked door tells how stout it is.
struct StoutDoor {
  int overlay_x, overlay_y, kick, pick;
};
const StoutDoor stout_doors[] = {
    {1600, 320, 280, 0},   {1312, 160, 280, 0},   {1824, 448, 400, 400}, {1856, 448, 400, 400},
    {1920, 448, 400, 400}, {1824, 384, 400, 400}, {1856, 384, 400, 400}, {1888, 384, 400, 400},
};

int door_penalty(int b, bool kick) {
  for (const StoutDoor &d : stout_doors)
    if (blocks[b].overlay_x == d.overlay_x && blocks[b].overlay_y == d.overlay_y) return kick ? d.kick : d.pick;
  return 0;
}

// Sums are taken wide: skills read from a save may stand at any value.
int64_t kick_roll() { return int64_t{roll_open_d100()} + current().get_skill(SKILL_KICKING) / 2; }

int64_t pick_roll(int quality) {
  return int64_t{roll_open_d100()} + current().get_skill(SKILL_LOCKPICKS) / 4 + 5 * int64_t{quality};
}

// The highest ground item lying on the cell, or -1.
int last_item_on(int x, int y, int *count) {
  int last = -1, n = 0;
  for (int i = 0; i < ground_item_capacity; ++i) {
    const Item &item = ground_items[i];
    if (!item.name[0] || item.x != x || item.y != y) continue;
    last = i;
    ++n;
  }
  if (count) *count = n;
  return last;
}

bool closed_container(int kind) {
  return kind == BLOCK_CHEST_LOCKED || kind == BLOCK_CHEST_CLOSED || kind == BLOCK_COFFIN_CLOSED;
}

// The prisoner of the jail runs for the gate once its door is kicked in.
void free_prisoner(int x, int y) {
  if (x != jail_x || y != jail_y) return;
  int slot = find_creature_of_type(kind_captive);
  if (slot < 0) return;
  npc_speak(slot, 0, "Freedom!");
  npc_goals[slot] = {1, freedom_x, freedom_y};
}

void take_item(int slot) {
  Item &item = ground_items[slot];
  char line[200];
  if (std::strstr(item.name, "coins")) {
    std::snprintf(line, sizeof line, "%s picks up: %s", current().name, item.name);
    add_message(line);
    party_gold = clamp_to_int(int64_t{party_gold} + parse_stack_count(item.name));
    draw_party_panel(0);
    remove_ground_item(slot);
    compact_backpack(999);
    return;
  }
  // An item the pack cannot take stays where it lies.
  if (add_item(current_character, item) != 0) return;
  std::snprintf(line, sizeof line, "%s picks up: %s", current().name, item.shown_name);
  add_message(line);
  remove_ground_item(slot);
  compact_backpack(999);
  draw_party_panel(0);
}

struct FoundPlace {
  int x, y, level;  // level -1: any
  int needs, becomes;
  const char *message;
};
const FoundPlace found_places[] = {
    {4, 2, -1, block_forest, block_hidden_entrance, "%s finds: An ancient dwarven temple"},
    {48, 53, level_anhsirk_map, block_mountains, block_cave, "%s finds: a cave."},
    {24, 12, level_tamvorisk_map, block_mountains, block_cave, "%s finds: a cave."},
    {90, 81, level_tamvorisk_map, block_mountains, block_cave, "%s finds: a cave."},
};

bool coffin_door(int b) { return b >= block_coffin_door && b <= block_coffin_door_dark_open; }

// Moves the cell to its next state with the sound and the member's words;
// the coffins built as doors have words of their own.
void move_on(int x, int y, int sound_id, const char *pattern, const char *coffin_pattern = nullptr) {
  sound(sound_id);
  const bool coffin = coffin_door(block_of(x, y));
  const int b = step_cell(x, y);
  say_named(coffin_pattern && coffin && coffin_door(b) ? coffin_pattern : pattern);
}

struct Verb {
  bool kick;
  int sound_id;
  const char *door, *coffin_door, *chest, *coffin;
};
const Verb opening = {false, sound_opened, "%s opens the door.", "%s opens the coffin.", "%s opens the chest.",
                      "%s opens the coffin."};
const Verb kicking = {true, sound_kicked_open, "%s kicks the door open.", "%s kicks the coffin open.",
                      "%s kicks the chest open.", "%s kicks the coffin open."};

// What opening and kicking share: the captain's eye on the jail, a closed
// door, the mimic, and the chest or coffin that is only closed. True when
// the command is done.
bool door_chest_or_mimic(int x, int y, const Verb &v) {
  jail_warning(x, y, v.kick);
  const int mimic = mimic_on(x, y);
  const int kind = cell_kind(x, y);
  if (kind == BLOCK_DOOR_CLOSED) {
    move_on(x, y, v.sound_id, v.door, v.coffin_door);
  } else if (mimic >= 0) {
    spring_mimic(mimic, v.kick);
    return true;
  } else if (kind == BLOCK_CHEST_CLOSED || kind == BLOCK_COFFIN_CLOSED) {
    move_on(x, y, v.sound_id, kind == BLOCK_CHEST_CLOSED ? v.chest : v.coffin);
  } else {
    return false;
  }
  exploration_turn();
  return true;
}

}  // namespace

void spring_mimic(int slot, int with_kick) {
  LevelNpc &m = level_npcs[slot];
  if (with_kick) sound(sound_resists);
  // The picture below the chest is the mimic's own; it turns once, and a
  // mimic that was fled from shows itself already.
  if (m.portrait_y == creature_template(kind_mimic).ImageY) m.portrait_y += 16;
  draw_map_view(0);
  add_message("Oh! That's a mimic! (space)");
  show_messages();
  wait_key(1);
  work_item_list = item_lists[slot];
  battle_entry.run_battle(m.battle_kind, enemy_side_of(m.x, m.y), slot);
}

void open_at(int x, int y) {
  if (door_chest_or_mimic(x, y, opening)) return;
  switch (cell_kind(x, y)) {
    case BLOCK_DOOR_LOCKED: add_message("The door is locked."); break;
    case BLOCK_CHEST_LOCKED:
      sound(sound_opened);
      add_message("The chest is locked.");
      break;
    default: add_message("There's nothing to open there!"); return;
  }
  exploration_turn();
}

void close_at(int x, int y) {
  if (creature_at(x, y)) {
    add_message("Something is on the way!");
    return;
  }
  switch (cell_kind(x, y)) {
    case BLOCK_DOOR_OPEN: move_on(x, y, sound_closed, "%s closes the door.", "%s closes the coffin."); break;
    case BLOCK_CHEST_OPEN: move_on(x, y, sound_closed, "%s closes the chest."); break;
    case BLOCK_COFFIN_OPEN: move_on(x, y, sound_closed, "%s closes the coffin."); break;
    default: add_message("Nothing to close there!"); return;
  }
  exploration_turn();
}

void kick_at(int x, int y) {
  if (door_chest_or_mimic(x, y, kicking)) return;
  const int b = block_of(x, y);
  switch (cell_kind(x, y)) {
    case BLOCK_DOOR_LOCKED:
      if (kick_roll() - door_penalty(b, true) <= lock_beaten) {
        sound(sound_resists);
        add_message("The door resists.");
        break;
      }
      move_on(x, y, sound_kicked_open, "%s kicks the door open.");
      free_prisoner(x, y);
      break;
    case BLOCK_CHEST_LOCKED: kick_chest(x, y); return;
    default:
      if (b >= block_giant_egg_a && b <= block_giant_egg_c && cell_in_bounds(x, y)) {
        // A giant egg breaks into the broken egg of its letter, which lie in
        // the opposite order.
        sound(sound_splatch);
        put_block(x, y, block_giant_egg_a + block_broken_egg_a - b);
        say_named("%s kicks. Splatch!");
      } else {
        sound(sound_miss);
        say_named("%s kicks. No result.");
      }
      break;
  }
  exploration_turn();
}

void kick_chest(int x, int y) {
  if (cell_kind(x, y) != BLOCK_CHEST_LOCKED) return;
  if (kick_roll() <= lock_beaten) {
    sound(sound_resists);
    say_named("%s kicks the chest. The chest resists.");
    exploration_turn();
    return;
  }
  // An empty chest has nothing in it to break.
  if (random(100) < 20) {
    int last = last_item_on(x, y, nullptr);
    if (last >= 0) {
      int breaks = breakage_kind(ground_items[last].name);
      if (breaks != 0) add_message("Something sounded to break inside the chest.");
      if (breaks == 1) mark_broken(ground_items[last]);
      if (breaks == 2) remove_ground_item(last);
    }
  }
  sound(sound_kicked_open);
  say_named("%s kicks the chest open.");
  step_cell(x, y);
}

void search_at(int x, int y) {
  const int b = block_of(x, y);
  for (const FoundPlace &p : found_places) {
    if (p.x != x || p.y != y || (p.level != -1 && p.level != current_level) || b != p.needs) continue;
    say_named(p.message);
    put_block(x, y, p.becomes);
    if (p.becomes == block_hidden_entrance) quest_vars[quest_dwarven_temple_found] = 1;
    draw_map_view(0);
    exploration_turn();
    return;
  }
  if (is_hidden_trap(b) || b == block_hidden_random_trap) {
    say_named("%s finds: a trap.");
    if (b == block_hidden_random_trap) put_block(x, y, random(100) < 50 ? block_poison_trap : block_trap);
    else put_block(x, y, b + 1);
  } else if (blocks[b].container == 1) {
    if (closed_container(blocks[b].kind)) add_message("You should open it first.");
    else pick_up_at(x, y);
  } else if (cell_kind(x, y) == BLOCK_DOOR_SECRET) {
    say_named("%s found a secret door.");
    step_cell(x, y);
  } else {
    add_message("You find nothing interesting there.");
  }
  exploration_turn();
}

void pick_up_at(int x, int y) {
  Character &c = current();
  if (backpack_full(c)) {
    say_named("There's no room in %s's backpack.");
    return;
  }
  if (!c.within_double_capacity()) {
    say_named("%s can't carry anymore.");
    return;
  }
  const int b = block_of(x, y);
  if (closed_container(blocks[b].kind)) {
    add_message("Maybe you should open it.");
    return;
  }
  int count = 0;
  const int last = last_item_on(x, y, &count);
  const bool own_cell = x == party_x && y == party_y;
  if (count == 0) {
    add_message(own_cell && blocks[b].container != 1 ? "There are no items on the ground."
                                                      : "You find nothing interesting there.");
    return;
  }
  if (count == 1) {
    if (!own_cell && blocks[b].container == 1) {
      std::string name = item_display_name(ground_items[last]);
      std::snprintf(format_buffer, sizeof format_buffer, "It contains: %s. Would you like to take it? (Y/n)",
                    name.c_str());
      add_message(format_buffer);
      show_messages();
      if (wait_key(0) == 'n') {
        show_now("");
        return;
      }
    }
    take_item(last);
    return;
  }
  inventory_ground_x = x;
  inventory_ground_y = y;
  open_container_screen();
  inventory_ground_x = no_ground_cell_x;
  inventory_ground_y = no_ground_cell_y;
}

void open_container_screen() {
  transfer_target = current_character;
  return_character = current_character;
  inventory_entry.inventory_screen(inventory_ground_list, 1);
}

void pick_lock_at() {
  int picks = -1;
  for (int i = 0; i < lockpick_slots; ++i)
    if (shown_name_slot_kind(current().backpack[i]) == SLOT_LOCKPICKS) picks = i;
  if (picks < 0) {
    show_named("%s does not own lockpicks.");
    return;
  }
  const int quality = material_bonus(current().backpack[picks].name);
  int direction = ask_direction("Which direction? (Pick a lock)");
  if (direction == -1) {
    show_now("");
    return;
  }
  int x = party_x, y = party_y;
  if (direction == 7 || direction == 4 || direction == 1) --x;
  if (direction == 9 || direction == 6 || direction == 3) ++x;
  if (direction == 7 || direction == 8 || direction == 9) --y;
  if (direction == 1 || direction == 2 || direction == 3) ++y;

  const int mimic = mimic_on(x, y);
  const int kind = cell_kind(x, y);
  if (kind == BLOCK_DOOR_LOCKED) {
    if (pick_roll(quality) - door_penalty(block_of(x, y), false) > lock_beaten) {
      move_on(x, y, sound_opened, "%s picks the lock open.");
    } else {
      say_named("%s fails to pick the lock open.");
    }
    exploration_turn();
    return;
  }
  if (mimic >= 0) {
    spring_mimic(mimic, 0);
    return;
  }
  switch (kind) {
    case BLOCK_CHEST_LOCKED:
      if (pick_roll(quality) > lock_beaten) {
        move_on(x, y, sound_opened, "%s picks the lock open.");
        if (random(6) == 1) raise_skill(SKILL_LOCKPICKS, 1.0);
      } else {
        say_named("%s fails to pick the lock open.");
      }
      exploration_turn();
      return;
    case BLOCK_CHEST_CLOSED: show_now("That chest is not locked."); return;
    case BLOCK_COFFIN_CLOSED: show_now("That coffin is not locked."); return;
    case BLOCK_DOOR_CLOSED: show_now("That door is not locked."); return;
    default: show_now("You can't find any locks there!"); return;
  }
}
