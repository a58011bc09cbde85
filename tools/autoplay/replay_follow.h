// A replay read while the run that writes it still goes on: its lines are
// taken as they reach the file, each only once it is whole, and the reader
// waits for the next till the run's end is marked (a file of its own that
// the run's caller makes once the run has ended). The replay is then checked
// beside the run instead of after it, key for key the same.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace autoplay {

// A replay's line of keys, each "scancode:character", into `batch`; false
// when a word is no key.
bool parse_replay_batch(const std::string &line, std::vector<int> &batch);

class ReplayFollower {
 public:
  // `replay` is the replay file being written (it may not exist yet);
  // `ended` the file whose appearance says the run has ended.
  ReplayFollower(std::string replay, std::string ended);
  ~ReplayFollower();
  ReplayFollower(const ReplayFollower &) = delete;
  ReplayFollower &operator=(const ReplayFollower &) = delete;

  // The next whole line, without its end; waits for it while the run goes
  // on. False once the run has ended and every line has been taken.
  bool next_line(std::string &line);
  // The next line's keys; false at the end, or at a line that is no keys
  // (which ends the replay as a file cut short would).
  bool next_batch(std::vector<int> &batch);

 private:
  // Reads what the file holds past the last read; true when it gave bytes.
  bool read_more();

  std::string replay_, ended_;
  FILE *in_ = nullptr;
  std::string pending_;  // bytes read past the last whole line taken
};

}  // namespace autoplay
