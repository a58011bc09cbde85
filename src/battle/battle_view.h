// The battle view: everything the battle and the spells show, behind one
// table so that a whole battle runs with any view, or none. The view reads
// the battle's state and never changes it: it draws no number from random
// (its own draws come from effect_random), plays no sound, reads no key and
// writes no rule table. The one thing it owns inside a record is the work
// pictures (BattleCreature::sprites).
//
// Screen positions are view pixels (the 640 x 384 window), squares are
// battle squares, and "background" positions are pixels of the 1728 x 1728
// battlefield picture (32 per square), as each member says.
#pragma once

#include "battle/battle_grid.h"     // Square
#include "battle/missile_flight.h"  // ShrapnelFragment
#include "battle/spell_missile.h"   // SpellMissileFrame

struct BattleView {
  // --- the screen and its panel ---
  // Composes the window from the battlefield, its marks, items, creatures,
  // objects and shade (the light maps are already built), shows it, and
  // fills the panel by battle_panel_mode.
  void (*draw_screen)();
  // Redraws the terrain picture from battle_grid.
  void (*render_battle_background)();
  void (*draw_battle_message_panel)(int to_back_buffer);
  // One or two lines at the bottom of the panel; "" clears them.
  void (*show_battle_message)(const char *text);
  void (*draw_creature_status)(int creature);
  void (*draw_status_letters)(int creature);
  // The cursor pictures over the drawn view, and the empty panel under it.
  void (*draw_target_cursor)(int kind, int x, int y, int wall_direction);
  // Set-up: the screen cleared, the work pictures made the first time,
  // the marks cleared.
  void (*prepare_battle_pictures)();

  // --- a creature's work pictures ---
  void (*build_creature_sprites)(int creature, int redraw);
  void (*release_creature_sprites)(int creature);
  // Blood drops on the standing and action pictures for a hit of that damage.
  void (*bleed_on_pictures)(int creature, int damage);

  // --- marks left on the battlefield ---
  // The pool and the broken pieces or stones of a creature that has just died.
  void (*paint_remains)(int creature);
  void (*spray_blood_around)(int creature);
  void (*splatter_blood_at)(int creature, int x, int y);
  // The drop that may fall from a bleeding creature at the start of its turn.
  void (*drop_blood_from)(int creature);
  void (*clear_square_marks)(int x, int y);

  // --- menus drawn over the battle ---
  void (*draw_aimed_attack_menu)(int member);

  // --- flights, step by step ---
  // Takes the clean picture of the view (and clips to rows 0..clip_rows-1).
  void (*begin_flight)(int clip_rows);
  // After the camera moved in flight and the screen was drawn again: the
  // clean picture taken again, whole, with the flight's clip kept.
  void (*renew_flight_picture)();
  void (*end_flight)();
  // An arrow, bolt or thrown weapon: head and the trail point two steps back
  // (background pixels); waits missile_step_delay outside quick combat.
  void (*draw_missile_step)(double head_x, double head_y, double tail_x, double tail_y);
  void (*draw_spell_missile_step)(const SpellMissileFrame &frame);
  // The Blizzard burst on square (x, y): its own sparks and the fragments.
  void (*begin_shrapnel)(int x, int y);
  void (*draw_shrapnel_step)(const ShrapnelFragment *fragments, int count);
  void (*end_shrapnel)();
  void (*draw_breath_step)(int kind, double x, double y);
  // The three flames on the front of a Flame Wave.
  void (*draw_flame_wave_front)(const Square *squares, int count);

  // --- what spells look like ---
  void (*animate_lightning)(int creature, int tx, int ty, int spell);
  void (*animate_lightning_bolt)(int creature, int tx, int ty);
  void (*animate_hand_burst)(int x, int y, int spell);
  void (*animate_ball_explosion)(int x, int y, int kind);
  void (*animate_healing)(int x, int y, int creature, int amount);
  void (*animate_protection_glow)(int x, int y, int spell);
  void (*animate_missile_spell)(int x, int y, int spell);
  void (*animate_materialise)(int kind, int x, int y);
  // x, y: background pixels of a square's corner.
  void (*animate_sparks)(int x, int y, int n);
  void (*animate_storm)(int x, int y, int spell);
  void (*animate_enchanted_weapon_hit)(int x, int y, int kind);
  void (*animate_inferno)(int x, int y, int spell);
  void (*animate_gaze_ray)(int sx, int sy, int tx, int ty, int mode);
  void (*animate_heatburst)(int creature);
  // The white flash of Apocalypse, and the view given back after it.
  void (*flash_screen)(int colour);
  void (*end_flash)();

  // --- what happens to bodies ---
  void (*animate_blood_spray)(int x, int y, int damage, int unused, int blood_kind);
  void (*animate_hit_sparks)(int x, int y, int colour, int damage);
  void (*animate_mana_shield_hit)(int x, int y, int damage);
  void (*animate_division)(int creature, int direction);
  void (*animate_fading_death)(int creature);
  void (*animate_death)(int creature);
  void (*animate_earthquake)(int creature, int spell);
  void (*scatter_creature_remains)(int creature);
};

extern BattleView battle_view;

// The real view, filled group by group by the files that draw them.
void fill_screen_view(BattleView &view);
// Quick combat composes the window once a turn; a new battle (or a fresh
// game state) composes its first frame anew.
void forget_composed_window();   // screen, panel, pictures, marks
void fill_menu_view(BattleView &view);     // the aimed attack menu
void fill_effect_view(BattleView &view);   // flights, spell pictures, bodies
// battle_view := the real view (install_battle_links calls it).
void install_battle_view();
