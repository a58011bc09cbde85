// A scratch directory for the tools that play the real game headless: the
// built game data linked into it, so runs never write into the build.
#pragma once

#include <filesystem>

namespace tool_support {

// Every file under `from` linked at the same place under `to`; the options
// and registry files (.cfg), which the game writes, are copied instead.
void link_game(const std::filesystem::path &from, const std::filesystem::path &to);

}  // namespace tool_support
