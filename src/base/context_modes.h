// The values of context_mode: a caller sets one around a call into a shared
// routine, which then changes what it does, and sets context_none afterwards.
// The modes only the battle and the spells set are in
// battle/battle_context_modes.h.
#pragma once

enum ContextMode : int {
  context_none = 0,
  // The Eat command: eat_item prints no message of its own and leaves
  // compacting, weighing, redrawing and the turn to the command.
  context_eat_command = 24,
  // redraw_screen composes the map view and the party panel in back_buffer.
  context_compose_in_back_buffer = 32,
  // The spell of a potion, scroll or wand (and the effect of a blow): the
  // durations of its lasting effects start from 90.
  context_item_effect = 45,
  // The first save of a new game: the thumbnail is blank.
  context_first_save = 555,
  // A level change with no waiting box, progress bar or redraw (Gate Travel's
  // too). In a battle the same value is context_wide_area.
  context_quiet_level_change = 666,
};
