// The per-byte transform of the files stored scrambled (blocks.pak, tamv.dat,
// the talk files). The content builder scrambles with it and the game's
// start-up turns the bytes back, so both share this one definition.
#pragma once

constexpr unsigned char scramble_key = 0xA5;

inline unsigned char scramble_byte(unsigned char plain) {
  return static_cast<unsigned char>(plain ^ scramble_key);
}

inline unsigned char unscramble_byte(unsigned char stored) {
  return static_cast<unsigned char>(stored ^ scramble_key);
}
