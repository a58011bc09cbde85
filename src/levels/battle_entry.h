// How the world starts a battle and draws one while it runs. The people's
// turn, the meetings and the doors that start battles, and the map view,
// sit below the battle, since the magic and the actions run a turn and step
// the party; the places above start theirs here too, so every battle has
// one way in. The battle installs these at start-up (install_battle_links).
#pragma once

#include "levels/battle_kinds.h"

struct BattleEntry {
  // A whole battle of that kind against enemies coming from the keypad
  // direction enemy_side; battle_kind_group fights the group of level
  // person `group`.
  void (*run_battle)(int battle_kind, int enemy_side, int group);
  // The battle view and the panel chosen by battle_panel_mode.
  void (*draw_battle_screen)();
  // The empty battle message panel to the screen (0) or back_buffer.
  void (*draw_battle_message_panel)(int to_back_buffer);
};
extern BattleEntry battle_entry;
