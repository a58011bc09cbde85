// The battle spells that hurt more than one creature: which squares each
// covers, in which order its creatures are hit, how often, and what else it
// does to the ground. The damage, its words and the deaths belong to
// inflict_spell_damage; the pictures to the battle view.
#include "magic/area_spells.h"

#include <array>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/hit_conditions.h"
#include "battle/missile_flight.h"
#include "battle/sight_light.h"
#include "battle/spell_damage.h"
#include "battle/spell_missile.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/party_state.h"
#include "magic/magic_state.h"
#include "magic/spell_conditions.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// The search block of 12 x 12 squares can hold more creatures than this; those found once the list
// is full are left out.
constexpr int chain_candidate_capacity = 50;
// Counts the jumps after the first target, so one cast strikes at most six times.
constexpr int chain_length = 5;
constexpr int chain_redraw_limit = 100;
constexpr int flame_wave_steps = 5;
constexpr int mass_wound_struck_of_ten = 8;  // the others are spared
constexpr int mass_wound_wait_ms = 60;
constexpr int flame_wave_wait_ms = 40;

// The creatures of a spell that divide once all its hits are done.
class DivisionList {
 public:
  // After a hit: a creature with DIV that survived it goes on the list.
  void note(int creature) {
    // The same creature may be noted twice, as duplicates are not filtered; the bound keeps
    // repeated notes from running past the array.
    if (count_ < battle_creature_capacity && test_creature_flag(creature, "DIV") &&
        battle_creatures[creature].dead == 0)
      list_[count_++] = creature;
  }
  // Call it after the walk over the squares has ended, so that dividing cannot change who stands
  // on squares still to be visited.
  void divide_all() const {
    for (int k = 0; k < count_; ++k) divide_creature(list_[k]);
  }

 private:
  std::array<int, battle_creature_capacity> list_{};
  int count_ = 0;
};

// Guards the array lookups below: most spells do nothing without a valid caster, while Prismatic
// Spray falls back to the party's side.
int caster_or_none() { return is_creature_index(active_creature) ? active_creature : -1; }

// The pixel at the middle of a 32-pixel square, counted from the camera: square 12 with the camera
// at 10 gives (12 - 10) * 32 + 16 = 80.
int screen_x(int square_x) { return (square_x - battle_camera.x) * 32 + 16; }
int screen_y(int square_y) { return (square_y - battle_camera.y) * 32 + 16; }

// The one hit on whoever stands on the square; the creature hit, or -1.
int hit_square(int x, int y, int spell) {
  // The index comes back even when the hit was deadly, so a caller that needs a living creature
  // must test dead itself.
  const int c = battle_creature_at(x, y, -1);
  if (c != -1) inflict_spell_damage(spell, c);
  return c;
}

// Inferno's 37 squares: the 5 x 5 block row by row, then the twelve beyond its sides.
struct Offset {
  int dx, dy;
};
// At distance 3 the other coordinate stays within 1, so (3, 1) burns and (3, 2) does not; 25 + 12
// makes the 37.
constexpr Offset inferno_rim[] = {{-3, 0}, {3, 0},  {-3, -1}, {3, -1}, {-3, 1}, {3, 1},
                                  {0, -3}, {0, 3},  {-1, -3}, {-1, 3}, {1, -3}, {1, 3}};

// Fire and damage both walk through here, which keeps the burning squares and the squares hit the
// same. Squares off the field are passed on too.
template <typename Visit>
void each_inferno_square(int x, int y, Visit visit) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) visit(x + dx, y + dy);
  for (const Offset &o : inferno_rim) visit(x + o.dx, y + o.dy);
}

// The storms' 6 x 6 block, three squares to the left of and above the centre.
template <typename Visit>
void each_storm_square(int x, int y, Visit visit) {
  // The block is not symmetrical: a centre of (10, 10) covers 7 to 12 both ways.
  for (int sy = y - 3; sy <= y + 2; ++sy)
    for (int sx = x - 3; sx <= x + 2; ++sx) visit(sx, sy);
}

// The three squares of a Flame Wave's front in the order they are hit.
int flame_front(int cx, int cy, int d, Square *front) {
  auto put = [&](int n, int x, int y) { front[n] = {x, y}; };
  // Directions are laid out like the digits of a numeric keypad. The middle square comes first, so
  // its creature is hit before those beside it.
  switch (d) {
    case 4:
    case 6:
      put(0, cx, cy), put(1, cx, cy - 1), put(2, cx, cy + 1);
      break;
    case 8:
    case 2:
      put(0, cx, cy), put(1, cx - 1, cy), put(2, cx + 1, cy);
      break;
    // A diagonal front is an L and not a line: direction 7 at (10, 10) gives (10, 10), (11, 10)
    // and (10, 11).
    case 7:
      put(0, cx, cy), put(1, cx + 1, cy), put(2, cx, cy + 1);
      break;
    case 9:
      put(0, cx, cy), put(1, cx - 1, cy), put(2, cx, cy + 1);
      break;
    case 1:
      put(0, cx, cy), put(1, cx + 1, cy), put(2, cx, cy - 1);
      break;
    case 3:
      put(0, cx, cy), put(1, cx - 1, cy), put(2, cx, cy - 1);
      break;
    default:
      // With no such direction front stays unfilled, and the count of 0 keeps the caller from
      // reading it.
      return 0;
  }
  return 3;
}

// The hostile effect of each of Prismatic Spray's eleven rays; Cause
// Serious Wound (ray 4) is the one helpful-table effect.
constexpr int prismatic_rays[] = {SPELL_STUN_MONSTER, SPELL_CONFUSE_MONSTER, SPELL_REALITY_RIPPLE, SPELL_BLINK,
                                  SPELL_CAUSE_SERIOUS_WOUND, SPELL_HALLUCINATION, SPELL_BERSERK, SPELL_PARALYSIS,
                                  SPELL_SLEEP, SPELL_WEAKNESS, SPELL_BLINDNESS};
// This index and the next point into prismatic_rays from 0; reordering the table means changing
// them too.
constexpr int wound_ray = 4;
constexpr int blink_ray = 3;

}  // namespace

void cast_inferno(int x, int y) {
  // All the ground is set alight and cleared of webs before the redraw, so the fire is on screen
  // before the first damage.
  each_inferno_square(x, y, [](int sx, int sy) {
    add_battlefield_object(sx, sy, object_fire);
    remove_web_at(sx, sy);
  });
  draw_battle_screen();
  game.play_sound(sound_apocalypse);
  battle_view.animate_inferno(screen_x(x), screen_y(y), SPELL_INFERNO);
  DivisionList dividing;
  // No record of earlier hits is kept here, so a creature found on two of the squares is hit on
  // both.
  each_inferno_square(x, y, [&](int sx, int sy) {
    const int c = hit_square(sx, sy, SPELL_INFERNO);
    if (c != -1) dividing.note(c);
  });
  dividing.divide_all();
}

void cast_storm(int x, int y, int spell) {
  game.play_sound(sound_storm);
  battle_view.animate_storm(x, y, spell);
  draw_battle_screen();
  // Marks the creatures already hit, by index, so that one found on several squares of the block
  // takes the damage once.
  std::array<char, battle_creature_capacity> hit{};
  DivisionList dividing;
  each_storm_square(x, y, [&](int sx, int sy) {
    const int c = battle_creature_at(sx, sy, -1);
    if (c == -1 || hit[c]) return;
    hit[c] = 1;
    inflict_spell_damage(spell, c);
    remove_web_at(sx, sy);
    dividing.note(c);
  });
  battle_panel_mode = panel_empty;
  dividing.divide_all();
  // The walk above returns early on empty squares and on creatures already hit; this one clears
  // the webs left there.
  each_storm_square(x, y, [](int sx, int sy) { remove_web_at(sx, sy); });
  // A hit may have ended the game; then the closing redraw and the wait for the player are
  // skipped.
  if (game_over_flag == game_is_over) return;
  battle_panel_mode = panel_nothing;
  draw_battle_screen();
  battle_panel_mode = panel_creature_status;
  pause_message();
}

// Gathers the creatures around the first target, draws up to five of them, checks that the bolt
// can reach the first target, and only then strikes along the chain. Nobody is hurt before that
// check.
void cast_chain_lightning(int first_target) {
  const int caster = caster_or_none();
  if (caster < 0 || !is_creature_index(first_target)) return;
  const BattleCreature &t = battle_creatures[first_target];

  int candidates[chain_candidate_capacity];
  int n = 0;
  candidates[n++] = first_target;
  // Twelve squares each way, from 6 before the target to 5 beyond. Neither side nor caster is
  // tested, so friends within reach are candidates too.
  for (int sy = t.y - 6; sy <= t.y + 5; ++sy)
    for (int sx = t.x - 6; sx <= t.x + 5; ++sx) {
      const int c = battle_creature_at(sx, sy, -1);
      if (c != -1 && n < chain_candidate_capacity) candidates[n++] = c;
    }

  // k different entries of 1..n-1, in the order drawn; a pick that keeps
  // drawing taken entries takes the first entry not yet taken.
  const int k = n > chain_length ? chain_length : n - 1;
  int chain[chain_length];
  bool taken[chain_candidate_capacity] = {};
  for (int j = 0; j < k; ++j) {
    // Entry 0, the first target, is never drawn: with n = 4 the pick is 1, 2 or 3. When n is 1, k
    // is 0 and random(0) is not reached.
    int pick = random(n - 1) + 1;
    for (int draws = 1; taken[pick] && draws < chain_redraw_limit; ++draws) pick = random(n - 1) + 1;
    // This scan must find a free entry, because k is at most n - 1 and fewer than k are taken at
    // this point.
    if (taken[pick])
      for (pick = 1; taken[pick]; ++pick) {
      }
    taken[pick] = true;
    chain[j] = candidates[pick];
  }

  const BattleCreature &c = battle_creatures[caster];
  // A probe result of -1 means the way is blocked: the bolt is shown ending at the stopping
  // square, and the spell ends without damage.
  if (animate_missile(c.x * 32, c.y * 32, t.x * 32, t.y * 32, flight_path_probe) == -1) {
    centre_battle_camera(path_stop_x, path_stop_y);
    draw_battle_screen();
    game.play_sound(sound_lightning);
    battle_view.animate_lightning(caster, path_stop_x, path_stop_y, SPELL_LIGHTNING);
    draw_battle_screen();
    return;
  }
  game.play_sound(sound_lightning);
  battle_view.animate_lightning(caster, t.x, t.y, SPELL_CHAIN_LIGHTNING);
  inflict_spell_damage(SPELL_CHAIN_LIGHTNING, first_target);
  draw_battle_screen();
  int previous = first_target;
  for (int j = 0; j < k; ++j) {
    const int next = chain[j];
    // A creature out of line is passed over without breaking the chain. If A cannot reach B, the
    // next try is from A to C, as previous moves on only after a strike.
    if (has_line_of_fire(previous, next) != 1) continue;
    game.play_sound(sound_lightning);
    battle_view.animate_lightning(previous, battle_creatures[next].x, battle_creatures[next].y,
                                  SPELL_CHAIN_LIGHTNING);
    inflict_spell_damage(SPELL_CHAIN_LIGHTNING, next);
    if (game_over_flag == game_is_over) return;
    draw_battle_screen();
    previous = next;
  }
}

void cast_flame_wave(int direction, int spell) {
  const int caster = caster_or_none();
  if (caster < 0) return;
  const int kept_context = context_mode;
  // Set for the whole wave and put back at the end; the loop leaves by break, not return, so that
  // this happens.
  context_mode = context_compose_only;
  int cx = battle_creatures[caster].x, cy = battle_creatures[caster].y;
  for (int step = 0; step < flame_wave_steps; ++step) {
    // The step comes before the hit, so the first front's middle lies one square away from the
    // caster.
    const Square next = square_in_direction(cx, cy, direction);
    cx = next.x;
    cy = next.y;
    const int sx = (cx - battle_camera.x) * 32, sy = (cy - battle_camera.y) * 32;
    // Recentres when the front nears or leaves the edge of the view: 20 squares right of the
    // camera is 640, above 608.
    if (sy > 352 || sy < 32 || sx < 32 || sx > 608) {
      centre_battle_camera(cx, cy);
      draw_battle_screen();
    }
    // Only the middle square can stop the wave; a blocked side square does not.
    if (!is_square_free(cx, cy, 0)) break;
    draw_battle_screen();
    Square front[3];
    const int count = flame_front(cx, cy, direction, front);
    battle_view.draw_flame_wave_front(front, count);
    for (int k = 0; k < count; ++k) hit_square(front[k].x, front[k].y, spell);
    battle_rest(flame_wave_wait_ms);
  }
  context_mode = kept_context;
}

void cast_heatburst(int spell) {
  const int caster = caster_or_none();
  if (caster < 0) return;
  game.play_sound(sound_storm);
  battle_view.animate_heatburst(caster);
  // Row by row around the caster; 5, the caster's own square, is left out.
  static const int around[] = {7, 8, 9, 4, 6, 1, 2, 3};
  // Copied before the first hit, so the ring stays in place whatever the hits do to the caster.
  const int x = battle_creatures[caster].x, y = battle_creatures[caster].y;
  for (int d : around) {
    const Square s = square_in_direction(x, y, d);
    hit_square(s.x, s.y, spell);
  }
}

void cast_blizzard(int x, int y) {
  const int caster = caster_or_none();
  if (caster < 0) return;
  // Only the missile is launched from here, between square corners in pixels; this function
  // inflicts no damage itself.
  animate_spell_missile(SPELL_BLIZZARD, battle_creatures[caster].x * 32, battle_creatures[caster].y * 32, x * 32,
                        y * 32);
}

void cast_mass_wound(int caster, int spell) {
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    // A creature under Reality Ripple is passed over just like a dead one.
    if (!are_hostile(caster, i) || c.dead != 0 || c.effects[SPELL_REALITY_RIPPLE] != 0) continue;
    // Rolled anew for each enemy: 0 to 7 strikes, 8 and 9 spare it.
    if (random(10) >= mass_wound_struck_of_ten) continue;
    // A hidden creature is struck without moving the camera, which would show where it stands.
    if (is_creature_hidden(i) == 0) {
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
    }
    game.play_sound(sound_hit);
    if (spell == SPELL_MASS_WOUND) inflict_spell_damage(SPELL_MASS_WOUND, i);
    battle_rest(mass_wound_wait_ms);
  }
  battle_panel_mode = panel_creature_status;
}

void cast_prismatic_spray(int x, int y, int show_ray) {
  const int caster = caster_or_none();
  const int side = caster >= 0 ? battle_creatures[caster].side : side_party;
  draw_battle_screen();
  if (show_ray == 1 && caster >= 0) {
    battle_view.animate_gaze_ray(battle_creatures[caster].x, battle_creatures[caster].y, x, y, 0);
    draw_battle_screen();
  }
  // Stays at 1 as long as no ray has counted as taking effect; the test after the loop reads it
  // that way.
  prismatic_spray_counter = 1;
  // Three or four rays, each drawn independently, so the same effect can come twice.
  const int rays = 3 + random(2);
  for (int r = 0; r < rays; ++r) {
    const int e = random(11);
    // Looked up again for each ray, since an earlier one may have killed or moved the target.
    const int c = battle_creature_at(x, y, -1);
    if (e == wound_ray) {
      if (c != -1) apply_beneficial_spell(x, y, SPELL_CAUSE_SERIOUS_WOUND);
      battle_panel_mode = panel_empty;
      prismatic_spray_counter += 1;
      continue;
    }
    if (c == -1) continue;
    apply_hostile_spell(side, c, prismatic_rays[e], hostile_loud);
    // The spray follows a creature that blinked away.
    if (e == blink_ray) {
      // Later rays and the closing message use the new square as well.
      x = battle_creatures[c].x;
      y = battle_creatures[c].y;
    }
  }
  const int c = battle_creature_at(x, y, -1);
  if (prismatic_spray_counter == 1 && c != -1) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s resists the spell!", battle_creatures[c].name);
    show_battle_message(format_buffer);
    pause_message();
    show_battle_message("");
  }
  // Back to 0, so later spells do not find the spray's count.
  prismatic_spray_counter = 0;
}
