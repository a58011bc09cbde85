#include "map_turn/level_change.h"

#include <cstdio>
#include <cstring>

#include "base/context_modes.h"
#include "base/files.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/level_files.h"
#include "levels/level_filling.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "map_turn/progress_bar_view.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

int quiet_change() { return context_mode == context_quiet_level_change || new_game_setup == 1; }

void report_level_problem(const char *what, int level) {
  char path[64];
  if (std::strcmp(what, "map") == 0) {
    if (level_map_path(level, path, sizeof path) != 0) std::snprintf(path, sizeof path, "level %d", level);
  } else {
    level_state_path(level, path, sizeof path);
  }
  std::snprintf(format_buffer, sizeof format_buffer,
                "The level file %s is missing or damaged; the party stays where it is. (space)", path);
  add_message(format_buffer);
  show_messages();
  wait_key(1);
}

void tell_lost_level_state(const char *damaged_file) {
  std::snprintf(format_buffer, sizeof format_buffer,
                "The level file %s is missing or damaged; the saved state of this level is lost, and the "
                "level starts afresh from its map. (space)",
                damaged_file);
  add_message(format_buffer);
  show_messages();
  wait_key(1);
}

int is_town_decay_level(int level) {
  static const int towns[] = {0, 1, 4, 30, 31, 32, 33, 34, 57, 64, 67};
  for (int t : towns)
    if (t == level) return 1;
  return 0;
}

int is_strange_mushroom(const char *name) {
  static const char *const names[] = {"Toadstool",       "Black mushroom",  "Glowing fungus",
                                      "Yellow morel",    "Shining boletus", "Psilocybe cubensis"};
  for (const char *n : names)
    if (std::strcmp(name, n) == 0) return 1;
  return 0;
}

void name_unknown_herbs() {
  for (Item &item : ground_items) {
    if (item.name[0] == 0 || item_slot_kind(item.name) != 17 || is_item_identified(item)) continue;
    copy_text(item.shown_name, is_strange_mushroom(item.name) ? "Strange mushroom" : "Strange herb");
  }
}

// Every round, by a coin toss, one unsheltered item of the town is gone.
void decay_town_items(int rounds) {
  int candidates[ground_item_capacity];
  for (int r = 0; r < rounds; ++r) {
    if (random(2) != 0) continue;
    int count = 0;
    for (int i = 0; i < ground_item_capacity; ++i) {
      const Item &item = ground_items[i];
      if (item.x < 0 || item.x > 96 || item.y < 0 || item.y > 96) continue;
      if (blocks[cell_block(item.x, item.y)].container != 0) continue;
      candidates[count++] = i;
    }
    // Nothing left to decay stays so: a day count from a save may ask for
    // billions of rounds, which would only toss coins from here on.
    if (count == 0) break;
    Item &gone = ground_items[candidates[random(count)]];
    clear_item(gone);
    gone.x = -1;
    gone.y = -1;
  }
}

}  // namespace

int change_level(int target) {
  if (!quiet_change()) message_box(" | |Please wait...");
  if (!level_is_enterable(target)) {
    report_level_problem("map", target);
    return -1;
  }
  int old_stamp = static_cast<int16_t>(level_last_visit_day[target]);

  draw_progress_bar(1);
  if (write_level_state_file(current_level) != 0) {
    report_level_problem("state", current_level);
    return -1;
  }
  for (int step = 2; step <= 14; step += 2) draw_progress_bar(step);

  // Read and check the whole target first, so a bad file leaves the level
  // in memory as it was.
  int visited = level_visited[target] == 1;
  char state_path[64];
  level_state_path(target, state_path, sizeof state_path);
  // The level file whose state was found damaged ("" when none was): its
  // state is lost, and the level starts from its map as one whose saved
  // copy is missing does, so that no damaged file closes a level for good.
  char lost_file[64] = "";
  if (visited) {
    const bool had_state_file = file_is_there(state_path);
    const bool restored = !had_state_file && restore_level_from_save(target) == 0;
    if (stage_level_state_file(target) != 0) {
      if (had_state_file) copy_text(lost_file, state_path);
      else saved_level_copy_path(target, lost_file, sizeof lost_file);
      // A state file made just now from a damaged saved copy is no state of
      // this game; the copy stays as the save left it.
      if (restored) std::remove(state_path);
      visited = 0;
    }
  }
  if (!visited && stage_level_map_file(target) != 0) {
    report_level_problem("map", target);
    return -1;
  }
  // The damaged state file is of no use any more: the level's state is
  // written anew when the party leaves it.
  if (lost_file[0] && file_is_there(state_path)) std::remove(state_path);

  clear_level_state();
  draw_progress_bar(16);
  for (NpcHome &home : npc_homes) home = {-1, -1};

  draw_progress_bar(20);
  if (visited) {
    apply_staged_level_state();
    static const int steps[] = {23, 26, 29, 33, 36, 38, 40};
    for (int s : steps) draw_progress_bar(s);
    apply_identified_names_to_ground();
    draw_progress_bar(42);
  } else {
    apply_staged_level_map();
    for (int s = 22; s <= 28; s += 2) draw_progress_bar(s);
    std::memset(npc_goals, 0, sizeof npc_goals);
    draw_progress_bar(30);
    current_level = target;
    std::memset(explored_cells, 0, sizeof explored_cells);
    draw_progress_bar(32);
    vary_floor_tiles();
    draw_progress_bar(34);
    name_level_npcs();
    draw_progress_bar(36);
    resolve_level_item_placeholders();
    draw_progress_bar(38);
    give_floor_items_to_npcs();
    draw_progress_bar(40);
    apply_identified_names_to_ground();
    name_unknown_herbs();
    draw_progress_bar(42);
  }

  current_level = target;
  load_level_light_map();
  town_npc_schedule();
  level_visited[target] = 1;
  level_last_visit_day[target] = static_cast<uint16_t>(game_clock.total_days & 0xffff);
  recount_cell_notes();
  collect_door_cells();
  draw_progress_bar(44);
  int rounds = clamp_to_int(2 * (int64_t{game_clock.total_days} - old_stamp));
  draw_progress_bar(46);

  if (is_town_decay_level(target) && rounds > 0) decay_town_items(rounds);

  draw_progress_bar(48);
  if (target == level_halftown && (quest_vars[quest_mayor_of_cadar] == 3 || quest_vars[quest_mayor_of_cadar] == 4)) {
    quest_vars[quest_halfling_guards] = 1;
    set_guard_hostility(0);
  }
  if (target == level_corn && quest_vars[quest_scotia_dead] == 1) {
    int witch = find_creature_of_type(kind_scotia);
    if (witch >= 0) level_npcs[witch].template_ = kind_no_person;
  }

  refresh_ground_item_icons();
  draw_progress_bar(50);
  if (!quiet_change()) {
    redraw_screen(0);
    draw_text_wrapped("", colour_text, 0, 14, 373, text_mode_message_window);
  }
  if (lost_file[0]) tell_lost_level_state(lost_file);
  return 0;
}
