/*
 * Composes the skill screen in back_buffer and copies it out in one piece at the end. The argument
 * and upgrade_mode choose the line under the member's name and the height at which the rows begin;
 * the rows then come from skill_list, each in its category's column. The list, selection and
 * counts are only read, so the caller must have built them for current_character before drawing.
 * Each text is formatted in the shared format_buffer and drawn before the next one overwrites it.
 */
#include "characters/skill_upgrade_view.h"

#include <allegro.h>

#include <cctype>
#include <cstdio>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_state.h"
#include "characters/races.h"
#include "characters/skills.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

// Indexed by the category's number, not by the screen column, so the middle column's 214 stands
// last.
const int column_x[3] = {2, 428, 214};  // by category: combat, spell, misc

}  // namespace

void draw_skill_upgrade_screen(int argument) {
  // Not checked here: current_character must be a valid record, which skill_upgrade_screen tests
  // on entry.
  Character &c = characters[current_character];
  draw_backdrop(3);
  blit(graphics_sheet, back_buffer, sheet_pixel_of_half(c.portrait_x), sheet_pixel_of_half(c.portrait_y), 0, 0, 32,
       32);
  char lower_class[12];
  copy_text(lower_class, class_name(c.class_index));
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char &ch : lower_class) ch = (char)std::tolower((unsigned char)ch);
  std::snprintf(format_buffer, sizeof format_buffer, "%s (%s %s)", c.name, race_adjective(c.race),
                lower_class);
  textout_ex(back_buffer, font, format_buffer, 40, 8, colour_heading, -1);

  // The highlight bar and the raise suffixes depend on this; without it the rows are plain names
  // and numbers.
  const bool spending = argument == 700 && upgrade_points != 0;
  int start = 66;
  if (argument == 700 && upgrade_mode == UPGRADE_LEVEL_POINTS) {
    // The same question lets the screen close with points left over, so the message and the keys
    // agree: leftover points that no row can take count as completed.
    if (upgrade_points > 0 && any_row_can_take_raise())
      std::snprintf(format_buffer, sizeof format_buffer, "Upgrade points available: %d", upgrade_points);
    else
      copy_text(format_buffer, "Completed upgrading character. Press enter to continue.");
    textout_ex(back_buffer, font, format_buffer, 2, 48, colour_text, -1);
    start = 90;
  } else if (argument == 700 && upgrade_at_trainer()) {
    start = 66 + 42;
    std::snprintf(format_buffer, sizeof format_buffer, "Choose skill to upgrade. (Gold: %d)", party_gold);
    textout_ex(back_buffer, font, format_buffer, 2, start - 18, colour_text, -1);
  }

  // Falls back to Allegro's current font when no small font is loaded.
  FONT *row_font = small_font ? small_font : font;
  if (skill_list_count > 0) {
    const bool all_groups = upgrade_mode == UPGRADE_BROWSE || upgrade_mode == UPGRADE_LEVEL_POINTS;
    // A spell trainer shows only the spell heading, and a toughness trainer shows none.
    if (upgrade_mode != UPGRADE_TOUGHNESS_TRAINER && upgrade_mode != UPGRADE_SPELL_TRAINER)
      textout_ex(back_buffer, row_font, "Combat skills", 2, start - 16, colour_label, -1);
    if (all_groups) textout_ex(back_buffer, row_font, "Misc skills", 214, start - 16, colour_label, -1);
    if (all_groups || upgrade_mode == UPGRADE_SPELL_TRAINER)
      textout_ex(back_buffer, row_font, "Spell skills", 428, start - 16, colour_label, -1);
  }
  // Each column keeps its own next height, so rows of different categories may be mixed in the
  // list. With a start of 66 the third misc row stands at 98, whatever lies between.
  int next_y[3] = {start, start, start};
  for (int i = 0; i < skill_list_count; i++) {
    const SkillListEntry &row = skill_list[i];
    int column = skill_column_of(row.category);
    int x = column_x[row.category];
    int y = next_y[column];
    next_y[column] += 16;
    int colour = colour_text;
    // Any of the three magic states colours the row, whichever of their bonuses get_skill ends up
    // adding.
    if (row.id == SKILL_MAGIC && (c.status[STATUS_MAGIC_15] == 1 || c.status[STATUS_MAGIC_35] == 1 ||
                                  c.status[STATUS_MAGIC_75] == 1))
      colour = colour_special;
    if (row.id == SKILL_PRAYER && (c.status[STATUS_PRAYER_15] == 1 || c.status[STATUS_PRAYER_35] == 1 ||
                                   c.status[STATUS_PRAYER_75] == 1))
      colour = colour_special;
    int suffix_colour = colour_label;
    if (spending && i == upgrade_selection) {
      // Allegro's rectfill includes both corners, so the bar is 16 pixels high, exactly one row.
      // It has to be drawn before the row's text.
      rectfill(back_buffer, x, y, x + 205, y + 15, colour_highlight_bar);
      // Set after the colours for magic and prayer, so the selected row's colour wins.
      colour = suffix_colour = colour_highlighted_text;
    }
    textout_ex(back_buffer, row_font, row.name, x, y, colour, -1);
    // The number shown is 100 below the effective skill: 135 appears as 35 and 90 as -10. The
    // subtraction is done in 64 bits because a result near the lowest int would overflow.
    std::snprintf(format_buffer, sizeof format_buffer, "%d", clamp_to_int(int64_t{c.get_skill(row.id)} - 100));
    textout_ex(back_buffer, row_font, format_buffer, x + 155, y, colour, -1);
    if (!spending) continue;
    // The buffer still holds the skill's number. Clearing it makes a row that already has three
    // raises print nothing here.
    format_buffer[0] = 0;
    if (upgrade_mode == UPGRADE_COMBAT_TRAINER || upgrade_mode == UPGRADE_SPELL_TRAINER)
      copy_text(format_buffer, "(+1)");
    else if (upgrade_mode == UPGRADE_TOUGHNESS_TRAINER)
      copy_text(format_buffer, "(+2)");
    else if (upgrade_mode == UPGRADE_LEVEL_POINTS && upgrade_counts[i] < 3)
      std::snprintf(format_buffer, sizeof format_buffer, "(+%d)", row.aptitude);
    textout_ex(back_buffer, row_font, format_buffer, x + 180, y, suffix_colour, -1);
  }
  // The selection is checked against the list before it is used as an index for the cost.
  if (argument == 700 && upgrade_at_trainer() && skill_list_count > 0 && upgrade_selection >= 0 &&
      upgrade_selection < skill_list_count) {
    std::snprintf(format_buffer, sizeof format_buffer, "Upgrading current skill costs: %d gp",
                  skill_list[upgrade_selection].cost);
    // Height 66 is free at a trainer, where the rows start at 108.
    textout_ex(back_buffer, font, format_buffer, 2, 66, colour_text, -1);
  }
  if (new_game_setup == 1) {
    textout_ex(back_buffer, row_font, "Press SPACE to random skills again", 2, 426, colour_text, -1);
    textout_ex(back_buffer, row_font, "Press ENTER to accept this character", 2, 444, colour_text, -1);
    textout_ex(back_buffer, row_font, "Press R to start this character over", 2, 462, colour_text, -1);
  }
  // Everything above went to back_buffer, so the player sees only the finished picture.
  blit_buffer_rect(0, 0, 640, 480);
}
