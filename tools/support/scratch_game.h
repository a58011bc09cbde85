// A scratch directory for the tools that play the real game headless: the
// built game data linked into it, so runs never write into the build.
#pragma once

#include <filesystem>

namespace tool_support {

// Every file under `from` linked at the same place under `to`; the options
// and registry files (.cfg), which the game writes, are copied instead.
void link_game(const std::filesystem::path &from, const std::filesystem::path &to);

// A fresh /tmp/tamv-<tool>-XXXXXX holding the game data of `game_dir`, made
// the working directory; with `windowed_options` its tamv.cfg asks for a
// window and says whether the cheat keys work. Empty when it can't be made.
std::filesystem::path enter_scratch_game(const std::filesystem::path &game_dir, const char *tool,
                                         bool windowed_options = false, bool cheats = false);

}  // namespace tool_support
