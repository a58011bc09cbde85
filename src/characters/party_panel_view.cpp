/*
 * Draws the party panel in two layers. draw_party_portraits paints the frame and the members'
 * pictures into portraits_bitmap; draw_party_panel then lists bars, frames, letters and texts as
 * marks and has them drawn over that layer into party_panel_bitmap, which goes to the back buffer
 * or the display. The functions named draw_ that take part in the listing append to one shared
 * list, so it is cleared before a listing starts. A changed portrait or a death needs the
 * portraits painted again first, as the panel does not do it.
 */
#include "characters/party_panel_view.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/exploration_view_state.h"
#include "characters/characters_process.h"
#include "characters/panel_marks_view.h"
#include "characters/party_state.h"
#include "characters/races.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/masked_copy.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/clock_state.h"

namespace {

// The panel's place on the exploration screen.
constexpr int panel_left = party_panel_left, panel_top = party_panel_top, panel_width = 268, panel_height = 346;
constexpr int panel_line_pixels = 16;

// Members stand four to a row: member 6 is in column 2 of row 1.
int column_of(int m) { return m % 4; }
int row_of(int m) { return m / 4; }

// What a letter or a word tests: a status slot, disease (exactly 1) or the burden.
enum Test { SLOT, DISEASE, BURDENED, OVERBURDENED };
// slot counts only for SLOT and DISEASE. advance is the distance in pixels to the next letter; the
// last entry can have 0 because nothing follows it.
struct StatusLetter {
  Test test;
  int slot;
  const char *letter;
  int colour;
  int advance;
};

// The letters, in the order they are tried (the hunger letter comes first).
const StatusLetter status_letters[] = {
    {DISEASE, STATUS_DISEASED, "D", 99, 9},
    {SLOT, STATUS_HOLY_SHIELD, "S", 215, 7},
    {SLOT, SPELL_DIABOLIC_AFTERLIFE, "D", 246, 9},
    {SLOT, STATUS_FIRE_SHIELD, "F", 229, 9},
    {SLOT, STATUS_COLD_SHIELD, "C", 114, 8},
    {SLOT, STATUS_SHOCK_SHIELD, "S", 145, 7},
    {SLOT, STATUS_MAGIC_ARMOUR, "A", 143, 10},
    {SLOT, STATUS_GIANT_STRENGTH, "G", 60, 9},
    {SLOT, STATUS_REGENERATION, "R", 137, 10},
    {SLOT, SPELL_AURAL_PERCEPTION, "A", 91, 10},
    {SLOT, SPELL_DETECT_INVISIBLE, "D", 144, 9},
    {SLOT, SPELL_REPEL_UNDEAD, "R", 125, 10},
    {SLOT, STATUS_POISONED, "P", 96, 10},
    {SLOT, STATUS_RAGE, "R", 36, 10},
    {SLOT, STATUS_PARALYSED, "P", 86, 10},
    {BURDENED, 0, "B", 25, 11},
    {OVERBURDENED, 0, "B!", 25, 16},
    {SLOT, STATUS_ANESTHESIA, "A", 198, 10},
    {SLOT, SPELL_GREAT_ANESTHESIA, "A", 198, 10},
    {SLOT, STATUS_INVISIBLE, "I", 120, 4},
    {SLOT, SPELL_BLESS, "B", 215, 11},
    {SLOT, SPELL_HASTE, "H", 184, 9},
    {SLOT, STATUS_HALLUCINATION, "H", 250, 9},
    {SLOT, SPELL_SLOW_MONSTER, "8", 21, 9},
    {SLOT, SPELL_WEAKNESS, "W", 24, 10},
    {SLOT, SPELL_MANA_SHIELD, "M", 103, 10},
    {SLOT, SPELL_PRECISION, "P", 179, 10},
    {SLOT, SPELL_LEVITATION, "L", 71, 8},
    {SLOT, SPELL_LIGHT, "L", 15, 8},
    {SLOT, SPELL_HEROISM, "H", 71, 0},
};

// A word takes a line of its own, so unlike a letter it needs no advance.
struct StatusWord {
  Test test;
  int slot;
  const char *word;
  int colour;
};
// The words, in their own order (the hunger word comes first).
const StatusWord status_words[] = {
    {SLOT, STATUS_DISEASED, "Diseased", 99},
    {SLOT, SPELL_DIABOLIC_AFTERLIFE, "Diab. afterlife", 246},
    {SLOT, STATUS_HOLY_SHIELD, "Holy shield", 215},
    {SLOT, SPELL_LIGHT, "Light", 215},
    {SLOT, STATUS_FIRE_SHIELD, "Fire shield", 229},
    {SLOT, STATUS_COLD_SHIELD, "Cold shiled", 114},
    {SLOT, STATUS_SHOCK_SHIELD, "Shock shield", 145},
    {SLOT, STATUS_MAGIC_ARMOUR, "Mag. armour", 143},
    {SLOT, STATUS_GIANT_STRENGTH, "G. strength", 60},
    {SLOT, STATUS_REGENERATION, "Regeneration", 137},
    {SLOT, SPELL_REPEL_UNDEAD, "Repel undead", 125},
    {SLOT, STATUS_POISONED, "Poisoned", 96},
    {SLOT, STATUS_RAGE, "Rage", 36},
    {SLOT, STATUS_PARALYSED, "Paralysed", 86},
    {BURDENED, 0, "Burdened", 25},
    {OVERBURDENED, 0, "Burdened!", 25},
    {SLOT, STATUS_ANESTHESIA, "Anesthesia", 198},
    {SLOT, SPELL_GREAT_ANESTHESIA, "G. Anesthesia", 198},
    {SLOT, STATUS_INVISIBLE, "Invisibility", 120},
    {SLOT, SPELL_DETECT_INVISIBLE, "D. Invisible", 144},
    {SLOT, SPELL_AURAL_PERCEPTION, "Aural Perceptn.", 91},
    {SLOT, SPELL_BLESS, "Bless", 215},
    {SLOT, SPELL_HASTE, "Haste", 184},
    {SLOT, STATUS_HALLUCINATION, "Hallucination", 250},
    {SLOT, SPELL_SLOW_MONSTER, "Slow", 21},
    {SLOT, SPELL_WEAKNESS, "Weakness", 24},
    {SLOT, SPELL_MANA_SHIELD, "Mana Shield", 103},
    {SLOT, SPELL_PRECISION, "Precision", 179},
    {SLOT, SPELL_LEVITATION, "Levitation", 71},
    {SLOT, SPELL_HEROISM, "Heroism", 71},
};

// The two burden tests compare with different exact values, so at most one of them holds for a
// member.
int holds(const Character &c, Test test, int slot) {
  switch (test) {
    case SLOT: return c.status[slot] != 0;
    case DISEASE: return c.status[slot] == 1;
    case BURDENED: return c.values[VALUE_ENCUMBRANCE] == 1.0;
    case OVERBURDENED: return c.values[VALUE_ENCUMBRANCE] == 2.0;
  }
  return 0;
}

// The hunger state: 1 satiated, 2 starving, 3 hungry, 0 none. A zero limit
// counts as not satiated.
int hunger_state(const Character &c) {
  // Satiation is a share of the member's limit, while the lower bounds are plain amounts. With a
  // limit of 50, hunger 46 is 92 percent and satiated; 45 is exactly 90 and gives no state. This
  // test comes first, so a member with a very small limit can be satiated below 9.
  if (c.hunger_limit != 0.0 && truncate_to_int(c.hunger / c.hunger_limit * 100.0) > 90) return 1;
  if (c.hunger < 9.0) return 2;
  if (c.hunger < 41.0) return 3;
  return 0;
}

// The panel being listed.
constexpr auto &marks = characters_process.party_panel_marks;

void text_at(const char *text, int x, int y, int colour) { marks.add_text(text, x, y, colour); }

// Appends one member's row of letters below the portrait. Member 5 is in column 1 of the lower
// row, so the letters start at (78, 158) and move right by their advances.
void draw_letters(int m) {
  const Character &c = characters[m];
  int x = 17 + 61 * column_of(m);
  int y = row_of(m) == 0 ? 72 : 158;
  // A dead member shows this one letter, whatever the status slots still hold.
  if (c.dead == 1) {
    text_at("D", x, y, colour_accent);
    return;
  }
  int shown = 0;
  if (c.race != RACE_GOLEM) {
    static const char *const letters[] = {nullptr, "S", "S", "H"};
    static const int colours[] = {0, colour_heading, colour_warning, colour_warning};
    static const int advances[] = {0, 7, 7, 9};
    int h = hunger_state(c);
    if (h) {
      text_at(letters[h], x, y, colours[h]);
      x += advances[h];
      ++shown;
    }
  }
  for (const StatusLetter &s : status_letters) {
    // At most five letters are shown, the hunger letter included. The order of the table thus
    // decides which ones drop out when more apply.
    if (shown >= 5) break;
    if (!holds(c, s.test, s.slot)) continue;
    text_at(s.letter, x, y, s.colour);
    x += s.advance;
    ++shown;
  }
}

// Lists the details of the selected member: name, race, class and points when panel_view is 0,
// otherwise the hunger and status words.
void draw_member_block(int s) {
  const Character &c = characters[s];
  char line[64];
  if (panel_view == 0) {
    text_at(c.name, 14, 223, colour_text);
    // An index outside the table leaves its line empty instead of reading past the table.
    if (c.race >= 0 && c.race < 9) text_at(race_table[c.race].name, 14, 239, colour_text);
    if (c.class_index >= 0 && c.class_index < 9) text_at(class_names[c.class_index], 14, 255, colour_text);
    std::snprintf(line, sizeof line, "Level: %d", c.level);
    text_at(line, 14, 271, colour_text);
    std::snprintf(line, sizeof line, "HP:  %d/%d", c.hit_points, c.max_hit_points);
    text_at(line, 14, 287, colour_text);
    std::snprintf(line, sizeof line, "MP:  %d/%d", c.magic_points, c.max_magic_points);
    text_at(line, 14, 303, colour_text);
    return;
  }
  int y = 223;
  if (c.dead == 1) {
    text_at("Dead", 14, y, colour_accent);
    return;
  }
  if (c.race != RACE_GOLEM) {
    static const char *const words[] = {nullptr, "Satiated", "Starving", "Hungry"};
    static const int colours[] = {0, colour_heading, colour_warning, colour_warning};
    int h = hunger_state(c);
    if (h) {
      text_at(words[h], 14, y, colours[h]);
      y += 16;
    }
  }
  for (const StatusWord &w : status_words) {
    if (!holds(c, w.test, w.slot)) continue;
    // Lines start at 223 and are 16 apart, so the eighth, at 335, is the last to begin within the
    // panel's 346 pixels. Later words are skipped.
    if (y < 346) text_at(w.word, 14, y, w.colour);
    y += 16;
  }
}

}  // namespace

namespace {

// Slots outside 0 to 7 list nothing, which lets callers loop over the slots without tests. In a
// one-character game only slot 0 has bars.
void list_member_bars(int m) {
  if (m < 0 || m > 7) return;
  if (is_one_character_game() && m != 0) return;
  const Character &c = characters[m];
  int x = 19 + 61 * column_of(m);
  int hp_top = row_of(m) == 0 ? 53 : 139;
  int mp_top = row_of(m) == 0 ? 63 : 149;
  // Points above their maximum (a save may hold any) draw the bar to the
  // panel's edge, not past the 32 bits of the coordinate.
  auto bar_end = [&](double length) { return x + static_cast<int>(length < 268.0 ? length : 268.0); };
  if (c.hit_points > 0 && c.max_hit_points > 0) {
    // A full bar is 44 pixels long, and its colour follows the length: 5 of 40 points give 5.5 and
    // the warning colour, 10 of 40 give 11 and the wounded colour. The cast keeps the division
    // from dropping the fraction.
    double length = static_cast<double>(c.hit_points) / c.max_hit_points * 44.0;
    int colour = length < 7 ? colour_warning : (length < 15 ? colour_health_bar_wounded : colour_health_bar);
    marks.add_fill(x, hp_top, bar_end(length), hp_top + 3, colour);
  }
  if (spellcaster_flags[m] == 1 && c.dead == 0 && c.max_magic_points > 0) {
    double length = static_cast<double>(c.magic_points) / c.max_magic_points * 44.0;
    // A length of 0 is left out because a fill includes both its edges and would still paint a
    // column.
    if (length > 0) marks.add_fill(x, mp_top, bar_end(length), mp_top + 3, colour_magic_bar);
  }
}

}  // namespace

// Changes only the panel's bitmap; bringing it to the display is left to the caller.
void draw_member_bars(int m, int) {
  if (m < 0 || m > 7 || !party_panel_bitmap) return;
  // This is the list draw_party_panel fills too, so a call in the middle of its listing would lose
  // the marks gathered so far.
  marks.clear();
  list_member_bars(m);
  draw_marks_only(party_panel_bitmap, font, marks);
  // Drawn over the last panel: the next one is drawn whole.
  forget_last_panel();
}

void draw_party_portraits() {
  if (!portraits_bitmap || !graphics_sheet) return;
  // These pixels are the background the next panel is laid on. Without this, the panel would be
  // redrawn only around changed marks and keep old portraits elsewhere.
  forget_last_panel();
  BITMAP *frame = media_bitmap(is_one_character_game() ? media_frame_one_character : media_frame);
  // The frame is copied without masking and so wipes out the previous portraits before the new
  // ones go on.
  if (frame) blit(frame, portraits_bitmap, 366, 10, 0, 0, 268, 346);
  for (int m = 0; m < 8; ++m) {
    const Character &c = characters[m];
    int x = 19 + 61 * column_of(m);
    int y = row_of(m) == 0 ? 15 : 101;
    if (c.dead == 1) {
      // An empty slot shows the bare frame; a member who died gets a picture from the sheet, with
      // a separate one for golems.
      if (is_empty_party_slot(m)) continue;
      int sx = c.race == RACE_GOLEM ? 288 : 256;
      masked_blit(graphics_sheet, portraits_bitmap, sx, 160, x, y, 32, 32);
    } else {
      // The stored position is in half pixels, as choose_character_image left it: 208 means pixel
      // 416.
      masked_blit(graphics_sheet, portraits_bitmap, sheet_pixel_of_half(c.portrait_x),
                  sheet_pixel_of_half(c.portrait_y), x, y, 32, 32);
    }
  }
}

// False as well when either bitmap is missing, the case in which draw_party_panel draws nothing.
bool party_panel_fills_its_area() {
  return party_panel_bitmap && portraits_bitmap && party_panel_bitmap->w >= panel_width &&
         party_panel_bitmap->h >= panel_height;
}

// Builds the whole list on each call and leaves it to draw_panel_marks to find what changed. Marks
// are drawn in listing order, so a later one covers an earlier one where they meet.
void draw_party_panel(int to_back_buffer) {
  if (!party_panel_bitmap || !portraits_bitmap) return;
  marks.clear();
  // While a member is being chosen, the frame and the details follow the choice instead of the
  // current character.
  int s = choosing_member == 1 ? chosen_member : current_character;
  FONT *remembered = font;
  // The global font is exchanged until the end of the function. A return added in between would
  // leave the small font set for the rest of the program.
  font = media_font(media_small_font);
  for (int m = 0; m < 8; ++m) list_member_bars(m);
  // Both rows of frames use the line at y 92, so where two frames meet there the one listed later
  // shows. A member outside 0 to 7 gets no frame.
  auto frame = [](int m, int colour) {
    if (m < 0 || m > 7) return;
    int k = column_of(m);
    if (row_of(m) == 0)
      marks.add_outline(11 + 61 * k, 7, 71 + 61 * k, 92, colour);
    else
      marks.add_outline(11 + 61 * k, 92, 71 + 61 * k, 178, colour);
  };
  // Listed before the chosen member's frame, which therefore stays visible when both mark the same
  // member or share the line at 92.
  if (choosing_member == 1) frame(swapping_member, colour_accent);
  frame(s, choosing_member == 1 ? colour_highlight_bar : colour_accent);
  for (int m = 0; m < 8; ++m)
    if (!is_empty_party_slot(m)) draw_letters(m);
  // The selection is checked first because it indexes characters directly.
  if (s >= 0 && s <= 7 && !is_empty_party_slot(s)) draw_member_block(s);

  char line[32];
  std::snprintf(line, sizeof line, "%02d:%02d:%02d", game_clock.hour, game_clock.minute, game_clock.second);
  text_at(line, 142, 223, colour_text);
  text_at("Day:", 142, 239, colour_text);
  text_at("Year:", 142, 255, colour_text);
  text_at("Gold:", 142, 271, colour_text);
  std::snprintf(line, sizeof line, "%d", game_clock.day);
  text_at(line, 188, 239, colour_text);
  std::snprintf(line, sizeof line, "%d", game_clock.year);
  text_at(line, 188, 255, colour_text);
  std::snprintf(line, sizeof line, "%d", party_gold);
  text_at(line, 188, 271, colour_text);
  // Called while the small font is still set, since the font is passed along with the list. The
  // portraits serve as the background to be put back around changed marks.
  draw_panel_marks(party_panel_bitmap, portraits_bitmap, font, panel_width, panel_height, marks);

  // When the screen is composed in the back buffer, the panel is copied there whole. Otherwise it
  // goes straight to the display, where the comparison by strips avoids sending unchanged parts.
  if (context_mode == context_compose_in_back_buffer || to_back_buffer == 1) {
    if (back_buffer)
      opaque_copy(party_panel_bitmap, back_buffer, 0, 0, panel_left, panel_top, panel_width, panel_height);
  } else {
    // Line by line: a step changes the clock's line and seldom another.
    platform::present_changed(party_panel_bitmap, 0, 0, panel_left, panel_top, panel_width, panel_height, panel_width,
                              panel_line_pixels);
  }
  font = remembered;
}
