/*
 * Keeps the registry of saved games, a config file with a name, level, year and day for each slot,
 * and runs the menu that loads or deletes one. The registry is checked as plain text before a slot
 * is handed out or the menu opens, then read through Allegro's config routines into
 * saved_game_names and saved_game_info, which the menu draws from. Those routines act on one
 * current file, so functions here switch to the registry and several switch back to the options
 * file before returning. The chosen slot goes into saved_game_slot, where -1 means none.
 */
#include "world/saved_games.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "base/config.h"
#include "base/game.h"
#include "base/utilities.h"
#include "characters/party_registry.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/keys.h"
#include "ui/media_check.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/sound_ids.h"
#include "world/level_files.h"
#include "world/world_links.h"

namespace {

// The mark of a free slot in saved_game_names; in the file a free slot has an empty name or no
// entry.
constexpr const char *free_slot_name = "[None]";
// Returned for a number the registry does not hold.
constexpr int missing_number = 666;

// Owned here: make_thumbnails fills the table and release_thumbnails frees it. An entry is null
// when no bitmap could be created.
BITMAP *saved_game_thumbnails[saved_game_slot_count];

void slot_key(int slot, char *target, int size) { std::snprintf(target, size, "%d", slot); }

int slot_is_used(int slot) { return std::strcmp(saved_game_names[slot], free_slot_name) != 0; }

// Overwrites the table without freeing it, so release_thumbnails must come between two calls. A
// slot without a loadable picture gets a plain square in colour number s.
void make_thumbnails() {
  char path[48];
  for (int s = 0; s < saved_game_slot_count; ++s) {
    std::snprintf(path, sizeof path, "Saved/Saved%d.pcx", s);
    BITMAP *b = nullptr;
    if (exists(path)) {
      PALETTE unused;
      b = load_checked_pcx(path, unused, 64);
    }
    if (!b) {
      b = create_bitmap(64, 64);
      if (b) clear_to_color(b, s);
    }
    saved_game_thumbnails[s] = b;
  }
}

// The number must fill the whole text: 12 passes, while 12x and an empty text fail.
bool is_whole_number(const char *text) {
  char *end = nullptr;
  std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

// A slot number 0..11 at the start of the key; the rest of the key after it.
const char *after_slot_number(const char *key) {
  char *end = nullptr;
  long slot = std::strtol(key, &end, 10);
  // strtol would take a sign, so signs are refused here. 3Version gives Version, 3 gives an empty
  // rest, and 12 is past the last slot and gives null.
  if (end == key || key[0] == '-' || key[0] == '+' || slot >= saved_game_slot_count) return nullptr;
  return end;
}

// Cuts the end off in place and returns a pointer into the same buffer, so the result lasts only
// as long as the caller's line.
char *trimmed(char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  size_t n = std::strlen(text);
  while (n > 0 && std::strchr(" \t\r\n", text[n - 1])) text[--n] = '\0';
  return text;
}

// One key = value line of a section as the game writes it.
bool registry_entry_is_sound(const char *section, const char *key, const char *value) {
  if (std::strcmp(section, "Other") == 0) return std::strcmp(key, "LastLoad") == 0 && is_whole_number(value);
  const char *rest = after_slot_number(key);
  if (!rest) return false;
  if (std::strcmp(section, "Games") == 0) {
    if (*rest == '\0') return true;  // the party's name
    return std::strcmp(rest, "Version") == 0 && is_whole_number(value);
  }
  // Levels, Year and Day hold one number for each slot, under the bare slot number.
  return *rest == '\0' && is_whole_number(value);
}

// The registry holds the [Games] section and only the sections, keys and
// numbers the game writes; anything else means the file was damaged, and
// reading it on would hide the saves or hand out a used slot.
bool registry_is_damaged() {
  ConfigText text = check_config_text(saved_games_file_name);
  // Only the damaged result counts as damage; any other result that is not sound lets the caller
  // go on as with an empty registry.
  if (text != ConfigText::sound) return text == ConfigText::damaged;
  FILE *f = std::fopen(saved_games_file_name, "rb");
  // The text was found sound a moment ago, so failing to open it now is treated as damage.
  if (!f) return true;
  static const char *const sections[] = {"Games", "Levels", "Year", "Day", "Other"};
  const char *section = nullptr;
  bool games = false, sound = true;
  char buffer[512];
  while (sound && std::fgets(buffer, sizeof buffer, f)) {
    char *line = trimmed(buffer);
    if (*line == '\0' || *line == '#') continue;
    if (*line == '[') {
      char *close = std::strchr(line, ']');
      if (!close || close[1] != '\0') {
        sound = false;
        break;
      }
      *close = '\0';
      section = nullptr;
      // section is set to the constant from the list, not to the line, because the next fgets
      // overwrites the buffer.
      for (const char *known : sections)
        if (std::strcmp(line + 1, known) == 0) section = known;
      if (section && std::strcmp(section, "Games") == 0) games = true;
      sound = section != nullptr;
      continue;
    }
    char *equals = std::strchr(line, '=');
    // An entry above the first section header, or a line without an equals sign, is something the
    // game does not write.
    if (!section || !equals) {
      sound = false;
      break;
    }
    *equals = '\0';
    // The line was split at its first equals sign, so a party name may contain further ones.
    sound = registry_entry_is_sound(section, trimmed(line), trimmed(equals + 1));
  }
  // The game ends every line it writes: a last line without its end was cut.
  if (sound && std::fseek(f, -1, SEEK_END) == 0) sound = std::fgetc(f) == '\n';
  std::fclose(f);
  // A file that passes line by line but has no Games section is damaged as well.
  return !sound || !games;
}

void tell_registry_damaged() {
  message_box(
      "Tamvorisk encountered trouble while reading sgames.cfg: the list of saved games is damaged. "
      "The saved games in Saved are left as they are. (space)");
  wait_key(1);
}

void release_thumbnails() {
  // Taken by reference so that the table entry itself becomes null; a second call then finds
  // nothing to free.
  for (BITMAP *&b : saved_game_thumbnails) {
    if (b) destroy_bitmap(b);
    b = nullptr;
  }
}

}  // namespace

// Every later get_config and set_config call works on this file until another is made current.
void use_saved_games_file() { set_config_file(saved_games_file_name); }

// The slot stays -1 until register_new_party picks one.
void begin_party_registration() {
  use_saved_games_file();
  saved_game_slot = -1;
}

void register_new_party(const char *name) {
  saved_game_slot = find_free_game_slot();
  // Gives the owner read and write permission before the change, since a read-only registry could
  // not be written.
  chmod(saved_games_file_name, S_IRUSR | S_IWUSR);
  char key[24];
  begin_config_change(saved_games_file_name);
  // A party in slot 3 gets the keys 3 and 3Version, the two forms registry_entry_is_sound accepts
  // under Games.
  std::snprintf(key, sizeof key, "%d", static_cast<int>(saved_game_slot));
  set_config_string("Games", key, name);
  std::snprintf(key, sizeof key, "%dVersion", static_cast<int>(saved_game_slot));
  set_config_int("Games", key, 1);
  finish_config_change(saved_games_file_name);
}

void install_party_registry() {
  party_registry.begin_party_registration = begin_party_registration;
  party_registry.register_new_party = register_new_party;
}

// Returns the lowest slot without a name, or -1 when the registry is damaged or every slot is
// taken. Deleted games have an empty name, so their slots are offered again. The registry stays
// the current config file after a search.
int find_free_game_slot() {
  // A damaged registry would offer a used slot and the old game would be lost.
  if (registry_is_damaged()) {
    tell_registry_damaged();
    return -1;
  }
  use_saved_games_file();
  char key[8];
  for (int s = 0; s < saved_game_slot_count; ++s) {
    slot_key(s, key, sizeof key);
    const char *name = get_config_string("Games", key, "");
    if (!name || name[0] == 0) return s;
  }
  return -1;
}

// Leaves the registry as the current config file, which choose_saved_game relies on when it reads
// LastLoad next.
void read_saved_game_registry() {
  use_saved_games_file();
  char key[8];
  for (int s = 0; s < saved_game_slot_count; ++s) {
    slot_key(s, key, sizeof key);
    const char *name = get_config_string("Games", key, free_slot_name);
    // A deleted game is stored with an empty name, so get_config_string does not fall back to the
    // default and the free mark is set here.
    if (!name || name[0] == 0) name = free_slot_name;
    // A hand-edited name may be of any length; the menu keeps 44 characters.
    copy_text(saved_game_names[s], name);
    saved_game_info[s].level = get_config_int("Levels", key, missing_number);
    saved_game_info[s].day = get_config_int("Day", key, missing_number);
    saved_game_info[s].year = get_config_int("Year", key, missing_number);
  }
}

int registry_year(int slot) {
  use_saved_games_file();
  char key[8];
  slot_key(slot, key, sizeof key);
  int year = get_config_int("Year", key, missing_number);
  use_options_file();
  return year;
}

// Returns 0 only when the change was finished and all three numbers read back as given; otherwise
// the result of finish_config_change or -1.
int write_registry_summary(int slot, int level, int year, int day) {
  char key[8];
  slot_key(slot, key, sizeof key);
  begin_config_change(saved_games_file_name);
  set_config_int("Levels", key, level);
  set_config_int("Year", key, year);
  set_config_int("Day", key, day);
  int result = finish_config_change(saved_games_file_name);
  // Read back from the file now on disk: a save is finished only once the
  // registry really holds its summary.
  if (result == 0 && (get_config_int("Levels", key, missing_number) != level ||
                      get_config_int("Year", key, missing_number) != year ||
                      get_config_int("Day", key, missing_number) != day))
    result = -1;
  use_options_file();
  return result;
}

void Game::draw_saved_game_list(int selected) {
  if (!back_buffer) return;
  FONT *f = small_font ? small_font : font;
  draw_backdrop(0);
  textout_ex(back_buffer, f, "Choose saved game to load:", 2, 2, colour_heading, -1);
  textout_ex(back_buffer, f, "Press ENTER to continue selected game", 2, 430, colour_text, -1);
  textout_ex(back_buffer, f, "Press ESC to cancel", 2, 446, colour_text, -1);
  textout_ex(back_buffer, f, "Press DEL to delete saved game", 2, 462, colour_text, -1);
  char line[64];
  for (int i = 0; i < saved_game_slot_count; ++i) {
    // Slots 0..5 fill the left column and 6..11 the right. Slot 8 lands at x 320 and y 20 + 64 * 2
    // = 148.
    int x0 = i < 6 ? 0 : 320;
    int y = 20 + 64 * (i % 6);
    if (i == selected) rectfill(back_buffer, x0, y, x0 + 320, y + 63, colour_highlight_bar);
    // A free slot shows just its dimmed mark, as its level and date are either missing or left
    // over from a deleted game.
    if (!slot_is_used(i)) {
      textout_ex(back_buffer, f, saved_game_names[i], x0 + 5, y, colour_dimmed, -1);
      continue;
    }
    int colour = i == selected ? colour_highlighted_text : colour_text;
    if (saved_game_thumbnails[i]) blit(saved_game_thumbnails[i], back_buffer, 0, 0, x0, y, 64, 64);
    textout_ex(back_buffer, f, saved_game_names[i], x0 + 80, y, colour, -1);
    std::snprintf(line, sizeof line, "Average character level: %d", saved_game_info[i].level);
    textout_ex(back_buffer, f, line, x0 + 80, y + 20, colour, -1);
    std::snprintf(line, sizeof line, "Year %d, day %d", saved_game_info[i].year, saved_game_info[i].day);
    textout_ex(back_buffer, f, line, x0 + 80, y + 36, colour, -1);
  }
  BITMAP *s = platform::screen_bitmap();
  if (s) blit(back_buffer, s, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
}

// Returns the chosen slot, also kept in saved_game_slot, or -1 after ESC or when the registry is
// damaged. The damage check comes first, before any thumbnails exist that would need releasing.
int Game::choose_saved_game() {
  if (registry_is_damaged()) {
    tell_registry_damaged();
    saved_game_slot = -1;
    use_options_file();
    return saved_game_slot;
  }
  read_saved_game_registry();
  make_thumbnails();
  int last = get_config_int("Other", "LastLoad", 0);
  // The file may hold any whole number here, so one outside the slots falls back to slot 0.
  selected_saved_game = (last < 0 || last >= saved_game_slot_count) ? 0 : last;
  draw_saved_game_list(selected_saved_game);
  for (;;) {
    // The scan code sits in bits 8..15 of the key value. Clearing the queue afterwards drops keys
    // that piled up, so one held down does not run on through the list.
    int scancode = (platform::read_key() >> 8) & 0xff;
    platform::clear_key_queue();
    int s = selected_saved_game;
    if (scancode == KEY_UP) {
      if (s > 0) --s;
    } else if (scancode == KEY_DOWN) {
      if (s < saved_game_slot_count - 1) ++s;
    } else if (scancode == KEY_LEFT) {
      // Left and right jump between the columns in the same row, slot 8 to slot 2 and back; in the
      // outer column they change nothing.
      if (s >= 6) s -= 6;
    } else if (scancode == KEY_RIGHT) {
      if (s < 6) s += 6;
    } else if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD || scancode == KEY_SPACE) {
      if (!slot_is_used(s)) continue;
      play_sound(sound_hit);
      saved_game_slot = s;
      // Remembers the slot so that the menu opens on it next time.
      begin_config_change(saved_games_file_name);
      set_config_int("Other", "LastLoad", s);
      finish_config_change(saved_games_file_name);
      release_thumbnails();
      return saved_game_slot;
    } else if (scancode == KEY_DEL || scancode == KEY_DEL_PAD) {
      if (!slot_is_used(s)) continue;
      message_box("Are you sure you want to delete this saved game? (y/N)");
      // Any key but y keeps the game. The redraw after this branch wipes the question off the
      // screen either way.
      if (wait_key(0) == 'y') {
        char key[8];
        slot_key(s, key, sizeof key);
        begin_config_change(saved_games_file_name);
        // Emptying the name is what frees the slot; the level, year and day entries and the slot's
        // thumbnail are not touched here.
        set_config_string("Games", key, "");
        finish_config_change(saved_games_file_name);
        // The list in memory is changed to match, so the redraw shows the slot as free without
        // reading the registry again.
        copy_text(saved_game_names[s], free_slot_name);
      }
    } else if (scancode == KEY_ESC) {
      saved_game_slot = -1;
      use_options_file();
      release_thumbnails();
      return saved_game_slot;
    } else {
      // An unknown key changes nothing, so the list is not drawn again.
      continue;
    }
    selected_saved_game = s;
    draw_saved_game_list(selected_saved_game);
  }
}
