/*
 * Makes the mage the active creature before casting one spell, then centres the camera and redraws
 * the screen so that the result shows.
 */
#include "window/battle_spell_scene.h"

#include "base/battle_switches.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/target_cursor.h"
#include "magic/battle_spells.h"
#include "spells/spell_state.h"

namespace battle_spell_scene {

void cast(int spell) {
  active_creature = mage;
  mana_usage = 1;
  spell_auto_target = -1;
  cast_battle_spell(spell);
  centre_camera_on_active();
  battle_panel_mode = panel_creature_status;
  draw_battle_screen();
}

}  // namespace battle_spell_scene
