// Party creation. The race and class numbers come from the prepared copy of
// tamv.dat, read through the library's configuration calls.
#include "characters/party_creation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/config_device.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/character_sheet.h"
#include "characters/character_sheet_view.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/new_character.h"
#include "characters/party_creation_view.h"
#include "characters/party_registry.h"
#include "characters/party_state.h"
#include "characters/races.h"
#include "items/item_generation.h"
#include "ui/keys.h"
#include "ui/list_chooser.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"

namespace {

// The position here is the index into Character::attributes: choose_race and choose_class read key
// a into attributes[a]. Reordering the keys would load a value into another attribute.
const char *const attribute_keys[8] = {"St", "Co", "Dx", "In", "Ch", "Wi", "Wp", "Le"};
// The entry number picked from this list is stored as the race and also indexes the names in
// race_section, so both must keep the same order.
const char *const race_list = "Human|Dwarf|Elf|Golem|Halfling|Fairy|Lizardman|Orc|Troll|";
constexpr const char *race_data_file = "tamvdat.tmp";

// 1 when the player confirms the interruption.
int confirm_interruption() {
  // A key other than 'y' declines, in keeping with the capital N of the prompt.
  message_box("Are you sure you want to interrupt party creation? (y/N)");
  return read_key() == 'y';
}

// The typed text is left in text_line_buffer, from which the callers copy it. They treat a return
// of 0 as an interruption.
int input_small(int x, int y, int max_len) { return input_text_small(x, y, colour_text, max_len, 0); }

// A race outside 0 to 8 gives the Human section, so the result can be used as a section name
// without a null test.
const char *race_section(int race) {
  static const char *const names[9] = {"Human",    "Dwarf", "Elf", "Golem", "Halfling",
                                       "Fairy",    "Lizardman", "Orc", "Troll"};
  return race >= 0 && race < 9 ? names[race] : "Human";
}

// A whole number and nothing else, as the file stores every value.
bool is_whole_number(const char *text) {
  // A null text is what section_has_numbers gets for a key that is missing, because it asks with a
  // null default. "12" passes; "12a" fails, since strtol stops at the 'a' and not at the ending 0.
  if (!text || !*text) return false;
  char *end = nullptr;
  std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

bool section_has_numbers(const char *section, const char *const *keys, int count) {
  for (int i = 0; i < count; ++i)
    if (!is_whole_number(library_config_string(section, keys[i], nullptr))) return false;
  return true;
}

}  // namespace

// The library has one current configuration file. It is switched to path only after the text check
// has passed, and the later exit, sound or not, goes through use_options_file, so callers find
// their options current again.
int race_data_is_sound(const char *path) {
  if (check_config_text(path) != ConfigText::sound) return 0;
  fill_class_names();
  char no_texts[class_count][24];
  const char *no_keys[class_count];
  // The keys are "No" followed by the class name, as choose_class builds them. no_keys points into
  // no_texts, so both have to live until the race loop is over.
  for (int k = 0; k < class_count; ++k) {
    std::snprintf(no_texts[k], sizeof no_texts[k], "No%s", class_name(k));
    no_keys[k] = no_texts[k];
  }
  static const char *const image_key[1] = {"ImageY"};
  library_use_config_file(path);
  bool sound = true;
  for (int race = 0; race < 9 && sound; ++race) {
    const char *section = race_section(race);
    sound = section_has_numbers(section, image_key, 1) && section_has_numbers(section, attribute_keys, 8) &&
            section_has_numbers(section, no_keys, class_count);
  }
  // A class has a section under its own name with the same eight attribute keys as a race. The
  // loop does not start if a race has already failed.
  for (int k = 0; k < class_count && sound; ++k) sound = section_has_numbers(class_name(k), attribute_keys, 8);
  use_options_file();
  return sound ? 1 : 0;
}

namespace {

// A member being made is always whole: the sheet shown with 'x' must not
// call a fresh character wounded.
void recompute_whole(int member) {
  // The maxima come first: copying them before they are recomputed would leave the member with the
  // points of an earlier state.
  recompute_max_hp_mp(member);
  characters[member].hit_points = characters[member].max_hit_points;
  characters[member].magic_points = characters[member].max_magic_points;
}

// The member screens; 0 interrupted.
int accept_member() {
  // Returns 1 when the member is accepted, 0 when the interruption is confirmed and 2 for 'r', on
  // which create_member starts the same member again from the race.
  Character &c = characters[current_character];
  skill_upgrade_screen(9);
  // Set while the character sheet is showing, so that space does not roll a character anew behind
  // it. Going back to the skills with 'z' makes space work again.
  bool space_ignored = false;
  for (;;) {
    int k = read_key();
    if (k == 'z') {
      skill_upgrade_screen(9);
      recompute_whole(current_character);
      space_ignored = false;
    } else if (k == 'x') {
      draw_character_sheet();
      space_ignored = true;
    } else if (k == key_code_space && !space_ignored) {
      // The maxima are worked out last, from the newly made character and what the skill screen
      // has done to it.
      init_new_character();
      skill_upgrade_screen(9);
      recompute_whole(current_character);
    } else if (k == key_code_enter) {
      c.hit_points = c.max_hit_points;
      c.magic_points = c.max_magic_points;
      return 1;
    } else if (k == 'r') {
      c.hit_points = c.max_hit_points;
      c.magic_points = c.max_magic_points;
      return 2;
    } else if (k == key_code_esc) {
      // This loop does not redraw before waiting for a key, and either the skills or the sheet may
      // be showing. The pixels are therefore kept and put back, where the earlier screens simply
      // draw themselves again.
      keep_screen_under_question();
      if (confirm_interruption()) return 0;
      restore_screen_under_question();
    }
  }
}

// 1 done, 0 interrupted.
int create_member() {
  Character &c = characters[current_character];
  for (;;) {
    // A restart with 'r' comes back here, so spells of the previous attempt are cleared. The
    // attributes need no clearing: choose_race assigns them before the class and the rolls are
    // added.
    for (uint16_t &known : c.known_spells) known = 0;
    c.own_index = static_cast<int16_t>(current_character);
    c.dead = 0;
    if (!choose_race() || !choose_class() || !roll_attributes()) return 0;
    show_creation_heading("");
    message_box("Enter a name for this character:| |");
    // The box takes as many characters as the name keeps.
    if (!input_small(216, 190, sizeof c.name - 1)) return 0;
    copy_text(c.name, text_line_buffer);
    if (!choose_character_image()) return 0;
    init_new_character();
    recompute_whole(current_character);
    c.weight_base = static_cast<int16_t>(random(30));
    c.height_base = random(40);
    c.alignment = random(3);
    // A golem has alignment 0 whatever was rolled.
    if (c.race == RACE_GOLEM) c.alignment = 0;
    int r = accept_member();
    if (r == 0) return 0;
    if (r == 1) return 1;
  }
}

}  // namespace

// Lists a race's main strip first and then up to two extra runs, stopping at capacity. A human has
// 32 tiles in the strip and 13 + 6 extra, 51 in all, which fits the 64 places
// choose_character_image offers.
int portrait_tiles(int race, int portrait_y, PortraitTile *tiles, int capacity) {
  // Extra positions are whole sheet pixels, unlike a and b below, which are halves.
  struct Extra {
    int count, y, x0;
  };
  struct Row {
    int a, b;
    Extra extra[2];
  };
  static const Row rows[9] = {
      {0, 512, {{13, 1056, 512}, {6, 1120, 1056}}},
      {0, 224, {{0, 0, 0}, {0, 0, 0}}},
      {208, 480, {{6, 1024, 0}, {0, 0, 0}}},
      {0, 192, {{4, 1056, 960}, {0, 0, 0}}},
      {224, 496, {{0, 0, 0}, {0, 0, 0}}},
      {0, 256, {{0, 0, 0}, {0, 0, 0}}},
      {256, 384, {{0, 0, 0}, {0, 0, 0}}},
      {544, 688, {{0, 0, 0}, {0, 0, 0}}},
      {480, 640, {{0, 0, 0}, {0, 0, 0}}},
  };
  // An unknown race gets the human tiles, as race_section gives it the Human section.
  if (race < 0 || race >= 9) race = 0;
  const Row &row = rows[race];
  int n = 0;
  // The strip's ends are doubled into pixels: for 208 to 480, x runs from 416 up to but not
  // including 960, which makes 17 tiles.
  for (int x = 2 * row.a; x < 2 * row.b && n < capacity; x += 32) tiles[n++] = {x, sheet_pixel_of_half(portrait_y)};
  for (const Extra &e : row.extra)
    for (int i = 0; i < e.count && n < capacity; ++i) tiles[n++] = {e.x0 + 32 * i, e.y};
  return n;
}

// Packs the kept tiles to the front of the same array. The write place never passes the read
// place, and when nothing is kept nothing has been overwritten, so the full count still describes
// an intact list.
int offered_portrait_tiles(int race, int portrait_y, PortraitTile *tiles, int capacity) {
  const int count = portrait_tiles(race, portrait_y, tiles, capacity);
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (sheet_cell_is_opaque(tiles[i].x, tiles[i].y) && sheet_cell_is_opaque(tiles[i].x, tiles[i].y + 32)) tiles[kept++] = tiles[i];
  return kept > 0 ? kept : count;
}

// Must run before the other steps: it sets the race and the base attributes they build on. A
// result outside 0 to 8 from the list is taken as a wish to leave, and declining the question
// shows the list again.
int choose_race() {
  Character &c = characters[current_character];
  int id;
  for (;;) {
    show_creation_heading("Choose Race:");
    id = choose_from_list(race_list, 2, 68, 5000);
    if (id >= 0 && id < 9) break;
    if (confirm_interruption()) return 0;
  }
  c.race = id;
  switch (id) {
    case RACE_HUMAN: c.values[VALUE_AGE] = 18 + random(8); break;
    case RACE_DWARF:
    case RACE_ELF: c.values[VALUE_AGE] = 50 + random(50); break;
    case RACE_GOLEM:
      c.values[VALUE_AGE] = 15000;
      c.values[VALUE_HANDEDNESS] = 2;
      break;
    case RACE_HALFLING:
    case RACE_FAIRY: c.values[VALUE_AGE] = 30 + random(10); break;
    case RACE_LIZARDMAN: c.values[VALUE_AGE] = 18 + random(8); break;
    case RACE_ORC: c.values[VALUE_AGE] = 10 + random(5); break;
    default: c.values[VALUE_AGE] = 4 + random(4); break;
  }
  library_use_config_file(race_data_file);
  const char *section = race_section(id);
  // For now this is the row of the race's main strip, in half pixels. choose_character_image reads
  // it as such and then replaces it with the row of the chosen tile.
  c.portrait_y = library_config_int(section, "ImageY", 0);
  // The data file may hold any number: the sums stay inside 32 bits.
  for (int a = 0; a < 8; ++a) {
    // Assigning starts the attribute afresh. A stored 10 becomes 15, or 30 in a one-character
    // game.
    c.attributes[a] = clamp_to_int(int64_t{library_config_int(section, attribute_keys[a], 666)} + 5);
    if (is_one_character_game()) c.attributes[a] = clamp_to_int(int64_t{c.attributes[a]} + 15);
  }
  return 1;
}

// Needs c.race from choose_race, and adds the class's attribute values to those already there.
int choose_class() {
  Character &c = characters[current_character];
  library_use_config_file(race_data_file);
  const char *section = race_section(c.race);
  char list[200] = "";
  for (int k = 0; k < class_count; ++k) {
    char key[24];
    std::snprintf(key, sizeof key, "No%s", class_name(k));
    // A class is offered when its "No" key is 0 or missing; another value hides it from this race.
    if (library_config_int(section, key, 0) != 0) continue;
    // The room left out is for the separator and the ending 0, so the "|" added next still fits
    // after a shortened name.
    std::strncat(list, class_name(k), sizeof list - std::strlen(list) - 2);
    std::strncat(list, "|", sizeof list - std::strlen(list) - 1);
  }
  int chosen = -1;
  for (;;) {
    show_creation_heading("Choose class:");
    // Hidden classes make the entry number differ from the class index, so the class is found by
    // the name left in text_line_buffer. A name that matches no class shows the list again.
    int entry = choose_from_list(list, 2, 68, chooser_class_list_kind);
    if (entry >= 0) {
      for (int k = 0; k < class_count; ++k)
        if (std::strcmp(text_line_buffer, class_name(k)) == 0) {
          chosen = k;
          break;
        }
      if (chosen >= 0) break;
      continue;
    }
    if (confirm_interruption()) return 0;
  }
  c.class_index = chosen;
  library_use_config_file(race_data_file);
  for (int a = 0; a < 8; ++a) {
    const int added = library_config_int(class_name(chosen), attribute_keys[a], 666);
    c.attributes[a] = clamp_to_int(int64_t{c.attributes[a]} + added);
  }
  return 1;
}

// The rolls stay apart from the attributes until Enter. Space thus replaces a roll instead of
// adding to it, and leaving with Esc changes nothing in the character.
int roll_attributes() {
  Character &c = characters[current_character];
  int rolls[8];
  for (int &r : rolls) r = 2 + random(5);
  auto shown = [&](int a) {
    // The sum is held to at least 1: an attribute of -8 with a roll of 4 shows 1, not -4. Enter
    // stores the same figures that were shown.
    int64_t v = int64_t{c.attributes[a]} + rolls[a];
    return v < 1 ? 1 : clamp_to_int(v);
  };
  for (;;) {
    int values[8];
    for (int a = 0; a < 8; ++a) values[a] = shown(a);
    show_attribute_rolls(values);
    int k = read_key();
    if (k == key_code_space) {
      for (int &r : rolls) r = 2 + random(6);
    } else if (k == key_code_enter) {
      for (int a = 0; a < 8; ++a) c.attributes[a] = shown(a);
      return 1;
    } else if (k == key_code_esc) {
      if (confirm_interruption()) return 0;
    }
  }
}

// Moves through rows of 16, the width show_image_choice draws. The selection stays below count:
// with 51 tiles, south goes from 34 to 50 but does nothing from 35.
int choose_character_image() {
  Character &c = characters[current_character];
  PortraitTile tiles[64];
  const int count = offered_portrait_tiles(c.race, c.portrait_y, tiles, 64);
  int sel = 0;
  for (;;) {
    show_image_choice(tiles, count, sel);
    int k = read_key();
    if (k == key_code_north) {
      if (sel > 15) sel -= 16;
    } else if (k == key_code_south) {
      if (sel < count - 16) sel += 16;
    } else if (k == key_code_west) {
      if (sel > 0) --sel;
    } else if (k == key_code_east) {
      if (sel < count - 1) ++sel;
    } else if (k == key_code_esc) {
      if (confirm_interruption()) return 0;
    } else if (k == key_code_enter || k == key_code_space) {
      if (count == 0) continue;
      // Positions are stored halved and turned back with sheet_pixel_of_half when drawn: pixel 416
      // is kept as 208.
      c.portrait_x = tiles[sel].x / 2;
      c.portrait_y = tiles[sel].y / 2;
      return 1;
    }
  }
}

int create_party() {
  new_game_setup = 1;
  use_options_file();
  // Read while the options file is current, before the race data file takes its place below.
  const int ahzova_died = library_config_int("Main", "AhZovaDied", 0);
  party_registry.begin_party_registration();
  show_party_generation_title();
  message_box("What shall be your party's name?| |");
  if (!input_small(216, 190, 16)) return 0;
  copy_text(party_name, text_line_buffer);
  party_registry.register_new_party(party_name);
  library_use_config_file(race_data_file);
  bool single = false;
  if (ahzova_died == 1) {
    message_box("Would you like to play Tamvorisk with just one character? (y/N)");
    if (wait_key(0) == 'y') {
      single = true;
      characters[0].values[VALUE_BONUS_HP] = 125.0;
    }
  }
  // Settled before the members are made: it ends the loop below and is the total shown in their
  // heading.
  party_size = single ? 1 : 8;
  for (int m = 1; m < 8; ++m) {
    if (single) {
      // The unused slots are also marked dead because the portraits ask whether a slot is empty
      // only when its member is dead.
      copy_text(characters[m].name, "#NOTHING");
      characters[m].dead = 1;
    } else {
      characters[m].name[0] = 0;
    }
  }
  if (single) party_gold = 15000;
  // The global itself counts the members, since the member screens work on
  // characters[current_character]. It is set back to 0 afterwards, as the loop leaves it one past
  // the last member.
  for (current_character = 0; current_character < party_size; ++current_character)
    if (!create_member()) return 0;
  current_character = 0;
  use_options_file();
  new_game_setup = 0;
  if (is_one_character_game())
    for (int i = 0; i < 5; ++i) add_item(0, generate_random_item(8004, -1));
  return 1;
}
