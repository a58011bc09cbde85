/*
 * Moves the party between levels, either through a place entered on the map or by stairs.
 * enter_command looks for the entries row of the party's level and cell; when no row takes the
 * command, the Block underfoot picks go_down_stairs or go_up_stairs. Both ways refuse an
 * unreachable level first, then collect the followers, change the level, settle the party's cell
 * and place the followers again. If the level change fails, undo_move puts the party back on its
 * old cell. The place_party functions search the map of the level just entered, so they belong
 * after change_level.
 */
#include "travel/enter_places.h"

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/party_position.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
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

// A failed condition ends in two ways: HOLDS_BLOCK and QUEST_SET hand the command on to the Block
// under the party, while BY_DAY says that the gates are closed and ends it there.
enum Condition { ALWAYS, HOLDS_BLOCK, QUEST_SET, BY_DAY };

// How a row moves the party, and what it does around the level change.
enum Road {
  ROAD_PLAIN,         // cell, change, turn
  ROAD_NO_TURN,       // cell, change
  ROAD_LEVEL_FIRST,   // change, then cell, turn
  ROAD_SAME_CELL,     // change only: the cell is kept
  ROAD_ODREWOLD,      // plain, quest_odrewold_entered := 1 after the change
  ROAD_CHILD,         // plain, Buska may appear
  ROAD_FREDERIK,      // plain, Frederik may appear
  ROAD_BLINK,         // no turn, says "Blink!"
  ROAD_ASK_ODD,       // asks first (the portal on Anhsirk's map)
  ROAD_ASK_HELL,      // asks first (the portal of the dark castle)
  ROAD_WORD,          // asks for the word of entrance
};

struct Entry {
  int level;
  int x;
  int y;
  Condition condition;
  int value;  // the Block or the quest variable of the condition
  int target;
  // Not read for ROAD_SAME_CELL, whose rows repeat the starting cell here.
  int arrive_x;
  int arrive_y;
  Road road;
};

// The first row whose level, x and y match decides alone, so a second row for the same cell would
// never be tried. Example: on level 0 at (88, 90) by day the party goes to level 34 and stands at
// (0, 24); at hour 21 it is turned away.
const Entry entries[] = {
    {0, 70, 7, HOLDS_BLOCK, block_hidden_entrance, 110, 25, 0, ROAD_PLAIN},
    {0, 24, 12, ALWAYS, 0, 127, 24, 0, ROAD_PLAIN},
    {0, 24, 65, ALWAYS, 0, 76, 0, 95, ROAD_PLAIN},
    {0, 90, 81, ALWAYS, 0, 119, 50, 0, ROAD_PLAIN},
    {0, 50, 16, ALWAYS, 0, 46, 0, 44, ROAD_NO_TURN},
    {0, 23, 37, ALWAYS, 0, 40, 23, 0, ROAD_PLAIN},
    {0, 58, 28, ALWAYS, 0, 109, 55, 0, ROAD_PLAIN},
    {0, 58, 55, ALWAYS, 0, 19, 76, 95, ROAD_PLAIN},
    {0, 58, 18, ALWAYS, 0, 48, 0, 29, ROAD_PLAIN},
    {0, 77, 64, ALWAYS, 0, 25, 74, 56, ROAD_PLAIN},
    {0, 34, 54, ALWAYS, 0, 7, 79, 95, ROAD_PLAIN},
    {0, 34, 85, ALWAYS, 0, 24, 95, 46, ROAD_PLAIN},
    {0, 7, 52, ALWAYS, 0, 28, 20, 0, ROAD_PLAIN},
    {0, 7, 71, ALWAYS, 0, 8, 33, 61, ROAD_PLAIN},
    {0, 35, 43, ALWAYS, 0, 16, 24, 95, ROAD_PLAIN},
    {0, 18, 58, ALWAYS, 0, 15, 95, 12, ROAD_PLAIN},
    {0, 18, 61, ALWAYS, 0, 14, 20, 0, ROAD_PLAIN},
    {0, 40, 43, QUEST_SET, quest_elven_orb, 74, 18, 39, ROAD_PLAIN},
    {0, 57, 50, ALWAYS, 0, 70, 12, 0, ROAD_PLAIN},
    {0, 20, 80, ALWAYS, 0, 10, 61, 0, ROAD_PLAIN},
    {0, 20, 2, ALWAYS, 0, 27, 54, 0, ROAD_LEVEL_FIRST},
    {0, 88, 29, QUEST_SET, quest_bandit_camp, 66, 74, 64, ROAD_PLAIN},
    {0, 88, 90, BY_DAY, 0, 34, 0, 24, ROAD_PLAIN},
    {0, 65, 36, ALWAYS, 0, 58, 17, 95, ROAD_PLAIN},
    {0, 65, 2, ALWAYS, 0, 57, 30, 59, ROAD_PLAIN},
    {0, 80, 17, ALWAYS, 0, 54, 29, 57, ROAD_PLAIN},
    {0, 81, 32, ALWAYS, 0, 64, 0, 41, ROAD_PLAIN},
    {0, 2, 1, BY_DAY, 0, 1, 22, 0, ROAD_ODREWOLD},
    {0, 51, 46, BY_DAY, 0, 67, 0, 49, ROAD_CHILD},
    {0, 32, 16, ALWAYS, 0, 44, 0, 25, ROAD_PLAIN},
    {0, 27, 13, ALWAYS, 0, 4, 22, 0, ROAD_FREDERIK},
    {0, 14, 26, ALWAYS, 0, 21, 29, 0, ROAD_PLAIN},
    {0, 5, 1, ALWAYS, 0, 2, 0, 19, ROAD_LEVEL_FIRST},
    {0, 4, 2, ALWAYS, 0, 3, 25, 0, ROAD_PLAIN},
    {3, 23, 23, ALWAYS, 0, 5, 45, 45, ROAD_PLAIN},
    {5, 45, 45, ALWAYS, 0, 3, 23, 23, ROAD_PLAIN},
    {32, 45, 13, ALWAYS, 0, 90, 34, 95, ROAD_PLAIN},
    {32, 24, 27, ALWAYS, 0, 121, 0, 45, ROAD_PLAIN},
    {32, 42, 57, ALWAYS, 0, 81, 0, 22, ROAD_PLAIN},
    {32, 6, 33, HOLDS_BLOCK, block_midnight_portal, 114, 46, 8, ROAD_ASK_ODD},
    {32, 56, 75, ALWAYS, 0, 94, 47, 95, ROAD_PLAIN},
    {32, 23, 59, ALWAYS, 0, 112, 48, 0, ROAD_PLAIN},
    {32, 41, 15, ALWAYS, 0, 87, 34, 95, ROAD_PLAIN},
    {32, 82, 14, ALWAYS, 0, 51, 0, 35, ROAD_PLAIN},
    {32, 44, 77, ALWAYS, 0, 85, 50, 95, ROAD_PLAIN},
    {32, 76, 51, ALWAYS, 0, 83, 95, 32, ROAD_PLAIN},
    {32, 48, 53, ALWAYS, 0, 95, 53, 95, ROAD_PLAIN},
    {32, 22, 85, ALWAYS, 0, 80, 49, 95, ROAD_PLAIN},
    {32, 84, 88, BY_DAY, 0, 31, 0, 15, ROAD_PLAIN},
    {33, 50, 45, ALWAYS, 0, 120, 0, 42, ROAD_PLAIN},
    {33, 31, 27, ALWAYS, 0, 62, 23, 0, ROAD_PLAIN},
    {33, 21, 56, ALWAYS, 0, 30, 12, 0, ROAD_PLAIN},
    {42, 21, 35, ALWAYS, 0, 0, 12, 41, ROAD_BLINK},
    {88, 63, 55, ALWAYS, 0, 93, 63, 55, ROAD_SAME_CELL},
    {93, 63, 55, ALWAYS, 0, 88, 63, 55, ROAD_SAME_CELL},
    {94, 47, 47, HOLDS_BLOCK, block_portal, 98, 47, 47, ROAD_ASK_HELL},
    {116, 42, 57, ALWAYS, 0, 32, 6, 33, ROAD_WORD},
};
// Adding or removing a row means changing this count too, or the build stops.
static_assert(sizeof entries / sizeof entries[0] == 57);

// Where the party lands after the stairs.
enum Placement {
  SAME_CELL,
  LINKED,         // down: on 234 the last 235, else the last up stairs
  LINKED_UP,      // up: on 235 the last 234, else the last down stairs
  ON_UP_STAIRS,
  ON_DOWN_STAIRS,
  CELL_BEFORE,    // a fixed cell, set before the level change
  CELL_AFTER,     // a fixed cell, set after it
  DESCENT,        // a descent no row names: on 234 the last 234, else the last down stairs
};

// Levels first..last lead to target_of_first + (level - first).
struct Stairs {
  int first;
  int last;
  // Lets one row cover a run of levels. The row {98, 105, 99} sends level 98 to 99 and level 105
  // to 99 + (105 - 98) = 106.
  int target_of_first;
  Placement placement;
  // x and y are read for CELL_BEFORE and CELL_AFTER alone; rows that leave them out get 0.
  int x;
  int y;
};

// Levels without a row go to the next higher number with the placement DESCENT, so a row is needed
// where the level below is numbered otherwise or the arrival differs.
const Stairs stairs_down[] = {
    {2, 2, 26, LINKED},          {110, 110, 111, SAME_CELL}, {85, 85, 86, SAME_CELL},
    {25, 25, 61, SAME_CELL},     {10, 12, 11, SAME_CELL},    {59, 59, 58, SAME_CELL},
    {51, 52, 52, SAME_CELL},     {53, 53, 96, SAME_CELL},    {62, 62, 63, SAME_CELL},
    {107, 107, 108, SAME_CELL},  {63, 63, 79, ON_UP_STAIRS}, {23, 23, 31, SAME_CELL},
    {31, 31, 126, SAME_CELL},    {76, 77, 77, SAME_CELL},    {16, 17, 17, SAME_CELL},
    {83, 83, 84, SAME_CELL},     {26, 26, 38, LINKED},       {1, 1, 39, LINKED},
    {6, 6, 4, SAME_CELL},        {67, 67, 69, SAME_CELL},    {8, 8, 9, SAME_CELL},
    {68, 68, 67, SAME_CELL},     {21, 21, 36, LINKED},       {37, 37, 21, LINKED},
    {35, 35, 1, SAME_CELL},      {65, 65, 64, SAME_CELL},    {54, 54, 55, SAME_CELL},
    {56, 56, 54, SAME_CELL},     {40, 40, 41, SAME_CELL},    {44, 44, 45, LINKED},
    {112, 112, 113, SAME_CELL},  {45, 45, 47, LINKED},       {48, 48, 49, LINKED},
    {74, 74, 75, LINKED},        {49, 49, 50, LINKED},       {38, 38, 20, CELL_BEFORE, 13, 12},
    {71, 71, 72, SAME_CELL},     {89, 89, 88, SAME_CELL},    {88, 88, 87, SAME_CELL},
    {92, 92, 91, SAME_CELL},     {97, 97, 94, SAME_CELL},    {91, 91, 90, SAME_CELL},
    {98, 105, 99, SAME_CELL},    {121, 124, 122, SAME_CELL},
};

// Levels without a row go to the next lower number: 108 has none and leads to 107. The ways out to
// level 0 name the cell of the matching entry, so level 27 comes out at (20, 2), where entries
// leads into it. When one of those cells changes, change both tables.
const Stairs stairs_up[] = {
    {20, 20, 38, LINKED_UP},     {111, 111, 110, SAME_CELL},  {61, 61, 25, SAME_CELL},
    {94, 94, 97, SAME_CELL},     {87, 87, 88, SAME_CELL},     {113, 113, 112, SAME_CELL},
    {88, 88, 89, SAME_CELL},     {90, 91, 91, SAME_CELL},     {52, 53, 51, SAME_CELL},
    {96, 96, 53, SAME_CELL},     {17, 18, 16, SAME_CELL},     {84, 84, 83, SAME_CELL},
    {77, 78, 76, SAME_CELL},     {86, 86, 85, SAME_CELL},     {63, 63, 62, SAME_CELL},
    {79, 79, 63, ON_DOWN_STAIRS}, {11, 13, 10, SAME_CELL},    {31, 31, 23, SAME_CELL},
    {126, 126, 31, SAME_CELL},   {75, 75, 74, LINKED_UP},     {5, 5, 3, LINKED_UP},
    {72, 72, 71, SAME_CELL},     {58, 58, 59, SAME_CELL},     {9, 9, 8, SAME_CELL},
    {69, 69, 67, SAME_CELL},     {67, 67, 68, SAME_CELL},     {49, 50, 48, LINKED_UP},
    {38, 38, 26, LINKED_UP},     {41, 41, 40, SAME_CELL},     {64, 64, 65, SAME_CELL},
    {54, 54, 56, SAME_CELL},     {55, 55, 54, SAME_CELL},     {45, 45, 44, LINKED_UP},
    {47, 47, 45, LINKED_UP},     {26, 26, 2, LINKED_UP},      {21, 21, 37, LINKED_UP},
    {36, 36, 21, LINKED_UP},     {39, 39, 1, CELL_AFTER, 36, 11}, {1, 1, 35, SAME_CELL},
    {27, 27, 0, CELL_AFTER, 20, 2}, {2, 2, 0, CELL_AFTER, 5, 1}, {4, 4, 6, SAME_CELL},
    {99, 106, 98, SAME_CELL},    {122, 125, 121, SAME_CELL},
};

void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }
void clear_window() { show_now(""); }

// Both ends count: the gates open at hour 5, are still open all through hour 19 and close at 20.
int is_by_day() { return game_clock.hour >= 5 && game_clock.hour <= 19; }

// A level without a map file is never entered: the move is refused here,
// before anyone has moved.
int refuse_unreachable(int target) {
  if (level_is_enterable(target)) return 0;
  show_now("This way leads nowhere.");
  return 1;
}

// The move failed inside the level change: everyone goes back.
void undo_move(int x, int y) {
  // Puts back the coordinates saved before the move, then places the followers that
  // collect_followers had gathered, so a failed move does not leave them uncollected.
  game.set_party_position(x, y);
  place_followers();
}

void child_event() {
  if (quest_vars[quest_scotia_the_witch] != 3 && quest_vars[quest_scotia_the_witch] != 4) return;
  // Set before the spawn, so the meeting is used up even when no slot is found for the child; on
  // later visits the value 5 fails the test above.
  quest_vars[quest_scotia_the_witch] = 5;
  int slot = spawn_level_creature(battle_kind_group, kind_child, 8, 49, NPC_COMING_TO_TALK);
  if (slot == -1) return;
  level_npcs[slot].talk_variant = random(10);
  copy_text(level_npcs[slot].name, "Buska the child");
}

void frederik_event() {
  // The quest value is not changed here, so the test passes again on later visits; the search for
  // a Frederik already on the level is what prevents a second one.
  if ((quest_vars[quest_mayor_of_cadar] == 2 || quest_vars[quest_mayor_of_cadar] == 3) &&
      find_creature_of_type(kind_frederik) == -1)
    spawn_level_creature(battle_kind_group, kind_frederik, 2, 14, NPC_PEACEFUL);
}

void move_by_entry(const Entry &e) {
  // Checked before the followers are collected, so a refusal has nothing to undo.
  if (refuse_unreachable(e.target)) return;
  // Saved before the cell is set below, because by the time change_level can fail the party may
  // already have the arrival coordinates.
  int old_x = party_x, old_y = party_y;
  collect_followers();
  // Most roads set the arrival cell before the level is changed. ROAD_LEVEL_FIRST sets it in the
  // switch below, and ROAD_SAME_CELL not at all.
  if (e.road != ROAD_LEVEL_FIRST && e.road != ROAD_SAME_CELL) game.set_party_position(e.arrive_x, e.arrive_y);
  if (change_level(e.target) != 0) return undo_move(old_x, old_y);
  // The events spawn creatures and so must wait until the new level is in place; they also come
  // before the turn, which then already finds them there.
  switch (e.road) {
    case ROAD_LEVEL_FIRST:
      game.set_party_position(e.arrive_x, e.arrive_y);
      break;
    case ROAD_ODREWOLD:
      quest_vars[quest_odrewold_entered] = 1;
      break;
    case ROAD_CHILD:
      child_event();
      break;
    case ROAD_FREDERIK:
      frederik_event();
      break;
    case ROAD_BLINK:
      say("Blink!");
      break;
    default:
      break;
  }
  if (e.road != ROAD_NO_TURN && e.road != ROAD_BLINK) exploration_turn();
  place_followers();
}

int ask_yes(const char *question) {
  say(question);
  show_messages();
  // Only 'y' agrees; another key counts as no, as the (y/N) of the questions promises.
  int yes = wait_key(0) == 'y';
  clear_window();
  return yes;
}

int word_of_entrance() {
  say("As you walk into the portal, you hear a weird voice in your head asking: What is the word of entrance?");
  show_messages();
  int entered = input_text_small(14, 404, colour_text, 20, 1);
  // The word may stand anywhere in the typed text and in either case, so "the quorn" passes. A
  // cancelled entry is refused like a wrong word.
  if (entered && contains_nocase(text_line_buffer, "QUORN")) {
    clear_window();
    return 1;
  }
  say("'You don't know the word. You shall not enter this portal!'");
  show_messages();
  return 0;
}

// 1 when the row took the command (moved, asked or refused); 0 when its
// extra condition failed and the Block under the party decides.
int run_entry(const Entry &e) {
  // The condition is tested before a question is put, so a portal that is not there asks nothing.
  switch (e.condition) {
    case HOLDS_BLOCK:
      // Some entrances show up on the map later: without the expected Block the row does not
      // apply, and enter_command goes by whatever Block is there.
      if (cell_block(party_x, party_y) != e.value) return 0;
      break;
    case QUEST_SET:
      if (quest_vars[e.value] == 0) return 0;
      break;
    case BY_DAY:
      // Returns 1 although nobody moved, because the refusal is the whole answer; 0 would add the
      // message that there is nothing to enter.
      if (!is_by_day()) {
        say("The gates are closed.");
        return 1;
      }
      break;
    case ALWAYS:
      break;
  }
  if (e.road == ROAD_ASK_ODD &&
      !ask_yes("You have no idea where this portal might take you. Are you sure you want to enter? Returning may "
               "be difficult! (y/N)"))
    return 1;
  if (e.road == ROAD_ASK_HELL && !ask_yes("Are you sure? Returning may be difficult! (y/N)")) return 1;
  // A refused word, like a declined question, still counts as handled and leaves the party where
  // it stands.
  if (e.road == ROAD_WORD && !word_of_entrance()) return 1;
  move_by_entry(e);
  return 1;
}

// The last matching cell row by row, or (0, 0).
template <typename Match>
void place_on_last(Match match) {
  // The scan does not stop at a match, so later cells replace earlier ones: with matches at (5, 2)
  // and (3, 7) the party lands on (3, 7). With no match it is still moved, to (0, 0).
  int found_x = 0, found_y = 0;
  for (int y = 0; y < level_grid_side; ++y)
    for (int x = 0; x < level_grid_side; ++x) {
      uint32_t id = level_map[cell_index(x, y)];
      // The match functions use the id as an index into blocks, so a number outside the table is
      // treated as Block 0.
      if (id >= static_cast<uint32_t>(block_count)) id = 0;
      if (match(static_cast<int>(id))) {
        found_x = x;
        found_y = y;
      }
    }
  game.set_party_position(found_x, found_y);
}

// The first row whose range holds the level wins; nullptr tells take_stairs to use its step and
// fallback.
const Stairs *find_stairs(const Stairs *table, int count, int level) {
  for (int i = 0; i < count; ++i)
    if (level >= table[i].first && level <= table[i].last) return &table[i];
  return nullptr;
}

// Each part advances its quest value as it runs, so neither the guests nor the rings appear a
// second time. The two parts are independent and may both happen on one arrival.
void arrive_on_buglurup() {
  if (quest_vars[quest_baron_tanthalas] == 2) {
    quest_vars[quest_baron_tanthalas] = 3;
    spawn_level_creature(battle_kind_group, kind_baron_upstairs, 6, 36, NPC_PEACEFUL);
    spawn_level_creature(battle_kind_group, kind_lula, 7, 35, NPC_PEACEFUL);
    spawn_level_creature(battle_kind_group, kind_lucina, 8, 36, NPC_PEACEFUL);
    spawn_level_creature(battle_kind_group, kind_layla, 9, 35, NPC_PEACEFUL);
    spawn_level_creature(battle_kind_group, kind_diana, 9, 35, NPC_WAITING);
  }
  if (quest_vars[quest_mayor_of_cadar] == 4) {
    quest_vars[quest_mayor_of_cadar] = 5;
    static const char *const rings[4][2] = {{"+1 Ring of quickness", "Glowing ring"},
                                            {"+2 Ring of strength", "Blue ring"},
                                            {"Ring of mana", "Bone ring"},
                                            {"Ring of resistance", "Iron ring"}};
    for (const auto &ring : rings) drop_item_on_ground(make_item(ring[0], ring[1], 0), 5, 19);
  }
}

// Shared by both directions: step is +1 down and -1 up, and together with fallback it serves the
// levels that have no row. The order matters: the Block underfoot is read on the old level, while
// most placements search the new one.
void take_stairs(const Stairs *table, int count, int step, Placement fallback) {
  const Stairs *row = find_stairs(table, count, current_level);
  int from = current_level;
  // With a row for levels 10 to 12 starting at 11, level 11 leads to 11 + (11 - 10) = 12. Without
  // a row, level 28 leads to 29 going down and 27 going up.
  int target = row ? row->target_of_first + (from - row->first) : from + step;
  Placement placement = row ? row->placement : fallback;
  if (refuse_unreachable(target)) return;
  int old_x = party_x, old_y = party_y;
  collect_followers();
  // Must be read before change_level, since afterwards the same coordinates lie on another map.
  int block = cell_block(party_x, party_y);
  int on_linked_down = block == block_linked_stairs_down;
  int on_linked_up = block == block_linked_stairs_up;
  // row cannot be null here or under CELL_AFTER: those placements come from table rows alone, as
  // the fallbacks are DESCENT and LINKED_UP. A new fallback must keep to this.
  if (placement == CELL_BEFORE) game.set_party_position(row->x, row->y);
  if (change_level(target) != 0) return undo_move(old_x, old_y);
  switch (placement) {
    case SAME_CELL:
    case CELL_BEFORE:
      break;
    // Linked stairs pair with linked stairs and plain with plain, so a level with two ways down
    // brings the party out at the matching one.
    case LINKED:
      on_linked_down ? place_party_on_linked_block_b() : place_party_on_up_stairs();
      break;
    case LINKED_UP:
      on_linked_up ? place_party_on_linked_block_a() : place_party_on_down_stairs();
      break;
    case ON_UP_STAIRS:
      place_party_on_up_stairs();
      break;
    case ON_DOWN_STAIRS:
      place_party_on_down_stairs();
      break;
    case CELL_AFTER:
      game.set_party_position(row->x, row->y);
      break;
    case DESCENT:
      on_linked_down ? place_party_on_linked_block_a() : place_party_on_down_stairs();
      break;
  }
  // from is the level just left, so this runs only when climbing out of it, and after the change,
  // so that guests and rings are put on the upper level.
  if (step < 0 && from == level_buglurji) arrive_on_buglurup();
  exploration_turn();
  place_followers();
}

// The note on the party's cell is said and removed, whatever its text.
void cell_note_step() {
  // last_cell_note is the index of the last note and not a count, hence <=.
  for (int i = 0; i <= last_cell_note && i < cell_note_capacity; ++i) {
    if (cell_notes[i].x != party_x || cell_notes[i].y != party_y) continue;
    // Said before the removal, while the slot still holds the text. The return afterwards limits a
    // command to one note; another on the same cell waits for the next.
    say(cell_notes[i].text);
    remove_cell_note(i);
    return;
  }
}

}  // namespace

// Stairs are known by their Block number or by their kind in the table. The linked Blocks are left
// out even if their kind fits, because they have placements of their own.
void place_party_on_down_stairs() {
  place_on_last([](int id) {
    return (id == block_stairs_down || blocks[id].kind == BLOCK_STAIRS_DOWN) && id != block_linked_stairs_down &&
           id != block_linked_stairs_up;
  });
}

void place_party_on_up_stairs() {
  place_on_last([](int id) {
    return (id == block_stairs_up || blocks[id].kind == BLOCK_STAIRS_UP) && id != block_linked_stairs_down &&
           id != block_linked_stairs_up;
  });
}

// Finds the linked stairs down, where a party arrives that left the level below by linked stairs
// up.
void place_party_on_linked_block_a() {
  place_on_last([](int id) { return id == block_linked_stairs_down; });
}

// The counterpart for LINKED: a party that went down by linked stairs comes out on the linked
// stairs up.
void place_party_on_linked_block_b() {
  place_on_last([](int id) { return id == block_linked_stairs_up; });
}

void go_down_stairs() { take_stairs(stairs_down, sizeof stairs_down / sizeof stairs_down[0], +1, DESCENT); }

void go_up_stairs() { take_stairs(stairs_up, sizeof stairs_up / sizeof stairs_up[0], -1, LINKED_UP); }

void enter_command() {
  int handled = 0;
  for (const Entry &e : entries) {
    if (e.level != current_level || e.x != party_x || e.y != party_y) continue;
    handled = run_entry(e);
    // Stops at the matching row even when its condition failed; handled is then 0 and the Block
    // decides below.
    break;
  }
  if (!handled) {
    int kind = blocks[cell_block(party_x, party_y)].kind;
    if (kind == BLOCK_STAIRS_DOWN)
      go_down_stairs();
    else if (kind == BLOCK_STAIRS_UP)
      go_up_stairs();
    else
      show_now("There's nothing to enter here!");
  }
  // Runs whatever happened above and looks at the party's present cell, so after a move it is the
  // arrival cell that counts.
  cell_note_step();
}
