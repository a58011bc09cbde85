#include "support/scratch_game.h"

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

}  // namespace tool_support
