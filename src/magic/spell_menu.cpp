// The spell menu's rules: the list of spells the member may choose, the
// keys of both views, the mana usage, the F-key bindings, and choosing a
// spell to cast, scribe or brew.
#include "magic/spell_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "levels/map_view.h"
#include "magic/casting.h"
#include "magic/magic_state.h"
#include "magic/magic_view.h"
#include "magic/spell_crafting.h"
#include "magic/spell_menu_device.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/help_entry.h"
#include "ui/keys.h"
#include "ui/message_window.h"

namespace {

// How a chosen spell is cast: as on the map, or as a battle's action.
using CastSpell = void (*)(int position);

// Level bounds of the table view's five columns.
constexpr int column_floors[spell_level_columns - 1] = {20, 60, 100, 150};

Character &member() { return characters[current_character]; }

bool is_position(int position) { return position >= 0 && position < game.spell_count && position < spell_table_size; }

// The selection is an index into castable_spell_list, whose entries are positions in spell_table.
// Both steps are needed, and the list must not be empty.
const SpellRecord &selected_spell() { return spell_table[castable_spell_list[spell_menu_selection]]; }

// A level equal to a floor already belongs to the next column: 19 gives column 0, 20 gives 1, and
// 150 or more gives the last, 4.
int level_column(int level) {
  int column = 0;
  while (column < spell_level_columns - 1 && level >= column_floors[column]) ++column;
  return column;
}

// Cells hold indices into castable_spell_list, not table positions, so they compare directly with
// spell_menu_selection. The columns must be filled again whenever that list is rebuilt.
void fill_level_columns() {
  for (auto &row : spell_menu_columns)
    for (int32_t &cell : row) cell = -1;
  for (int32_t &count : spell_menu_column_counts) count = 0;
  for (int i = 0; i < castable_spell_count; ++i) {
    const int column = level_column(spell_table[castable_spell_list[i]].level);
    int32_t &count = spell_menu_column_counts[column];
    // Once a column is full, further spells of its levels get no cell. They stay in the list and
    // can still be selected there.
    if (count < spell_column_capacity) spell_menu_columns[count++][column] = i;
  }
}

// The column and row of the selection in the table view; false when it is in none.
bool selection_cell(int &column, int &row) {
  for (column = 0; column < spell_level_columns; ++column)
    for (row = 0; row < spell_menu_column_counts[column]; ++row)
      if (spell_menu_columns[row][column] == spell_menu_selection) return true;
  return false;
}

// Each level column is drawn as a band of lines, spell_cells_per_line cells to a line. Up goes one
// line back within the band, or else to the nearest earlier band that has spells, keeping the
// place in the line where it can.
void table_line_up() {
  int c, r;
  if (!selection_cell(c, r)) return;
  if (r >= spell_cells_per_line) {
    spell_menu_selection = spell_menu_columns[r - spell_cells_per_line][c];
    return;
  }
  if (c == 0) return;
  int to = c - 1;
  while (to > 0 && spell_menu_column_counts[to] == 0) --to;
  const int count = spell_menu_column_counts[to];
  // The search stops at column 0 without testing it, so that column may be empty too; the
  // selection then stays put.
  if (count == 0) return;
  // Coming from below, the cursor enters a band of more than one line on its second line. The min
  // below pulls it back to the last spell when that line is shorter.
  if (count > spell_cells_per_line) r += spell_cells_per_line;
  spell_menu_selection = spell_menu_columns[std::min(r, count - 1)][to];
}

void table_line_down() {
  int c, r;
  if (!selection_cell(c, r)) return;
  const int own = spell_menu_column_counts[c];
  // The second line may be shorter than the first, so the step down is cut to the band's last
  // spell.
  if (own > spell_cells_per_line && r < spell_cells_per_line) {
    spell_menu_selection = spell_menu_columns[std::min(r + spell_cells_per_line, own - 1)][c];
    return;
  }
  if (c >= spell_level_columns - 1) return;
  int to = c + 1;
  while (to < spell_level_columns - 1 && spell_menu_column_counts[to] == 0) ++to;
  const int count = spell_menu_column_counts[to];
  if (count == 0) return;
  // The next band is entered on its first line, so the offset of the second line is taken off to
  // keep the same place across.
  if (r >= spell_cells_per_line) r -= spell_cells_per_line;
  spell_menu_selection = spell_menu_columns[std::min(r, count - 1)][to];
}

void list_up() {
  if (spell_menu_selection == 0) return;
  --spell_menu_selection;
  // Scrolling starts before the edge is reached: with first row 5, moving from entry 7 to 6 leaves
  // a distance of 1, so the first row becomes 4.
  if (spell_menu_selection - spell_menu_first_row < 2 && spell_menu_first_row > 0) --spell_menu_first_row;
}

void list_down() {
  if (spell_menu_selection >= castable_spell_count - 1) return;
  ++spell_menu_selection;
  // With 20 spells and first row 0, moving from entry 4 to 5 scrolls to row 1. The second test
  // stops scrolling at row 12, and a list of 8 or fewer never scrolls.
  if (spell_menu_selection - spell_menu_first_row > 4 && spell_menu_first_row < castable_spell_count - 8)
    ++spell_menu_first_row;
}

// The first visible row that shows the entry a few rows down.
int first_row_showing(int entry, int above) {
  // The second bound keeps the end of the list from scrolling too far up: entry 10 of 12 with 4
  // above would start at 6, but gets 5.
  int first = std::min(entry - above, castable_spell_count - 7);
  return std::max(first, 0);
}

void jump_to_letter(int letter) {
  const int wanted = std::toupper(letter);
  int i = spell_menu_selection;
  // The search begins after the selection and wraps, so pressing the same letter again walks
  // through the spells that share it. The selection itself is tested last, which ends the loop.
  // The modulo needs a list that is not empty.
  do {
    i = (i + 1) % castable_spell_count;
    if (spell_table[castable_spell_list[i]].name[0] == wanted) {
      spell_menu_selection = i;
      spell_menu_first_row = first_row_showing(i, 4);
      return;
    }
  } while (i != spell_menu_selection);
}

void bind_shortcut(int k) {
  // The key stores the table position, not the list index, so the binding does not depend on who
  // opens the menu. The loop first frees any other key holding this spell, leaving it on one key.
  const int position = castable_spell_list[spell_menu_selection];
  for (int32_t &bound : spell_shortcuts)
    if (bound == position) bound = -1;
  spell_shortcuts[k] = position;
}

// A refusal in the message box; the menu stays open and is drawn again.
void refuse(const char *text) {
  message_box(text);
  wait_key(1);
  find_spell_cell();
  draw_spell_view();
}

int living_party_members() {
  int n = 0;
  for (int m = 0; m < 8; ++m) n += characters[m].dead == 0;
  return n;
}

// The usage and the choice are kept for the member's next opening.
void leave_for_the_spell() {
  battle_panel_mode = panel_empty;
  redraw_screen(1);
  battle_panel_mode = panel_creature_status;
  character_mana_usage[current_character] = mana_usage;
  last_spell_choice[current_character] = spell_menu_selection;
}

// ENTER or SPACE. 1 when the menu closes.
int choose_spell(CastSpell cast) {
  const SpellRecord &spell = selected_spell();
  if (spell_menu_mode == spell_menu_casting && !battle_flag && spell.battle_only == 1) {
    refuse("This spell has no use outside battles.");
    return 0;
  }
  // The cost grows with the usage: 5 points at usage 3 need 15. For casting this is only a test,
  // and no points are taken in this function.
  if (member().magic_points < spell.mp_cost * mana_usage) {
    refuse("You don't have enough magic points.");
    return 0;
  }
  const int position = castable_spell_list[spell_menu_selection];
  leave_for_the_spell();
  if (spell_menu_mode == spell_menu_casting) {
    cast(position);
  } else {
    // create() in spell_crafting.cpp reads this choice after the menu closes. The points are taken
    // now, before its roll, so a failed scroll or potion costs them too. The usage is 1 in these
    // modes, so the plain cost matches the test above.
    spell_scroll_choice = position;
    member().magic_points -= spell.mp_cost;
  }
  return 1;
}

// 'A'. 1 when the menu closes.
int cast_on_party(CastSpell cast) {
  const SpellRecord &spell = selected_spell();
  const int members = living_party_members();
  if (spell.party_castable == 0) {
    refuse("This spell can not be cast on your party.");
    return 0;
  }
  if (hostile_creature_in_sight() == 1) {
    refuse("There are hostile creatures nearby. There is not enough time to cast the spell on your party.");
    return 0;
  }
  // Every living member is paid for: cost 4 at usage 2 with five alive needs 40 points.
  if (spell.mp_cost * mana_usage * members > member().magic_points) {
    refuse("You don't have enough magic points.");
    return 0;
  }
  // The flag must be set before the cast, since the lasting states read it to choose between the
  // whole party and one target. The next opening of the menu clears it.
  party_cast_flag = 1;
  const int position = castable_spell_list[spell_menu_selection];
  leave_for_the_spell();
  cast(position);
  return 1;
}

void redraw_menu() {
  find_spell_cell();
  draw_spell_view();
}

// The table view's arrows move the highlight from cell to cell.
void move_table_cursor(void (*move)()) {
  // This call comes while spell_cell_x and spell_cell_y still hold the old cell; after the move
  // they name the new one.
  draw_spell_cursor();
  move();
  find_spell_cell();
  draw_spell_info();
}

void set_usage(int usage) {
  mana_usage = usage;
  redraw_menu();
}

// Left and right in the table follow the order of the castable list, not the cells, so one step
// may land in another band.
void previous_entry() {
  if (spell_menu_selection > 0) --spell_menu_selection;
}
void next_entry() {
  if (spell_menu_selection < castable_spell_count - 1) ++spell_menu_selection;
}

// One key of the menu. 1 when the menu closes.
int menu_key(int key, CastSpell cast) {
  const bool casting = spell_menu_mode == spell_menu_casting;
  const bool table = spell_table_view_shown();
  switch (key) {
    case menu_key_up:
      if (table) {
        move_table_cursor(table_line_up);
      } else {
        list_up();
        redraw_menu();
      }
      return 0;
    case menu_key_down:
      if (table) {
        move_table_cursor(table_line_down);
      } else {
        list_down();
        redraw_menu();
      }
      return 0;
    case menu_key_pad_9:
    case menu_key_pad_3:
      if (table) return 0;
      // Five single steps, so the scrolling rules and the stops at both ends hold as for the
      // arrows.
      for (int i = 0; i < 5; ++i) key == menu_key_pad_9 ? list_up() : list_down();
      redraw_menu();
      return 0;
    case menu_key_pad_7:
      spell_menu_selection = 0;
      if (!table) spell_menu_first_row = 0;
      redraw_menu();
      return 0;
    case menu_key_pad_1:
      spell_menu_selection = castable_spell_count - 1;
      if (!table) spell_menu_first_row = std::max(castable_spell_count - 8, 0);
      redraw_menu();
      return 0;
    case menu_key_left:
      // Outside the table view, left and right have no cell to move to and change the mana usage
      // instead, through the keys ',' and '.'.
      if (table) move_table_cursor(previous_entry);
      else return menu_key(',', cast);
      return 0;
    case menu_key_right:
      if (table) move_table_cursor(next_entry);
      else return menu_key('.', cast);
      return 0;
    case ',':
      if (casting && mana_usage > 1) set_usage(mana_usage - 1);
      return 0;
    case '.':
      if (casting) set_usage(mana_usage + 1);
      return 0;
    case key_code_tab:
      // Scribing and brewing use the list view alone, so there is nothing to switch.
      if (!casting) return 0;
      game.SpellView = table ? 0 : 1;
      spell_menu_selection = 0;
      spell_menu_first_row = 0;
      save_spell_view_option();
      redraw_menu();
      return 0;
    case key_code_enter:
    case key_code_space: return choose_spell(cast);
    // Only the capital casts on the party; a small 'a' falls through to the jump by letter.
    case 'A':
      if (!casting || battle_flag) return 0;
      return cast_on_party(cast);
    case key_ctrl_h:
      show_help(help_topic_spells);
      redraw_menu();
      return 0;
    case key_code_esc:
      // ESC keeps the usage but not the selection, so the next opening returns to the last spell
      // really chosen. The -1 tells create() that nothing was picked.
      character_mana_usage[current_character] = mana_usage;
      spell_scroll_choice = -1;
      redraw_screen(0);
      return 1;
    default: break;
  }
  if (key >= key_code_f1 && key <= key_code_f8) {
    bind_shortcut(key - key_code_f1);
    redraw_menu();
    save_spell_shortcuts();
    return 0;
  }
  if (key >= '0' && key <= '9') {
    // The digit sets the usage directly, with '0' standing for 10, so it never becomes 0.
    if (casting) set_usage(key == '0' ? 10 : key - '0');
    return 0;
  }
  if (key >= 'a' && key <= 'z') {
    jump_to_letter(key);
    redraw_menu();
  }
  return 0;
}

// The remembered choice, or the first entry; one past the end is the last.
void open_on_remembered_choice() {
  const int remembered = last_spell_choice[current_character];
  spell_menu_first_row = 0;
  if (remembered < 0) {
    spell_menu_selection = 0;
    return;
  }
  spell_menu_selection = std::min(remembered, castable_spell_count - 1);
  // Three rows are kept above the choice, except near the end: entry 5 of 12 starts at row 2,
  // while entry 10 gives 10 + 4 > 12 and starts at 5.
  int first = spell_menu_selection - 3;
  if (spell_menu_selection + 4 > castable_spell_count) first = castable_spell_count - 7;
  spell_menu_first_row = std::max(first, 0);
}

}  // namespace

void build_castable_spell_list() {
  castable_spell_count = 0;
  if (current_character < 0 || current_character >= 8) return;
  Character &c = member();
  const int count = std::min<int>(game.spell_count, spell_table_size);
  for (int p = 0; p < count; ++p) {
    const SpellRecord &spell = spell_table[p];
    if (!c.knows_spell(spell.spell_id)) continue;
    // For potions the spell's potion_flag decides and the member's block flags are not looked at;
    // casting and scribing leave blocked spells out. The mode must therefore be set before the
    // list is built.
    if (spell_menu_mode == spell_menu_potion) {
      if (spell.potion_flag != 1) continue;
    } else if (spell_block_flags[current_character][spell.spell_id] == 1) {
      continue;
    }
    castable_spell_list[castable_spell_count++] = p;
  }
}

int spell_table_view_shown() { return spell_menu_mode == spell_menu_casting && game.SpellView == 1; }

// Returns 0 and leaves x and y untouched when the entry has no cell.
int spell_cell_position(int index, int &x, int &y) {
  int band_y = spell_band_top;
  for (int column = 0; column < spell_level_columns; ++column) {
    const int count = spell_menu_column_counts[column];
    if (count == 0) continue;
    for (int k = 0; k < count; ++k)
      if (spell_menu_columns[k][column] == index) {
        x = spell_cell_left + spell_cell_size * (k % spell_cells_per_line);
        y = band_y + spell_cell_size * (k / spell_cells_per_line);
        return 1;
      }
    // An empty column takes no height. A full single line adds only the gap, and one spell more
    // adds another cell height, because (count - 1) is divided.
    band_y += spell_cell_size * ((count - 1) / spell_cells_per_line) + spell_band_gap;
  }
  return 0;
}

void find_spell_cell() { spell_cell_position(spell_menu_selection, spell_cell_x, spell_cell_y); }

int shown_spell_chance(int position) {
  if (!is_position(position) || current_character < 0 || current_character >= 8) return 0;
  int chance;
  switch (spell_menu_mode) {
    case spell_menu_scroll: chance = crafting_chance(current_character, position, SKILL_SCRIBING); break;
    case spell_menu_potion: chance = crafting_chance(current_character, position, SKILL_ALCHEMY); break;
    default: chance = casting_chance(current_character, position, mana_usage); break;
  }
  // Crafting chances have no lower bound: skill 40, craft 50, level 10 and no orb bonus give 40 -
  // 100 - 10 = -70, shown as 0.
  return std::clamp(chance, 0, 100);
}

int shortcut_holds(int k, int position) {
  if (k < 0 || k >= spell_shortcut_count) return 0;
  const int bound = spell_shortcuts[k];
  // An unbound key holds -1, which is_position refuses, so it matches no spell even when asked
  // about -1.
  return is_position(bound) && bound == position ? 1 : 0;
}

int first_shortcut_of(int position) {
  for (int k = 0; k < spell_shortcut_count; ++k)
    if (shortcut_holds(k, position)) return k;
  return -1;
}

namespace {

// The menu; a chosen spell is cast by `cast`.
void run_spell_menu(CastSpell cast) {
  if (current_character < 0 || current_character >= 8) return;
  build_castable_spell_list();
  // A stored usage of 0 is raised to 1. Scribing and brewing start at 1, and their keys cannot
  // change it.
  mana_usage = spell_menu_mode == spell_menu_casting ? std::max(character_mana_usage[current_character], 1) : 1;
  // Leftovers of an earlier potion or party cast are cleared here, or the new spell would go to
  // the wrong targets.
  spell_auto_target = -1;
  party_cast_flag = 0;
  open_on_remembered_choice();
  if (castable_spell_count == 0) {
    std::snprintf(format_buffer, sizeof format_buffer,
                  spell_menu_mode == spell_menu_potion ? "%s doesn't know any spells that can be stored into a potion."
                                                       : "%s doesn't know any spells.",
                  member().name);
    add_message(format_buffer);
    spell_scroll_choice = -1;
    return;
  }
  // This needs the finished castable list and must come before the first drawing, which looks up
  // the selected cell.
  fill_level_columns();
  redraw_menu();
  while (!menu_key(read_spell_menu_key(), cast)) {
  }
}

}  // namespace

// Scribing and brewing come through here too, with spell_menu_mode set beforehand; cast_spell is
// not called then.
void spell_menu() { run_spell_menu(cast_spell); }

void battle_spell_menu() { run_spell_menu(cast_spell_in_battle); }
