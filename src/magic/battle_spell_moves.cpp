// The spells in battle whose effect the dispatch carries out itself:
// teleports, walls, mud, the ball lightning and food.
#include "magic/battle_spell_moves.h"

#include <cstdio>

#include "base/battle_switches.h"
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/monster_targeting.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/worn_effects.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

// Lifts the roll from 0..99 to 100..199, so a creature on the caster's side resists only with a
// resistance above 100.
constexpr int own_side_bonus = 100;
// The grounds that Land To Mud soaks; every other tile stays.
constexpr int soaking_grounds[] = {0, 33, 264, 162};

void clear_line() { show_battle_message(""); }

// "Blink!" after a creature has moved.
void show_blink() {
  // Drawn before the message, so the creature already stands on its new square while the game
  // waits.
  draw_battle_screen();
  show_battle_message("Blink!");
  pause_message();
  clear_line();
}

// An imprisoned creature that moves leaves its empty prison behind.
void leave_prison(int creature) {
  BattleCreature &c = battle_creatures[creature];
  if (c.effects[SPELL_IMPRISON] == 0) return;
  c.effects[SPELL_IMPRISON] = 0;
  add_battlefield_object(c.x, c.y, object_prison);
}

void move_creature(int creature, Square s) {
  // Must come before the coordinates change, because the empty prison is placed on the square the
  // creature still holds.
  leave_prison(creature);
  battle_creatures[creature].x = s.x;
  battle_creatures[creature].y = s.y;
}

bool soaks(int tile) {
  for (int g : soaking_grounds)
    if (tile == g) return true;
  return false;
}

// The turn goes to the ball just made: the loop gives the entry after
// turn_index the next turn and comes back to the caster's place after it.
void hand_turn_to(int ball) {
  // Saved before turn_index is overwritten below; otherwise the caster's place in the order would
  // be lost.
  ball_lightning_return_turn = turn_index;
  battle_panel_mode = panel_creature_status;
  for (int p = 0; p < battle_creature_count; ++p)
    if (initiative_list[p].creature == ball) {
      // One less because the loop moves on first: a ball at entry 3 needs 2, and one at entry 0
      // needs -1.
      turn_index = p - 1;
      return;
    }
}

}  // namespace

int square_takes_creature(int creature, int x, int y) {
  // A wide creature takes x and x + 1. It does not block itself: from (5, 5) it can move to (6, 5)
  // if (7, 5) is free. An invalid index counts as one square wide.
  const int width = is_creature_index(creature) && covers_two_squares(battle_creatures[creature].size) ? 2 : 1;
  for (int k = 0; k < width; ++k)
    if (!is_square_free(x + k, y, 0) || battle_creature_at(x + k, y, creature) != -1) return 0;
  return 1;
}

void teleport_caster_to(Square s) {
  const int caster = active_creature;
  // A refused square ends the spell silently, with the caster and any prison untouched.
  if (!is_square_free(s.x, s.y, 1) || !square_takes_creature(caster, s.x, s.y)) return;
  move_creature(caster, s);
  // Sight is worked out from the new square, so this follows the move and precedes the redraw.
  mark_visible_cells_for(caster);
  show_blink();
}

void teleport_creature(int creature) {
  // -1 means there is no creature to move, and it must not reach the array lookup.
  if (creature == -1) return;
  BattleCreature &t = battle_creatures[creature];
  int roll = random(100);
  if (t.side == battle_creatures[active_creature].side) roll += own_side_bonus;
  // The lower the roll, the likelier the refusal: with a resistance of 30 an enemy resists on 0 to
  // 29.
  if (roll < resistance_value(creature, HARM_MAGIC)) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s resists the spell!", t.name);
    show_battle_message(format_buffer);
    pause_message();
    return;
  }
  // Sets the reach for the destination cursor that opens next.
  target_range = 100;
  const Square s = choose_battle_target(cursor_plain, 0, -1, -1);
  battle_panel_mode = panel_empty;
  // An x of -1 means no square was chosen. A bad choice is not asked for again; the spell just
  // ends.
  if (s.x == -1 || !is_square_free(s.x, s.y, 1) || !square_takes_creature(creature, s.x, s.y)) return;
  move_creature(creature, s);
  show_blink();
}

void raise_wall_line(Square s, int type) {
  // The cursor reports the direction here; nothing else may find it there.
  const int direction = context_mode;
  context_mode = context_none;
  const int x = s.x, y = s.y;
  Square line[3];
  // 1 is upright, 2 falls to the right, 3 falls to the left, and any other value lies flat.
  // Direction 2 at (10, 10) gives (9, 9), (10, 10) and (11, 11).
  switch (direction) {
    case 1:
      line[0] = {x, y - 1}, line[1] = {x, y}, line[2] = {x, y + 1};
      break;
    case 2:
      line[0] = {x - 1, y - 1}, line[1] = {x, y}, line[2] = {x + 1, y + 1};
      break;
    case 3:
      line[0] = {x + 1, y - 1}, line[1] = {x, y}, line[2] = {x - 1, y + 1};
      break;
    default:
      line[0] = {x, y}, line[1] = {x - 1, y}, line[2] = {x + 1, y};
      break;
  }
  for (const Square &q : line) add_battlefield_object(q.x, q.y, type);
}

void turn_land_to_mud(int x, int y) {
  // A centre of (10, 10) soaks 7 to 12 both ways. The field test comes before the tile is read, so
  // squares beyond the edge are skipped.
  for (int sx = x - 3; sx <= x + 2; ++sx)
    for (int sy = y - 3; sy <= y + 2; ++sy)
      if (on_battlefield(sx, sy) && soaks(battle_tile_at(sx, sy))) set_battle_tile(sx, sy, tile_mud);
  // Rendered once after all the tiles are set, so the mud shows in the background.
  battle_view.render_battle_background();
}

void make_ball_lightning(Square s) {
  // A taken square is swapped for a free one nearby; an x of -1 afterwards means there was none.
  if (!is_square_free(s.x, s.y, 1)) s = find_free_square_near(s.x, s.y, 0);
  clear_line();
  if (s.x == -1) {
    battle_panel_mode = panel_creature_status;
    return;
  }
  const int slot = alloc_creature_slot();
  // With no creature slot left the spell ends without a ball, and only the panel is put back.
  if (slot < 0) {
    battle_panel_mode = panel_creature_status;
    return;
  }
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  battle_view.animate_materialise(kind_ball_lightning, s.x, s.y);
  battle_creatures[slot].template_ = kind_ball_lightning;
  spawn_creature(slot, s.x, s.y, side_party_ally, kind_ball_lightning, spawn_joining);
  draw_battle_screen();
  choose_ai_target(slot);
  // The mana spent is kept on the ball itself, as mana_usage is shared and changes with later
  // spells.
  battle_creatures[slot].effects[STATUS_BALL_POWER] = mana_usage;
  // Comes last because it searches the initiative list for the ball, which must have been spawned
  // by then.
  hand_turn_to(slot);
}

void create_food() {
  const int caster = active_creature;
  // With a mana_usage of 3 and a die of 4 this makes 3 * 4 + 1 = 13 items; each is then drawn as
  // ration or loaf on its own.
  const int n = mana_usage * (1 + random(6)) + 1;
  for (int k = 0; k < n; ++k) {
    const char *food = random(2) == 0 ? "Food ration" : "Loaf of bread";
    // What does not fit is lost.
    add_item_by_names(caster, food, food);
  }
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  std::snprintf(format_buffer, sizeof format_buffer, "%s's backpack feels heavier.", battle_creatures[caster].name);
  show_battle_message(format_buffer);
  pause_message();
}
