#include "base/config.h"

#include <sys/stat.h>

#include <cstdio>

#include "base/config_device.h"
#include "base/file_replace.h"
#include "base/files.h"

void use_options_file() { library_use_config_file(options_file_name); }

namespace {

constexpr int config_path_size = 64;
// Set when the copy of the file could not be made: the change then goes
// nowhere, and finishing it reports the failure.
constexpr auto &config_change_failed = base_process.config_change_failed;

void config_temp_name(const char *file_name, char *target, int size) {
  std::snprintf(target, size, "%s.tmp", file_name);
}

// The library ends every line it writes; a copy cut short by a full disk
// almost never ends just after one.
bool ends_whole(const char *path) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return false;
  bool whole = std::fseek(f, 0, SEEK_END) == 0;
  long size = whole ? std::ftell(f) : -1;
  if (size > 0 && std::fseek(f, size - 1, SEEK_SET) == 0) whole = std::fgetc(f) == '\n';
  std::fclose(f);
  return whole && size >= 0;
}

}  // namespace

int begin_config_change(const char *file_name) {
  char temp[config_path_size];
  config_temp_name(file_name, temp, sizeof temp);
  // Keys set on the current file without a change of their own reach its
  // disk copy before the copy is taken.
  library_flush_config();
  std::remove(temp);
  struct stat st;
  // The copy is synced once, whole, when the change is finished.
  config_change_failed = stat(file_name, &st) == 0 && copy_file_unsynced(file_name, temp) != 0;
  // A damaged file is never handed to the library's reader, not even as a copy.
  if (!config_change_failed && check_config_text(temp) == ConfigText::damaged) config_change_failed = true;
  if (config_change_failed) {
    std::remove(temp);
    library_use_no_config();
    return -1;
  }
  library_use_config_file(temp);
  return 0;
}

int finish_config_change(const char *file_name, DirectorySync directory) {
  char temp[config_path_size];
  config_temp_name(file_name, temp, sizeof temp);
  library_flush_config();
  int result = config_change_failed ? -1 : 0;
  struct stat old_file;
  const bool had_file = stat(file_name, &old_file) == 0;
  if (result == 0 && file_is_there(temp)) {
    // The new file keeps the permissions the player gave the old one.
    if (had_file) chmod(temp, old_file.st_mode & 07777);
    if (!ends_whole(temp)) {
      std::remove(temp);
      result = -1;
    } else {
      result = replace_file_synced(temp, file_name, directory == DirectorySync::now);
    }
  } else if (had_file) {
    result = -1;  // the library could not write the copy
  }
  std::remove(temp);
  config_change_failed = false;
  library_use_config_file(file_name);
  return result;
}

void remove_config_leftover(const char *file_name) {
  char temp[config_path_size];
  config_temp_name(file_name, temp, sizeof temp);
  std::remove(temp);
}

ConfigText check_config_text(const char *path) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return ConfigText::missing;
  ConfigText verdict = ConfigText::sound;
  int c;
  while (verdict == ConfigText::sound && (c = std::fgetc(f)) != EOF) {
    if (c == 0) verdict = ConfigText::damaged;
    if (c < 0x80) continue;
    // Characters 128..255 are written as C2 or C3 and one continuation byte.
    int next = std::fgetc(f);
    if ((c != 0xC2 && c != 0xC3) || next < 0x80 || next > 0xBF) verdict = ConfigText::damaged;
  }
  std::fclose(f);
  return verdict;
}
