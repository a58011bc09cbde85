// The whole game screen after another one, which the character rules ask
// for: the screen is the world's (the map, or the battle screen in a battle),
// so the world installs it (install_party_view).
#pragma once

struct PartyView {
  // Rebuilds the current game screen after another screen; 1 skips the panel.
  void (*redraw_screen)(int skip_panel);
};
extern PartyView party_view;
