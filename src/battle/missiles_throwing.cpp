// Fighting at range: the party's shots and the monster rules' shots, the
// quiver filled from the backpack, the wielded weapon thrown and an item
// thrown from the backpack.
#include "battle/missiles_throwing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/command_support.h"
#include "battle/melee_resolution.h"
#include "battle/missile_flight.h"
#include "battle/sight_light.h"
#include "battle/spell_effect_links.h"
#include "battle/spell_missile.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/sound_ids.h"

namespace {

constexpr int stopped_flight_wait_ms = 100;
constexpr int monster_aim_wait_ms = 200;
constexpr int backpack_slots_walked = 60;
// Counted after the shot: a TAT monster with 4 or more points left pays 1 and may go on, one with
// 3 left loses them all.
constexpr int tat_keeps_points_from = 4;
constexpr int throw_range_cap = 10;  // a range above 9 becomes this

// Gives the top-left corner, which is what animate_missile expects; the flight adds 16 pixels
// itself to start from the middle of the square.
int square_pixel(int square) { return square * 32; }

// A shooter that cannot aim straight sends the missile to a neighbour of
// the square it chose; never off the field.
Square wandering_aim(Square aim) {
  // Each axis shifts by -1, 0 or 1 on its own draw, so one of the nine outcomes leaves the aim
  // where it was.
  int x = aim.x + random(3) - 1;
  int y = aim.y + random(3) - 1;
  // At the edge the clamp folds outside squares back: column 0 shifted by -1 is column 0 again.
  return {std::clamp(x, 0, battle_field_side - 1), std::clamp(y, 0, battle_field_side - 1)};
}

int aims_badly(const BattleCreature &c) { return c.is_confused() || c.effects[SPELL_BLUR_VISION] > 0; }

// Hands out the address of the count, so callers change the member's quiver directly. Whatever is
// not a bow counts as a crossbow, so the weapon class must be checked with is_missile_weapon_class
// first.
int *quiver_of(Character &m, int weapon_class) { return weapon_class == WEAPON_BOW ? &m.arrows : &m.bolts; }

// Pays the shot's cost from the turn's points; what the points cannot pay
// stays in shot_cost for the next turn. 1 when the shot is paid in full.
int pay_shot(BattleCreature &c) {
  // With 5 points against a cost of 7 the points drop to 0, 2 stay owed and the result is 0. Next
  // turn 5 points pay those 2, 3 remain and the result is 1.
  if (c.action_points >= c.shot_cost) {
    c.action_points = static_cast<int16_t>(c.action_points - c.shot_cost);
    c.shot_cost = 0;
    return 1;
  }
  c.shot_cost = static_cast<int16_t>(c.shot_cost - c.action_points);
  if (c.shot_cost <= 0) return 1;
  c.action_points = 0;
  return 0;
}

void face_square(BattleCreature &c, int x) {
  // A target in the creature's own column changes nothing, so it keeps looking the way it did.
  if (x < c.x) c.mirrored = 1;
  if (x > c.x) c.mirrored = 0;
}

void centre_on(const BattleCreature &c) { centre_battle_camera(c.x, c.y); }

// The flight of the arrow or bolt and what it meets where it comes down.
void shoot_at(int shooter, Square aim) {
  // Both firing forms end here, with the missile already taken and the cost already settled, so a
  // stopped flight or a miss gives nothing back. The panel is blanked for the flight and must be
  // set back to the status on both ways out.
  BattleCreature &s = battle_creatures[shooter];
  battle_panel_mode = panel_empty;
  face_square(s, aim.x);
  centre_on(s);
  draw_battle_screen();
  game.play_sound(sound_missile_shot);
  int flown = animate_missile(square_pixel(s.x), square_pixel(s.y), square_pixel(aim.x), square_pixel(aim.y),
                              flight_missile);
  // Walls and blocking tiles stop the flight, creatures on the way do not. Stopped, it never
  // reaches the aimed square, so nobody there is looked up or struck.
  if (flown == -1) {
    battle_panel_mode = panel_creature_status;
    centre_on(s);
    draw_battle_screen();
    battle_rest(stopped_flight_wait_ms);
    return;
  }
  // Looked up on the square where the missile comes down, not taken from the shooter's choice, so
  // an aim that wandered strikes whoever stands there, friend or foe.
  int target = battle_creature_at(aim.x, aim.y, -1);
  if (target == -1) {
    show_named_message("%s misses.", s.name);
    pause_message();
  } else {
    // Remembered so that first_aim can start the next cursor on the same creature.
    s.missile_target = target;
    resolve_melee_attack(shooter, target, blow_ordinary);
  }
  battle_panel_mode = panel_creature_status;
  if (s.action_points > 0) {
    centre_on(s);
    draw_battle_screen();
  }
}

// Where the player's cursor starts: on the creature the last shot hit,
// while it is still there to be seen.
Square first_aim(const BattleCreature &s) {
  int t = s.missile_target;
  if (is_creature_index(t) && !battle_creatures[t].dead && battle_creatures[t].effects[SPELL_REALITY_RIPPLE] == 0 &&
      is_creature_hidden(t) == 0)
    return {battle_creatures[t].x, battle_creatures[t].y};
  return no_square;
}

void fire_as_player(int shooter) {
  // The refusals come first, then the payment, then the cursor, and last the taking of the
  // missile. A refused shot therefore costs neither points nor ammunition.
  BattleCreature &s = battle_creatures[shooter];
  Character *m = party_member_of(shooter);
  if (!m) return;
  int cls = weapon_hand_class(*m);
  if (!is_missile_weapon_class(cls)) {
    show_battle_message("You need a missile weapon!");
    return;
  }
  if (is_engaged_in_melee(shooter)) {
    show_battle_message("You can't, you're in melee!");
    return;
  }
  int *quiver = quiver_of(*m, cls);
  if (*quiver < 1) {
    show_named_message(cls == WEAPON_BOW ? "%s needs arrows!" : "%s needs bolts!", m->name);
    return;
  }
  // An unpaid rest ends the command here, before any aiming; the arrow stays in the quiver and the
  // next attempt goes on paying the same shot.
  if (!pay_shot(s)) {
    show_named_message("%s loads.", s.name);
    pause_message();
    return;
  }
  action_pose_creature = shooter;
  context_mode = context_fire_cursor;
  target_range = bow_range(m->worn[WORN_RIGHT_HAND].shown_name);
  Square start = first_aim(s);
  Square aim = choose_battle_target(cursor_plain, 1, start.x, start.y);
  context_mode = 0;
  action_pose_creature = -1;
  draw_battle_screen();
  // Cancelled after the payment: the missile is kept, and shot_cost stays at the 0 that pay_shot
  // left, so trying again asks for no further points.
  if (aim.x < 0) {
    centre_on(s);
    show_battle_message("");
    draw_battle_screen();
    return;
  }
  --*quiver;
  set_missile_shot_cost(s);
  // The aim wanders after the cursor has applied the range, so the missile may come down one
  // square beyond it.
  if (aims_badly(s)) aim = wandering_aim(aim);
  shoot_at(shooter, aim);
}

// The missile of a party body under the monster rules comes from its quiver;
// it is taken only once the shot is made, so a shot loaded over two turns
// or the last arrow is never lost.
int take_party_missile(int shooter, Character &m) {
  // Returns 1 when the shot may go ahead. A body without a bow or crossbow in hand just counts
  // down its own ammunition and pays no shot cost.
  BattleCreature &s = battle_creatures[shooter];
  int cls = m.wielded_weapon_class();
  if (!is_missile_weapon_class(cls)) {
    --s.ammunition;
    return 1;
  }
  int *quiver = quiver_of(m, cls);
  if (*quiver < 1) refill_quiver(shooter);
  // ammunition mirrors the quiver for party bodies, because fire_as_monster tests that field
  // before it looks at anything else.
  s.ammunition = *quiver;
  if (*quiver < 1) return 0;
  if (!pay_shot(s)) return 0;
  --*quiver;
  // The refill has to follow the last missile at once. With ammunition left at 0, fire_as_monster
  // would return before reaching the refill above, even with full stacks in the backpack. From 1
  // arrow and a stack of 30, the quiver goes to 0, then 20, and 10 stay packed.
  if (*quiver < 1) refill_quiver(shooter);
  s.ammunition = *quiver;
  set_missile_shot_cost(s);
  return 1;
}

void fire_as_monster(int shooter) {
  BattleCreature &s = battle_creatures[shooter];
  // The target must be a valid record, since its square is read below; without one, no ammunition
  // is used.
  if (s.ammunition <= 0 || !is_creature_index(s.ai_target)) return;
  if (Character *m = party_member_of(shooter)) {
    if (!take_party_missile(shooter, *m)) return;
  } else {
    --s.ammunition;
  }
  const BattleCreature &t = battle_creatures[s.ai_target];
  Square aim = {t.x, t.y};
  if (aims_badly(s)) aim = wandering_aim(aim);
  action_pose_creature = shooter;
  draw_battle_screen();
  if (quick_combat != 1) battle_rest(monster_aim_wait_ms);
  action_pose_creature = -1;
  draw_battle_screen();
  shoot_at(shooter, aim);
  // Party bodies skip this, as pay_shot has already charged them. A monster's turn ends with the
  // shot unless it has the TAT flag and enough points left: 5 become 4 and it can act again, 3
  // become 0.
  if (shooter >= first_monster_record) {
    if (s.creature_has_flag("TAT") && s.action_points >= tat_keeps_points_from)
      s.spend_action_points(1);
    else
      s.action_points = 0;
  }
}

// The living creature standing exactly on the square; the last record wins.
int creature_exactly_on(int x, int y) {
  int found = -1;
  for (int i = 0; i < battle_creature_count; ++i)
    if (!battle_creatures[i].dead && battle_creatures[i].x == x && battle_creatures[i].y == y) found = i;
  return found;
}

// Which hand throws: 0 right, 1 left, -1 when the player cancels.
int throwing_hand(Character &m) {
  // With one weapon there is nothing to choose: hand code 1 means the left hand, and other codes
  // fall to the right.
  if (!m.wields_two_weapons()) return m.weapon_hand_code() == 1 ? 1 : 0;
  bool right = is_throwing_weapon(*m.hand_slot(0)), left = is_throwing_weapon(*m.hand_slot(1));
  if (right && left) {
    show_battle_message("Choose hand (r/l)");
    int k = read_key();
    show_battle_message("");
    if (k == 'r') return 0;
    if (k == 'l') return 1;
    // Any other key cancels, capital R and L included.
    return -1;
  }
  if (right) return 0;
  // When neither hand holds a throwing weapon, the right one is thrown.
  return left ? 1 : 0;
}

// The fire that two artefacts let loose where they come down.
void thrown_artefact_fire(const char *shown_name, int x, int y, bool exact) {
  // With exact the whole name must match, letter case included; otherwise it may stand anywhere in
  // the name. throw_weapon asks for the exact match after a miss and the loose one after a hit, so
  // a longer name containing this one burns on a hit alone.
  bool spear = exact ? std::strcmp(shown_name, "Ex's spear") == 0 : contains_nocase(shown_name, "Ex's spear") != nullptr;
  bool hellraiser =
      exact ? std::strcmp(shown_name, "The Hellraiser") == 0 : contains_nocase(shown_name, "The Hellraiser") != nullptr;
  if (spear)
    explode_ball(x, y, SPELL_FIREBALL);
  else if (hellraiser)
    spell_effect_links.cast_storm(x, y, SPELL_FIRE_STORM);
}

}  // namespace

void fire_missile(int shooter) {
  if (!is_creature_index(shooter)) return;
  const BattleCreature &s = battle_creatures[shooter];
  // The player aims just for bodies on the party's side, outside quick combat and not berserk. A
  // party member who is berserk or on another side shoots by the monster rules, yet still from the
  // quiver, because fire_as_monster looks up the Character again.
  if (s.side == side_party && quick_combat != 1 && s.effects[SPELL_BERSERK] <= 0)
    fire_as_player(shooter);
  else
    fire_as_monster(shooter);
}

void refill_quiver(int creature) {
  Character *m = party_member_of(creature);
  if (!m) return;
  int cls = m->wielded_weapon_class();
  if (!is_missile_weapon_class(cls)) return;
  const int kind = cls == WEAPON_BOW ? SLOT_ARROWS : SLOT_BOLTS;
  const char *stack_name = cls == WEAPON_BOW ? "%d arrows" : "%d bolts";
  int *quiver = quiver_of(*m, cls);
  int emptied = 0;
  for (int slot = 0; slot < backpack_slots_walked && *quiver < quiver_capacity; ++slot) {
    Item &stack = m->backpack[slot];
    if (is_empty_item(stack) || shown_name_slot_kind(stack) != kind) continue;
    // The number of missiles in a stack is kept nowhere but in its name, as in "12 arrows".
    int count = parse_small_count(stack.name);
    // With 15 in the quiver and a stack of 12, 5 are taken, the stack becomes 7 and the full
    // quiver ends the loop.
    int taken = std::min(count, quiver_capacity - *quiver);
    // The loop guarantees room in the quiver, so this catches a negative count; such a stack adds
    // nothing and is cleared below.
    if (taken < 0) taken = 0;
    *quiver += taken;
    int left = count - taken;
    if (left > 0) {
      // Both names are rewritten: the next refill reads the count from name, and shown_name must
      // agree with it.
      std::snprintf(stack.name, sizeof stack.name, stack_name, left);
      std::snprintf(stack.shown_name, sizeof stack.shown_name, stack_name, left);
    } else {
      clear_item(stack);
      ++emptied;
    }
  }
  // Each emptied stack left one gap; the backpack keeps none.
  const int member = battle_creatures[creature].character_index;
  // Compacting waits until the walk is over, so no stack shifts under the slot index. It runs once
  // per emptied stack, and once even when none was emptied.
  do compact_backpack(member);
  while (--emptied > 0);
}

void throw_weapon() {
  const int thrower = active_creature;
  Character *m = party_member_of(thrower);
  if (!m) return;
  BattleCreature &t = battle_creatures[thrower];
  if (!m->wielded_weapon_slot()) {
    show_named_message("%s doesn't have a weapon.", m->name);
    return;
  }
  int hand = throwing_hand(*m);
  if (hand < 0) return;
  // A reference to the hand slot itself, so the clearing at the end empties the hand.
  Item &weapon = *m->hand_slot(hand);

  action_pose_creature = thrower;
  context_mode = context_throw_cursor;
  target_range = throw_range(weapon);
  Square aim = choose_battle_target(cursor_plain, 1, -1, -1);
  context_mode = 0;
  action_pose_creature = -1;
  draw_battle_screen();
  if (aim.x < 0) {
    centre_on(t);
    draw_battle_screen();
    show_battle_message("");
    return;
  }
  // Confusion alone spoils a throw; blurred vision, which spoils shots, is not tested here.
  if (t.is_confused()) aim = wandering_aim(aim);
  // This and thrown_item_slot must be set before the flight: when the throw is stopped, the flight
  // code reads them to decide whether the weapon flies back or which hand it drops from.
  returning_throw =
      contains_nocase(weapon.shown_name, "of returning") || contains_nocase(weapon.shown_name, "The Heartseeker") ? 1 : 0;
  thrown_item_slot = hand;

  battle_panel_mode = panel_empty;
  face_square(t, aim.x);
  centre_on(t);
  draw_battle_screen();
  int flown = animate_missile(square_pixel(t.x), square_pixel(t.y), square_pixel(aim.x), square_pixel(aim.y),
                              flight_thrown_weapon);
  // A throw takes all the points, whether it hits, misses or is stopped; cancelling above leaves
  // them untouched.
  t.action_points = 0;
  // The flight has already dealt with a stopped weapon, dropping it or sending it back, so it must
  // not be dropped again here.
  if (flown == -1) {
    battle_panel_mode = panel_creature_status;
    centre_on(t);
    draw_battle_screen();
    battle_rest(stopped_flight_wait_ms);
    return;
  }
  // The blow may change the hands (and a death empties them): the names
  // that decide what follows are taken now.
  char shown_name[sizeof weapon.shown_name];
  copy_text(shown_name, weapon.shown_name);
  int target = creature_exactly_on(aim.x, aim.y);
  if (target != -1) {
    context_mode = context_thrown_weapon_blow;
    // The hand, 0 or 1, becomes blow code 1 or 2.
    resolve_melee_attack(thrower, target, hand + 1);
    thrown_artefact_fire(shown_name, battle_creatures[target].x, battle_creatures[target].y, false);
  } else {
    show_named_message("%s misses.", t.name);
    pause_message();
    thrown_artefact_fire(shown_name, aim.x, aim.y, true);
  }
  if (returning_throw == 1) {
    // Aimed at the thrower's own square, this flight is recognised as the way back, so even when
    // stopped it leaves the weapon in the hand.
    animate_missile(square_pixel(aim.x), square_pixel(aim.y), square_pixel(t.x), square_pixel(t.y),
                    flight_thrown_weapon);
  } else if (!is_empty_item(weapon)) {
    // Dropped before the clearing, because weapon is the hand slot itself; the other way round an
    // empty item would land.
    drop_item_on_ground(weapon, aim.x, aim.y);
    clear_item(weapon);
  }
  battle_panel_mode = panel_creature_status;
}

void throw_item(int slot) {
  // current_character indexes both the characters and the battle records, so it must lie within
  // the party bodies.
  if (current_character < 0 || current_character >= party_body_count || slot < 0 || slot >= backpack_size) return;
  Character &m = characters[current_character];
  BattleCreature &body = battle_creatures[current_character];
  const Item &item = m.backpack[slot];
  if (is_empty_item(item)) return;
  // The added 1 keeps a weightless item from dividing by zero. With strength 12, weight 9 gives 72
  // / 10 = 7.2, cut to 7 squares below; weight 6 gives about 10.3, set to 10; weight 72 gives less
  // than 1 and is refused.
  double range = 6.0 * m.effective_strength() / (item_record_weight(item) + 1.0);
  if (range > 9) range = throw_range_cap;
  if (range < 1) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s is too heavy to throw for %s", item.shown_name, m.name);
    show_battle_message(format_buffer);
    return;
  }
  target_range = static_cast<int32_t>(range);
  Square aim = choose_battle_target(cursor_plain, 1, -1, -1);
  if (aim.x < 0) {
    battle_panel_mode = panel_creature_status;
    draw_battle_screen();
    show_battle_message("");
    return;
  }
  if (battle_creature_at(aim.x, aim.y, -1) != -1) {
    show_battle_message("Do you want to try to hurt the target with the item? (Y/n)");
    // Only a small n declines; any other key means yes.
    throw_hits_creature = static_cast<int16_t>(wait_key(0) == 'n' ? 0 : 1);
  } else {
    throw_hits_creature = 1;
  }
  centre_on(body);
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  // Spent once a square is chosen, so an item too heavy or a cancelled aim costs no points.
  body.action_points = 0;
  draw_battle_screen();
  show_battle_message("");
  // For this throw the field holds a backpack slot, not a hand as in throw_weapon.
  thrown_item_slot = slot;
  animate_spell_missile(thrown_backpack_item, square_pixel(body.x), square_pixel(body.y), square_pixel(aim.x),
                        square_pixel(aim.y));
  battle_panel_mode = panel_creature_status;
  show_battle_message("");
  centre_on(body);
  draw_battle_screen();
}
