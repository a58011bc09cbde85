// What the base layer keeps for the whole process, not reset with the game:
// the Game object with the options, the version text, the options of its own
// read from tamv.cfg, the random generator and the scratch text buffers.
#pragma once

#include <cstdint>

#include "base/game.h"

struct base_process_record {
  Game game;
  char version_text[16]{};
  int cheat_mode = 0;
  // The price from which an item counts as valuable (tamv.cfg).
  int valuable_item_price = 100;
  // Set when the options file could not be copied aside before a change.
  bool config_change_failed = false;

  // xorshift32: small, fast and the same on every platform.
  struct RandomGenerator {
    uint32_t state = 0x2545f491u;
    const int *fed_draws = nullptr;
    int fed_left = 0;
    long draws_made = 0;
  } random_generator;

  char text_line_buffer[400]{};
  char format_buffer[240]{};
};
extern base_process_record base_process;

inline constexpr auto &game = base_process.game;
inline constexpr auto &version_text = base_process.version_text;
inline constexpr auto &cheat_mode = base_process.cheat_mode;
inline constexpr auto &valuable_item_price = base_process.valuable_item_price;
inline constexpr auto &text_line_buffer = base_process.text_line_buffer;
inline constexpr auto &format_buffer = base_process.format_buffer;
