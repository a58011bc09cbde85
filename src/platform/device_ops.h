// The table of operations each device back end fills; device.cpp forwards the
// calls of device.h to the back end chosen at start.
#pragma once

#include <allegro.h>

#include <cstdint>

namespace platform {

struct DeviceOps {
  int (*init_library)();
  void (*shutdown_library)();
  void (*exit_process)(int code);
  void (*print)(const char *text);
  int (*install_keyboard_handler)();
  int (*read_key)();
  int (*key_waiting)();
  void (*clear_key_queue)();
  int (*key_held)(int scancode);
  int (*key_shifts)();
  void (*rest_ms)(int ms);
  void (*rest_between_key_polls)();
  void (*wait_retrace)();
  long (*wall_clock)();
  int (*install_timer_module)();
  int (*set_graphics_mode)(int windowed);
  const char *(*graphics_error)();
  void (*close_graphics)();
  BITMAP *(*screen_bitmap)();
  void (*set_palette_now)(const RGB *palette);
  void (*set_palette_span)(const RGB *palette, int from, int to);
  int (*set_window_title)(const char *title);
  int (*install_sound_system)();
  void (*play_sample_once)(const SAMPLE *sample, int volume, int pan, int frequency);
  void (*message_box)(const char *caption, const char *text);
};

// A rectangle of the screen presented, with the count of the screen's
// changes it made (screen_version).
struct ScreenChange {
  int x, y, w, h;
  uint64_t count;
};
// How many of the latest are kept: above the presents of one exploration
// frame (a few dozen). Past them a rectangle counts as changed, whatever
// was presented where.
constexpr int recent_change_count = 64;
// The screen as the back end has it, for the presents: not counted as
// handed out for drawing.
BITMAP *screen_for_presents();
// Counts the w x h rectangle at (x, y) of the screen as changed.
void count_screen_change(int x, int y, int w, int h);

extern const DeviceOps allegro_device;
extern const DeviceOps scripted_device;

}  // namespace platform
