// The battle view table, filled group by group by the files that draw them.
#include "battle/battle_view.h"

BattleView battle_view;

void install_battle_view() {
  fill_screen_view(battle_view);
  fill_menu_view(battle_view);
  fill_effect_view(battle_view);
}
