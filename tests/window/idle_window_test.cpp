// The real game at rest in a window: waiting at its title menu for a key it
// sleeps between its looks at the keyboard, so it costs next to nothing,
// and the key, when it comes, is still taken at once.
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// The processor time of every thread of the process so far, in seconds.
double process_seconds(int pid) {
  double total = 0;
  std::error_code ec;
  for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    FILE *f = std::fopen((task.path() / "schedstat").c_str(), "r");
    if (!f) continue;
    unsigned long long ns = 0;
    if (std::fscanf(f, "%llu", &ns) == 1) total += static_cast<double>(ns) * 1e-9;
    std::fclose(f);
  }
  return total;
}

}  // namespace

TEST(RealWindow, TheTitleMenuWaitingForAKeyTakesAlmostNoProcessorTime) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  if (!std::filesystem::exists("/proc/self/task/" + std::to_string(getpid()) + "/schedstat"))
    GTEST_SKIP() << "no scheduler times in /proc";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  window_test::write_window_options();

  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.pass_splash()) << win.output();
  // Polling the keyboard without a pause took 3 to 7% of a core here; the
  // sleeping wait some tenths of a percent, the library's own thread with it.
  constexpr double watched_seconds = 2.0, most_share = 0.015;
  const double before = process_seconds(win.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(watched_seconds));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double share = (process_seconds(win.pid()) - before) / took;
  EXPECT_LT(share, most_share) << "share of a core at the title menu: " << share;
  // The menu still answers at once: Up from New game to Quit, which ends the game.
  int code = -1;
  for (int attempt = 0; attempt < 4 && code == -1; ++attempt) {
    win.key_for_new_screen("Up");
    win.key("Return");
    code = win.wait_exit(5);
  }
  EXPECT_EQ(code, 0);
}
