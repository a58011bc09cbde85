/*
 * Fills a new temporary directory with links to the game data and makes it the process's working
 * directory, so relative paths opened afterwards resolve there; nothing here removes it again.
 */
#include "support/scratch_game.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace tool_support {

void link_game(const fs::path &from, const fs::path &to) {
  for (auto &e : fs::recursive_directory_iterator(from)) {
    if (!e.is_regular_file()) continue;
    fs::path target = to / e.path().lexically_relative(from);
    fs::create_directories(target.parent_path());
    if (target.extension() == ".cfg")
      fs::copy_file(e.path(), target);
    else
      fs::create_symlink(e.path(), target);
  }
}

fs::path enter_scratch_game(const fs::path &game_dir, const char *tool, bool windowed_options, bool cheats) {
  std::string name = std::string("/tmp/tamv-") + tool + "-XXXXXX";
  if (!mkdtemp(name.data())) return {};
  const fs::path work = name;
  // The source is made absolute because a symlink's relative target is resolved from the link's
  // own directory, not from where the tool was started.
  link_game(fs::absolute(game_dir), work);
  fs::current_path(work);
  if (windowed_options) {
    std::error_code ec;
    fs::remove("tamv.cfg", ec);
    FILE *cfg = std::fopen("tamv.cfg", "w");
    if (!cfg) return {};
    std::fprintf(cfg, "[Main]\nGraphicsMode = 1\nCheats = %d\n", cheats ? 1 : 0);
    std::fclose(cfg);
  }
  return work;
}

}  // namespace tool_support
