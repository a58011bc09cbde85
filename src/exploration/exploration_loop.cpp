// The exploration main loop: one key, one command, then the screen brought
// up to date.
#include "exploration/exploration_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/character_sheet.h"
#include "characters/experience.h"
#include "characters/exploration_view_state.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "exploration/rest_hunt_eat.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_properties.h"
#include "levels/battle_entry.h"
#include "levels/battle_kinds.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "magic/casting.h"
#include "magic/spell_menu.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "levels/world_keys.h"
#include "levels/world_maps.h"
#include "magic/spell_crafting.h"
#include "map_turn/doors_containers.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "map_turn/mercenaries.h"
#include "map_turn/party_step.h"
#include "map_turn/prompt_view.h"
#include "map_turn/small_commands.h"
#include "quests/quest_log.h"
#include "quests/talking.h"
#include "saves/save_game.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "travel/enter_places.h"
#include "ui/help_entry.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/options_screen.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

// Runs play on the map as a cycle of one key and one command, until the player quits or the game
// is over. Game::exploration_loop prepares the shared state, then reads a key, hands its code to
// run_exploration_command and afterwards renews visibility, map and messages. Commands report in
// two ways: show_now draws into the window at once, while add_message collects text that the loop
// shows at the end of the cycle. Most commands act for current_character, and format_buffer is a
// shared scratch buffer that the next formatted message overwrites.
void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }
void clear_window() { show_now(""); }

// A game with a single hero has "#NOTHING" as the name of the second slot. The keys that switch
// characters do nothing then.
bool party_game() { return std::strcmp(characters[1].name, "#NOTHING") != 0; }
Character &current() { return characters[current_character]; }
bool current_dead() { return current().dead == 1; }

// Says a text with the current character's name in place of %s.
void say_named(const char *pattern) {
  // The pattern must hold exactly one %s, as the name is the only argument passed.
  std::snprintf(format_buffer, sizeof format_buffer, pattern, current().name);
  add_message(format_buffer);
}

// The neighbour cell of a keypad digit.
void cell_of_digit(int digit, int &x, int &y) {
  // Digits are read as laid out on a keypad, with y growing downwards: 7 gives x - 1 and y - 1,
  // and 5 leaves the party's own cell.
  x = party_x;
  y = party_y;
  if (digit == 7 || digit == 4 || digit == 1) --x;
  if (digit == 9 || digit == 6 || digit == 3) ++x;
  if (digit == 7 || digit == 8 || digit == 9) --y;
  if (digit == 1 || digit == 2 || digit == 3) ++y;
}

// Asks the direction; 0 after ESC (the window is cleared).
bool ask_cell(const char *prompt, int &x, int &y) {
  // x and y are set only when the result is true, so callers must not use them after ESC.
  int d = ask_direction(prompt);
  if (d == -1) {
    clear_window();
    return false;
  }
  cell_of_digit(d, x, y);
  return true;
}

// Fills dx and dy for the eight direction keys only. False tells the caller that the key is no
// movement and has to be looked up as a command.
bool direction_offset(int code, int &dx, int &dy) {
  switch (code) {
    case key_code_north_west: dx = -1; dy = -1; return true;
    case key_code_north: dx = 0; dy = -1; return true;
    case key_code_north_east: dx = 1; dy = -1; return true;
    case key_code_west: dx = -1; dy = 0; return true;
    case key_code_east: dx = 1; dy = 0; return true;
    case key_code_south_west: dx = -1; dy = 1; return true;
    case key_code_south: dx = 0; dy = 1; return true;
    case key_code_south_east: dx = 1; dy = 1; return true;
    default: return false;
  }
}

void list_mercenaries() {
  add_message("Currently hired mercenaries:");
  bool any = false;
  for (const CreatureTemplate &m : hired_mercenaries) {
    // An empty name marks a free place in the list, and free places may lie between hired ones.
    if (!m.Name[0]) continue;
    any = true;
    char line[80];
    std::snprintf(line, sizeof line, "%s (%d coins/day) ", m.Name, m.mercenary_wage());
    add_message(line);
  }
  if (!any) add_message("(none)");
}

void cast_shortcut(int code) {
  int index = game.spell_for_shortcut(code);
  // A function key without a spell is ignored, without a message.
  if (index == -1) return;
  const SpellRecord &spell = spell_table[index];
  // The shortcuts belong to the game and not to a character, so the current one may lack the spell
  // behind the key.
  if (!current().knows_spell(spell.spell_id)) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s doesn't know the spell %s", current().name,
                  spell.name);
    add_message(format_buffer);
    return;
  }
  cast_spell(index);
}

void rest_some_hours() {
  bool world_map = is_world_map_level(current_level);
  // The check for enemies in sight applies on ordinary levels only; on a world map the rest goes
  // ahead without it.
  if (!world_map && hostile_creature_in_sight() != -1) {
    add_message("There are enemies nearby. You can't rest now!");
    return;
  }
  show_now("How many hours would you like to rest? (1-9)");
  int k = read_key();
  // Any key but 1 to 9 cancels before time passes.
  if (k < '1' || k > '9') {
    clear_window();
    return;
  }
  // The flag stays up while the clock, the turn and the townspeople's schedule run, and comes down
  // after them. The digit becomes seconds: '3' gives 3 * 3600 = 10800.
  resting_flag = 1;
  advance_time((k - '0') * 3600);
  exploration_turn();
  town_npc_schedule();
  show_now("Rested.");
  resting_flag = 0;
}

void repair_item() {
  inventory_ground_x = party_x;
  inventory_ground_y = party_y;
  // Records who does the repair before the screen opens, since the player may turn to another
  // member there.
  quest_vars[quest_repairer] = current_character;
  int kept = current_character;
  inventory_screen(1072, 1);
  // Puts back the member who was current before, whoever the inventory screen ended on.
  current_character = kept;
  redraw_screen(0);
}

void rename_character() {
  show_prompt_screen("Type a new name for this character:", colour_heading);
  // The box takes as many characters as the name keeps; a blank name is refused.
  if (input_text(2, 20, colour_text, sizeof current().name - 1, 0) == 1) copy_text(current().name, text_line_buffer);
  // The prompt screen has covered the map, so it is redrawn even when no name was accepted.
  redraw_screen(0);
}

// Text that does not begin with a number counts as 0, because atoi reports no error.
int entered_number(const char *prompt) {
  show_prompt_screen(prompt, colour_text);
  input_text(100, 1, colour_text, 99, 1);
  return std::atoi(text_line_buffer);
}

void cheat_portrait() {
  int x = entered_number("X:");
  int y = entered_number("Y:");
  // Both numbers are halved by integer division, so 37 is stored as 18.
  current().portrait_x = x / 2;
  current().portrait_y = y / 2;
  redraw_screen(0);
}

void cheat_battle() {
  LevelNpc &n = level_npcs[group_cheat_battle];
  // The size has to agree with the entries filled below it. This overwrites the group of the level
  // NPC that the cheat uses.
  n.group_size = 2;
  n.group[0] = kind_uruk;
  n.group[1] = kind_uruk;
  battle_entry.run_battle(battle_kind_group, 8, group_cheat_battle);
}

// The key as the unknown-command line names it: its character when it has a
// printable one, else its name, so no control character is ever shown.
void name_command_key(int code, char *out, size_t size) {
  // Enter and ESC are tested ahead of the Ctrl ranges, which would otherwise claim them as control
  // codes. Codes above Ctrl+z become a character by adding 64, so 29 reads "Ctrl+]". A code that
  // fits no branch leaves an empty string.
  if (code == key_code_enter)
    std::snprintf(out, size, "Enter");
  else if (code == key_code_esc)
    std::snprintf(out, size, "ESC");
  else if (code == 127 || code == key_code_delete)
    std::snprintf(out, size, "Delete");
  else if (code >= key_ctrl_a && code <= key_ctrl_z)
    std::snprintf(out, size, "Ctrl+%c", 'a' + code - key_ctrl_a);
  else if (code > key_ctrl_z && code < key_code_space)  // Ctrl+[ .. Ctrl+_
    std::snprintf(out, size, "Ctrl+%c", code + 64);
  else if ((code >= key_code_space && code < 127) || (code >= 160 && code <= 255))
    std::snprintf(out, size, "%c", code);
  else
    out[0] = '\0';
}

void unknown_command(int code) {
  // A key without a character (code 0) shows the line cut at the key.
  if (code == 0) {
    std::snprintf(format_buffer, sizeof format_buffer, "Unknown command: ");
  } else {
    char key[16];
    name_command_key(code, key, sizeof key);
    std::snprintf(format_buffer, sizeof format_buffer, "Unknown command: %s (press Ctrl+h for help)", key);
  }
  show_now(format_buffer);
}

}  // namespace

// The order of the tests decides what a code means: spell shortcuts, then movement, then the
// command letters, then the digits that pick a member, then the cheats. What is left is reported
// as unknown. Only a confirmed quit returns 1.
int run_exploration_command(int code) {
  int x, y, dx, dy;
  if (code >= key_code_f1 && code <= key_code_f8) {
    cast_shortcut(code);
    return 0;
  }
  if (direction_offset(code, dx, dy)) {
    move_party(party_x + dx, party_y + dy);
    // The turn passes whatever came of the move, as the outcome of move_party is not looked at
    // here.
    exploration_turn();
    return 0;
  }
  switch (code) {
    case 'o':
      // Death is checked before the direction is asked, so a dead character gets the message and
      // no prompt. After ESC nothing is opened.
      if (current_dead()) add_message("This character can't open now!");
      else if (ask_cell("Which direction? (Open)", x, y)) open_at(x, y);
      return 0;
    case 'M': list_mercenaries(); return 0;
    case 'c':
      if (current_dead()) add_message("This character can't close now!");
      else if (ask_cell("Which direction? (Close)", x, y)) close_at(x, y);
      return 0;
    case 'k':
      if (current_dead()) add_message("This character can't kick now!");
      else if (ask_cell("Which direction? (Kick)", x, y)) kick_at(x, y);
      return 0;
    case 'a':
      if (ask_cell("Which direction? (Attack)", x, y)) attack_at(x, y);
      return 0;
    // The mode is set on each use, so a value left over from another command cannot carry over.
    case 'S': mana_usage = 1; create_scroll(); return 0;
    case 'A': mana_usage = 1; create_potion(); return 0;
    case 's':
      if (current_dead()) add_message("This character can't search now!");
      else if (ask_cell("Which direction? (Search)", x, y)) search_at(x, y);
      return 0;
    case 'r':
      show_now("Do you want to rest until fully healed? (y/N)");
      // Only a small y confirms; any other key counts as no.
      if (wait_key(0) == 'y') rest_until_healed();
      else clear_window();
      return 0;
    case 'R': rest_some_hours(); return 0;
    case ' ': exploration_turn(); return 0;
    case 'm':
      if (current_dead()) add_message("This character is not able to cast any spells now.");
      else spell_menu();
      return 0;
    case 'O':
      if (current_dead()) add_message("This character is dead...");
      else if (ask_cell("Which direction? (Pick a pocket)", x, y)) steal_gold(x, y);
      return 0;
    case 'h': hunt(); return 0;
    case 'x': view_sheets_then_inventory(); redraw_screen(0); return 0;
    case 'T': {
      // Tactics need a melee weapon in the right hand and a skill of at least 100 with it: 99 is
      // refused, 100 opens the dialog.
      int wc = weapon_class(current().worn[WORN_RIGHT_HAND].name);
      if (wc == WEAPON_BOW || wc == WEAPON_CROSSBOW) say_named("%s needs a melee weapon.");
      else if (current().active_weapon_skill() < 100) say_named("%s is not skilled enough.");
      else {
        combat_tactic_dialog();
        redraw_screen(0);
      }
      return 0;
    }
    case 't':
      if (current_dead()) say_named("%s is dead.");
      else if (current().race == RACE_GOLEM) say_named("%s can't speak.");
      else if (ask_cell("Which direction? (Talk)", x, y)) talk_to_npc(x, y);
      return 0;
    case key_code_tab: show_world_map(-1, -1); redraw_screen(0); return 0;
    case ',':
      if (party_game()) {
        // Wraps around at the ends, here from 0 to 7 and in the next case from 7 to 0. Dead
        // members are not skipped.
        current_character = current_character == 0 ? 7 : current_character - 1;
        draw_party_panel(0);
      }
      return 0;
    case '.':
      if (party_game()) {
        current_character = current_character == 7 ? 0 : current_character + 1;
        draw_party_panel(0);
      }
      return 0;
    case key_ctrl_h: show_help(0); redraw_screen(0); return 0;
    case 'q': show_quest_log(); redraw_screen(0); return 0;
    case key_ctrl_p: swap_positions(); return 0;
    case key_ctrl_v:
      std::snprintf(format_buffer, sizeof format_buffer, "Your version of Tamvorisk is %s.", version_text);
      add_message(format_buffer);
      return 0;
    case key_ctrl_o: options_screen(); redraw_screen(0); return 0;
    case key_ctrl_s: save_game(); return 0;
    case 'p':
      if (current_dead()) say_named("%s is dead!");
      else pick_up_at(party_x, party_y);
      return 0;
    case 'P': pick_lock_at(); return 0;
    case 'v': panel_view = panel_view == 0 ? 1 : 0; draw_party_panel(0); return 0;
    case 'z': browse_skills_then_inventory(); redraw_screen(0); return 0;
    case 'i':
      // The screen takes the ground cell from these two variables, so they must be set before it
      // opens.
      inventory_ground_x = party_x;
      inventory_ground_y = party_y;
      inventory_screen(0, 1);
      return 0;
    case 'B': repair_item(); return 0;
    case 'I': list_ground_items(); return 0;
    case key_ctrl_q:
      show_now("Are you sure you want to quit? (y/N)");
      if (read_key() == 'y') {
        // The level files are deleted only after the confirmation, and nothing is saved here. The
        // 1 makes the loop return at once.
        delete_level_files();
        return 1;
      }
      clear_window();
      return 0;
    case 'e': eat_command(); return 0;
    case 'E': enter_command(); return 0;
    case key_ctrl_n: rename_character(); return 0;
    default: break;
  }
  // '1' selects entry 0 and '8' entry 7, while '0' and '9' go on to the unknown command. With a
  // single hero the digits are accepted without effect.
  if (code >= '1' && code <= '8') {
    if (party_game()) {
      current_character = code - '1';
      draw_party_panel(0);
    }
    return 0;
  }
  // Without cheat mode these letters end as unknown commands like any other unused key.
  if (cheat_mode == 1) {
    if (code == 'G') { cheat_portrait(); return 0; }
    if (code == 'L') { cheat_battle(); return 0; }
    if (code == 'W') { wish(current_character); return 0; }
  }
  unknown_command(code);
  return 0;
}

void Game::exploration_loop() {
  current_shop = -1;
  draw_party_portraits();
  use_options_file();
  // This has to precede the rebuild of worn effects below, which also writes to the battle
  // creatures while the flag is 1.
  battle_flag = 0;
  last_chosen_member = 0;
  for (int m = 0; m < 8; ++m) apply_worn_item_effects(characters[m]);
  // All cells of the 96 by 96 grid start unseen, so that update_visibility does not build on marks
  // of an earlier level.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) visible_cells[cell_index(x, y)] = 0;
  update_visibility();
  redraw_screen(0);
  // A flag still set from before would end the loop after its first command.
  game_over_flag = 0;
  for (;;) {
    // Emptied before the command runs, so the test at the end of the cycle sees only this
    // command's messages.
    message_buffer[0] = 0;
    int code = exploration_command_code(read_typed_key());
    // Removes the previous text before the command writes its own. Text drawn by show_now then
    // stays until the next key.
    clear_window();
    if (run_exploration_command(code) == 1) return;
    // Checked ahead of the redraw, so a finished game leaves without drawing the map again.
    if (game_over_flag == 1) {
      delete_level_files();
      return;
    }
    update_visibility();
    draw_map_view(0);
    // Shown last, after the map view. With no messages collected the window keeps what the command
    // drew itself.
    if (message_buffer[0]) show_messages();
  }
}
