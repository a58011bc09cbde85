// The program's entry: bring the library up, name the window, run the game.
#include "base/game.h"
#include "platform/device.h"

int main() {
  if (platform::init_library() != 0) return 0;
  platform::set_window_title("Tamvorisk");
  game.run_game();
  return 0;
}
END_OF_MAIN()
