// The library's floor under the start-up in a window: a program that makes
// only the calls into the library that the game's start-up makes, in the same
// order and through the same device seam, and draws two whole screens as the
// splash picture and the title menu do; it reads no data and builds nothing
// of the game's. bench_game_figures times it as it times the start-up, so the
// difference is the game's own share. Linked with the device seam alone.
//
//   build/bench_library_floor   in a window of $DISPLAY
//
// It prints, as bench_startup_process does, the processor time spent before
// main, in the library, in the display and in drawing the two screens.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "game_figures/clocks.h"
#include "platform/device.h"

int main() {
  using figures::processor_seconds;
  const double before_main = processor_seconds();
  const double at_main = before_main;
  if (platform::init_library() != 0) return 1;
  platform::install_keyboard_handler();
  // The game counts a failure as no sound device and goes on.
  platform::install_sound_system();
  platform::install_timer_module();
  const double library = processor_seconds() - at_main;
  double display = 0, drawing = 0;
  auto timed = [](double &share, auto call) {
    const double before = processor_seconds();
    call();
    share += processor_seconds() - before;
  };
  int mode = -1;
  timed(display, [&] { mode = platform::set_graphics_mode(1); });
  if (mode != 0) return 1;
  // Two pictures of the screen's size in two palettes, as the splash and the title.
  BITMAP *picture = create_bitmap_ex(8, 640, 480);
  if (!picture) return 1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) picture->line[y][x] = static_cast<unsigned char>(x ^ y);
  PALETTE first, second;
  for (int c = 0; c < PAL_SIZE; ++c) {
    first[c] = {static_cast<unsigned char>(c / 4), static_cast<unsigned char>(63 - c / 4), 20, 0};
    second[c] = {20, static_cast<unsigned char>(c / 4), static_cast<unsigned char>(63 - c / 4), 0};
  }
  BITMAP *screen_bitmap = platform::screen_bitmap();
  timed(display, [&] { platform::set_palette_now(first); });
  timed(display, [] { platform::wait_retrace(); });
  timed(drawing, [&] { blit(picture, screen_bitmap, 0, 0, 0, 0, 640, 480); });
  timed(display, [&] { platform::set_palette_now(second); });
  timed(drawing, [&] { blit(picture, screen_bitmap, 0, 0, 0, 0, 640, 480); });
  std::printf("%.9f %.9f %.9f %.9f\n", before_main, library, display, drawing);
  std::fflush(stdout);
  // As the start-up process: the library's own end is not timed.
  _exit(0);
}
END_OF_MAIN()
