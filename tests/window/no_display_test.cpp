// The real game started from a terminal where no X display can be had: with
// DISPLAY unset, and with DISPLAY naming a display nobody serves. The game
// cannot open its window, so it says on standard error what failed and what
// to do, and ends with exit code 0 like every fatal end of start-up.
#include "support/headless.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the game in the working directory with DISPLAY set to `display`
// (unset when null); its exit code, or -1 when it did not end in time.
int run_game_with_display(const char *display) {
  std::string binary = test::game_dir() + "/tamvorisk";
  pid_t pid = fork();
  if (pid == 0) {
    int out = open("game.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("game.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    if (display) setenv("DISPLAY", display, 1);
    else unsetenv("DISPLAY");
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(binary.c_str(), binary.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 300; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace

TEST(NoDisplay, TheTerminalIsToldWhyTheGameCannotStart) {
  test::headless();
  // A display number no server on this machine listens on.
  std::string absent;
  for (int n = 4321; n < 4400 && absent.empty(); ++n)
    if (!test::file_exists("/tmp/.X11-unix/X" + std::to_string(n))) absent = ":" + std::to_string(n);
  ASSERT_FALSE(absent.empty());

  const std::string what_to_do =
      " Run Tamvorisk from a desktop session, or set DISPLAY to a display that is there.";
  struct Case {
    const char *display;  // null: DISPLAY unset
    std::string said;     // what standard error begins with
  } cases[] = {
      {nullptr, "Tamvorisk: Tamvorisk could not start: it needs a graphical display for its window, and none is "
                "set (DISPLAY is empty)."},
      {absent.c_str(), "Tamvorisk: Tamvorisk could not start: it needs a graphical display for its window, and "
                       "the display " + absent + " cannot be opened."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.display ? c.display : "DISPLAY unset");
    test::TempDir dir;
    dir.link_all_game_files();
    EXPECT_EQ(run_game_with_display(c.display), 0);
    const std::string err = test::read_file("game.err");
    EXPECT_EQ(err.rfind(c.said, 0), 0u) << err;
    EXPECT_NE(err.find(what_to_do + "\n"), std::string::npos) << err;
    EXPECT_EQ(test::read_file("game.out"), "") << "start-up went on without a display";
  }
}
