// The headless seeded battle of the suite: an arena fight with both sides
// played by the monster rules (quick combat), run turn by turn up to a cap,
// and a hash of everything the rules own, to compare two runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace battle_test {

// Which view draws the battle while it runs.
enum class ArenaView {
  silent,  // draws nothing
  real,    // the game's own view, on the memory screen with the game's pictures
};

struct ArenaRun {
  std::vector<std::string> messages;  // every text shown on the message line
  uint64_t state_hash = 0;            // battle_state_hash at the end
  int turns = 0;
  int rounds = 0;
  bool ended = false;  // the battle ended before the cap
};

// A fight of that battle kind (49..53, 354, 356: the arena) against the
// party of make_party(members), from a seeded generator, up to turn_cap
// turns; prepare, when given, runs once the battle is set up.
ArenaRun run_arena_battle(uint32_t seed, int battle_kind, int members, int turn_cap, ArenaView view,
                          void (*prepare)() = nullptr);

// A hash of the creatures (their pictures left out), the grid, the objects,
// the corpses, the battlefield's items, the turn order and the battle's
// state, the party's records and the quest variables.
uint64_t battle_state_hash();

// The memory screen with the working bitmaps, the media datafile and the
// picture sheets of the built game, while the guard lives; the loaded
// pictures are kept for the process, the globals put back after.
class GamePictures {
 public:
  GamePictures();
  ~GamePictures();
  GamePictures(const GamePictures &) = delete;
  GamePictures &operator=(const GamePictures &) = delete;

 private:
  struct Kept;
  Kept *kept_;
};

}  // namespace battle_test
