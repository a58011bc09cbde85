// Magic missiles and thrown things that settle where they end: the flight,
// the miss rule of darts and bolts, what lands or bursts where the flight
// ends, and the explosion of a ball over its 3 x 3 squares.
#include "battle/spell_missile.h"

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/flight_path.h"
#include "battle/hit_conditions.h"
#include "battle/spell_damage.h"
#include "battle/summons.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"
#include "world_data/tile_table.h"

#include <vector>

namespace {

// Arrival is tested against a box 33 pixels wide around the target, so steps of 8 cannot jump over
// it.
constexpr double spell_missile_step_pixels = 8.0;
constexpr int trail_length = 6;
constexpr int imp_kind = 102;
constexpr int spore_cloud_wait_ms = 100;
// The flight is never longer than the field's diagonal; the bound only
// guards against corners that never meet.
constexpr int spell_flight_step_bound = 4096;

// SPELL_ANGLED_COLD_BALL is not counted here: on reaching its target it hurts only the creature on
// that square, and it bursts as a SPELL_COLD_BALL only when stopped on the way.
int is_ball(int kind) { return kind == SPELL_FIREBALL || kind == SPELL_COLD_BALL || kind == SPELL_SHOCK_BALL; }

// Only the launch sound is left out for these kinds; the sound at the end of the flight still
// plays.
int flies_silently(int kind) {
  return kind == thrown_boulder || kind == thrown_head || kind == thrown_backpack_item || kind == SPELL_ANGLED_COLD_BALL;
}

// Only terrain whose missile word is exactly 1 lets a spell missile through.
int terrain_stops_spell_missile(int x, int y) {
  // The battlefield test must come first, since it keeps squares off the field out of the tile
  // lookup.
  return !on_battlefield(x, y) || blocks[checked_block_id(battle_tile_at(x, y))].missiles_pass != 1;
}

// Null unless a party body is acting and the thrown slot lies inside the backpack, so callers must
// test the result before touching the slot.
Character *thrower_record() {
  if (active_creature < 0 || active_creature >= party_body_count) return nullptr;
  if (thrown_item_slot < 0 || thrown_item_slot >= backpack_size) return nullptr;
  return &characters[active_creature];
}

// The thrown item put down on the square; it leaves the backpack.
void land_thrown_item(Square at) {
  Character *thrower = thrower_record();
  if (!thrower || is_empty_item(thrower->backpack[thrown_item_slot])) return;
  // The drop reads the item out of the slot, so the slot may be emptied only afterwards.
  drop_item_on_ground(thrower->backpack[thrown_item_slot], at.x, at.y);
  clear_backpack_slot(*thrower, thrown_item_slot);
}

// A dart or bolt misses one time in a hundred per whole square it flew.
void dart_or_bolt_reaches(int kind, int target, double x1, double y1, double x2, double y2) {
  // The factor is 1/32, turning pixels into squares of 32. A straight flight of 160 pixels gives
  // 5, so a roll below 5 misses; under 32 pixels the chance is 0.
  if (random(100) < truncate_to_int(distance(x1, y1, x2, y2) * 0.03125)) {
    const char *text = is_dart(kind) ? "The dart misses." : "The bolt misses.";
    // The index is checked before the creature record is read. An imp changes only the wording,
    // not the chance.
    if (active_creature >= first_monster_record && is_creature_index(active_creature) &&
        battle_creatures[active_creature].template_ == imp_kind)
      text = "The imp misses.";
    show_battle_message(text);
    pause_message();
    return;
  }
  inflict_spell_damage(kind, target);
}

// A poison spore bursting: clouds over the 5 x 5 squares round T but for
// the corners, the 3 x 3 first (column by column), then the four arms.
void spread_spore_clouds(Square t) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) add_battlefield_object(t.x + dx, t.y + dy, object_poison_cloud);
  const int arms[4][2] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}};
  for (const auto &arm : arms)
    for (int k = -1; k <= 1; ++k) {
      // The arm's zero coordinate is the one k spreads along: {0, -2} covers x from t.x - 1 to t.x
      // + 1 on row t.y - 2. Four arms of 3 and the block of 9 make 21 squares.
      int x = t.x + arm[0] + (arm[0] == 0 ? k : 0);
      int y = t.y + arm[1] + (arm[1] == 0 ? k : 0);
      add_battlefield_object(x, y, object_poison_cloud);
    }
  draw_battle_screen();
  battle_rest(spore_cloud_wait_ms);
}

// Here a missile that fell short takes effect on the square that stopped it. A dart or bolt is
// only drawn ending at its head and hurts nobody. Boulders, spores and backpack items match no
// branch; the caller has already put down an item that lands.
void stopped_missile_ends(int kind, Square at, const SpellMissileFrame &frame) {
  if (is_ball(kind)) {
    explode_ball(at.x, at.y, kind);
  } else if (kind == SPELL_ANGLED_COLD_BALL) {
    explode_ball(at.x, at.y, SPELL_COLD_BALL);
  } else if (kind == thrown_head) {
    summon_creature_at(at.x, at.y);
  } else if (kind == SPELL_BLIZZARD) {
    animate_shrapnel(at.x, at.y);
  } else if (is_dart_or_bolt(kind)) {
    battle_view.animate_missile_spell(truncate_to_int(frame.head_x) - battle_camera.x * battle_square_pixels,
                                      truncate_to_int(frame.head_y) - battle_camera.y * battle_square_pixels, kind);
  }
}

// Balls, backpack items and spores are settled first because they act whether or not a creature
// stands on the square. The other kinds need a creature to hurt, apart from the Blizzard missile,
// which still throws its shrapnel. The start and end points serve only the miss roll of darts and
// bolts.
void arrived_missile_ends(int kind, Square t, double x1, double y1, double x2, double y2) {
  int c = battle_creature_at(t.x, t.y, -1);
  if (is_ball(kind)) {
    explode_ball(t.x, t.y, kind);
    return;
  }
  if (kind == thrown_backpack_item) {
    Character *thrower = thrower_record();
    if (!thrower || is_empty_item(thrower->backpack[thrown_item_slot])) return;
    drop_item_on_ground(thrower->backpack[thrown_item_slot], t.x, t.y);
    // The item lies on the ground by now, hit or miss. Its slot is cleared only after the damage,
    // so the item can still be read from the backpack while the damage is worked out.
    if (c != -1 && throw_hits_creature == 1) {
      battle_panel_mode = panel_empty;
      inflict_spell_damage(thrown_backpack_item, c);
      battle_panel_mode = panel_creature_status;
    }
    clear_backpack_slot(*thrower, thrown_item_slot);
    return;
  }
  if (kind == thrown_spore) {
    spread_spore_clouds(t);
    return;
  }
  if (c == -1) {
    if (kind == SPELL_BLIZZARD) {
      game.play_sound(sound_explosion);
      animate_shrapnel(t.x, t.y);
    }
    return;
  }
  battle_panel_mode = panel_empty;
  if (kind == thrown_head) {
    // The position is copied before the damage, so the summons uses the place where the creature
    // stood whatever the damage does to its record.
    Square at = {battle_creatures[c].x, battle_creatures[c].y};
    inflict_spell_damage(thrown_head, c);
    summon_creature_at(at.x, at.y);
  } else if (kind == SPELL_BLIZZARD) {
    game.play_sound(sound_explosion);
    inflict_spell_damage(SPELL_BLIZZARD, c);
    animate_shrapnel(t.x, t.y);
  } else if (is_dart_or_bolt(kind)) {
    dart_or_bolt_reaches(kind, c, x1, y1, x2, y2);
  } else {
    inflict_spell_damage(kind, c);
  }
  battle_panel_mode = panel_creature_status;
}

}  // namespace

int is_dart(int kind) { return kind == SPELL_FIRE_DART || kind == SPELL_COLD_DART || kind == SPELL_SHOCK_DART; }

int is_dart_or_bolt(int kind) {
  return is_dart(kind) || kind == SPELL_FIREBOLT || kind == SPELL_COLD_BOLT || kind == SPELL_SHOCK_BOLT;
}

// Flies the missile step by step, then hands over to stopped_missile_ends or arrived_missile_ends.
// Coordinates are background pixels of square corners, while the head travels from centre to
// centre.
int animate_spell_missile(int kind, double x1, double y1, double x2, double y2) {
  SpellMissileFrame frame{};
  frame.kind = kind;
  frame.head_x = x1 + 16;
  frame.head_y = y1 + 16;
  for (TrailPoint &p : frame.trail) init_unset_point(p);
  double d = distance(x1, y1, x2, y2);
  // With start and target the same, the step is zero instead of a division by zero, and the first
  // pass already counts as arrival. For a target 96 pixels right and 128 down, d is 160 and the
  // step is (4.8, 6.4); the head enters the target box on step 18.
  double step_x = d == 0 ? 0 : (x2 - x1) / d * spell_missile_step_pixels;
  double step_y = d == 0 ? 0 : (y2 - y1) / d * spell_missile_step_pixels;

  battle_panel_mode = panel_empty;
  draw_battle_screen();
  draw_battle_message_panel(0);
  Square now = no_square;
  // The square before the stopping one; none until the flight has seen one.
  Square last = {0, 0};
  bool has_last = false;
  if (!flies_silently(kind)) game.play_sound(sound_spell_launch);
  battle_view.begin_flight(battle_view_rows);

  bool camera_moved = false, arrived = false, stopped = false;
  bool item_stays = false;  // a wall stops a thrown item: it stays in the backpack
  for (int steps = 0; !arrived && !stopped; ++steps) {
    frame.head_x += step_x;
    frame.head_y += step_y;
    now = {pixel_square(frame.head_x), pixel_square(frame.head_y)};
    // The camera jumps at most once per flight, straight to the target. The flight picture is
    // renewed because the screen behind the missile has been redrawn.
    if (!camera_moved && head_near_view_edge(frame.head_x, frame.head_y)) {
      camera_moved = true;
      centre_battle_camera(truncate_to_int(x2) / battle_square_pixels, truncate_to_int(y2) / battle_square_pixels);
      draw_battle_screen();
      battle_view.renew_flight_picture();
    }
    // The trail remembers only the steps drawn inside the view's rows.
    const int view_row = truncate_to_int(frame.head_y) - battle_camera.y * battle_square_pixels;
    if (0 < view_row && view_row < battle_view_rows) {
      for (int i = 0; i + 1 < trail_length; ++i) frame.trail[i] = frame.trail[i + 1];
      frame.trail[trail_length - 1] = {frame.head_x, frame.head_y};
    }
    battle_view.draw_spell_missile_step(frame);
    if (x2 - 1 < frame.head_x && frame.head_x < x2 + 32 && y2 - 1 < frame.head_y && frame.head_y < y2 + 32) {
      game.play_sound(sound_hit);
      arrived = true;
    }
    // This runs before last is updated, so last stays on the square before the blocking terrain,
    // where a thrown item can land.
    if (terrain_stops_spell_missile(now.x, now.y)) stopped = true;
    if (!has_last || now.x != last.x || now.y != last.y) {
      if (!stopped) {
        last = now;
        has_last = true;
      }
      // Walls are looked up only on entering a new square.
      if (has_object(now.x, now.y, object_wall)) {
        stopped = true;
        item_stays = true;
      }
    }
    // Running out of steps counts as arrival, so the effect still falls on the target square.
    if (steps >= spell_flight_step_bound) arrived = true;
  }
  battle_view.end_flight();

  // One step can set both flags, when the target square itself blocks missiles; being stopped then
  // wins.
  if (stopped) {
    if (kind == thrown_backpack_item && !item_stays) {
      Square at = last;
      // Blocked on its very first step, the item falls at the thrower's own feet.
      if (!has_last && is_creature_index(active_creature))
        at = {battle_creatures[active_creature].x, battle_creatures[active_creature].y};
      land_thrown_item(at);
    }
    game.play_sound(sound_hit);
    battle_panel_mode = panel_empty;
    draw_battle_screen();
    battle_panel_mode = panel_creature_status;
    stopped_missile_ends(kind, now, frame);
    draw_battle_screen();
    return -1;
  }

  Square t = {truncate_to_int(x2) / battle_square_pixels, truncate_to_int(y2) / battle_square_pixels};
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  arrived_missile_ends(kind, t, x1, y1, x2, y2);
  return 0;
}

// Works in order: damage square by square, then webs, then divisions. It handles its own message,
// sound and redraw, so both flight endings can call it directly.
void explode_ball(int x, int y, int spell) {
  // One flag per creature index, so a creature found on several of the nine squares is hurt once.
  std::vector<char> hit(battle_creature_capacity, 0);
  std::vector<int> dividing;
  show_battle_message("The ball explodes!");
  game.play_sound(sound_explosion);
  battle_view.animate_ball_explosion((x - battle_camera.x) * battle_square_pixels + 16,
                                     (y - battle_camera.y) * battle_square_pixels + 16, spell);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int c = battle_creature_at(x + dx, y + dy, -1);
      if (c == -1 || hit[c]) continue;
      hit[c] = 1;
      battle_panel_mode = panel_empty;
      inflict_spell_damage(spell, c);
      battle_panel_mode = panel_creature_status;
      // Survivors that divide are only noted here. Dividing them inside the loop could put new
      // creatures on squares still to be visited, where the same ball would hurt them.
      if (test_creature_flag(c, "DIV") && battle_creatures[c].dead == 0) dividing.push_back(c);
    }
  // A ball that has decided the battle or the game ends with its hits.
  if (victory_flag == 1 || game_over_flag == 1) return;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) remove_web_at(x + dx, y + dy);
  battle_panel_mode = panel_empty;
  for (int c : dividing) divide_creature(c);
  battle_panel_mode = panel_nothing;
  draw_battle_screen();
  battle_panel_mode = panel_creature_status;
  pause_message();
}
