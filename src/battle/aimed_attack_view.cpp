// The aimed-attack menu's picture: nothing is drawn.
#include "battle/battle_view.h"

void fill_menu_view(BattleView &view) {
  view.draw_aimed_attack_menu = [](int) {};
}
