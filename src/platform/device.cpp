#include "platform/device.h"

#include "platform/device_ops.h"
#include "platform/platform_process.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
constexpr auto &last_palette = platform_process.last_palette;
constexpr auto &ops = platform_process.ops;
}

void select_device_ops(const DeviceOps *chosen) { ops = chosen; }
bool scripted_ops_selected() { return ops == &scripted_device; }

int init_library() {
  // The game's texts are 8-bit, one byte a character. In the library's
  // default UTF-8 some byte sequences send its configuration reader into an
  // endless loop or past the end of its line buffer; in this format the
  // reader turns every file into 8-bit text before it looks at a line.
  set_uformat(U_ASCII);
  return ops->init_library();
}
void shutdown_library() { ops->shutdown_library(); }
void exit_process(int code) {
  ops->exit_process(code);
  __builtin_unreachable();
}
void print(const char *text) { ops->print(text); }
const char *library_error() { return allegro_error; }
const char *display_name() {
  const char *name = std::getenv("DISPLAY");
  return name && name[0] ? name : nullptr;
}
int install_keyboard_handler() { return ops->install_keyboard_handler(); }
int read_key() { return ops->read_key(); }
int key_waiting() { return ops->key_waiting(); }
void clear_key_queue() { ops->clear_key_queue(); }
int key_held(int scancode) {
  if (scancode <= 0 || scancode >= KEY_MAX) return 0;
  return ops->key_held(scancode);
}
int key_shifts() { return ops->key_shifts(); }
void rest_ms(int ms) { ops->rest_ms(ms < 0 ? 0 : ms); }
void rest_between_key_polls() { ops->rest_between_key_polls(); }
void wait_retrace() { ops->wait_retrace(); }
long wall_clock() { return ops->wall_clock(); }
int install_timer_module() { return ops->install_timer_module(); }
int set_graphics_mode(int windowed) { return ops->set_graphics_mode(windowed); }
const char *graphics_error() {
  const char *text = ops->graphics_error();
  return text ? text : "";
}
void close_graphics() { ops->close_graphics(); }
BITMAP *screen_bitmap() { return ops->screen_bitmap(); }
void set_palette_now(const RGB *palette) {
  std::memcpy(last_palette, palette, sizeof(PALETTE));
  ops->set_palette_now(palette);
}
void set_palette_span(const RGB *palette, int from, int to) {
  if (from < 0) from = 0;
  if (to > PAL_SIZE - 1) to = PAL_SIZE - 1;
  if (from > to) return;
  std::memcpy(&last_palette[from], &palette[from], sizeof(RGB) * (to - from + 1));
  ops->set_palette_span(palette, from, to);
}
void current_palette(PALETTE out) { std::memcpy(out, last_palette, sizeof(PALETTE)); }
int set_window_title(const char *title) { return ops->set_window_title(title); }
int install_sound_system() { return ops->install_sound_system(); }
void play_sample_once(const SAMPLE *sample, int volume, int pan, int frequency) {
  if (!sample) return;
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  ops->play_sample_once(sample, volume, pan, frequency);
}
void message_box(const char *caption, const char *text) { ops->message_box(caption, text); }

}  // namespace platform
