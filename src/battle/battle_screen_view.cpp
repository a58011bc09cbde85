// The battle screen, its panel, the creatures' pictures and the marks on the
// field: every member leaves the screen as it is.
#include "battle/battle_view.h"

void fill_screen_view(BattleView &view) {
  view.draw_screen = [] {};
  view.render_battle_background = [] {};
  view.draw_battle_message_panel = [](int) {};
  view.show_battle_message = [](const char *) {};
  view.draw_creature_status = [](int) {};
  view.draw_status_letters = [](int) {};
  view.draw_target_cursor = [](int, int, int, int) {};
  view.prepare_battle_pictures = [] {};
  view.build_creature_sprites = [](int, int) {};
  view.release_creature_sprites = [](int) {};
  view.bleed_on_pictures = [](int, int) {};
  view.paint_remains = [](int) {};
  view.spray_blood_around = [](int) {};
  view.splatter_blood_at = [](int, int, int) {};
  view.drop_blood_from = [](int) {};
  view.clear_square_marks = [](int, int) {};
}
