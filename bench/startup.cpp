// Start-up benchmark: the whole headless start, from the options file to the
// splash picture, with every table built and every file written. Prints the
// time of each run and the best and median of them.
#include "base/game.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "platform/device_script.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  fs::path dir = fs::temp_directory_path() / "tamv-bench-startup";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (auto &entry : fs::recursive_directory_iterator(TAMV_GAME_DIR)) {
    if (!entry.is_regular_file()) continue;
    fs::path to = dir / fs::relative(entry.path(), TAMV_GAME_DIR);
    fs::create_directories(to.parent_path());
    fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
  fs::current_path(dir);

  const int runs = 15;
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    platform::reset_script();
    platform::script_key(KEY_SPACE, ' ');
    auto start = std::chrono::steady_clock::now();
    try {
      run_startup();
    } catch (const platform::ProcessExit &e) {
      std::printf("start-up ended with exit code %d:\n%s\n", e.code, platform::script().transcript.c_str());
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::printf("run %2d: %7.2f ms\n", i + 1, ms.back());
  }
  // Where the last run spent its time, line by line of its transcript.
  {
    const auto &t = platform::script().print_times;
    const std::string &all = platform::script().transcript;
    size_t at = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      size_t end = all.find('\n', at);
      std::printf("  %6.2f ms after %s\n", (t[i + 1] - t[i]) * 1000.0, all.substr(at, end - at).c_str());
      at = end + 1;
    }
  }
  std::sort(ms.begin(), ms.end());
  std::printf("start-up: best %.2f ms, median %.2f ms over %d runs (goal: under 150 ms)\n", ms.front(),
              ms[ms.size() / 2], runs);
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &) {
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
