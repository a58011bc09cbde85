// Prints quest variables of a saved game, read by the game's own loader:
//   saved_quests DIR N...     (DIR holds Saved/; slot 0)
// one line "N=value" a variable. The saves' directory is worked on in a
// copy: loading removes the level state files it finds.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "front/layer_links.h"
#include "levels/level_files.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/save_game.h"
#include "world_data/story_state.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR N...\n", argv[0]);
    return 2;
  }
  const fs::path work = fs::temp_directory_path() / ("saved_quests_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  fs::copy(fs::path(argv[1]) / "Saved", work / "Saved", fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "saved_quests: no saves in %s\n", argv[1]);
    return 2;
  }
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  fs::current_path(work);
  saved_game_slot = 0;
  const int read = read_saved_game();
  fs::current_path("/");
  fs::remove_all(work, ec);
  if (read != 0) {
    std::fprintf(stderr, "saved_quests: the save of %s can't be read\n", argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int v = std::atoi(argv[i]);
    if (v < 0 || v >= 1000) return 2;
    std::printf("%d=%d\n", v, static_cast<int>(quest_vars[v]));
  }
  return 0;
}
END_OF_MAIN()
