// What the character rules show of the party on the exploration screen: the
// party panel, the portraits and the whole screen after another one. A rule
// does not draw; the world, which owns these views, installs them
// (install_party_view).
#pragma once

struct PartyView {
  // Redraws the party panel; 0 draws to the screen.
  void (*draw_party_panel)(int to_back_buffer);
  // Redraws the members' portraits, with the grave over dead members.
  void (*draw_party_portraits)();
  // Rebuilds the current game screen after another screen; 1 skips the panel.
  void (*redraw_screen)(int skip_panel);
};
extern PartyView party_view;
