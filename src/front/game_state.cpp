/*
 * Returns the game to its starting state by calling the resets of the layers one after another. It
 * keeps no state of its own, so a layer that gains state needs its reset called here, or values
 * from the last game would carry over into the next one.
 */
#include "front/game_state.h"

#include "base/base_state.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "bestiary/bestiary_state.h"
#include "bodies/bodies_state.h"
#include "characters/character_state.h"
#include "inventory/inventory_state.h"
#include "items/item_state.h"
#include "levels/world_state.h"
#include "magic/magic_state.h"
#include "map_turn/map_turn_state.h"
#include "saves/saves_state.h"
#include "spells/spell_state.h"
#include "talk/talk_state.h"
#include "ui/ui_state.h"
#include "world_data/world_data_state.h"

void reset_game_state() {
  reset_base_state();
  reset_ui_state();
  reset_spell_state();
  reset_world_data_state();
  reset_item_state();
  reset_bestiary_state();
  reset_bodies_state();
  reset_character_state();
  reset_inventory_state();
  reset_world_state();
  reset_talk_state();
  reset_map_turn_state();
  reset_saves_state();
  reset_battle_state();
  forget_composed_window();
  reset_magic_state();
}
