// A small entry for the real-window test of spells in battle: the game's
// own start-up, the battle scene drawn (tests/window/battle_scene.h), then
// its mage casts Lightning and Inferno at squares the player picks, each
// cast announced on the standard output, then shutdown.
#include "base/game.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "window/battle_scene.h"
#include "window/battle_spell_scene.h"

int main() {
  install_layer_links();
  if (platform::init_library() != 0) return 2;
  const battle_scene::Scene *scene = battle_scene::find_scene("town");
  if (!scene) return 2;
  platform::set_window_title("Tamvorisk");
  run_startup();
  if (battle_scene::show_scene(*scene) != 0) return 3;
  platform::print("Battle drawn.\n");
  read_key();
  battle_spell_scene::cast(SPELL_LIGHTNING);
  platform::print("Lightning cast.\n");
  read_key();
  battle_spell_scene::cast(SPELL_INFERNO);
  platform::print("Inferno cast.\n");
  read_key();
  game.shutdown_game();
}
END_OF_MAIN()
