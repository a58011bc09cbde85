// What the device seam keeps for the whole process: the chosen back end, the
// palette last set, whether each back end has the library, keyboard and
// sound up, and the scripted back end's queues and records. None of it is
// game state; the tests reset the script themselves (reset_script).
#pragma once

#include <cstdint>

#include "platform/device_ops.h"
#include "platform/device_script.h"

struct platform_process_record {
  const platform::DeviceOps *ops = &platform::allegro_device;
  // The palette last set through the seam, kept for both back ends.
  PALETTE last_palette{};

  bool allegro_library_up = false;
  bool allegro_keyboard_up = false;
  bool allegro_sound_up = false;

  bool scripted_library_up = false;
  platform::ScriptedDevice scripted;

  // What the screen was given, as screen_version tells it: a count of the
  // screen's changes, the latest changed rectangles each with its count (a
  // ring), the latest count the ring has let go of, and the count at the
  // last time the screen was handed out for drawing.
  uint64_t screen_changes = 0;
  platform::ScreenChange recent_changes[platform::recent_change_count]{};
  int next_change = 0;
  uint64_t forgotten_change = 0;
  uint64_t screen_handed_out = 0;
};
extern platform_process_record platform_process;
