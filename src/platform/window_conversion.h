// The window's conversion of the screen's 8-bit picture to its colours,
// taken over from the library where a quicker one gives the same colours
// (window_conversion.cpp). Real back end only.
#pragma once

#include <cstdint>

namespace platform {

// What the conversion keeps: the library's converter, the colours it gives
// each index (also as four tables of a byte each), and whether the
// processor converts sixty-four pixels at a time.
struct WindowConversion {
  void (*library)(int sx, int sy, int sw, int sh) = nullptr;
  uint32_t colours[256]{};
  unsigned char planes[4][256]{};
  bool colours_read = false;
  bool wide = false;
};

// After a graphics mode is set: converts in the library's place where the
// quicker converter is at hand and gives the library's colours.
void take_over_window_conversion();
// Before the graphics mode is left: the library's converter back.
void give_back_window_conversion();
// The palette was set: the colours are read again before the next
// conversion.
void window_palette_changes();

}  // namespace platform
