// Benchmark: building the creature table and writing enemies.lst and
// creatures.pak, headless, in a scratch directory. Prints the time taken.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/game.h"
#include "bestiary/creature_template.h"
#include "front/layer_links.h"
#include "platform/device.h"
#include "platform/device_script.h"

// Times the table and both files together, 20 times over, and returns non-zero if any write of
// creatures.pak failed.
int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  std::error_code ec;
  // The process number keeps two runs at the same time out of each other's directory.
  auto scratch = std::filesystem::temp_directory_path(ec) / ("tamv_bestiary_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  auto here = std::filesystem::current_path(ec);
  std::filesystem::current_path(scratch, ec);

  const int runs = 20;
  double best = 1e9, total = 0;
  int ok = 1;
  for (int i = 0; i < runs; i++) {
    auto start = std::chrono::steady_clock::now();
    game.init_creature_templates();
    // One failure sticks: after a 0, later successes leave ok at 0.
    ok &= write_creature_file("creatures.pak");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = ms < best ? ms : best;
    total += ms;
  }
  // Read while still in the scratch directory, since the path is relative. With ec passed, a
  // missing file gives -1 and no exception.
  long size = (long)std::filesystem::file_size("creatures.pak", ec);
  std::printf("bestiary_init: table + enemies.lst + creatures.pak (%ld bytes%s): best %.2f ms, mean %.2f ms over %d runs\n",
              size, ok ? "" : ", WRITE FAILED", best, total / runs, runs);

  // Step out first, so the process does not stand in the directory being removed.
  std::filesystem::current_path(here, ec);
  std::filesystem::remove_all(scratch, ec);
  platform::shutdown_library();
  return ok ? 0 : 1;
}
