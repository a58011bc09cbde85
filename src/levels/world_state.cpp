// The world's part of the game's state: the people and things of the level in
// memory and the per-level tables, the mercenaries and the saved-game slot.
// The reset leaves the links the higher layers fill. The level's grids, its
// cell notes, the clock and the story are the level data's (world_data/).
#include "levels/world_state.h"

#include "base/base_state.h"
#include "characters/panel_marks_view.h"
#include "levels/map_pictures_view.h"

constinit levels_state_record levels_state;

// Built in place: the record holds over a megabyte.
void reset_world_state() {
  forget_last_view();
  forget_last_panel();
  forget_panel_fonts();
  renew_record(levels_state);
}
