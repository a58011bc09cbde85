#include "saves/saved_games.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "base/config.h"
#include "base/config_device.h"
#include "base/files.h"
#include "base/game.h"
#include "base/utilities.h"
#include "characters/party_registry.h"
#include "levels/level_files.h"
#include "levels/world_keys.h"
#include "levels/world_links.h"
#include "saves/saved_games_view.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"

namespace {

constexpr const char *free_slot_name = "[None]";
constexpr int missing_number = 666;

void slot_key(int slot, char *target, int size) { std::snprintf(target, size, "%d", slot); }

bool is_whole_number(const char *text) {
  char *end = nullptr;
  std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

// A slot number 0..11 at the start of the key; the rest of the key after it.
const char *after_slot_number(const char *key) {
  char *end = nullptr;
  long slot = std::strtol(key, &end, 10);
  if (end == key || key[0] == '-' || key[0] == '+' || slot >= saved_game_slot_count) return nullptr;
  return end;
}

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
  return *rest == '\0' && is_whole_number(value);
}

// The registry holds the [Games] section and only the sections, keys and
// numbers the game writes; anything else means the file was damaged, and
// reading it on would hide the saves or hand out a used slot.
bool registry_is_damaged() {
  ConfigText text = check_config_text(saved_games_file_name);
  if (text != ConfigText::sound) return text == ConfigText::damaged;
  FILE *f = std::fopen(saved_games_file_name, "rb");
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
      for (const char *known : sections)
        if (std::strcmp(line + 1, known) == 0) section = known;
      if (section && std::strcmp(section, "Games") == 0) games = true;
      sound = section != nullptr;
      continue;
    }
    char *equals = std::strchr(line, '=');
    if (!section || !equals) {
      sound = false;
      break;
    }
    *equals = '\0';
    sound = registry_entry_is_sound(section, trimmed(line), trimmed(equals + 1));
  }
  // The game ends every line it writes: a last line without its end was cut.
  if (sound && std::fseek(f, -1, SEEK_END) == 0) sound = std::fgetc(f) == '\n';
  std::fclose(f);
  return !sound || !games;
}

void tell_registry_damaged() {
  message_box(
      "Tamvorisk encountered trouble while reading sgames.cfg: the list of saved games is damaged. "
      "The saved games in Saved are left as they are. (space)");
  wait_key(1);
}

}  // namespace

int slot_is_used(int slot) { return std::strcmp(saved_game_names[slot], free_slot_name) != 0; }

void use_saved_games_file() { library_use_config_file(saved_games_file_name); }

void begin_party_registration() {
  use_saved_games_file();
  saved_game_slot = -1;
}

void register_new_party(const char *name) {
  saved_game_slot = find_free_game_slot();
  chmod(saved_games_file_name, S_IRUSR | S_IWUSR);
  char key[24];
  begin_config_change(saved_games_file_name);
  std::snprintf(key, sizeof key, "%d", static_cast<int>(saved_game_slot));
  library_set_config_string("Games", key, name);
  std::snprintf(key, sizeof key, "%dVersion", static_cast<int>(saved_game_slot));
  library_set_config_int("Games", key, 1);
  finish_config_change(saved_games_file_name);
}

void install_party_registry() {
  party_registry.begin_party_registration = begin_party_registration;
  party_registry.register_new_party = register_new_party;
}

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
    const char *name = library_config_string("Games", key, "");
    if (!name || name[0] == 0) return s;
  }
  return -1;
}

void read_saved_game_registry() {
  use_saved_games_file();
  char key[8];
  for (int s = 0; s < saved_game_slot_count; ++s) {
    slot_key(s, key, sizeof key);
    const char *name = library_config_string("Games", key, free_slot_name);
    if (!name || name[0] == 0) name = free_slot_name;
    // A hand-edited name may be of any length; the menu keeps 44 characters.
    copy_text(saved_game_names[s], name);
    saved_game_info[s].level = library_config_int("Levels", key, missing_number);
    saved_game_info[s].day = library_config_int("Day", key, missing_number);
    saved_game_info[s].year = library_config_int("Year", key, missing_number);
  }
}

int registry_year(int slot) {
  use_saved_games_file();
  char key[8];
  slot_key(slot, key, sizeof key);
  int year = library_config_int("Year", key, missing_number);
  use_options_file();
  return year;
}

int write_registry_summary(int slot, int level, int year, int day) {
  char key[8];
  slot_key(slot, key, sizeof key);
  auto holds_summary = [&] {
    return library_config_int("Levels", key, missing_number) == level &&
           library_config_int("Year", key, missing_number) == year &&
           library_config_int("Day", key, missing_number) == day;
  };
  // A registry that holds the summary already is not written again (a save
  // later on the same day, or a commit finished a second time).
  use_saved_games_file();
  if (holds_summary()) {
    use_options_file();
    return 0;
  }
  begin_config_change(saved_games_file_name);
  library_set_config_int("Levels", key, level);
  library_set_config_int("Year", key, year);
  library_set_config_int("Day", key, day);
  // Its directory is synced by the next save at the latest: till then the
  // commit record, synced, finishes the save again after a crash.
  int result = finish_config_change(saved_games_file_name, DirectorySync::later);
  // Read back from the file now on disk: a save is finished only once the
  // registry really holds its summary.
  if (result == 0 && !holds_summary()) result = -1;
  use_options_file();
  return result;
}

int Game::choose_saved_game() {
  if (registry_is_damaged()) {
    tell_registry_damaged();
    saved_game_slot = -1;
    use_options_file();
    return saved_game_slot;
  }
  read_saved_game_registry();
  make_thumbnails();
  int last = library_config_int("Other", "LastLoad", 0);
  selected_saved_game = (last < 0 || last >= saved_game_slot_count) ? 0 : last;
  draw_saved_game_list(selected_saved_game);
  for (;;) {
    int scancode = scancode_of(read_typed_key());
    drop_typed_keys();
    int s = selected_saved_game;
    if (scancode == scancode_up) {
      if (s > 0) --s;
    } else if (scancode == scancode_down) {
      if (s < saved_game_slot_count - 1) ++s;
    } else if (scancode == scancode_left) {
      if (s >= 6) s -= 6;
    } else if (scancode == scancode_right) {
      if (s < 6) s += 6;
    } else if (scancode == scancode_enter || scancode == scancode_enter_pad || scancode == scancode_space) {
      if (!slot_is_used(s)) continue;
      play_sound(sound_hit);
      saved_game_slot = s;
      // The registry already naming this slot is not written again.
      if (s != last) {
        begin_config_change(saved_games_file_name);
        library_set_config_int("Other", "LastLoad", s);
        finish_config_change(saved_games_file_name);
      }
      release_thumbnails();
      return saved_game_slot;
    } else if (scancode == scancode_delete || scancode == scancode_delete_pad) {
      if (!slot_is_used(s)) continue;
      message_box("Are you sure you want to delete this saved game? (y/N)");
      if (wait_key(0) == 'y') {
        char key[8];
        slot_key(s, key, sizeof key);
        begin_config_change(saved_games_file_name);
        library_set_config_string("Games", key, "");
        finish_config_change(saved_games_file_name);
        copy_text(saved_game_names[s], free_slot_name);
      }
    } else if (scancode == scancode_esc) {
      saved_game_slot = -1;
      use_options_file();
      release_thumbnails();
      return saved_game_slot;
    } else {
      continue;
    }
    selected_saved_game = s;
    draw_saved_game_list(selected_saved_game);
  }
}
