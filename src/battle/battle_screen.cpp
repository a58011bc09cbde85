// The drawing calls the rest of the game makes of the battle. The
// light maps belong to the rules, so they are rebuilt here for the viewer
// before the view composes the picture from them.
#include "battle/battle_screen.h"

#include "battle/battle_view.h"
#include "battle/sight_light.h"

void draw_battle_screen() {
  // A blind viewer's window stays black: there is no light to work out.
  if (!viewer_sees_nothing()) update_battle_light_map();
  battle_view.draw_screen();
}

void draw_battle_screen_in_its_light() { battle_view.draw_screen(); }

void show_battle_message(const char *text) { battle_view.show_battle_message(text ? text : ""); }

void draw_battle_message_panel(int to_back_buffer) { battle_view.draw_battle_message_panel(to_back_buffer); }
