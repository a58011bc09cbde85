/*
 * Forwards the game's device calls to the back end whose table select_device_ops puts in ops,
 * first cutting some arguments to the ranges both back ends rely on. It also keeps state of its
 * own that no back end sees: a copy of the last palette, and a log of screen changes. One rising
 * counter stamps each change; single rectangles go into a ring, while changes of the whole screen
 * only move a mark. screen_version and screen_changes_since answer from the ring and the marks
 * alone, without reading a pixel.
 */
#include "platform/device.h"

#include "platform/device_ops.h"
#include "platform/platform_process.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
constexpr auto &last_palette = platform_process.last_palette;
constexpr auto &ops = platform_process.ops;
constexpr auto &screen_changes = platform_process.screen_changes;
constexpr auto &recent_changes = platform_process.recent_changes;
constexpr auto &next_change = platform_process.next_change;
constexpr auto &forgotten_change = platform_process.forgotten_change;
constexpr auto &screen_handed_out = platform_process.screen_handed_out;

// Takes no ring slot: raising the mark to the newest count lifts the version of every rectangle at
// once and makes screen_changes_since refuse any older `since`.
void count_whole_screen_change() { screen_handed_out = ++screen_changes; }

// Wide: rectangles anywhere, of any size.
bool rectangles_meet(const ScreenChange &a, int x, int y, int w, int h) {
  // Edges are exclusive, so rectangles that only touch do not meet: x 0 with width 10 misses x 10.
  // The sums are 64-bit because x + w could overflow an int.
  return int64_t{a.x} < int64_t{x} + w && int64_t{x} < int64_t{a.x} + a.w && int64_t{a.y} < int64_t{y} + h &&
         int64_t{y} < int64_t{a.y} + a.h;
}
}  // namespace

BITMAP *screen_for_presents() { return ops->screen_bitmap(); }

void count_screen_change(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  ScreenChange &slot = recent_changes[next_change];
  // The slot about to be overwritten holds the oldest change. Its count is kept, since from then
  // on nobody can tell where that change was.
  forgotten_change = std::max(forgotten_change, slot.count);
  slot = {x, y, w, h, ++screen_changes};
  next_change = (next_change + 1) % recent_change_count;
}

uint64_t screen_version(int x, int y, int w, int h) {
  // Starts from the newest change whose place is unknown, then looks for a later one that meets
  // the rectangle. With marks at 10 and 7, a meeting change 12 and a change 13 elsewhere, the
  // version is 12.
  uint64_t version = std::max(screen_handed_out, forgotten_change);
  if (w <= 0 || h <= 0) return version;
  for (const ScreenChange &c : recent_changes)
    if (c.count > version && rectangles_meet(c, x, y, w, h)) version = c.count;
  return version;
}

bool screen_changes_since(uint64_t since, int x, int y, int w, int h, ScreenRectangle *changes, int most,
                          int &count) {
  count = 0;
  // A change newer than `since` without a known place could have touched the rectangle, so no
  // complete list can be given.
  if (screen_handed_out > since || forgotten_change > since) return false;
  for (const ScreenChange &c : recent_changes) {
    if (c.count <= since || w <= 0 || h <= 0 || !rectangles_meet(c, x, y, w, h)) continue;
    // One more meeting change than the array holds. On false the caller must ignore count and the
    // entries already written.
    if (count == most) return false;
    // Cut to the rectangle (they meet, so something is left).
    const int64_t left = std::max<int64_t>(c.x, x), top = std::max<int64_t>(c.y, y);
    const int64_t right = std::min<int64_t>(int64_t{c.x} + c.w, int64_t{x} + w);
    const int64_t bottom = std::min<int64_t>(int64_t{c.y} + c.h, int64_t{y} + h);
    changes[count++] = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
  }
  return true;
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
  // Holds because both back ends leave for good: one calls std::exit, the other throws.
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
  // The back ends index their key arrays with the scancode unchecked, so the range is enforced
  // here.
  if (scancode <= 0 || scancode >= KEY_MAX) return 0;
  return ops->key_held(scancode);
}
int key_shifts() { return ops->key_shifts(); }
// The real back end casts ms to unsigned, where a negative number would become an enormous wait.
void rest_ms(int ms) { ops->rest_ms(ms < 0 ? 0 : ms); }
void rest_between_key_polls() { ops->rest_between_key_polls(); }
void wait_retrace() { ops->wait_retrace(); }
long wall_clock() { return ops->wall_clock(); }
int install_timer_module() { return ops->install_timer_module(); }
int set_graphics_mode(int windowed) {
  count_whole_screen_change();
  return ops->set_graphics_mode(windowed);
}
const char *graphics_error() {
  const char *text = ops->graphics_error();
  return text ? text : "";
}
void close_graphics() {
  count_whole_screen_change();
  ops->close_graphics();
}
BITMAP *screen_bitmap() {
  count_whole_screen_change();
  return ops->screen_bitmap();
}
void set_palette_now(const RGB *palette) {
  // Kept here because the real back end ignores a palette while there is no screen;
  // current_palette still returns it.
  std::memcpy(last_palette, palette, sizeof(PALETTE));
  ops->set_palette_now(palette);
}
void set_palette_span(const RGB *palette, int from, int to) {
  // Both ends are inclusive and index this copy as well as the back end's palette: -5..300 becomes
  // 0..255, and a span wholly outside ends up with from > to and is dropped.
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
