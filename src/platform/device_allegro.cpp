// The real device: Allegro 4 with the system driver it autodetects (X11 here).
#include "platform/device_ops.h"
#include "platform/platform_process.h"

// The X driver's own record (its display) and the background thread's
// controls: the library's headers for its drivers.
#include <xalleg.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace platform {
namespace {

constexpr auto &library_up = platform_process.allegro_library_up;
constexpr auto &keyboard_up = platform_process.allegro_keyboard_up;
constexpr auto &sound_up = platform_process.allegro_sound_up;
// How long a wait for a key sleeps between two looks at the queue: the
// library's own readkey() looks again and again, a few percent of a core for
// a game that only waits; this is well under what a player could notice.
constexpr unsigned key_poll_rest_ms = 8;
// While the game waits for a key in a window, it sleeps on the X connection
// itself; this long at most between two looks, should a key come by another way.
constexpr int held_wait_ms = 100;

int real_init_library() {
  if (library_up) return 0;
  if (allegro_init() != 0) return -1;
  library_up = true;
  set_color_depth(8);
  set_color_conversion(COLORCONV_NONE);
  return 0;
}

void real_shutdown_library() {
  if (!library_up) return;
  allegro_exit();
  library_up = false;
  keyboard_up = false;
  sound_up = false;
}

void real_exit_process(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

void real_print(const char *text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

// The X keyboard driver sets the process's locale from the environment and
// opens the input method of that locale, which parses the locale's whole
// compose table: in a UTF-8 locale half a megabyte of sequences for every
// character of Unicode, over half of the start-up's processor time. The game
// takes 8-bit text, and the C locale's table composes every character up
// to 255, so the driver is started in the C locale, where the process was
// before (and where the headless game runs); the environment is put back.
class CLocaleForTheKeyboard {
 public:
  CLocaleForTheKeyboard() {
    if (const char *was = std::getenv(variable)) {
      had_value_ = true;
      kept_ = was;
    }
    setenv(variable, "C", 1);
  }
  ~CLocaleForTheKeyboard() {
    if (had_value_) setenv(variable, kept_.c_str(), 1);
    else unsetenv(variable);
  }
  CLocaleForTheKeyboard(const CLocaleForTheKeyboard &) = delete;
  CLocaleForTheKeyboard &operator=(const CLocaleForTheKeyboard &) = delete;

 private:
  static constexpr const char *variable = "LC_ALL";
  bool had_value_ = false;
  std::string kept_;
};

int real_install_keyboard_handler() {
  if (keyboard_up) return 0;
  {
    const CLocaleForTheKeyboard c_locale;
    if (install_keyboard() != 0) return -1;
  }
  keyboard_up = true;
  return 0;
}

bool sound_playing() {
  if (!sound_up || !digi_driver) return false;
  // The library numbers its voices up to VIRTUAL_VOICES, whatever the card's count.
  for (int voice = 0; voice < VIRTUAL_VOICES; ++voice)
    if (voice_check(voice)) return true;
  return false;
}

// The library's background thread wakes every millisecond for its work (the
// X connection's events, a sound driver's mixing): a few percent of a core
// in a game at rest. Where the library lets it, the thread is held while the
// game waits for a key (the library's own "interrupts disabled", in which it
// sleeps on a condition) and this thread sleeps on the X connection instead,
// handing what comes to the library's input handler as the held thread
// would. Not while a sound plays, whose mixing may be the held thread's work.
bool can_hold_background() {
  return system_driver && system_driver->id == SYSTEM_XWINDOWS && _xwin.display && _unix_bg_man &&
         _unix_bg_man->multi_threaded && !sound_playing();
}

void sleep_until_key_typed() {
  if (!can_hold_background()) {
    while (!keypressed()) rest(key_poll_rest_ms);
    return;
  }
  _unix_bg_man->disable_interrupts();
  const int connection = ConnectionNumber(_xwin.display);
  for (;;) {
    _xwin_handle_input();
    if (keypressed()) break;
    pollfd x = {connection, POLLIN, 0};
    poll(&x, 1, held_wait_ms);
  }
  _unix_bg_man->enable_interrupts();
}

int real_read_key() {
  if (!keyboard_up) return 0;
  sleep_until_key_typed();
  return readkey();
}
int real_key_waiting() { return keyboard_up ? keypressed() : 0; }
void real_clear_key_queue() {
  if (keyboard_up) clear_keybuf();
}
int real_key_held(int scancode) { return keyboard_up ? key[scancode] != 0 : 0; }
int real_key_shifts() { return keyboard_up ? key_shifts : 0; }
void real_rest_ms(int ms) { rest(static_cast<unsigned>(ms)); }
void real_rest_between_key_polls() { rest(key_poll_rest_ms); }
void real_wait_retrace() {
  if (screen) vsync();
}
long real_wall_clock() { return static_cast<long>(std::time(nullptr)); }
int real_install_timer_module() { return install_timer(); }

int real_set_graphics_mode(int windowed) {
  set_color_depth(8);
  int card = windowed ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
  return set_gfx_mode(card, 640, 480, 0, 0);
}

const char *real_graphics_error() { return allegro_error; }

void real_close_graphics() { set_gfx_mode(GFX_TEXT, 0, 0, 0, 0); }
BITMAP *real_screen_bitmap() { return screen; }
void real_set_palette_now(const RGB *palette) {
  if (screen) set_palette(palette);
}
void real_set_palette_span(const RGB *palette, int from, int to) {
  if (screen) set_palette_range(palette, from, to, 0);
}

int real_set_window_title(const char *title) {
  // The X11 driver can always name its window; other drivers may not.
  if (!system_driver || !system_driver->set_window_title) return 0;
  set_window_title(title);
  return 1;
}

int real_install_sound_system() {
  if (sound_up) return 0;
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) return -1;
  // Without a sound card the library settles on its null driver and reports
  // success; the game counts that as no sound device.
  if (!digi_driver || digi_driver->id == DIGI_NONE) {
    remove_sound();
    return -1;
  }
  sound_up = true;
  return 0;
}

void real_play_sample_once(const SAMPLE *sample, int volume, int pan, int frequency) {
  if (sound_up) play_sample(sample, volume, pan, frequency, 0);
}

// Our own message box: the platform offers none, so the box is drawn with
// Allegro in a window of its own when a display can be had.
void draw_box(const char *caption, const char *text) {
  BITMAP *bmp = create_bitmap_ex(8, 640, 480);
  if (!bmp) return;
  PALETTE pal;
  std::memset(pal, 0, sizeof pal);
  const RGB grey = {48, 48, 48, 0}, light = {58, 58, 58, 0}, white = {63, 63, 63, 0},
            blue = {8, 12, 36, 0}, dark = {20, 20, 20, 0};
  pal[1] = grey;
  pal[2] = white;
  pal[3] = blue;
  pal[4] = dark;
  pal[5] = light;
  set_palette(pal);
  clear_to_color(bmp, 0);
  const int bx = 80, by = 150, bw = 480, bh = 180;
  rectfill(bmp, bx, by, bx + bw, by + bh, 1);
  rectfill(bmp, bx, by, bx + bw, by + 18, 3);
  rect(bmp, bx, by, bx + bw, by + bh, 4);
  textout_ex(bmp, font, caption, bx + 8, by + 6, 2, -1);
  // Word-wrap the text into the box, 56 characters a line at most.
  char line[64];
  int y = by + 32;
  const char *p = text;
  while (*p && y < by + bh - 40) {
    int take = static_cast<int>(std::strlen(p));
    if (take > 56) {
      take = 56;
      while (take > 0 && p[take] != ' ') --take;
      if (take == 0) take = 56;
    }
    std::snprintf(line, sizeof line, "%.*s", take, p);
    textout_ex(bmp, font, line, bx + 12, y, 4, -1);
    p += take;
    while (*p == ' ') ++p;
    y += 12;
  }
  const int okx = bx + bw / 2 - 30, oky = by + bh - 30;
  rectfill(bmp, okx, oky, okx + 60, oky + 20, 5);
  rect(bmp, okx, oky, okx + 60, oky + 20, 4);
  textout_centre_ex(bmp, font, "OK", okx + 30, oky + 6, 4, -1);
  blit(bmp, screen, 0, 0, 0, 0, 640, 480);
  destroy_bitmap(bmp);
}

void real_message_box(const char *caption, const char *text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  if (!library_up) return;
  if (!screen && !std::getenv("DISPLAY")) return;
  if (!screen) {
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) return;
  }
  if (real_install_keyboard_handler() != 0) return;
  draw_box(caption, text);
  clear_keybuf();
  for (;;) {
    sleep_until_key_typed();
    int k = readkey() >> 8;
    if (k == KEY_ENTER || k == KEY_SPACE || k == KEY_ESC || k == KEY_ENTER_PAD) break;
  }
}

}  // namespace

const DeviceOps allegro_device = {
    real_init_library,     real_shutdown_library,   real_exit_process,
    real_print,            real_install_keyboard_handler,
    real_read_key,         real_key_waiting,        real_clear_key_queue,
    real_key_held,         real_key_shifts,         real_rest_ms,
    real_rest_between_key_polls,
    real_wait_retrace,     real_wall_clock,         real_install_timer_module,
    real_set_graphics_mode, real_graphics_error,    real_close_graphics,
    real_screen_bitmap,
    real_set_palette_now,  real_set_palette_span,   real_set_window_title,
    real_install_sound_system, real_play_sample_once, real_message_box,
};

}  // namespace platform
