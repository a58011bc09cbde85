// The program's entry: bring the library up, name the window, run the game.
#include "base/game.h"
#include "platform/device.h"
#include "ui/startup_errors.h"

int main() {
  // Without the library there is no window for a box: its text goes to the
  // terminal alone.
  if (platform::init_library() != 0) {
    show_no_display_box(platform::display_name(), platform::library_error());
    return 0;
  }
  platform::set_window_title("Tamvorisk");
  game.run_game();
  return 0;
}
END_OF_MAIN()
