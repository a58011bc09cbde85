// The device seam: the only door between the game and the keyboard, the clock,
// the screen, the sound card, the message box and the process itself.
//
// Two back ends sit behind it: the real one drives Allegro 4 under X11; the
// scripted one runs Allegro with SYSTEM_NONE, takes keys from a script, skips
// every wait (recording it), draws into a 640x480 memory bitmap and records the
// samples played and the boxes shown. Nothing outside src/platform/ calls
// Allegro's keyboard, timer, screen, sound or system functions.
#pragma once

#include <allegro.h>

#include <cstdint>

namespace platform {

// --- library and process -------------------------------------------------

// Brings Allegro up: the real back end autodetects the system driver, the
// scripted one installs SYSTEM_NONE. Returns 0 on success.
int init_library();
// Shuts Allegro down (safe to call more than once).
void shutdown_library();
// Ends the process with the given code. The scripted back end throws
// ProcessExit instead so a test can watch start-up run into a fatal end.
[[noreturn]] void exit_process(int code);
// Writes a progress line to standard output (and the scripted transcript).
void print(const char *text);
// The library's own words for the last thing it could not do ("" when it
// gave none).
const char *library_error();
// The X display the window is opened on, as the DISPLAY variable names it;
// null when it names none.
const char *display_name();

// --- keyboard ------------------------------------------------------------

int install_keyboard_handler();
// Blocks until a key is in the queue and returns it as Allegro's readkey()
// does: scancode in the high byte, character in the low byte.
int read_key();
// 1 when a key waits in the queue.
int key_waiting();
// Empties the queue of keys typed so far (never drops scripted keys).
void clear_key_queue();
// The key-state array: 1 while the key with that scancode is held down.
int key_held(int scancode);
// The shift-state flags of Allegro (KB_SHIFT_FLAG, KB_CTRL_FLAG ...).
int key_shifts();

// --- time ----------------------------------------------------------------

// Waits the given number of milliseconds (negative counts as 0).
void rest_ms(int ms);
// Rests between two polls of the keyboard in a loop that waits for a key:
// the real back end sleeps a few milliseconds (a key typed is still seen at
// once to the eye), the scripted one does not wait at all.
void rest_between_key_polls();
// Waits for the vertical retrace.
void wait_retrace();
// Seconds since the epoch, for seeding the generator once at start-up.
long wall_clock();
int install_timer_module();

// --- screen --------------------------------------------------------------

// 640x480 graphics: windowed = 0 full screen, 1 window. Returns 0 on success.
int set_graphics_mode(int windowed);
// The library's own words for the last mode it refused ("" when it gave none).
const char *graphics_error();
// Drops back to text mode (no window).
void close_graphics();
// The visible screen (the memory screen in the scripted back end); null
// before a graphics mode is set. The screen counts as changed whole
// (screen_version): the caller may draw on it, then and there. Whoever
// draws on the screen asks for it each time, and keeps no pointer to draw
// on later: a drawing on a pointer kept from before is not counted.
BITMAP *screen_bitmap();
// Sets the whole palette after waiting for the retrace, as set_palette does.
void set_palette_now(const RGB *palette);
// Sets palette entries from..to without any retrace wait.
void set_palette_span(const RGB *palette, int from, int to);
// The palette last set.
void current_palette(PALETTE out);
// Returns 1 when the system driver can set a window title, then sets it.
int set_window_title(const char *title);

// --- presenting ----------------------------------------------------------

// Copies the w x h rectangle of `from` at (sx, sy) to the screen at
// (dx, dy), as a blit does. In a window every pixel copied is converted to
// the window's colours, some thirty times the cost of a plain copy.
void present(BITMAP *from, int sx, int sy, int dx, int dy, int w, int h);
// The same rectangle cut into blocks of block_w x block_h from its corner
// (a map cell, a battle square, a line of text): only the rows of the blocks
// whose pixels differ from what the screen shows are copied, a run of
// neighbouring changed blocks in one copy. Afterwards the screen shows what
// present() would have left there. Bitmaps that cannot be read row by row
// in place are presented whole.
void present_changed(BITMAP *from, int sx, int sy, int dx, int dy, int w, int h, int block_w, int block_h);
// A number that changes whenever the pixels of the screen's w x h rectangle
// at (x, y) may have changed: a present over any of it, a graphics mode set
// or closed, or the screen handed out by screen_bitmap() (whoever holds it
// may draw anywhere). The same number at two moments: the rectangle shows
// the same pixels at both.
uint64_t screen_version(int x, int y, int w, int h);
// The presents since the screen's version `since` that met the w x h
// rectangle at (x, y), each cut to it, the latest at most `most`; false when
// they are not all known (the screen handed out since, or more presents
// than are kept), and then nothing is told.
struct ScreenRectangle {
  int x, y, w, h;
};
bool screen_changes_since(uint64_t since, int x, int y, int w, int h, ScreenRectangle *changes, int most,
                          int &count);

// --- sound ---------------------------------------------------------------

// Digital sound with driver autodetection and no MIDI. Returns 0 on success.
int install_sound_system();
void play_sample_once(const SAMPLE *sample, int volume, int pan, int frequency);

// --- the message box -----------------------------------------------------

// A modal box with the caption, the text and one OK button; returns when it
// is closed. The text always goes to standard error as well.
void message_box(const char *caption, const char *text);

}  // namespace platform
