// An entry for the real-window test of flights: the game's own start-up,
// then a small battlefield with an archer, a mage and two bears; key 'a'
// shoots an arrow at the first bear, 'f' casts a Fireball at the second,
// 'q' ends. Each flight waits the given milliseconds a step (80 when not
// given), so that a screenshot can catch it on its way.
//   tamv_flight_entry [step_ms]
#include <allegro.h>

#include <cstdlib>

#include "base/battle_switches.h"
#include "base/game.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/missile_flight.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/spell_missile.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/sound_ids.h"

namespace {

constexpr int bare_ground_tile = 0;
constexpr int goblin_archer = 15, orc_mage = 106, bear = 20;

int place(int slot, int x, int y, int side, int kind) {
  spawn_creature(slot, x, y, side, kind, spawn_joining);
  return slot;
}

}  // namespace

int main(int argc, char **argv) {
  install_layer_links();
  if (platform::init_library() != 0) return 2;
  platform::set_window_title("Tamvorisk");
  run_startup();
  const int step_ms = argc > 1 ? std::atoi(argv[1]) : 80;

  reset_battle_state();
  battle_flag = 1;
  battle_view.prepare_battle_pictures();
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) battle_grid[battle_square_index(x, y)] = bare_ground_tile;
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  battle_light_level = battle_lit;
  rebuild_sight_grid();
  battle_view.render_battle_background();
  battle_creature_count = party_body_count;
  for (int i = 0; i < party_body_count; ++i) battle_creatures[i].dead = 1;
  battle_camera = {0, 0};
  // The archer and the mage stand in the party's first two places, so the
  // screen shows what they see.
  const int archer = place(0, 3, 6, side_party, goblin_archer);
  const int mage = place(1, 3, 9, side_party, orc_mage);
  place(alloc_creature_slot(), 14, 6, side_enemy, bear);
  place(alloc_creature_slot(), 14, 9, side_enemy, bear);
  missile_step_delay = step_ms;
  effect_frame_delay = step_ms;
  mana_usage = 1;
  if (RGB *palette = media_palette(media_sheet_palette)) platform::set_palette_now(palette);
  active_creature = archer;
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  platform::print("Flight ready.\n");

  for (;;) {
    int key = platform::read_key() & 0xff;
    if (key == 'a') {
      active_creature = archer;
      game.play_sound(sound_missile_shot);
      animate_missile(3 * 32, 6 * 32, 14 * 32, 6 * 32, flight_missile);
      platform::print("Arrow landed.\n");
    } else if (key == 'f') {
      active_creature = mage;
      animate_spell_missile(SPELL_FIREBALL, 3 * 32, 9 * 32, 14 * 32, 9 * 32);
      platform::print("Fireball landed.\n");
    } else if (key == 'q' || key == 27) {
      break;
    }
  }
  battle_flag = 0;
  game.shutdown_game();
}
END_OF_MAIN()
