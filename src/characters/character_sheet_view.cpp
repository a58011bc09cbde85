// The character sheet: a pure view of one member's record and the rules
// derived from it.
#include "characters/character_sheet_view.h"

#include <allegro.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/body_values.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/races.h"
#include "characters/worn_effects.h"
#include "items/item_combat.h"
#include "items/item_properties.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"

namespace {

// Copies the finished 640 by 480 picture in one blit. Without a screen bitmap the picture just
// stays in back_buffer.
void show_back_buffer() {
  if (BITMAP *shown = platform::screen_bitmap()) blit(back_buffer, shown, 0, 0, 0, 0, 640, 480);
}

// Writes labels and values in one font, which is fixed when the Writer is made. The background
// colour -1 leaves the backdrop visible behind the letters.
struct Writer {
  FONT *f;
  void label(int x, int y, const char *text) const { textout_ex(back_buffer, f, text, x, y, colour_text, -1); }
  void value(int x, int y, const char *text) const { textout_ex(back_buffer, f, text, x, y, colour_label, -1); }
  void number(int x, int y, const char *pattern, int v) const {
    char text[40];
    std::snprintf(text, sizeof text, pattern, v);
    value(x, y, text);
  }
  // Shows a mean damage v as half of it to one and a half times it, in whole numbers: 10 gives
  // 5-15 and 7 gives 3-10.
  void range(int y, const char *name, int v) const {
    label(1, y, name);
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d   ", v / 2, v + v / 2);
    value(162, y, text);
  }
  void none(int y, const char *name) const {
    label(1, y, name);
    value(162, y, "-");
  }
};

// One condition word and the entry of Character::status that switches it on.
struct StatusLine {
  const char *text;
  int slot;
  int colour;
  bool positive_only;
};

// The words appear on the sheet in the order of this table. The two Hallucination rows watch
// different entries, so the word can appear twice.
const StatusLine status_lines[] = {
    {"Diabolic afterlife", SPELL_DIABOLIC_AFTERLIFE, colour_text, false},
    {"Diseased", STATUS_DISEASED, colour_text, false},
    {"Holy Shield", STATUS_HOLY_SHIELD, colour_text, false},
    {"Magic Armour", STATUS_MAGIC_ARMOUR, colour_text, false},
    {"Divine Light", SPELL_DIVINE_LIGHT, 15, false},
    {"Giant Strength", STATUS_GIANT_STRENGTH, colour_text, false},
    {"Regeneration", STATUS_REGENERATION, colour_text, false},
    {"Poisoned", STATUS_POISONED, colour_text, false},
    {"Rage", STATUS_RAGE, colour_text, false},
    {"Paralysed", STATUS_PARALYSED, colour_text, false},
    {"Blur Vision", SPELL_BLUR_VISION, colour_text, false},
    {"Berserk", SPELL_BERSERK, colour_text, false},
    {"Hallucination", SPELL_HALLUCINATION, colour_text, false},
    {"Hallucination", STATUS_HALLUCINATION, colour_text, false},
    {"Fire Shield", STATUS_FIRE_SHIELD, colour_text, false},
    {"Cold Shield", STATUS_COLD_SHIELD, colour_text, false},
    {"Shock Shield", STATUS_SHOCK_SHIELD, colour_text, false},
    {"Anesthesia", STATUS_ANESTHESIA, colour_text, false},
    {"Great Anesthesia", SPELL_GREAT_ANESTHESIA, colour_text, false},
    {"Invisible", STATUS_INVISIBLE, 120, false},
    {"Paniced", 17, colour_text, false},
    {"Bless", SPELL_BLESS, colour_text, false},
    {"Haste", SPELL_HASTE, colour_text, false},
    {"Slowed", SPELL_SLOW_MONSTER, colour_text, false},
    {"Weakness", SPELL_WEAKNESS, colour_text, false},
    {"Mana Shield", SPELL_MANA_SHIELD, colour_text, false},
    {"Precision", SPELL_PRECISION, colour_text, false},
    {"Anti-magic", SPELL_ANTI_MAGIC, colour_text, false},
    {"Levitation", SPELL_LEVITATION, colour_text, false},
    {"Blind", SPELL_BLINDNESS, colour_text, false},
    {"Heroism", SPELL_HEROISM, colour_text, false},
    {"Charmed", SPELL_CHARM, colour_text, false},
    {"Detect Invisible", SPELL_DETECT_INVISIBLE, 144, true},
    {"Aural Perception", SPELL_AURAL_PERCEPTION, 91, true},
};

// Draws the damage rows and leaves in b the y of the last one, from which the caller places the
// rows below. With two weapons that is 258 plus 16 for each throwing weapon, otherwise 274.
void draw_combat_block(Character &c, const Writer &w, int &b) {
  const int index = current_character;
  if (c.wields_two_weapons()) {
    w.range(242, "Melee Damage (R)", melee_damage_range(index, 0));
    // The left hand's range is computed as if it held the right hand's place.
    Item right = c.worn[WORN_RIGHT_HAND];
    // Both items are copied by value because the right slot is overwritten next; they must be back
    // in place before the throwing checks below read the slots.
    Item left = c.worn[WORN_LEFT_HAND];
    c.worn[WORN_RIGHT_HAND] = left;
    // Hand 1 makes the handedness penalty apply as for the left hand, although the weapon lies in
    // the right slot for the moment.
    int v = melee_damage_range(index, 1);
    c.worn[WORN_RIGHT_HAND] = right;
    c.worn[WORN_LEFT_HAND] = left;
    w.range(258, "Melee Damage (L)", v);
    b = 258;
    if (is_throwing_weapon(c.worn[WORN_RIGHT_HAND])) {
      b += 16;
      w.range(b, "Throw Damage (R)", c.ranged_damage_range(0));
    }
    if (is_throwing_weapon(c.worn[WORN_LEFT_HAND])) {
      b += 16;
      w.range(b, "Throw Damage (L)", c.ranged_damage_range(1));
    }
    return;
  }
  const int wc = c.wielded_weapon_class();
  // Bows and crossbows get their figure from the same function as melee weapons; only the row it
  // appears in differs. The hand -1 has no effect here, since with a single weapon member_melee
  // sets the hand itself.
  if (wc == WEAPON_BOW || wc == WEAPON_CROSSBOW) {
    w.none(242, "Melee Damage");
    w.range(258, "Ranged Damage", melee_damage_range(index, -1));
  } else {
    w.range(242, "Melee Damage", melee_damage_range(index, -1));
    w.none(258, "Ranged Damage");
  }
  // The slot pointer may be null, which shows a dash like a weapon that cannot be thrown.
  Item *held = c.wielded_weapon_slot();
  if (held && is_throwing_weapon(*held))
    w.range(274, "Throw Damage", c.ranged_damage_range(c.weapon_hand_code()));
  else
    w.none(274, "Throw Damage");
  b = 274;
}

}  // namespace

void draw_character_sheet() {
  // Index 8, the pseudo-character, has no sheet. The return comes before the global font is
  // changed, so nothing needs restoring.
  if (current_character < 0 || current_character > 7) return;
  Character &c = characters[current_character];
  draw_backdrop(3);
  // The masked copy leaves the backdrop visible through the transparent pixels of the portrait.
  if (graphics_sheet)
    masked_blit(graphics_sheet, back_buffer, sheet_pixel_of_half(c.portrait_x), sheet_pixel_of_half(c.portrait_y),
                0, 0, 32, 32);
  char class_lower[16];
  std::snprintf(class_lower, sizeof class_lower, "%s", class_name(c.class_index));
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char *p = class_lower; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  char heading[80];
  std::snprintf(heading, sizeof heading, "%.16s (%s %s)", c.name, race_adjective(c.race), class_lower);
  textout_ex(back_buffer, font, heading, 40, 8, colour_heading, -1);
  FONT *kept = font;
  // The global font is swapped for the rest of the drawing, because the condition lines below use
  // it directly while the Writer keeps its own pointer. Without a small font the normal one serves
  // both.
  if (small_font) font = small_font;
  const Writer w{font};

  struct Left {
    int y;
    const char *label;
    int value;
  };
  // The rows are 16 pixels apart, with one left free at 178 between the attributes and the two
  // maxima.
  const Left left[] = {
      {50, "Strength", c.effective_strength()},       {66, "Dexterity", c.effective_dexterity()},
      {82, "Intelligence", c.effective_intelligence()}, {98, "Constitution", c.effective_constitution()},
      {114, "Wisdom", c.effective_wisdom()},          {130, "Willpower", c.effective_willpower()},
      {146, "Charisma", c.effective_charisma()},      {162, "Learning", c.effective_learning()},
      {194, "Max HP", c.max_hit_points},              {210, "Max MP", c.max_magic_points},
  };
  for (const Left &row : left) {
    w.label(2, row.y, row.label);
    w.number(162, row.y, "%d   ", row.value);
  }

  // The starting value is replaced by draw_combat_block, so the rows from Armour Class down move
  // with the number of damage rows.
  int b = 274;
  draw_combat_block(c, w, b);
  w.label(1, b + 32, "Armour Class");
  w.number(162, b + 32, "%d   ", armour_class_bonus(current_character));
  w.label(1, b + 48, "Defence Bonus");
  w.number(162, b + 48, "%d   ", defence_bonus(current_character));
  w.label(1, b + 64, "Moves/Turn");
  w.number(162, b + 64, "%d   ", movement_points(current_character));
  w.label(1, b + 96, "Level");
  w.number(162, b + 96, "%d", c.level);
  w.label(1, b + 112, "Experience");
  w.number(162, b + 112, "%d", c.experience);
  const int level_shown = c.level;
  (void)level_shown;
  const int experience = c.experience;
  int threshold = c.check_level_up();
  w.label(1, b + 128, "To next level");
  // The difference is taken in 64 bits and then clamped, because a large threshold less a negative
  // experience would overflow an int.
  w.number(162, b + 128, "%d", clamp_to_int(int64_t{threshold} - experience));

  const int capacity = c.carrying_capacity();
  w.label(320, 50, "Max Carriage");
  w.number(482, 50, "%d pounds   ", capacity);
  w.label(320, 66, "Kills");
  w.number(482, 66, "%d   ", c.kills);
  w.label(320, 82, "Height");
  w.number(482, 82, "%d feet  ", c.height_in_feet());
  w.label(320, 98, "Weight");
  w.number(482, 98, "%d pounds   ", body_weight(current_character));
  static const char *const alignments[3] = {"Evil     ", "Neutral     ", "Lawful     "};
  w.label(320, 114, "Alignment");
  // An alignment outside 0 to 2 would read past the table, so it leaves the value blank.
  if (c.alignment >= 0 && c.alignment <= 2) w.value(482, 114, alignments[c.alignment]);
  w.label(320, 130, "Age");
  // An age of exactly 15000 is shown as unknown.
  if (c.values[VALUE_AGE] == 15000.0)
    w.value(482, 130, "???   ");
  else
    w.number(482, 130, "%d     ", truncate_to_int(c.values[VALUE_AGE]));
  w.label(320, 146, "Handedness");
  const double hand = c.values[VALUE_HANDEDNESS];
  if (hand == 0.0) w.value(482, 146, "Right");
  else if (hand == 1.0) w.value(482, 146, "Left");
  else if (hand == 2.0) w.value(482, 146, "Both");
  static const char *const resist_labels[6] = {"Resist Fire",  "Resist Cold",   "Resist Magic",
                                               "Resist Shock", "Resist Poison", "Resist Fear"};
  // The position of a label is also the resistance number passed on, so the order of the labels
  // must match that of resistance_value.
  for (int t = 0; t < 6; ++t) {
    w.label(320, 178 + 16 * t, resist_labels[t]);
    w.number(482, 178 + 16 * t, "%d%%   ", resistance_value(current_character, t));
  }

  int y = 290;
  // Each line moves y down by 16, so conditions that do not apply leave no gaps in the list.
  auto line = [&](const char *text, int colour) {
    textout_ex(back_buffer, font, text, 320, y, colour, -1);
    y += 16;
  };
  // The dead and golems show no hunger words.
  if (c.dead == 0 && c.race != RACE_GOLEM) {
    // A limit of 0 would divide by zero: such a member is never satiated.
    double fill = c.hunger_limit != 0.0 ? c.hunger / c.hunger_limit * 100.0 : 0.0;
    // Satiated needs at least 91 percent after truncation and is tested first: with a limit of 8
    // and a hunger of 8 the member is satiated, not starving.
    if (truncate_to_int(fill) > 90) line("Satiated", colour_text);
    else if (c.hunger < 9.0) line("Starving", colour_text);
    else if (c.hunger < 41.0) line("Hungry", colour_text);
  }
  if (c.dead == 1) line(c.race == RACE_GOLEM ? "Inanimate" : "Dead", colour_text);
  if (battle_flag == 0) {
    if (c.hit_points != c.max_hit_points && c.dead == 0) line("Wounded", colour_text);
  } else {
    const int i = current_character;
    // During a battle the wounds are read from the member's body there, not from the record.
    if (battle_creature_hit_points(i) != battle_creature_max_hit_points(i) && battle_creature_dead(i) == 0)
      line("Wounded", colour_text);
    if (battle_creature_bleeding(i) > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "Bleeding (%d)", battle_creature_bleeding(i));
      line(text, colour_text);
    }
  }
  for (const StatusLine &s : status_lines) {
    uint16_t counter = c.status[s.slot];
    // A positive_only counter is read as signed, so a stored 65535 counts as -1 and stays hidden,
    // while the other rows would show it.
    bool on = s.positive_only ? static_cast<int16_t>(counter) > 0 : counter != 0;
    if (on) line(s.text, s.colour);
  }
  const int carried = carried_weight(current_character);
  // With a capacity of 100, a load of 101 to 150 is Burdened and 151 or more is Burdened with the
  // exclamation mark. The product is taken in 64 bits so that a large capacity cannot overflow.
  if (carried > (3 * int64_t{capacity}) / 2) line("Burdened!", colour_text);
  else if (carried > capacity) line("Burdened", colour_text);

  if (new_game_setup != 0) {
    w.label(2, 444, "Press ENTER to accept this character");
    w.label(2, 462, "Press R to start this character over");
    show_back_buffer();
  }
  // The font is shared by the whole program, so it must be put back before returning.
  font = kept;
  show_back_buffer();
}
