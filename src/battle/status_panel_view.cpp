// The status panel under the battle window: a party member's points and
// weapon with its stance, any other creature's wounds in words, and a row
// of coloured letters for the states on the creature.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "battle/battle_run_state.h"
#include "battle/battle_view_pictures.h"
#include "battle/sight_light.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_names.h"
#include "items/item_properties.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"

namespace {

// Draws text over a panel picture in the off-screen status_panel_bitmap, then presents its top
// rows in one go. draw_creature_status picks the view: the steered ball lightning, a weird
// creature for a hallucinating viewer, wounds in words, or a party member's points and weapon.
// Each view clears the panel, writes its text and ends with show_panel. draw_status_letters only
// adds to the bitmap; it neither clears nor presents it. Both entry points run
// make_battle_pictures before they test the bitmap for null.
constexpr int full_rows = 60, short_rows = 58;  // a party member's or the pet's panel, any other
constexpr int letters_y = 6;
constexpr int panel_line_pixels = 16;  // the panel is presented in strips of a line of text

// Falls back to Allegro's global font when small_font is null, so text can be drawn either way.
FONT *panel_font() { return small_font ? small_font : font; }

// The background colour -1 makes Allegro draw the letters transparently, so the panel picture
// stays visible between them.
void text(const char *s, int x, int y, int colour) {
  textout_ex(status_panel_bitmap, panel_font(), s, x, y, colour, -1);
}

// Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
// terminator.
void number(int value, int x, int y, int colour) {
  char s[16];
  std::snprintf(s, sizeof s, "%d", value);
  text(s, x, y, colour);
}

// The panel picture's top 60 rows under everything the panel shows.
void clear_panel() {
  // Cleared even though the picture normally covers it: when media_bitmap gives none, the old text
  // must still go.
  clear_to_color(status_panel_bitmap, 0);
  if (BITMAP *panel = media_bitmap(media_empty_panel)) blit(panel, status_panel_bitmap, 0, 0, 0, 0, 640, full_rows);
}

void show_panel(int rows) {
  // Line by line: a creature's panel often differs from the last in a few.
  platform::present_changed(status_panel_bitmap, 0, 0, 0, panel_top, 640, rows, 640, panel_line_pixels);
}

// Shows neither name, wounds nor state letters, so a hallucinating viewer learns nothing about the
// creature.
void weird_creature() {
  clear_panel();
  text("a weird creature", 2, 6, colour_text);
  show_panel(short_rows);
}

// Gives a format with one %s, which the caller fills with the creature's name. Frozen solid is
// tested first and wins over any wounds.
const char *wound_words(const BattleCreature &c) {
  if (c.effects[STATUS_FROZEN_SOLID] == 1) return "%s (frozen to death)";
  // An empty party slot's body has no maximum to measure wounds by.
  if (c.hit_points == c.max_hit_points || c.max_hit_points <= 0) return "%s (not wounded)";
  // Whole-number percentage with exclusive bounds: 30 of 40 points is 75 and so moderately
  // wounded, 31 of 40 is 77 and slightly wounded. At 5 or below, zero and negative points
  // included, the creature is almost dead.
  const int p = 100 * c.hit_points / c.max_hit_points;
  if (p > 75) return "%s (slightly wounded)";
  if (p > 50) return "%s (moderately wounded)";
  if (p > 25) return "%s (severely wounded)";
  if (p > 5) return "%s (critically wounded)";
  return "%s (almost dead)";
}

// Picks one of four formats by tactic: -6 is berserk, -5 to -1 aggressive, 0 plain, above 0
// defensive. The test against -5 has to come first, since berserk values are below 0 too. All four
// formats must take the same arguments, because the caller passes one list.
const char *stance(int tactic, const char *plain, const char *berserk, const char *aggressive, const char *defensive) {
  if (tactic < -5) return berserk;
  if (tactic < 0) return aggressive;
  if (tactic > 0) return defensive;
  return plain;
}

// The weapon line of a party member.
std::string weapon_line(Character &m) {
  char line[240];
  const int t = m.combat_tactic;
  // Tested before the single weapon, because two weapons need a format with two names.
  if (m.wields_two_weapons()) {
    std::string w1 = item_display_name(m.worn[WORN_RIGHT_HAND]), w2 = item_display_name(m.worn[WORN_LEFT_HAND]);
    std::snprintf(line, sizeof line, stance(t, "%s / %s", "%s / %s (Berserk)", "%s / %s (Aggressive)", "%s / %s (Defensive)"),
                  w1.c_str(), w2.c_str());
    return line;
  }
  Item *weapon = m.wielded_weapon_slot();
  // Without a weapon no stance is shown; the skill decides the words, 100 still being Bare Hands
  // and 101 Martial Arts.
  if (!weapon) return m.get_skill(SKILL_MARTIAL_ARTS) <= 100 ? "Bare Hands" : "Martial Arts";
  std::string name = item_display_name(*weapon);
  const int cls = m.wielded_weapon_class();
  // Bows and crossbows show their remaining arrows or bolts in the brackets where other weapons
  // show the stance.
  if (cls == WEAPON_BOW || cls == WEAPON_CROSSBOW) {
    std::snprintf(line, sizeof line, "%s (%d)", name.c_str(), cls == WEAPON_BOW ? m.arrows : m.bolts);
    return line;
  }
  std::snprintf(line, sizeof line, stance(t, "%s", "%s (Berserk)", "%s (Aggressive)", "%s (Defensive)"), name.c_str());
  return line;
}

}  // namespace

void draw_status_letters(int creature) {
  make_battle_pictures();
  if (!is_creature_index(creature) || !status_panel_bitmap) return;
  const BattleCreature &c = battle_creatures[creature];
  // A creature frozen solid gets no letters at all; wound_words already names that state.
  if (c.effects[STATUS_FROZEN_SOLID] == 1) return;
  const int32_t *e = c.effects;
  // Body n below party_body_count is paired with characters[n]. Other bodies must not index that
  // array, so their burden is 0 and matches neither burden row.
  const int member = creature < party_body_count;
  const double burden = member ? characters[creature].values[VALUE_ENCUMBRANCE] : 0;
  struct Letter {
    int on;
    const char *letter;
    int colour, advance;
  };
  // The order here is the order on screen. Several states share a letter and differ by colour
  // alone, as Divine Light (15) and Detect Invisible (144) do with D. The advance is a hand-set
  // width added only after a drawn letter, so absent states leave no gap; the last row needs none.
  const Letter letters[] = {
      {c.bleeding != 0, "B", 32, 10},
      {member && burden == 1, "B", 25, 10},
      {member && burden == 2, "B!", 25, 16},
      {e[SPELL_AURAL_PERCEPTION] != 0, "A", 91, 12},
      {e[SPELL_DIVINE_LIGHT] != 0, "D", 15, 12},
      {e[SPELL_DETECT_INVISIBLE] != 0, "D", 144, 12},
      {e[SPELL_DIABOLIC_AFTERLIFE] != 0, "D", 246, 12},
      {e[SPELL_BLUR_VISION] != 0, "V", 246, 12},
      {e[STATUS_DISEASED] != 0, "D", 99, 12},
      {e[STATUS_HOLY_SHIELD] != 0, "S", 215, 8},
      {e[STATUS_MAGIC_ARMOUR] != 0, "A", 143, 12},
      {e[SPELL_ANTI_MAGIC] != 0, "A", 28, 12},
      {e[STATUS_GIANT_STRENGTH] != 0, "G", 60, 10},
      {e[SPELL_SLEEP] != 0, "S", 183, 8},
      {e[STATUS_REGENERATION] != 0, "R", 137, 12},
      {e[SPELL_REPEL_UNDEAD] != 0, "R", 125, 12},
      {e[STATUS_POISONED] != 0, "P", 96, 10},
      {e[SPELL_BERSERK] != 0, "B", 52, 10},
      {e[SPELL_HALLUCINATION] != 0 || e[STATUS_HALLUCINATION] != 0, "H", 250, 9},
      {e[STATUS_RAGE] == 1, "R", 36, 12},
      {e[STATUS_RAGE] == 2, "T", 36, 16},
      {e[STATUS_STUNNED] != 0 || e[STATUS_STUN_MONSTER] != 0, "S", 86, 8},
      {c.is_confused() != 0, "C", 167, 8},
      {e[STATUS_PARALYSED] != 0, "P", 86, 10},
      {e[STATUS_FIRE_SHIELD] != 0, "F", 229, 12},
      {e[STATUS_COLD_SHIELD] != 0, "C", 114, 8},
      {e[STATUS_SHOCK_SHIELD] != 0, "S", 145, 8},
      {e[STATUS_ANESTHESIA] != 0, "A", 198, 12},
      {e[SPELL_GREAT_ANESTHESIA] != 0, "A", 198, 12},
      {e[STATUS_INVISIBLE] != 0, "I", 120, 8},
      {e[STATUS_PANICKING] != 0, "P", 74, 10},
      {e[SPELL_BLESS] != 0, "B", 215, 10},
      {e[SPELL_HASTE] != 0, "H", 184, 9},
      {e[SPELL_SLOW_MONSTER] != 0, "S", 21, 8},
      {e[SPELL_WEAKNESS] != 0, "W", 24, 14},
      {e[SPELL_MANA_SHIELD] != 0, "M", 103, 16},
      {e[SPELL_PRECISION] != 0, "P", 179, 10},
      {e[SPELL_LEVITATION] != 0, "L", 71, 12},
      {e[SPELL_LIGHT] != 0, "L", 15, 12},
      {e[SPELL_BLINDNESS] != 0, "B", 0, 10},
      {e[SPELL_FROZEN_LEGS] != 0, "F", 117, 12},
      {e[SPELL_HEROISM] != 0, "H", 71, 9},
      {e[SPELL_CHARM] != 0, "C", 121, 0},
  };
  int x = 480;
  // The wound mark shifts the row. A wounded, bleeding and poisoned creature gets W at 480, B at
  // 494 and P at 504; unwounded, its B would stand at 480.
  if (c.hit_points != c.max_hit_points) {
    text("W", x, letters_y, 75);
    x = 494;
  }
  for (const Letter &l : letters)
    if (l.on) {
      text(l.letter, x, letters_y, l.colour);
      x += l.advance;
    }
}

void draw_creature_status(int creature) {
  make_battle_pictures();
  // Nothing is drawn while no creature is active, so the target cursor has to put active_creature
  // back briefly around its call.
  if (!status_panel_bitmap || active_creature == no_active_creature || !is_creature_index(creature)) return;
  // Leaves the panel as it was.
  if (is_creature_hidden(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  const int hallucinating = viewer_hallucination() != 0;
  // Comes before the hallucination tests, so the ball's remaining movement can be read even then.
  if (c.character_index == steered_ball_lightning && c.template_ == kind_ball_lightning) {
    clear_panel();
    text("Ball Lightning", 4, 6, colour_text);
    text("Mo", 400, 6, colour_accent);
    number(c.action_points, 440, 6, colour_text);
    show_panel(full_rows);
    return;
  }
  // Dead party members come here as well and are shown by indefinite name and wounds, not by
  // points.
  if (c.character_index == no_character || c.dead != 0) {
    if (hallucinating) {
      weird_creature();
      return;
    }
    char line[120];
    std::snprintf(line, sizeof line, wound_words(c), c.indefinite_name);
    clear_panel();
    text(line, 2, 6, colour_text);
    draw_status_letters(creature);
    show_panel(short_rows);
    return;
  }
  // Guards the index into characters below.
  if (c.character_index < 0 || c.character_index >= party_body_count) return;
  // The acting body and the viewpoint body stay readable under hallucination; other party members
  // turn weird.
  if (hallucinating && creature != active_creature && creature != viewpoint_creature) {
    weird_creature();
    return;
  }
  Character &m = characters[c.character_index];
  clear_panel();
  text(m.name, 4, 6, colour_text);
  text("HP", 200, 6, colour_accent);
  number(c.hit_points, 240, 6, c.hit_points < m.max_hit_points ? colour_warning : colour_text);
  text("MP", 300, 6, colour_accent);
  // Magic points come from the battle body in quick combat and from the character otherwise, each
  // compared with the maximum kept in the same place.
  if (quick_combat)
    number(c.magic_points, 340, 6, c.magic_points < c.max_magic_points ? colour_warning : colour_text);
  else
    number(m.magic_points, 340, 6, m.magic_points < m.max_magic_points ? colour_warning : colour_text);
  text("Mo", 400, 6, colour_accent);
  number(c.action_points, 440, 6, colour_text);
  // The temporary string lives until the call ends, so its pointer is good here but must not be
  // stored.
  text(weapon_line(m).c_str(), 4, 28, colour_accent);
  draw_status_letters(creature);
  show_panel(full_rows);
}
