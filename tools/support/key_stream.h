// The tools' own random stream for choosing keys (a xorshift), kept apart
// from the game's generator so that what the tools choose never changes
// what the game draws.
#pragma once

#include <cstdint>

namespace tool_support {

inline uint32_t next_in_stream(uint64_t &state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<uint32_t>(state >> 16);
}

}  // namespace tool_support
