// The party's step over levels and world maps.
#include "map_turn/party_step.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/exploration_view_state.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/world_maps.h"
#include "map_turn/doors_containers.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/world_encounters.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {


const char *const leave_area = "Do you wish to leave this area? (y/N)";
const char *const leave_cave = "Do you wish to leave this cave? (y/N)";

// Rows are searched from the top and the first fit wins, so a row with a condition must stand
// before the exit_any row of its level. On level 19 a party leaving from row 5 goes to level 22 at
// (23, 90), from elsewhere to level 0 at (58, 55). An arrival of -1 keeps the coordinates.
const LevelExit exits[] = {
    {1, exit_any, 0, 0, 2, 1, "Do you wish to leave Odrewold? (y/N)", 1},
    {2, exit_any, 0, 0, 5, 1, leave_cave, 1},
    {3, exit_any, 0, 0, 4, 2, leave_area, 1},
    {4, exit_any, 0, 0, 27, 13, "Do you wish to leave Buglurji? (y/N)", 1},
    {7, exit_any, 0, 0, 34, 54, leave_cave, 1},
    {8, exit_any, 0, 0, 7, 71, leave_area, 1},
    {10, exit_any, 0, 0, 20, 80, leave_cave, 1},
    {14, exit_any, 0, 0, 18, 61, leave_area, 1},
    {15, exit_any, 0, 0, 18, 58, leave_area, 1},
    {16, exit_any, 0, 0, 35, 43, leave_cave, 1},
    {19, exit_party_row, 5, 22, 23, 90, nullptr, 0},
    {19, exit_any, 0, 0, 58, 55, leave_area, 1},
    {21, exit_any, 0, 0, 14, 26, leave_area, 1},
    {22, exit_any, 0, 19, 23, 5, nullptr, 0},
    {24, exit_any, 0, 0, 34, 85, nullptr, 0},
    {25, exit_any, 0, 0, 77, 64, leave_area, 1},
    {27, exit_any, 0, 0, 20, 2, leave_cave, 1},
    {28, exit_party_column, 88, 29, 10, 11, nullptr, 0},
    {28, exit_any, 0, 0, 7, 52, leave_area, 1},
    {29, exit_any, 0, 28, 88, 11, nullptr, 0},
    {30, exit_any, 0, 33, 21, 56, "Do you wish to leave Dukhada? (y/N)", 1},
    {31, exit_any, 0, 32, 84, 88, "Do you wish to leave Anhsirk Town? (y/N)", 1},
    {34, exit_any, 0, 0, 88, 90, "Do you wish to leave Fort Glomwon? (y/N)", 1},
    {40, exit_any, 0, 0, 23, 37, leave_area, 1},
    {44, exit_any, 0, 0, 32, 16, leave_cave, 1},
    {46, exit_any, 0, 0, 50, 16, leave_cave, 1},
    {48, exit_any, 0, 0, 58, 18, leave_cave, 1},
    {51, exit_any, 0, 32, 82, 14, leave_area, 1},
    {54, exit_any, 0, 0, 80, 17, leave_area, 1},
    {57, exit_any, 0, 0, 65, 2, "Do you wish to leave Cadar? (y/N)", 1},
    {58, exit_any, 0, 0, 65, 36, leave_cave, 1},
    {62, exit_any, 0, 33, 31, 27, leave_cave, 1},
    {64, exit_any, 0, 0, 81, 32, "Do you wish to leave Gitala? (y/N)", 1},
    {66, exit_any, 0, 0, 88, 29, leave_area, 1},
    {67, exit_target_west_edge, 0, 0, 51, 46, "Do you wish to leave Castle Galatako? (y/N)", 1},
    {67, exit_any, 0, 107, 0, 49, nullptr, 1},
    {70, exit_target_on_grid, 0, 71, -1, -1, nullptr, 0},
    {70, exit_any, 0, 0, 57, 50, "Do you wish to leave the mine? (y/N)", 1},
    {71, exit_party_cell_82_28, 0, 72, -1, -1, nullptr, 0},
    {71, exit_any, 0, 70, -1, -1, nullptr, 0},
    {72, exit_party_cell_82_28, 0, 71, -1, -1, nullptr, 0},
    {72, exit_any, 0, 73, -1, -1, nullptr, 0},
    {73, exit_any, 0, 72, -1, -1, nullptr, 0},
    {74, exit_any, 0, 0, 40, 43, leave_area, 1},
    {76, exit_any, 0, 0, 24, 65, leave_area, 1},
    {80, exit_party_row, 11, 118, 55, 95, nullptr, 1},
    {80, exit_any, 0, 32, 22, 85, leave_area, 1},
    {81, exit_party_row, 95, 82, 43, 0, nullptr, 1},
    {81, exit_any, 0, 32, 42, 57, leave_cave, 1},
    {82, exit_any, 0, 81, 43, 95, nullptr, 1},
    {83, exit_any, 0, 32, 76, 51, leave_cave, 1},
    {85, exit_any, 0, 32, 44, 77, leave_cave, 1},
    {87, exit_any, 0, 32, 41, 15, leave_area, 1},
    {90, exit_any, 0, 32, 45, 13, leave_area, 1},
    {94, exit_any, 0, 32, 56, 75, "Do you wish to leave this castle? (y/N)", 1},
    {95, exit_any, 0, 32, 48, 53, leave_cave, 1},
    {107, exit_any, 0, 67, 95, 49, nullptr, 0},
    {109, exit_any, 0, 0, 58, 28, leave_cave, 1},
    {110, exit_any, 0, 0, 70, 7, leave_area, 1},
    {112, exit_any, 0, 32, 23, 59, leave_area, 1},
    {114, exit_any, 0, 115, 0, 18, nullptr, 0},
    {115, exit_party_row_from, 40, 114, 85, 48, nullptr, 0},
    {115, exit_any, 0, 116, 95, 48, nullptr, 0},
    {116, exit_any, 0, 115, 0, 71, nullptr, 0},
    {118, exit_any, 0, 80, 55, 11, nullptr, 1},
    {119, exit_any, 0, 0, 90, 81, leave_area, 1},
    {120, exit_any, 0, 33, 50, 45, leave_area, 1},
    {121, exit_any, 0, 32, 24, 27, leave_cave, 1},
    {127, exit_any, 0, 0, 24, 12, leave_cave, 1},
};

struct PlaceText {
  int x, y;
  const char *text;
};
// Looked up by cell alone, without the map, so a cell can name one place for all maps. The cells
// match arrivals in the exit table, as (27, 13) does for Buglurji; moving a place means changing
// both.
const PlaceText place_texts[] = {
    {27, 13, "Buglurji, a village is located here."},
    {65, 2, "Cadar, a village is located here."},
    {81, 32, "Gitala, a small village is located here."},
    {80, 17, "An abandoned castle is located here."},
    {51, 46, "Castle Galatako, the capital is located here."},
    {88, 90, "Fort Glomwon, a town is located here."},
    {14, 26, "An abandoned farm is located here."},
    {56, 75, "A dark castle is located here."},
    {84, 88, "Anhsirk Town is located here."},
    {22, 85, "A village is located here."},
};

void clear_window() { draw_text_wrapped("", colour_text, 0, 14, 373, text_mode_message_window); }

// The Block id of a cell that may lie in the spare row or column 96.
int block_at(int x, int y) {
  // Anything outside the stored grid reads as block 0 instead of indexing beyond it.
  if (x < 0 || y < 0 || x >= level_grid_side || y >= level_grid_side) return 0;
  return cell_block(x, y);
}

// The order matters: ask, collect the followers, change level, set the arrival cell, place the
// followers. The party's position must be final before the followers are placed.
void leave_level(int tx, int ty) {
  const LevelExit *row = find_level_exit(current_level, tx, ty);
  // An edge without an exit is simply the end of the map: the party stays and nothing is said.
  if (!row) return;
  if (row->question) {
    add_message(row->question);
    show_messages();
    int answer = wait_key(0);
    clear_window();
    // The default is no: any key but a lower-case y keeps the party here, before followers or
    // level have been touched.
    if (answer != 'y') return;
  }
  if (row->followers) collect_followers();
  // A level that cannot be entered leaves the party where it stood.
  if (change_level(row->target) != 0) {
    // The followers were already collected, so they are put back here, or a failed change would
    // lose them.
    if (row->followers) place_followers();
    return;
  }
  // With -1 the party keeps its cell, which suits levels lying on top of each other: between 71
  // and 72 it stays at (82, 28).
  if (row->arrival_x != -1) {
    party_x = row->arrival_x;
    party_y = row->arrival_y;
  }
  if (row->followers) place_followers();
}

// Returns null when the cell has no note. last_cell_note is the index of the last one, hence the
// <=, and the capacity bounds the loop as well. The text is returned whole, with a closing + if it
// has one.
const char *first_note_text(int x, int y) {
  for (int i = 0; i <= last_cell_note && i < cell_note_capacity; ++i)
    if (cell_notes[i].x == x && cell_notes[i].y == y) return cell_notes[i].text;
  return nullptr;
}

// A note ending in + is shown on every visit and the scan goes on; a plain note is shown once,
// waits for a key and is removed. Notes starting with #lockt are passed over without a message.
void read_cell_notes() {
  for (int i = 0; i <= last_cell_note && i < cell_note_capacity; ++i) {
    CellNote &note = cell_notes[i];
    if (note.x != party_x || note.y != party_y) continue;
    // The length is bounded because a note may fill its field without a closing zero.
    size_t len = strnlen(note.text, cell_note_text_size);
    if (len > 0 && note.text[len - 1] == '+') {
      copy_text(format_buffer, note.text);
      // Cuts off the + and stays inside the buffer: "Cold wind+" has length 10, so the zero goes
      // to index 9.
      size_t cut = len - 1 < sizeof format_buffer ? len - 1 : sizeof format_buffer - 1;
      format_buffer[cut] = 0;
      add_message(format_buffer);
      continue;
    }
    if (std::strncmp(note.text, "#lockt", 6) == 0) continue;
    add_message(note.text);
    add_message("(space)");
    show_messages();
    wait_key(1);
    clear_window();
    remove_cell_note(i);
    // Removal changes the list being scanned, so the loop must not go on. A second plain note on
    // the cell waits for the next visit.
    return;
  }
}

void tell_lying_items() {
  int found[5];
  int n = 0;
  // The search stops at five, which is enough to choose the general message; up to four are named,
  // so names needs no fifth place. An empty name marks a free slot.
  for (int i = 0; i < ground_item_capacity && n < 5; ++i)
    if (ground_items[i].name[0] && ground_items[i].x == party_x && ground_items[i].y == party_y)
      found[n++] = i;
  if (n == 0) return;
  if (n == 5) {
    add_message("There are several items lying here.");
    return;
  }
  std::string names[4];
  for (int i = 0; i < n; ++i) names[i] = item_display_name(ground_items[found[i]]);
  char line[320];
  switch (n) {
    case 1: std::snprintf(line, sizeof line, "%s is lying here.", names[0].c_str()); break;
    case 2:
      std::snprintf(line, sizeof line, "%s and %s are lying here.", names[0].c_str(), names[1].c_str());
      break;
    case 3:
      std::snprintf(line, sizeof line, "%s, %s and %s are lying here.", names[0].c_str(),
                    names[1].c_str(), names[2].c_str());
      break;
    default:
      std::snprintf(line, sizeof line, "%s, %s, %s and %s are lying here.", names[0].c_str(),
                    names[1].c_str(), names[2].c_str(), names[3].c_str());
  }
  add_message(line);
}

}  // namespace

// Called before the step is made, so party_x and party_y are the cell being left, while tx and ty
// are the cell aimed at and may be off the grid. Null means no exit.
const LevelExit *find_level_exit(int level, int tx, int ty) {
  for (const LevelExit &row : exits) {
    if (row.level != level) continue;
    bool holds = true;
    switch (row.condition) {
      case exit_party_row: holds = party_y == row.value; break;
      case exit_party_column: holds = party_x == row.value; break;
      // Off the west edge tx is -1. From level 67 that leads to level 0 at (51, 46); other sides
      // fall to the next row and level 107.
      case exit_target_west_edge: holds = tx == -1; break;
      case exit_target_on_grid: holds = tx >= 0 && ty >= 0; break;
      case exit_party_row_from: holds = party_y >= row.value; break;
      case exit_party_cell_82_28: holds = party_x == 82 && party_y == 28; break;
      default: break;
    }
    if (holds) return &row;
  }
  return nullptr;
}

// Special cells are tested before the block's general name, so a new case belongs above the table
// lookup. An empty text means that move_party shows no message.
const char *terrain_text(int b, int x, int y) {
  const int level = current_level;
  if (b == block_magic_forest && x == 7 && y == 52) return "A magic forest is located here.";
  if (b == block_town || b == block_castle || b == block_keep) {
    for (const PlaceText &p : place_texts)
      if (p.x == x && p.y == y) return p.text;
    // The fallback for a town, castle or keep cell missing from place_texts, so a new place needs
    // its row there or it will be called Odrewold.
    return "Odrewold, a town is located here.";
  }
  if (b == block_forest) return level == level_tamvorisk_map ? "Forest." : "A beatiful spruce.";
  if (b == block_snowy_forest) return level == level_ralos_map ? "Forest." : "A beatiful spruce.";
  if (b == block_jungle && level == level_anhsirk_map) return "Jungle.";
  if (b == block_meadow) return level == level_tamvorisk_map ? "Meadow." : "Beautiful flowers.";
  if (b == block_oak) return level == level_tamvorisk_map ? "Forest." : "A beatiful oak.";
  if (b == block_water || b == block_deep_water) return "Water.";
  if (b == block_hidden_entrance) {
    // Until it is found the entrance must read like the forest around it. At value 1 the temple is
    // named at (4, 2), and otherwise the text is empty.
    if (quest_vars[quest_dwarven_temple_found] == 0) return "Forest.";
    if (quest_vars[quest_dwarven_temple_found] == 1 && x == 4 && y == 2) return "An ancient dwarven temple.";
    return "";
  }
  if (b == block_darkness) return "";
  const char *name = blocks[b].name;
  return name ? name : "";
}

// Gives the time one step costs on a world map, with 0 to 9 seconds added at random: open terrain
// on level_tamvorisk_map takes 1080 to 1089, forest 1800 to 1809. Other levels give 0.
int travel_seconds(int level, int b) {
  if (level == level_tamvorisk_map) {
    // The kind is tested first, so a block of this kind takes the short time even if a line below
    // lists it.
    if (blocks[b].kind == BLOCK_WORLD_TERRAIN) return 1080 + random(10);
    if (b == block_forest || b == block_oak || b == block_spruce) return 1800 + random(10);
    if (b == block_swamp) return 2160 + random(10);
    if (b == block_rocky_hills) return 2520 + random(10);
    return 1080 + random(10);
  }
  if (level == level_anhsirk_map)
    return (b == block_forest || b == block_oak || b == block_spruce) ? 1200 + random(10) : 600 + random(10);
  if (level == level_ralos_map) return 600 + random(10);
  return 0;
}

// Facing changes even when the step fails. A completed step goes on in fixed order: trap or
// terrain text, notes, items, travel time, then encounters on world maps.
void move_party(int x, int y) {
  if (x < party_x) party_facing_west = 1;
  if (x > party_x) party_facing_west = 0;
  // The edge and an exit block inside the grid are handled alike. The range tests also protect the
  // later cell lookups, which need 0 to 95.
  if (x < 0 || y < 0 || x > 95 || y > 95 || block_at(x, y) == block_level_exit) {
    leave_level(x, y);
    return;
  }
  // Steps into the lower left corner of this level are turned to row 86. This happens before
  // bump_cell, so the cell tested is the one the party will stand on.
  if (current_level == level_odd_alku && y > 89 && x < 20) y = 86;
  // Nonzero means the step is over. After a swap with a follower bump_cell has already moved the
  // party, and notes, items and time are left out.
  if (bump_cell(x, y, 0) != 0) return;
  party_x = x;
  party_y = y;
  const int b = cell_block(x, y);
  if (is_hidden_trap(b)) {
    add_message("You walk into a trap!");
    spring_trap(b);
    // The cell takes the block after the hidden one, after the trap has been sprung with its old
    // block.
    level_map[cell_index(x, y)] = b + 1;
  } else if (b == block_hidden_random_trap) {
    add_message("You walk into a trap!");
    int kind = random(100) < 50 ? block_trap : block_poison_trap;
    // Half the time it becomes one kind of trap, half the other. The cell keeps the choice, so it
    // is no longer the hidden random block on the next visit.
    level_map[cell_index(x, y)] = kind;
    spring_trap(kind);
  } else {
    const char *text = terrain_text(b, x, y);
    if (text[0]) add_message(text);
  }
  read_cell_notes();
  // The block is read again because a trap may have just replaced it; b still holds the old one.
  // On a container cell the lying items are not announced.
  if (blocks[cell_block(party_x, party_y)].container == 0) tell_lying_items();
  if (is_world_map_level(current_level)) advance_time(travel_seconds(current_level, b));
  if (current_level == level_tamvorisk_map && party_x == 70 && party_y == 16 && quest_vars[quest_mayor_of_cadar] == 0) {
    world_encounter(encounter_strange_man);
    // The fixed meeting takes the place of the others, so no second encounter follows on the same
    // step.
    return;
  }
  if (!is_world_map_level(current_level)) return;
  bool met = false;
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.state == NPC_FOLLOWING || n.state == NPC_COMING_TO_TALK || n.template_ == kind_no_person) continue;
    // The person must be within one cell, diagonals included. Each such person then has a 20
    // percent chance to meet the party, so one step can bring several meetings.
    if (n.x - party_x > 1 || party_x - n.x > 1 || n.y - party_y > 1 || party_y - n.y > 1) continue;
    if (random(100) >= 20) continue;
    // The person's slot reaches the encounter through this global, so it is set just before the
    // call and put back to 0 after it.
    world_encounter_slot = i;
    world_encounter(encounter_level_person);
    world_encounter_slot = 0;
    met = true;
    if (game_over_flag == 1) return;
  }
  // A random encounter is tried when no person was met, so the two do not come on one step.
  if (!met) world_encounter(encounter_random);
}

// Answers 1 when the step ends here and 0 when move_party may carry it out. With probe 1 it
// returns before signs are read, locks tried or questions asked.
int bump_cell(int x, int y, int probe) {
  int result = 0;
  if (!is_world_map_level(current_level)) {
    for (int i = 0; i < level_npc_capacity; ++i) {
      LevelNpc &n = level_npcs[i];
      if (n.x != x || n.y != y || n.template_ == kind_no_person) continue;
      if (n.state == NPC_FOLLOWING || n.state == NPC_COMING_TO_TALK) {
        // Swaps places so that a follower cannot block a corridor. The person takes the party's
        // old cell before party_x and party_y are overwritten.
        n.x = party_x;
        n.y = party_y;
        party_x = x;
        party_y = y;
      } else if (n.state == NPC_PEACEFUL || n.state == NPC_WAITING) {
        char line[80];
        if (n.group_size > 1)
          copy_text(line, "Many creatures are on your way!");
        else
          std::snprintf(line, sizeof line, "%s is on your way!", n.name);
        add_message(line);
      }
      // Holds for every occupant; a hostile one stops the step without a message. Without probe
      // the block below is still examined.
      result = 1;
      if (probe == 1) return 1;
    }
  }
  int mimic = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].x == x && level_npcs[i].y == y && level_npcs[i].template_ == kind_mimic) mimic = i;
  if (x < 0 || y < 0 || x > 96 || y > 96) return 1;
  const int b = block_at(x, y);
  const int meets = step_onto_block(current_level, b);
  if (meets == step_walks_through) return 0;
  if (meets == step_stopped_by_water) return 1;
  // Comes before signs and doors, so a mimic standing on such a cell springs instead of being read
  // or opened. The party stays where it was.
  if (mimic != -1) {
    spring_mimic(mimic, 0);
    return 1;
  }
  if (meets == step_reads_sign) {
    if (probe == 1) return 1;
    const char *text = first_note_text(x, y);
    // A sign without text stops the party silently, whereas an inscription without a note shows
    // ERROR!.
    if (!text || !text[0]) return 1;
    char line[160];
    if (strcasecmp(text, "#unreadable") == 0)
      copy_text(line, "No one in your party can read this text.");
    else
      std::snprintf(line, sizeof line, "The sign says: %s", text);
    add_message(line);
    return 1;
  }
  if (meets == step_reads_inscription) {
    if (probe == 1) return 1;
    const char *text = first_note_text(x, y);
    if (!text) text = "ERROR!";
    char line[160];
    if (strcasecmp(text, "#unreadable") == 0)
      copy_text(line, "None of your party can read this.");
    else
      std::snprintf(line, sizeof line, "The text reads: %s", text);
    add_message(line);
    return 1;
  }
  if (meets == step_opens_door || meets == step_tries_lock) {
    if (probe == 1) return 1;
    // Coffin doors ask nothing and give the answer of the people's scan: 0, so the party walks in,
    // unless somebody stands there.
    if (b == block_coffin_door || b == block_coffin_door_dark) return result;
    draw_text_wrapped("Do you want to open the door? (Y/n)", colour_text, 0, 14, 373, text_mode_message_window);
    // Here the default is yes, the reverse of leave_level: any key but n tries the door. The step
    // ends either way, so going through takes another one.
    if (wait_key(0) == 'n') {
      clear_window();
      return 1;
    }
    open_at(x, y);
    return 1;
  }
  if (meets == step_stopped) {
    if (probe == 1) return 1;
    add_message(blocks[b].description ? blocks[b].description : "");
    return 1;
  }
  return result;
}

// Sorts a block into one outcome and changes nothing; bump_cell acts on it. The order decides:
// forest on its world map and the listed waters come before the impassable test, and so do signs
// and doors.
int step_onto_block(int level, int b) {
  if (level == level_tamvorisk_map && (b == block_forest || b == block_passable_forest || b == block_oak))
    return step_walks_through;
  if (level == level_ralos_map && (b == block_snowy_forest || b == block_snowy_woods)) return step_walks_through;
  if (b == block_water) {
    // The same levels as in creature_can_enter, so party and people are stopped by this water
    // alike; keep the two lists equal. Elsewhere the block's own impassable flag decides.
    static const int water_levels[] = {0, 1, 4, 30, 31, 32, 33, 34, 57, 64, 67};
    for (int l : water_levels)
      if (level == l) return step_stopped_by_water;
  }
  switch (b) {
    case block_signpost: case block_sign: case block_roadside_signpost: case block_indoor_sign:
    case block_cave_sign: case block_snow_sign: case block_desert_sign: case block_jungle_sign:
      return step_reads_sign;
    case block_inscription: return step_reads_inscription;
    default: break;
  }
  if (blocks[b].kind == BLOCK_DOOR_CLOSED) return step_opens_door;
  if (blocks[b].kind == BLOCK_DOOR_LOCKED) return step_tries_lock;
  // Only the value 1 stops the party; a block with any other value can be walked on.
  if (blocks[b].impassable == 1) return step_stopped;
  return step_goes_on;
}
