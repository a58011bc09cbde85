// The values of context_mode: a caller sets one around a call into a shared
// routine, which then changes what it does, and sets context_none afterwards.
#pragma once

enum ContextMode : int {
  context_none = 0,
  // The Eat command: eat_item prints no message of its own and leaves
  // compacting, weighing, redrawing and the turn to the command.
  context_eat_command = 24,
  // redraw_screen composes the map view and the party panel in back_buffer.
  context_compose_in_back_buffer = 32,
  // A spell cast by an item, a weapon or a creature power: lasting effects
  // start from a fixed base of 90.
  context_item_spell = 45,
  // The battle's target cursor opened by the look, fire and throw commands.
  context_look_cursor = 67,
  context_fire_cursor = 68,
  context_throw_cursor = 69,
  // A battle redraw composes the view in back_buffer without showing it.
  context_battle_view_unshown = 234,
  // A battle step that neither attacks nor turns.
  context_step_only = 321,
  // The first save of a new game: the thumbnail is blank.
  context_first_save = 555,
  // A level change with no waiting box, progress bar or redraw; in a battle,
  // also the wide area of a poison cloud.
  context_quiet_level_change = 666,
  // The battle's straight walk: the grid queries see no creatures, or (for a
  // creature that walks anywhere) every square of the grid as free.
  context_walk_through_creatures = 5342,
  context_walk_anywhere = 5343,
  // The blow of a thrown weapon.
  context_thrown_weapon_blow = 21212,
};
