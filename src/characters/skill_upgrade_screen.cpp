// The skill-upgrade screen: browsing the party's skills, spending level-up
// points, buying raises from a trainer, and the skills of party creation.
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/character_sheet.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_state.h"
#include "characters/party_view.h"
#include "characters/races.h"
#include "characters/skill_upgrade_view.h"
#include "characters/skills.h"
#include "ui/keys.h"
#include "ui/message_window.h"

// The modes in which a raise is paid from party_gold and not from upgrade_points.
bool upgrade_at_trainer() {
  return upgrade_mode == UPGRADE_COMBAT_TRAINER || upgrade_mode == UPGRADE_SPELL_TRAINER ||
         upgrade_mode == UPGRADE_TOUGHNESS_TRAINER;
}

// Gives the column from left to right, which is not the category's own number: any category other
// than combat and misc falls into the last column.
int skill_column_of(int category) { return category == SKILL_COMBAT ? 0 : category == SKILL_MISC ? 1 : 2; }

namespace {

// Stands in for a key already acted on, so that the closing test at the top of the loop does not
// see it again.
constexpr int neutral_key = -1;

// Rows of one screen column (0 combat, 1 misc, 2 spell) in list order.
int rows_of_column(int column, int rows[30]) {
  // The caller's array holds 30 entries, enough for a list with one row for each skill in the
  // table.
  int n = 0;
  for (int i = 0; i < skill_list_count; i++)
    if (skill_column_of(skill_list[i].category) == column) rows[n++] = i;
  return n;
}

// Moves the selection sideways and keeps its height in the column. From the twelfth misc row to a
// spell column of four rows it lands on the fourth. With no filled column in that direction the
// selection stays.
void move_to_column(int step) {
  if (upgrade_selection < 0 || upgrade_selection >= skill_list_count) return;
  int here = skill_column_of(skill_list[upgrade_selection].category);
  int rows[30];
  int count = rows_of_column(here, rows);
  int position = 0;
  for (int i = 0; i < count; i++)
    if (rows[i] == upgrade_selection) position = i;
  // Empty columns are passed over: a column with no rows has nowhere to stand.
  for (int column = here + step; column >= 0 && column <= 2; column += step) {
    // This overwrites rows, so the position in the old column has to be worked out before the
    // loop.
    int other = rows_of_column(column, rows);
    if (other == 0) continue;
    upgrade_selection = rows[position < other ? position : other - 1];
    return;
  }
}

// The list still belongs to the previous member here; the loop rebuilds it before the next
// drawing.
void select_member(int member) {
  current_character = member;
  if (upgrade_selection >= skill_list_count) upgrade_selection = 0;
}

}  // namespace

// Each pass judges the previous key for closing, refreshes the list, draws, reads a key and acts
// on it. The result tells the caller to close or to go on to the inventory. Argument 9 draws the
// screen once and returns without waiting for a key.
int skill_upgrade_screen(int argument) {
  if (current_character < 0 || current_character > 8) return party_screen_closed;
  // With level points the list is built here and after each spent point; the other modes rebuild
  // it on every pass.
  if (upgrade_mode != UPGRADE_BROWSE) build_skill_list();
  int key = neutral_key;
  for (;;) {
    const bool points_left = upgrade_mode == UPGRADE_LEVEL_POINTS && upgrade_points != 0;
    // Points that no row can take any more would hold the player here forever.
    const bool stuck = points_left && !any_row_can_take_raise();
    // Space and Enter both spend and close, so they close only when nothing can be spent. After
    // the last point the key is neutral, the screen is drawn once more, and the next Space closes
    // it.
    if ((key == key_code_space || key == key_code_enter || key == 'z') && (!points_left || stuck))
      return party_screen_closed;
    if (upgrade_mode != UPGRADE_LEVEL_POINTS) build_skill_list();
    // The rebuilt list may be shorter than before, so the selection is pulled back to a row that
    // exists.
    if (skill_list_count == 0) upgrade_selection = 0;
    else if (upgrade_selection >= skill_list_count) upgrade_selection = skill_list_count - 1;
    draw_skill_upgrade_screen(argument);
    if (argument == 9) return party_screen_closed;
    key = read_key();
    const bool browse_members = upgrade_mode == UPGRADE_BROWSE && !battle_flag && new_game_setup != 1;
    if (upgrade_mode != UPGRADE_BROWSE) {
      if (key == key_code_north && upgrade_selection > 0) upgrade_selection--;
      if (key == key_code_south && upgrade_selection < skill_list_count - 1) upgrade_selection++;
      if (key == key_code_west) move_to_column(-1);
      if (key == key_code_east) move_to_column(1);
    } else if (browse_members) {
      const bool single = is_one_character_game();
      // Members wrap round: 7 comes before 0, and 0 after 7.
      if (key == key_code_north || key == key_code_west || key == ',')
        select_member(current_character <= 0 ? 7 : current_character - 1);
      if (key == key_code_south || key == key_code_east || key == '.')
        select_member(current_character >= 7 ? 0 : current_character + 1);
      if (key == '1') select_member(0);
      if (key >= '2' && key <= '8' && !single) select_member(key - '1');
    }
    const bool choose = key == key_code_space || key == key_code_enter;
    // Counts 0, 1 and 2 pass, so a row takes at most three points.
    if (choose && upgrade_mode == UPGRADE_LEVEL_POINTS && upgrade_points >= 1 &&
        upgrade_selection < skill_list_count && upgrade_counts[upgrade_selection] <= 2) {
      upgrade_points -= 1;
      raise_skill(skill_list[upgrade_selection].id, skill_list[upgrade_selection].aptitude);
      upgrade_counts[upgrade_selection] += 1;
      build_skill_list();
      key = neutral_key;  // a spent point keeps the screen up
    } else if (choose && upgrade_at_trainer() && skill_list_count > 0) {
      // The row is a reference into skill_list, so its cost and id must be used before
      // build_skill_list rewrites the list.
      const SkillListEntry &row = skill_list[upgrade_selection];
      if (party_gold < row.cost) {
        message_box("You don't have enough money!");
        wait_key(1);
      } else {
        party_gold -= row.cost;
        // These amounts match the (+2) and (+1) that the view prints beside the rows.
        raise_skill(row.id, upgrade_mode == UPGRADE_TOUGHNESS_TRAINER ? 2 : 1);
        build_skill_list();
      }
      key = neutral_key;
    }
    if (upgrade_mode == UPGRADE_BROWSE && key == 'i') return party_screen_to_inventory;
    if (upgrade_mode == UPGRADE_BROWSE && key == 'x') {
      if (view_character_sheets() == party_screen_to_inventory) return party_screen_to_inventory;
      // This screen has covered the game's, so the game screen is rebuilt, panel included, before
      // returning.
      party_view.redraw_screen(0);
      return party_screen_closed;
    }
    // Escape follows the rule of Space and Enter: points that can still be spent hold the player
    // here.
    if (key == key_code_esc && (!points_left || stuck)) return party_screen_closed;
  }
}
