// Test support: every test program runs the game headless through the
// scripted device, with Allegro installed once as SYSTEM_NONE.
#pragma once

#include "platform/device_script.h"

#include <string>

namespace test {

// Brings the scripted device and Allegro up (once per process) and resets
// the script and the generator; call at the start of a test or fixture.
void headless();

// The directory of the built game data (media.pak, tamgraph.dat, Levels ...).
std::string game_dir();

// A fresh empty directory for one test; the working directory moves there
// while the returned guard lives, and comes back when it goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  // Links (copies where a link cannot be made) one file of the built game
  // data into this directory under the same relative name.
  void link_game_file(const char *relative);
  // Links every file of the built game data.
  void link_all_game_files();

 private:
  std::string path_;
  std::string old_cwd_;
};

// The whole content of a file ("" when it does not exist).
std::string read_file(const std::string &path);
bool file_exists(const std::string &path);
long file_size(const std::string &path);

}  // namespace test
