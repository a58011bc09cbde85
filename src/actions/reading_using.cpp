// Reading, zapping and using items, the key holes of the magic portal and
// the Orbs of level 94.
#include "actions/reading_using.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "actions/item_use.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_view.h"
#include "inventory/acting_creature.h"
#include "inventory/identification.h"
#include "inventory/item_pages.h"
#include "inventory/spell_items.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "items/type_scan.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "magic/bardic_music.h"
#include "magic/spell_crafting.h"
#include "map_turn/game_clock.h"
#include "ui/battle_message_line.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/sound_ids.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/level_grid.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

// The lowest intelligence that can read: 6 is turned away, 7 reads.
constexpr int literate_intelligence = 7;
constexpr int bandage_points = 2;
constexpr int slots_of_a_backpack = 1000;  // a bandage from a slot below this is used up
constexpr int lock_opened_step = 2;        // an opened lock is the Block two ids further on
constexpr int portal_level_cell = 47;

const char *const genthar_letter =
    "Dear Genthar.||These brave heroes have killed the orc chief. Our splendid village is free of the orcs now.|"
    "Could you please make an excellent plate mail as a reward?|Naturally, Buglurji pays your work and all the "
    "materials needed.||Yours truly, Pico.";
const char *const ngidagh_letter =
    "Dear friends! Our scouts have been searching the abandoned castle of Ngidagh. Last week they made a "
    "fantastic discovery: they told me that they had found a secret door from the southeastern guard tower of "
    "the castle.|Ngidagh's great treasure is lying behind the secret door! Unfortunately the treasure is being "
    "guarded by many horrible creatures. One of our three scouts was slaughtered there.|Nevertheless, I believe "
    "that our gang is strong enough to beat the undead guards, but we need more weapons.|We have to "
    "systematically ambush people on the road to get weapons - especially swords.|Boys, I put my trust on you "
    "now!";

// A book that only answers with a line. The message goes through with_name, so it may hold one %s
// for the reader's name.
struct BookAnswer {
  const char *name;
  bool exact;
  const char *message;
};
const BookAnswer plain_books[] = {
    {"Book of politics", true, "Too boring!"},
    {"The Necronomicon", true,
     "As %s reads the evil contents of the Necronomicon, his alignment turns to evil!"},
    {"Empty book", false, "There's nothing to read!"},
    {"Book of human history", true, "Too boring!"},
    {"Book of elven history", true, "Too boring!"},
    {"Book of dwarven history", true, "Too boring!"},
    {"Book of geography", true, "Too boring!"},
    {"Book of elven philosophy", true, "Too boring!"},
    {"Book of linguistics", true, "Too boring!"},
    {"Book of dark arts", true, "You read about different ways to worship the Lord of Hell."},
};

// The holes of the magic portal, in the world's order of its key holes.
struct KeyHole {
  const char *key;
  int block;
};
// The order must follow the quest variables, since key_in_hole and put_key_in_hole add the row
// number to quest_key_of_the_sun: row 2, the stars, is the variable two after the sun's.
const KeyHole key_holes[] = {
    {"Key of the sun", block_keyhole_sun},
    {"Key of the moon", block_keyhole_moon},
    {"Key of the stars", block_keyhole_stars},
};
// Must equal the number of rows in key_holes, as the loops over the holes run to it.
constexpr int hole_count = 3;

struct OrbPlace {
  const char *orb;
  int x, y;
};
// The cells on level_dark_castle where check_orbs_placed looks for each orb; both the exact name
// and the cell must fit.
const OrbPlace orb_places[] = {
    {"Orb of Air", 45, 29},
    {"Orb of Water", 49, 29},
    {"Orb of Fire", 45, 33},
    {"Orb of Earth", 49, 33},
};

void redraw() { party_view.redraw_screen(0); }

bool on_level(int x, int y) { return x >= 0 && x < level_grid_side && y >= 0 && y < level_grid_side; }

// The Block id of a cell of the level in memory; -1 outside it.
int block_at(int x, int y) { return on_level(x, y) ? static_cast<int>(level_map[cell_index(x, y)]) : -1; }

// A lock whose id would run past the tile table stays as it is.
void set_block_at(int x, int y, int block) {
  if (on_level(x, y) && block >= 0 && block < block_count) level_map[cell_index(x, y)] = static_cast<uint32_t>(block);
}

// 1 when the cell holds a locked door or a locked chest.
int lock_at(int x, int y) {
  if (!on_level(x, y)) return 0;
  // The id is passed through checked_block_id before it indexes the tile table, because the level
  // map may hold any number.
  const int kind = blocks[checked_block_id(static_cast<long>(level_map[cell_index(x, y)]))].kind;
  return kind == BLOCK_DOOR_LOCKED || kind == BLOCK_CHEST_LOCKED ? 1 : 0;
}

// The highest cell note in use (-1 none), within the table.
int last_note() {
  // With a capacity of 100, a last note of 100 or more gives 99, so a loop up to this value stays
  // inside cell_notes.
  return last_cell_note < cell_note_capacity ? static_cast<int>(last_cell_note) : cell_note_capacity - 1;
}

// The quest variables hold the keys in their holes, in the order of key_holes.
int key_in_hole(int hole) { return quest_vars[quest_key_of_the_sun + hole] == 1 ? 1 : 0; }
void put_key_in_hole(int hole) { quest_vars[quest_key_of_the_sun + hole] = 1; }

// After a spell in a battle: the view goes back to the acting creature.
void back_to_acting_creature() {
  // Outside a battle, or once the creature has no points left, the camera stays where the spell
  // put it.
  if (!in_battle() || acting_points() <= 0) return;
  int x = -1, y = -1;
  acting_square(&x, &y);
  centre_battle_camera(x, y);
  battle_message_line.show_battle_message("");
}

void end_of_use(const UsePlace &place) {
  if (!in_battle()) place.pass_turn();
}

// Tries the key on the neighbouring cell in two ways: first as a numbered key against the lock
// tags in the cell notes, then by name against the portal's holes. A numbered key stays with its
// owner, while one put in a hole is cleared.
void use_key(Item &key, const UsePlace &place) {
  redraw();
  if (in_battle()) return;
  const int direction = ask_direction("Which direction? (Use key)");
  // The player called it off: the prompt is wiped by drawing an empty text and no lock is tried.
  if (direction == -1) {
    draw_text_wrapped("", colour_text, 0, 14, 373, text_mode_message_window);
    return;
  }
  // The steps are indexed by the direction as on a number pad: 7 gives (-1, -1), 6 gives (1, 0),
  // and 0 and 5 stay on the party's own cell. The answer must therefore lie between 0 and 9.
  static const int dx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static const int dy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
  const int x = party_x + dx[direction], y = party_y + dy[direction];
  char tag[24];
  // A key keeps its lock number in charges: charges 12 makes "#locktag12", which the note on the
  // cell has to equal.
  std::snprintf(tag, sizeof tag, "#locktag%d", key.charges);
  bool opened = false;
  for (int n = 0; n <= last_note(); n++) {
    const int note_x = cell_notes[n].x, note_y = cell_notes[n].y;
    const char *text = cell_notes[n].text;
    if (note_x != x || note_y != y) continue;
    // The whole tag is compared, without regard to case, so key 1 does not open lock 12 although
    // the beginnings agree.
    if (strncasecmp(text, "#lockt", 6) != 0 || strcasecmp(text, tag) != 0) continue;
    const int block = block_at(x, y);
    if (block < 0) continue;
    // The lock is opened by changing the map cell: Block 100 would become 102. Nothing is written
    // when the new id falls outside the tile table.
    set_block_at(x, y, block + lock_opened_step);
    add_message("The key fits into the lock!");
    opened = true;
  }
  if (opened) return;
  for (int hole = 0; hole < hole_count; hole++) {
    // Both have to fit, the key's name and the hole on the cell, so the key of the moon does
    // nothing at the hole of the sun.
    if (strcasecmp(key.name, key_holes[hole].key) != 0 || block_at(x, y) != key_holes[hole].block) continue;
    add_message("The key fits into the hole.");
    clear_item(key);
    // Compacting may move another item into this slot, so key is not read after this; the hole is
    // known from the loop's number.
    compact_backpack(current_character);
    put_key_in_hole(hole);
    // Looked at after the new key is recorded, so the third key to go in, in whatever order,
    // brings up the portal at once.
    bool all = true;
    for (int h = 0; h < hole_count; h++) all = all && key_in_hole(h) == 1;
    if (all) announce_magic_portal();
    return;
  }
  add_message(lock_at(x, y) ? "The key doesn't fit into the lock." : "There are no locks there.");
  place.pass_turn();
}

}  // namespace

// One suffix holds the other: the two lightning spells go by their own words.
int item_spell_position(const char *name) {
  // The search result is kept only as a fallback. "of lightning bolt" also contains "of
  // lightning", so the longer words have to be tested first; the other way round a bolt scroll
  // would give the plain lightning spell.
  const int found = next_spell_in_name(name);
  if (found < 0) return -1;
  if (has_word(name, "of lightning bolt")) return find_spell_index(SPELL_LIGHTNING_BOLT);
  if (has_word(name, "of lightning")) return find_spell_index(SPELL_LIGHTNING);
  return found;
}

// Turns away the dead and those who cannot read, then picks the kind of text by name. Letters come
// first, then scrolls, the books with a fixed answer and the spellbooks; anything else cannot be
// read.
void read_book(Item &item, int slot, const UsePlace &place) {
  Character &reader = user();
  if (reader.dead) {
    redraw();
    say(with_name("%s is dead - impossible to read.", reader.name));
    return;
  }
  if (reader.attributes[ATTR_INTELLIGENCE] < literate_intelligence) {
    redraw();
    say(with_name("%s doesn't know how to read.", reader.name));
    return;
  }
  const char *name = item.name;
  const BookAnswer *answer = nullptr;
  // Looked up ahead of the chain below, because names such as "Book of politics" also carry "Book
  // of" and would otherwise be studied as spellbooks.
  for (const BookAnswer &b : plain_books)
    if (b.exact ? is_exactly(name, b.name) : has_word(name, b.name)) {
      answer = &b;
      break;
    }
  if (has_word(name, "Letter to") || has_word(name, "Letter about")) {
    // Reading a letter makes its true name the shown one.
    copy_text(item.shown_name, item.name);
    read_letter(item);
    redraw();
  } else if (any_word(name, {"scroll of identify", "scroll of recharge wand", "scroll of uncurse"})) {
    // Their spells open the inventory screen's item choice: no redraw first.
    spend_item_use_points();
    lightning_item_effect(item, slot, place);
    compact_backpack(current_character);
  } else if (has_word(name, "Scroll of")) {
    spend_item_use_points();
    party_view.redraw_screen(1);
    lightning_item_effect(item, slot, place);
    compact_backpack(current_character);
  } else if (answer) {
    // The answer tells of the reader's turn to evil, and this makes it so: 0 is the evil
    // alignment.
    if (is_exactly(answer->name, "The Necronomicon")) reader.alignment = 0;
    redraw();
    add_message(with_name(answer->message, reader.name));
  } else if (has_word(name, "Book of")) {
    redraw();
    learn_from_spellbook(name, slot);
    compact_backpack(current_character);
  } else {
    redraw();
    say("You can't read that.");
  }
  if (!in_battle()) draw_party_panel(0);
}

// Casts the spell of any scroll, not only lightning. A name without a spell returns early and
// leaves the scroll as it was.
void lightning_item_effect(Item &scroll, int, const UsePlace &place) {
  const int spell = item_spell_position(scroll.name);
  if (spell < 0) return;
  // Wiped only after the spell was found from the name, and before the cast, so that a spell that
  // opens the item choice does not find the spent scroll there. The reference must not be read
  // after compacting.
  scroll.name[0] = 0;
  scroll.shown_name[0] = 0;
  compact_backpack(current_character);
  cast_item_spell(spell, place);
  back_to_acting_creature();
}

void read_letter(const Item &letter) {
  // Stands for a letter that fits neither test below; if a name fitted both, the later one would
  // win.
  const char *text = "The ink has run, and not a word of it can be read any more.";
  if (has_word(letter.name, "Genthar from Pico")) text = genthar_letter;
  if (has_word(letter.name, "Ngidagh's treasure")) text = ngidagh_letter;
  draw_letter_page(text);
  read_key();
}

// Checks the zapper, the slot and the charges, then either travels or casts the spell in the
// wand's name. A pitchfork passes without charges and loses none.
void zap_wand(int slot, const UsePlace &place) {
  Character &zapper = user();
  if (zapper.dead) {
    say("This character is dead!");
    return;
  }
  if (slot < 0 || slot >= backpack_size) {
    redraw();
    return;
  }
  Item &wand = zapper.backpack[slot];
  const bool pitchfork = has_word(wand.name, "Pitchfork");
  // Comes before the charge test, so outside a battle an empty wand may cost time too.
  if (!in_battle()) advance_time(random(4));
  if (wand.charges < 1 && !pitchfork) {
    redraw();
    say("There are no charges left in the wand.");
    return;
  }
  // The Identify spell opens an item choice over the screen as it stands.
  if (in_battle() || !has_word(wand.name, "identify")) redraw();
  if (is_exactly(wand.name, "Wand of dimension travel")) {
    if (in_battle()) {
      battle_message_line.show_battle_message("This item can not be used now.");
      return;
    }
    game.play_sound(sound_casting_roll);
    const int level = current_level;
    // Goes both ways: from the finale levels out to level_tamvorisk_map, from anywhere else to
    // level_finale_9. It returns before the charge is taken, so travelling needs a charge but does
    // not spend one.
    if (level >= level_finale_1 && level <= level_finale_9) travel_to_level(level_tamvorisk_map, 11, 39);
    else travel_to_level(level_finale_9, 54, 43);
    redraw();
    return;
  }
  // The spell may open the inventory screen and move the backpack's items:
  // the kind made known is the wand's, kept before the cast.
  char name[sizeof wand.name];
  copy_text(name, wand.name);
  const int spell = item_spell_position(name);
  if (spell >= 0) {
    // The charge is taken before the cast, while wand still surely refers to the zapped item: 3
    // becomes 2, and endless_charges stays as it is.
    if (!pitchfork && wand.charges != endless_charges) wand.charges--;
    cast_item_spell(spell, place);
    spend_item_use_points();
    back_to_acting_creature();
  }
  mark_item_identified(name);
}

// Sorts the item by name into bandage, instrument or key; the result is 1 on each path. An item of
// no such kind does nothing, yet outside a battle it still passes the turn.
int use_item(Item &item, int slot, const UsePlace &place) {
  Character &c = user();
  if (has_word(item.name, "Bandage")) {
    redraw();
    const char *message = with_name("%s bandages some wounds!", c.name);
    if (in_battle()) {
      // A bandage has its own price of 2 points, not the usual cost of using an item, and in a
      // battle it stops the bleeding of the user's body.
      spend_acting_points(bandage_points);
      if (BattleCreature *body = battle_record(current_character)) body->bleeding = 0;
      say(message);
    } else {
      add_message(message);
    }
    if (slot < slots_of_a_backpack) {
      item.name[0] = 0;
      item.shown_name[0] = 0;
      compact_backpack(current_character);
    }
  } else if (any_word(item.name, {"Flute", "Lute", "Harp", "Whistle"})) {
    // Tested before the key kind; the music gets the item itself, and it is not cleared here.
    play_music(current_character, item);
  } else if (item_slot_kind(item.name) == SLOT_KEY) {
    use_key(item, place);
    if (in_battle()) return 1;
  }
  end_of_use(place);
  return 1;
}

void announce_magic_portal() {
  add_message(
      "A magic portal appears! Suddenly you hear a strange voice in your mind: 'I'm waiting for you here, "
      "losers! The door is open, come on!'");
  // The portal is written into the map in memory first, and the drawing afterwards makes it
  // visible.
  set_block_at(portal_level_cell, portal_level_cell, block_portal);
  draw_map_view(0);
}

// Goes through the ground items and counts those lying on the cell of their own orb. The level is
// tested first because the coordinates mean something on level_dark_castle only.
void check_orbs_placed() {
  if (current_level != level_dark_castle) return;
  int count = 0;
  for (const Item &item : ground_items)
    for (const OrbPlace &place : orb_places)
      if (item.x == place.x && item.y == place.y && is_exactly(item.name, place.orb)) {
        count++;
        // An item has one name and one cell, so no further place can fit it.
        break;
      }
  // With three orbs in place, or one of them on another's cell, the map is left unchanged; the
  // fourth turns cell (47, 34) into the glowing floor.
  if (count == 4) set_block_at(47, 34, block_orb_glow_floor);
}
