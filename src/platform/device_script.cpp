// The scripted device: Allegro with SYSTEM_NONE, keys from a script, waits
// skipped and recorded, a memory screen, samples and boxes recorded.
#include "platform/device_script.h"

#include "platform/device_ops.h"
#include "platform/platform_process.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// Both are defined in device.cpp; device_ops.h does not declare them.
void select_device_ops(const DeviceOps *chosen);
bool scripted_ops_selected();

namespace {

constexpr auto &state = platform_process.scripted;
constexpr auto &library_up = platform_process.scripted_library_up;
// A game loop that polls an empty queue this often is waiting for a key
// that will never come: the script has run out.
constexpr int max_idle_polls = 100000;

int s_init_library() {
  // The flag outlives s_shutdown_library, so a later start returns here and does not install the
  // library twice.
  if (library_up) return 0;
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return -1;
  library_up = true;
  set_color_depth(8);
  set_color_conversion(COLORCONV_NONE);
  return 0;
}

void s_shutdown_library() {
  // Allegro stays up between tests; only the screen goes.
  if (state.screen) {
    destroy_bitmap(state.screen);
    state.screen = nullptr;
  }
  // -1 stands for no mode set; s_set_graphics_mode stores 0 or 1.
  state.graphics_mode = -1;
}

// The exception has to leave through exit_process, which treats the point after this call as
// unreachable.
void s_exit_process(int code) { throw ProcessExit{code}; }

void s_print(const char *text) {
  state.transcript += text;
  // One time in seconds for each print, on a steady clock, so only differences between entries
  // mean anything.
  state.print_times.push_back(
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
  if (state.echo) std::fputs(text, stdout);
}

int s_install_keyboard_handler() { return 0; }

void note_idle() {
  // Counts polls that found no key since the last key read; the 100001st in a row throws, which
  // turns an endless loop into an exception.
  if (++state.idle_polls > max_idle_polls) throw ScriptExhausted{};
}

// Asks an endless stream for keys when the script is empty; true when it has some now.
bool refilled(bool blocking) {
  // `blocking` tells the refill whether the caller cannot go on without a key: true from
  // s_read_key, false from the polls and rests. It is asked only when the queue is empty.
  if (state.keys.empty() && state.refill) state.refill(blocking);
  return !state.keys.empty();
}

int s_read_key() {
  if (!refilled(true)) throw ScriptExhausted{};
  // The picture is taken before the key is handed over, so it shows what the game drew while
  // waiting for it. The count is of keys read earlier: 0 takes it before the first key, and -1
  // never matches.
  if (state.keys_read++ == state.snapshot_at_read && state.screen) {
    if (!state.snapshot) state.snapshot = create_bitmap_ex(8, 640, 480);
    if (state.snapshot) blit(state.screen, state.snapshot, 0, 0, 0, 0, 640, 480);
  }
  int k = state.keys.front();
  state.keys.pop_front();
  // `arrived` counts the keys at the front of the queue that the game has been told about; reading
  // one uses it up.
  if (state.arrived > 0) --state.arrived;
  state.idle_polls = 0;
  return k;
}

int s_key_waiting() {
  if (refilled(false)) {
    // Only the front key becomes known to the game, however many the script still holds.
    if (state.arrived == 0) state.arrived = 1;
    return 1;
  }
  note_idle();
  return 0;
}

void s_clear_key_queue() {
  // Drops only keys already announced, so that the rest of the script survives a flush. With A, B,
  // C queued, a poll and then a clear remove A alone; a clear without a poll removes nothing.
  while (state.arrived > 0 && !state.keys.empty()) {
    state.keys.pop_front();
    --state.arrived;
  }
  state.arrived = 0;
}
int s_key_held(int scancode) { return state.held[scancode]; }
int s_key_shifts() { return state.shifts; }
void s_rest_ms(int ms) {
  state.waits.push_back(ms);
  // Called before the queue is looked at, so keys the callback adds keep this wait from counting
  // as idle.
  if (state.on_wait) state.on_wait(ms);
  if (!refilled(false)) note_idle();
}
// A poll's rest is no wait of the game's: nothing is recorded.
void s_rest_between_key_polls() {
  if (!refilled(false)) note_idle();
}
void s_wait_retrace() { ++state.retraces; }
long s_wall_clock() { return state.clock; }
int s_install_timer_module() { return 0; }

int s_set_graphics_mode(int windowed) {
  if (state.graphics_fails) return -1;
  if (!state.screen) state.screen = create_bitmap_ex(8, 640, 480);
  if (!state.screen) return -1;
  // An existing bitmap is reused, so it is blanked here to start each mode from colour 0.
  clear_to_color(state.screen, 0);
  state.graphics_mode = windowed;
  return 0;
}

const char *s_graphics_error() { return state.graphics_fails ? state.graphics_error.c_str() : ""; }

void s_close_graphics() { s_shutdown_library(); }
BITMAP *s_screen_bitmap() { return state.screen; }
void s_set_palette_now(const RGB *palette) {
  std::memcpy(state.palette, palette, sizeof(PALETTE));
  // 1 records a whole palette, 0 a span, in the order they were set.
  state.palette_sets.push_back(1);
}
void s_set_palette_span(const RGB *palette, int from, int to) {
  // Relies on set_palette_span having cut from and to to the palette and dropped empty spans.
  std::memcpy(&state.palette[from], &palette[from], sizeof(RGB) * (to - from + 1));
  state.palette_sets.push_back(0);
}
int s_set_window_title(const char *title) {
  state.window_title = title;
  return 1;
}
int s_install_sound_system() { return state.sound_fails ? -1 : 0; }
void s_play_sample_once(const SAMPLE *sample, int volume, int pan, int frequency) {
  state.samples.push_back({sample, volume, pan, frequency});
}
void s_message_box(const char *caption, const char *text) {
  // Returns at once and takes no key from the script, unlike the real box, which waits for one.
  state.boxes.push_back({caption, text});
}

}  // namespace

const DeviceOps scripted_device = {
    s_init_library,     s_shutdown_library,   s_exit_process,  s_print,
    s_install_keyboard_handler, s_read_key,   s_key_waiting,   s_clear_key_queue,
    s_key_held,         s_key_shifts,         s_rest_ms,       s_rest_between_key_polls,
    s_wait_retrace,
    s_wall_clock,       s_install_timer_module, s_set_graphics_mode, s_graphics_error,
    s_close_graphics,   s_screen_bitmap,      s_set_palette_now, s_set_palette_span,
    s_set_window_title, s_install_sound_system, s_play_sample_once, s_message_box,
};

void use_scripted_device() { select_device_ops(&scripted_device); }
bool scripted_device_active() { return scripted_ops_selected(); }
ScriptedDevice &script() { return state; }

// Clears the script and the records between runs but keeps the screen bitmap with its pixels, the
// refill function, the palette, the clock and the graphics mode. The snapshot bitmap stays
// allocated and is only blanked.
void reset_script() {
  BITMAP *keep = state.screen;
  void (*refill)(bool) = state.refill;
  state.keys.clear();
  state.arrived = 0;
  std::memset(state.held, 0, sizeof state.held);
  state.shifts = 0;
  state.idle_polls = 0;
  state.waits.clear();
  state.on_wait = nullptr;
  state.retraces = 0;
  state.transcript.clear();
  state.print_times.clear();
  state.samples.clear();
  state.boxes.clear();
  state.palette_sets.clear();
  // Sound installation fails after a reset until this is set to false.
  state.sound_fails = true;
  state.graphics_fails = false;
  state.graphics_error.clear();
  state.echo = false;
  state.window_title.clear();
  state.snapshot_at_read = -1;
  state.keys_read = 0;
  state.present_changes_only = false;
  if (state.snapshot) clear_bitmap(state.snapshot);
  state.screen = keep;
  state.refill = refill;
}

void script_key(int scancode, int character) {
  // Packed as readkey() returns it: scancode 1 with 'a' (97) gives 353. The mask stops a negative
  // character from overwriting the scancode bits.
  state.keys.push_back((scancode << 8) | (character & 0xff));
}

void script_text(const char *text) {
  for (const char *p = text; *p; ++p) {
    // Unsigned, so that bytes above 127 do not turn negative in the comparisons.
    unsigned char c = static_cast<unsigned char>(*p);
    // A character without a branch below is still queued, with scancode 0. Capitals share the
    // scancode of the small letter and leave the shift flags alone, and a newline is queued as
    // Enter with '\r', so "\r\n" makes two Enter keys.
    int scan = 0;
    if (c >= 'a' && c <= 'z') scan = KEY_A + (c - 'a');
    else if (c >= 'A' && c <= 'Z') scan = KEY_A + (c - 'A');
    else if (c >= '1' && c <= '9') scan = KEY_1 + (c - '1');
    else if (c == '0') scan = KEY_0;
    else if (c == ' ') scan = KEY_SPACE;
    else if (c == '\r' || c == '\n') { scan = KEY_ENTER; c = '\r'; }
    else if (c == 27) scan = KEY_ESC;
    else if (c == 8) scan = KEY_BACKSPACE;
    else if (c == '-') scan = KEY_MINUS;
    else if (c == '.') scan = KEY_STOP;
    else if (c == ',') scan = KEY_COMMA;
    script_key(scan, c);
  }
}

}  // namespace platform
