// A small entry for the real-window tests: the game's own start-up, then one
// screen of the title menu opened the way the menu opens it, then shutdown.
//   tamv_screen_entry options|help|credits
#include "base/game.h"
#include "front/endings.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/help_viewer.h"
#include "ui/options_screen.h"

#include <allegro.h>

#include <cstring>

int main(int argc, char **argv) {
  install_layer_links();
  if (argc != 2 || platform::init_library() != 0) return 2;
  platform::set_window_title("Tamvorisk");
  run_startup();
  if (std::strcmp(argv[1], "options") == 0) {
    options_screen();
  } else if (std::strcmp(argv[1], "help") == 0) {
    clear_bitmap(platform::screen_bitmap());
    platform::set_palette_now(static_cast<RGB *>(media[33].dat));
    show_help(0);
  } else if (std::strcmp(argv[1], "credits") == 0) {
    show_credits();
  }
  game.shutdown_game();
}
END_OF_MAIN()
