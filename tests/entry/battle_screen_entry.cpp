// A small entry for the real-window tests of the battle screen: the game's
// own start-up, one battle scene drawn (tests/window/battle_scene.h), a key
// awaited, then shutdown.
//   tamv_battle_screen_entry town|world
#include "base/game.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "ui/keys.h"
#include "window/battle_scene.h"

int main(int argc, char **argv) {
  install_layer_links();
  if (argc != 2 || platform::init_library() != 0) return 2;
  const battle_scene::Scene *scene = battle_scene::find_scene(argv[1]);
  if (!scene) return 2;
  platform::set_window_title("Tamvorisk");
  run_startup();
  if (battle_scene::show_scene(*scene) != 0) return 3;
  platform::print("Battle drawn.\n");
  read_key();
  game.shutdown_game();
}
END_OF_MAIN()
