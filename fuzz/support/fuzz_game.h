// What every fuzz target shares: the game started headless once, in a
// scratch copy of the built game directory, and the damaged file of each
// run written where the game reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "levels/persistent_tables.h"

namespace fuzz {

// Starts the game as a player would (start-up up to the splash picture),
// through the scripted device, in a scratch directory that links every
// file of the built game. The working directory stays there.
void start_game();

// Writes the bytes as the file at `path` (relative to the scratch
// directory), plain or through the game's per-byte scramble.
void write_file(const char *path, const uint8_t *data, size_t size);
void write_scrambled(const char *path, const uint8_t *data, size_t size);

// Puts the game's own file back over what a run damaged.
void restore_game_file(const char *path);

// A script of `count` keys drawn from the bytes (arrows, ENTER, SPACE, ESC,
// y, n and a few letters), for the readers that run behind a screen.
void script_keys_from(const uint8_t *data, size_t size, int count);

// Runs the call; the scripted device's ends (the process exiting after a
// message box, a wait for a key the script does not have) end it as the
// game would end there.
template <class F>
void run(F &&call);

// After a run: the script emptied, and the screen back if a fatal end closed it.
void forget_script_ends();

}  // namespace fuzz

#include "platform/device_script.h"

template <class F>
void fuzz::run(F &&call) {
  try {
    call();
  } catch (const platform::ProcessExit &) {
  } catch (const platform::ScriptExhausted &) {
  }
  forget_script_ends();
}

namespace fuzz {
// start_game, then a new game as a player makes one (the party "Fuzz" of
// eight members, on Odrewold), left where the exploration loop waits.
void start_new_game();
// A few moves of the party through the exploration loop and the turns of
// everyone around it, driven by keys from the bytes: what a player does
// first on whatever the damaged file left loaded.
void play_a_little(const uint8_t *data, size_t size);
}  // namespace fuzz

namespace fuzz {
// The unpacked contents of one of the committed seeds (fuzz/seeds/<path>).
std::string unpacked_seed(const char *path, long size);
// The bytes read as changes to a valid unpacked file made of `parts`: each
// change is a byte choosing the part, a 4-byte offset inside it (taken
// modulo the room left), a length 1..8 and that many bytes written there.
// Reaches every field of a file that passes its checks of size and form,
// which the packed bytes seldom do, and the small tables as often as the
// large ones.
std::string patched(std::string image, std::span<const PersistentTable> parts, const uint8_t *data, size_t size);
// Packs the bytes as the game's packed files are, into `path`.
void write_packed(const char *path, const std::string &plain);
}  // namespace fuzz
