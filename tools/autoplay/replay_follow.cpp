#include "autoplay/replay_follow.h"

#include <unistd.h>

#include <chrono>
#include <sstream>
#include <utility>

namespace autoplay {
namespace {

// How long the reader sleeps when the run has written nothing new.
constexpr useconds_t follow_rest_us = 5000;
// A run writes its keys all the time; one whose file stays as it is this long
// has died without its end being marked (its caller killed), and the reader
// ends too rather than wait for ever.
constexpr auto silence_limit = std::chrono::minutes(5);

}  // namespace

bool parse_replay_batch(const std::string &line, std::vector<int> &batch) {
  std::istringstream words(line);
  std::string w;
  while (words >> w) {
    int sc = 0, ch = 0;
    if (std::sscanf(w.c_str(), "%d:%d", &sc, &ch) != 2) return false;
    batch.push_back((sc << 8) | ch);
  }
  return true;
}

ReplayFollower::ReplayFollower(std::string replay, std::string ended)
    : replay_(std::move(replay)), ended_(std::move(ended)) {}

ReplayFollower::~ReplayFollower() {
  if (in_) std::fclose(in_);
}

bool ReplayFollower::read_more() {
  if (!in_) in_ = std::fopen(replay_.c_str(), "rb");
  if (!in_) return false;
  char buffer[1 << 16];
  bool got = false;
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in_)) > 0) {
    pending_.append(buffer, n);
    got = true;
  }
  // At the file's end for now: the next read looks again for what the run
  // writes after it.
  std::clearerr(in_);
  return got;
}

bool ReplayFollower::next_line(std::string &line) {
  auto last_growth = std::chrono::steady_clock::now();
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line.assign(pending_, 0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    if (read_more()) {
      last_growth = std::chrono::steady_clock::now();
      continue;
    }
    // The mark comes after the run's last write: what the file holds once it
    // is there is the whole replay.
    if (access(ended_.c_str(), F_OK) == 0) {
      if (read_more()) continue;
      if (pending_.empty()) return false;
      line.swap(pending_);  // a last line without its end
      pending_.clear();
      return true;
    }
    if (std::chrono::steady_clock::now() - last_growth > silence_limit) return false;
    usleep(follow_rest_us);
  }
}

bool ReplayFollower::next_batch(std::vector<int> &batch) {
  std::string line;
  return next_line(line) && parse_replay_batch(line, batch);
}

}  // namespace autoplay
