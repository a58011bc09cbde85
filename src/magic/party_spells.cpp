// Spells with routines of their own: two creatures swap squares, the
// caster's friends healed, cured or dispelled, and the party's jump across
// the level or its isle.
#include "magic/party_spells.h"

#include <algorithm>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/worn_effects.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/world_maps.h"
#include "magic/battle_spell_moves.h"
#include "magic/lasting_states.h"
#include "magic/magic_view.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/party_step.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/key_codes.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"
#include "world_data/level_numbers.h"

namespace {

// Added to the resistance roll for a creature of the caster's side. It lifts the roll to at least
// 100, so a resistance of 100 or less cannot stop the spell.
constexpr int own_side_bonus = 100;
constexpr int party_slots = 8;
// The same numbers index both a battle creature's effects and a member's status, so one list
// serves both arrays in the mass cure.
constexpr int16_t cured_slots[] = {SPELL_CONFUSE_MONSTER, STATUS_STUNNED, STATUS_CONFUSED, SPELL_SLEEP,
                                   STATUS_STUN_MONSTER, STATUS_PANICKING, STATUS_DISEASED};

void clear_line() { show_battle_message(""); }

// Whoever is active counts as the caster. The index may be invalid, so the spells that need a
// caster test it with is_creature_index before anything reads its side.
int caster() { return active_creature; }

bool is_friend(int i) { return are_hostile(caster(), i) == 0; }

// The resistance roll of Transfer: a creature of the caster's side never resists.
bool resists(int creature) {
  int roll = random(100);
  if (battle_creatures[creature].side == battle_creatures[caster()].side) roll += own_side_bonus;
  // Resisting needs a roll below the resistance: at 30, a roll of 29 resists and a roll of 30 lets
  // the spell through.
  if (roll >= resistance_value(creature, HARM_MAGIC)) return false;
  std::snprintf(format_buffer, sizeof format_buffer, "%s resists the spell!", battle_creatures[creature].name);
  show_battle_message(format_buffer);
  pause_message();
  return true;
}

// Rolled anew for each creature healed. With mana_usage 4 and a random part of 2 it gives 4 * 3 *
// 17 = 204.
int heal_amount() { return mana_usage * 3 * (15 + random(5)); }

void mass_heal_in_battle() {
  for (int i = 0; i < battle_creature_count; ++i) {
    BattleCreature &c = battle_creatures[i];
    // Full health is skipped here, so the missing amount below is above zero for whoever gets the
    // message, sound and animation.
    if (c.dead != 0 || c.effects[SPELL_REALITY_RIPPLE] != 0 || !is_friend(i) || c.hit_points >= c.max_hit_points)
      continue;
    const int missing = c.max_hit_points - c.hit_points;
    // Capped at what is missing, so the animation shows the points really gained: at 90 of 100, a
    // roll of 180 heals and shows 10.
    const int shown = std::min(heal_amount(), missing);
    c.hit_points += shown;
    if (is_creature_hidden(i) == 0) {
      centre_battle_camera(c.x, c.y);
      draw_battle_screen();
    }
    std::snprintf(format_buffer, sizeof format_buffer, "%s is being healed.", c.name);
    show_battle_message(format_buffer);
    game.play_sound(sound_healing);
    // Squares are 32 pixels wide and 16 more reaches the middle: three squares right of the camera
    // is 3 * 32 + 16 = 112. The position is relative to battle_camera, so any centring has to come
    // first.
    battle_view.animate_healing((c.x - battle_camera.x) * 32 + 16, (c.y - battle_camera.y) * 32 + 16, i, shown);
  }
  // The loop may have left the camera on the last creature healed; this brings the view back to
  // the caster.
  centre_camera_on_active();
  clear_line();
  pause_message_short();
}

// No friend test is needed here, as only the party's own slots are walked. The sound and the panel
// redraw come once, after the loop, even if nobody was hurt.
void mass_heal_outside() {
  for (int m = 0; m < party_slots; ++m) {
    Character &member = characters[m];
    if (member.dead != 0 || member.hit_points >= member.max_hit_points) continue;
    member.hit_points = std::min(member.hit_points + heal_amount(), member.max_hit_points);
    std::snprintf(format_buffer, sizeof format_buffer, "%s is being healed.", member.name);
    add_message(format_buffer);
  }
  game.play_sound(sound_healing);
  draw_party_panel(0);
}

// The levels of the other planes, where no portal opens.
bool on_another_plane(int level) {
  return level == level_hell_1 || level == level_hidden_tomb || (level >= level_finale_1 && level <= level_finale_9) ||
         (level >= level_odd_alku && level <= level_odd_5);
}

// The quiet mode must be set before change_level runs. Afterwards the mode is context_none,
// whatever it was before.
void travel_to(int level) {
  context_mode = context_quiet_level_change;
  change_level(level);
  context_mode = context_none;
}

// The cursor's cell after a direction key; held on the map.
bool move_cursor(int key, int &cx, int &cy) {
  int dx = 0, dy = 0;
  switch (key) {
    case key_code_north: dy = -1; break;
    case key_code_south: dy = 1; break;
    case key_code_west: dx = -1; break;
    case key_code_east: dx = 1; break;
    case key_code_north_west: dx = -1, dy = -1; break;
    case key_code_north_east: dx = 1, dy = -1; break;
    case key_code_south_west: dx = -1, dy = 1; break;
    case key_code_south_east: dx = 1, dy = 1; break;
    // False tells the caller that the key was no direction; the cursor is untouched and the key
    // may mean something else.
    default: return false;
  }
  // Each axis is held by itself, so a diagonal slides along the edge: north-west from (0, 5) gives
  // (0, 4).
  cx = std::clamp(cx + dx, 0, level_playable_side - 1);
  cy = std::clamp(cy + dy, 0, level_playable_side - 1);
  return true;
}

int width_of(int creature) { return covers_two_squares(battle_creatures[creature].size) ? 2 : 1; }

// The mover would stand whole on (x, y): its squares on the field, free of
// obstacles and of every creature but the two that swap.
bool lands_whole(int mover, int other, int x, int y) {
  // A wide creature covers x and x + 1 on the same row, so both squares are tested.
  for (int k = 0; k < width_of(mover); ++k) {
    if (!is_square_free(x + k, y, 0)) return false;
    const int there = battle_creature_at(x + k, y, mover);
    if (there != -1 && there != other) return false;
  }
  return true;
}

// Two creatures of one square each always swap; a wider one only when both
// land whole and apart.
bool swap_fits(int a, int b) {
  const BattleCreature &ca = battle_creatures[a], &cb = battle_creatures[b];
  const int wa = width_of(a), wb = width_of(b);
  if (wa == 1 && wb == 1) return true;
  if (!lands_whole(a, b, cb.x, cb.y) || !lands_whole(b, a, ca.x, ca.y)) return false;
  // After the swap a starts at cb.x and b at ca.x, and the two spans must not meet. If a is two
  // wide at x 4 and b one wide at x 3, a would cover 3 and 4 while b lands on 4, so the swap is
  // refused.
  const bool overlap = ca.y == cb.y && cb.x < ca.x + wb && ca.x < cb.x + wa;
  return !overlap;
}

}  // namespace

void cast_transfer(int x1, int y1, int x2, int y2) {
  if (!is_creature_index(caster())) return;
  const int a = battle_creature_at(x1, y1, -1);
  const int b = battle_creature_at(x2, y2, -1);
  if (a == -1 || b == -1 || a == b) return;
  // Both must fail to resist. Once the first resists, the second is not rolled, and neither moves.
  if (resists(a) || resists(b)) return;
  BattleCreature &ca = battle_creatures[a];
  BattleCreature &cb = battle_creatures[b];
  if (!swap_fits(a, b)) return;
  std::swap(ca.x, cb.x);
  std::swap(ca.y, cb.y);
  std::snprintf(format_buffer, sizeof format_buffer, "%s swaps position with %s.", ca.name, cb.name);
  draw_battle_screen();
  show_battle_message(format_buffer);
  pause_message();
  draw_battle_screen();
}

// In battle without a valid active creature nothing happens; it does not fall back to healing the
// party as outside.
void cast_mass_heal() {
  if (battle_flag != 0) {
    if (is_creature_index(caster())) mass_heal_in_battle();
    return;
  }
  mass_heal_outside();
}

// Works only in battle, on the caster's living friends. The slots are set to zero outright, with
// no roll.
void cast_mass_cure() {
  if (battle_flag == 0 || !is_creature_index(caster())) return;
  for (int i = 0; i < battle_creature_count; ++i) {
    BattleCreature &c = battle_creatures[i];
    if (c.dead != 0 || !is_friend(i)) continue;
    for (int16_t slot : cured_slots) c.effects[slot] = 0;
    c.bleeding = 0;
    // The member's own counters go too; its lasting states stay.
    if (i < party_body_count)
      for (int16_t slot : cured_slots) characters[i].status[slot] = 0;
  }
  draw_battle_screen();
  pause_message_short();
}

void cast_mass_dispel() {
  if (battle_flag == 0) {
    // Outside battle the index is a party slot; in the battle loop below the same argument is a
    // creature index.
    for (int m = 0; m < party_slots; ++m)
      if (characters[m].dead == 0) dispel_character(m, SPELL_MASS_DISPEL);
    redraw_screen(0);
    return;
  }
  if (!is_creature_index(caster())) return;
  const int side = battle_creatures[caster()].side;
  // The caster's friends, and those a Charm has turned against it.
  for (int i = 0; i < battle_creature_count; ++i)
    if (is_friend(i) || battle_creatures[i].initial_side == side) dispel_character(i, SPELL_MASS_DISPEL);
  draw_battle_screen();
  pause_message_short();
}

// Runs its own key loop until Esc cancels or Enter lands on an allowed cell. Looking at the other
// map really changes current_level, so the starting level is kept for the way back.
void cast_gate_travel() {
  const int start = current_level;
  int cx = party_x, cy = party_y;
  const int world = is_world_map_level(current_level) ? 1 : 0;
  if (world == 0 && on_another_plane(current_level)) {
    add_message(
        "You seem to be unable to open the portal since you are on another plane of existence other than the "
        "one referred to as 'the real plane'.");
    redraw_screen(0);
    return;
  }
  for (;;) {
    draw_gate_travel_map(world, cx, cy);
    const int key = read_key();
    if (key == key_code_esc) {
      // Cancelling on the isle map has to load the starting level again, or the party would stay
      // on the isle.
      if (current_level != start) travel_to(start);
      redraw_screen(0);
      return;
    }
    if (key == key_code_space) {
      // Space toggles between the starting level and its isle map; cast on a world map, it does
      // nothing. The cursor keeps its coordinates across the change.
      if (world == 0) travel_to(current_level == current_isle_map() ? start : current_isle_map());
      continue;
    }
    if (move_cursor(key, cx, cy)) continue;
    if (key == key_code_enter) {
      // The target must be unblocked and already explored on the level now loaded. Otherwise the
      // message appears and the loop goes on with the cursor where it was.
      if (bump_cell(cx, cy, 1) == 0 && explored_cells[cell_index(cx, cy)] != 0) {
        party_x = cx;
        party_y = cy;
        add_message("Blink!");
        redraw_screen(0);
        return;
      }
      message_box("You can't teleport to that location.");
      wait_key(1);
    }
  }
}
