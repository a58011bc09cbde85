// Controls of the scripted device back end, for the test suites and the
// benchmarks: the script of keys, the record of waits, samples and boxes.
#pragma once

#include <allegro.h>

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Thrown by exit_process in the scripted back end.
struct ProcessExit {
  int code;
};
// Thrown when the game waits for a key and the script has none left.
struct ScriptExhausted {};

struct PlayedSample {
  const SAMPLE *sample;
  int volume;
  int pan;
  int frequency;
};

struct ShownBox {
  std::string caption;
  std::string text;
};

struct ScriptedDevice {
  std::deque<int> keys;          // readkey() values still to come
  // Keys at the front of the script that the game has already seen waiting:
  // they are in the queue, so emptying the queue drops them. Later keys
  // have not been typed yet.
  size_t arrived = 0;
  int held[KEY_MAX] = {};        // scripted key-state array
  int shifts = 0;
  int idle_polls = 0;            // polls of an empty queue since the last key
  std::vector<int> waits;        // every rest, in milliseconds
  // Tests: called at every rest with its length, as the screen then stands
  // (an animation's frame is shown just before its wait).
  void (*on_wait)(int ms) = nullptr;
  int retraces = 0;
  std::string transcript;        // everything printed
  std::vector<double> print_times;  // seconds on a steady clock at each print
  std::vector<PlayedSample> samples;
  std::vector<ShownBox> boxes;
  std::vector<int> palette_sets; // 1 for a full set, 0 for a span without wait
  bool sound_fails = true;       // SYSTEM_NONE has no sound card
  bool graphics_fails = false;   // every mode is refused
  std::string graphics_error;    // the library's words for the refusal
  bool echo = false;             // also print the transcript to stdout
  long clock = 1000000;
  int graphics_mode = -1;        // -1 none, else the windowed argument
  BITMAP *screen = nullptr;
  // Tests: presents of only what changed compare with the memory screen as
  // they do with a window's. Left false, each is a whole copy, which on a
  // memory screen costs less than the comparing and leaves the same pixels.
  bool present_changes_only = false;
  PALETTE palette;
  std::string window_title;
  // Tests: the screen as it stood when the game read key number
  // snapshot_at_read (counted from 0 since the last reset), or null.
  int snapshot_at_read = -1;
  int keys_read = 0;
  BITMAP *snapshot = nullptr;
  // An endless stream of keys (the soak): called when the script is empty,
  // as the game reads a key (blocking) or polls for one; it may append keys.
  // Kept by reset_script.
  void (*refill)(bool blocking) = nullptr;
};

// Selects the scripted back end; must be called before init_library().
void use_scripted_device();
bool scripted_device_active();
// The scripted state; valid while the scripted back end is selected.
ScriptedDevice &script();
// Resets the record and the script for the next test, keeping Allegro up.
void reset_script();
// Appends keys in readkey() form: (scancode << 8) | character.
void script_key(int scancode, int character);
// Appends the character keys of a text (letters, digits, space, punctuation).
void script_text(const char *text);

}  // namespace platform
