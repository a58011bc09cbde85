// A save killed at every step of its writing and its commit: the process of
// tests/entry/save_entry.cpp saves a changed game over slot 0 and ends
// itself with SIGKILL at step N; a new process then starts the game, loads
// slot 0 through the load menu and tells what it listed and loaded. That
// must be the previous save or the new one whole, never a mix of the two.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>
#include <vector>

#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// Runs the save entry in `dir`; its exit code, or 128 + the signal that
// ended it. Its standard output goes to `out`.
int run_entry(const std::string &dir, const std::vector<std::string> &args, std::string *out = nullptr) {
  std::string program = std::string(TAMV_BINARY_DIR) + "/tamv_save_entry";
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (std::string &a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string output = dir + "/entry.out";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (out) *out = test::read_file(output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// "key=value key=value ..." of the report.
std::map<std::string, std::string> fields(const std::string &line) {
  std::map<std::string, std::string> f;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    size_t eq = word.find('=');
    if (eq != std::string::npos) f[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return f;
}

// A fresh copy of the game directory holding the first save.
std::string copy_of(const std::string &from, const std::string &to) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  return to;
}

// What a kill may leave behind and the next start must clear.
std::vector<std::string> leftovers(const std::string &dir) {
  std::vector<std::string> found;
  for (const char *name : {"sgames.cfg.tmp", "tamv.cfg.tmp"})
    if (fs::exists(dir + "/" + name)) found.push_back(name);
  for (const auto &e : fs::directory_iterator(dir + "/Saved")) {
    std::string name = e.path().filename().string();
    if (name.ends_with(".tmp") || name == "Commit.sav") found.push_back("Saved/" + name);
  }
  return found;
}

std::string report(const std::string &dir) {
  std::string out;
  int rc = run_entry(dir, {"report", "0"}, &out);
  if (rc != 0) return "report ended with " + std::to_string(rc) + ": " + out;
  return out;
}

// Runs "resave 0" in `dir` and ends it with SIGKILL from this process
// `delay` after it said it starts saving (never when delay is negative).
// Its exit code or 128 + the signal, and in `took` how long the save ran
// when it was not killed.
int resave_killed_after(const std::string &dir, std::chrono::microseconds delay,
                        std::chrono::microseconds *took = nullptr) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  std::string program = std::string(TAMV_BINARY_DIR) + "/tamv_save_entry";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int out = open((dir + "/entry.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(pipe_fds[1], 2);
    close(pipe_fds[0]);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(program.c_str(), program.c_str(), "resave", "0", static_cast<char *>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  std::string said;
  char c;
  while (said.find("saving\n") == std::string::npos && read(pipe_fds[0], &c, 1) == 1) said += c;
  auto began = std::chrono::steady_clock::now();
  if (delay.count() >= 0) {
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipe_fds[0]);
  if (took) *took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// The first save, in slot 0, and the work directory every try starts from
// as a fresh copy of it; `previous` is what a load of the first save gives.
class SaveKilled : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    first.link_all_game_files();
    ASSERT_EQ(run_entry(first.path(), {"new"}), 0) << test::read_file(first.path() + "/entry.out");
    work = first.path() + ".work";
    previous = report(copy_of(first.path(), work));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  test::TempDir first;
  std::string work;
  std::string previous;
};

// Killed from outside at moments spread over the whole save: inside the
// writing of its files as well as between its steps.
TEST_F(SaveKilled, FromOutsideAtAnyMomentTheLoadGivesThePreviousSaveOrTheNewOneWhole) {
  copy_of(first.path(), work);
  std::chrono::microseconds took{};
  ASSERT_EQ(resave_killed_after(work, std::chrono::microseconds(-1), &took), 0);
  const std::string next = report(work);
  ASSERT_NE(previous, next);

  // The moments are fractions of one timed save; on a busy machine a save
  // may run faster or slower than the one timed, so a round whose kills came
  // mostly too late is played again with the save timed afresh.
  constexpr int moments = 16, rounds = 3;
  int killed = 0, tried = 0;
  for (int round = 0; round < rounds && killed <= tried / 2; ++round) {
    if (round > 0) {
      // The quickest of three saves: kills then land inside the save, not
      // after a save that ran faster than the one timed.
      for (int t = 0; t < 3; ++t) {
        std::chrono::microseconds again{};
        copy_of(first.path(), work);
        ASSERT_EQ(resave_killed_after(work, std::chrono::microseconds(-1), &again), 0);
        if (t == 0 || again < took) took = again;
      }
    }
    for (int m = 0; m < moments; ++m, ++tried) {
      auto delay = took * m / moments;
      SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us into a save of " +
                   std::to_string(took.count()) + " us");
      copy_of(first.path(), work);
      int rc = resave_killed_after(work, delay);
      if (rc == 128 + SIGKILL) ++killed;
      std::string got = report(work);
      EXPECT_TRUE(got == previous || got == next) << "neither the previous save nor the new one:\n" << got;
      EXPECT_TRUE(leftovers(work).empty()) << leftovers(work).front();
    }
  }
  std::printf("save killed from outside at %d of %d moments\n", killed, tried);
  EXPECT_GT(killed, tried / 2) << "too few kills landed inside the save";
}

TEST_F(SaveKilled, AtEveryStepTheLoadGivesThePreviousSaveOrTheNewOneWhole) {
  copy_of(first.path(), work);
  ASSERT_EQ(run_entry(work, {"resave", "0"}), 0);
  const std::string next = report(work);
  // Every part of the game differs between the two saves, so a mix shows.
  auto old_fields = fields(previous), new_fields = fields(next);
  ASSERT_EQ(old_fields["listed"], "Keep") << previous;
  ASSERT_EQ(new_fields["listed"], "Keep") << next;
  for (const char *part : {"year", "day", "gold", "loaded_year", "loaded_day", "odrewold", "thumbnail"})
    ASSERT_NE(old_fields[part], new_fields[part]) << part << "\n" << previous << next;

  int step = 1;
  bool new_seen = false;
  for (; step < 100; ++step) {
    SCOPED_TRACE("killed at save step " + std::to_string(step));
    copy_of(first.path(), work);
    int rc = run_entry(work, {"resave", std::to_string(step)});
    if (rc == 0) break;  // the save ended before this step
    ASSERT_EQ(rc, 128 + SIGKILL);
    std::string got = report(work);
    if (got == next) {
      // The first step that gives the new save: a kill while the next start
      // finishes the commit must give the new save as well.
      for (int again = 1; !new_seen && again < 100; ++again) {
        SCOPED_TRACE("and at step " + std::to_string(again) + " of finishing it");
        copy_of(first.path(), work);
        ASSERT_EQ(run_entry(work, {"resave", std::to_string(step)}), 128 + SIGKILL);
        std::string finishing;
        int finish_rc = run_entry(work, {"report", std::to_string(again)}, &finishing);
        if (finish_rc == 0) {  // finishing ended before this step
          EXPECT_EQ(finishing, next);
          break;
        }
        ASSERT_EQ(finish_rc, 128 + SIGKILL);
        EXPECT_EQ(report(work), next);
      }
      new_seen = true;
    } else {
      EXPECT_EQ(got, previous) << "neither the previous save nor the new one";
      EXPECT_FALSE(new_seen) << "the previous save came back after a kill that had given the new one";
    }
    EXPECT_TRUE(leftovers(work).empty()) << leftovers(work).front();
  }
  EXPECT_TRUE(new_seen);
  EXPECT_GT(step, 5) << "the save ran through too few steps to try";
}
