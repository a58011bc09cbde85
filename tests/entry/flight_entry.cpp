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
#include "battle/battle_creatures.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_sounds.h"
#include "battle/battle_view.h"
#include "battle/missile_flight.h"
#include "battle/spawning.h"
#include "battle/spell_missile.h"
#include "battle/target_cursor.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/media_access.h"

namespace {

constexpr int grass_tile = 0;
constexpr int goblin_archer = 15, orc_mage = 106, bear = 20;
constexpr int empty_panel = 67;

int place(int x, int y, int side, int kind) {
  int slot = alloc_creature_slot();
  spawn_creature(slot, x, y, side, kind, spawn_joining);
  return slot;
}

// The field as the battle screen would show it; the battle screen's own
// drawing then goes over it.
void show_field() {
  BITMAP *shown = platform::screen_bitmap();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) blit(graphics_sheet, shown, 0, 0, x * 32, y * 32, 32, 32);
  if (BITMAP *panel = media_bitmap(empty_panel)) blit(panel, shown, 0, 0, 0, 384, 640, 96);
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead) continue;
    masked_blit(graphics_sheet, shown, 2 * c.sprite_cell_x, 2 * c.sprite_cell_y, c.x * 32, c.y * 32, 32, 32);
  }
  draw_battle_screen();
}

}  // namespace

int main(int argc, char **argv) {
  install_layer_links();
  if (platform::init_library() != 0) return 2;
  platform::set_window_title("Tamvorisk");
  run_startup();
  const int step_ms = argc > 1 ? std::atoi(argv[1]) : 80;

  reset_battle_state();
  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) battle_grid[battle_square_index(x, y)] = grass_tile;
  battle_creature_count = party_body_count;
  for (int i = 0; i < party_body_count; ++i) battle_creatures[i].dead = 1;
  battle_flag = 1;
  battle_camera = {0, 0};
  const int archer = place(3, 6, side_party, goblin_archer);
  const int mage = place(3, 9, side_party, orc_mage);
  place(14, 6, side_enemy, bear);
  place(14, 9, side_enemy, bear);
  missile_step_delay = step_ms;
  effect_frame_delay = step_ms;
  mana_usage = 1;
  if (RGB *palette = media_palette(sheet_palette_entry)) platform::set_palette_now(palette);
  show_field();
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
