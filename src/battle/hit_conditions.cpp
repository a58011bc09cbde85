// The lasting conditions a hit leaves on the creature hit.
#include "battle/hit_conditions.h"

#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/blow_common.h"
#include "battle/creature_death.h"
#include "battle/remains.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/worn_effects.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

int has(const BattleCreature &c, const char *code) { return has_code(c.flag_codes, code); }

// Whether a present poison keeps a new one out: nothing weaker or equal
// replaces it.
int poison_blocked(int present, int level) {
  switch (present) {
    case poison_deadly:
      return level == poison_light || level == poison_strong || level == poison_deadly;
    // A weakened poison gives way to a fresh dose of its own full strength: weakened deadly lets
    // deadly in, and weakened strong lets strong or deadly in. The full-strength cases refuse
    // their equal.
    case poison_weakened_deadly:
      return level == poison_light || level == poison_strong;
    case poison_weakened_strong:
      return level == poison_light;
    case poison_strong:
      return level == poison_light || level == poison_strong;
    case poison_light:
      return level == poison_light;
    default:
      return 0;
  }
}

// The screen drawn, the text shown, the message pause.
void draw_show_pause(const char *text) {
  draw_battle_screen();
  show_and_pause(text);
}

// The worn slots a critical blow can strike, by random(6).
constexpr int struck_slots[6] = {WORN_HELMET, WORN_ARMOUR, WORN_ARMOUR, WORN_ARMOUR, WORN_ARMOUR, WORN_LEFT_HAND};
constexpr int armour_strike_chance = 7;

void strike_worn_item(int defender) {
  // Only party members have worn items to lose; for other creatures this returns before any random
  // draw.
  Character *member = member_behind(defender);
  if (!member) return;
  if (random(100) >= armour_strike_chance) return;
  // Armour fills four of the six entries, so it takes four strikes in six, the helmet and left
  // hand one each. With the 7 in 100 chance above, armour is picked in a little under 5 of 100
  // calls.
  Item &item = member->worn[struck_slots[random(6)]];
  if (is_empty_item(item) || breakage_kind(item.name) == 0) return;
  const char *who = battle_creatures[defender].name;
  // Damage comes in two stages: the first strike breaks the item, and a later one on the broken
  // item destroys it.
  if (item_has_flag(item, FLAG_BROKEN)) {
    // The message must come before clear_item, since it reads the item's name.
    show_and_pause(battle_text("%s's %s is destroyed!", who, item.shown_name));
    clear_item(item);
  } else {
    show_battle_message(battle_text("%s's %s is damaged!", who, item.shown_name));
    mark_broken(item);
  }
}

// Knock-back directions away from the attacker, by the attacker's square
// relative to the defender's: [row dy + 1][column dx + 1]; 0 has none.
constexpr int push_narrow[3][3] = {{3, 2, 1}, {6, 0, 4}, {9, 8, 7}};
// Two squares wide: columns dx = -1, 0, +1, +2.
constexpr int push_wide[3][4] = {{3, 2, 2, 1}, {6, 0, 0, 4}, {9, 8, 8, 7}};
// Directions are laid out like a number pad: 4 left, 6 right, 8 up, 2 down, with the diagonals at
// the corners. This one applies when the attacker is not adjacent or shares the defender's square.
constexpr int push_default = 6;

// An attacker directly to the left has dx -1 and dy 0, which reads 6, a push to the right. A wide
// defender also covers the column at dx 1, so its right-hand neighbour stands at dx 2 and reads 4.
int push_direction(const BattleCreature &attacker, const BattleCreature &defender) {
  int dx = attacker.x - defender.x, dy = attacker.y - defender.y;
  if (dy < -1 || dy > 1) return push_default;
  int d = 0;
  if (covers_two_squares(defender.size)) {
    if (dx >= -1 && dx <= 2) d = push_wide[dy + 1][dx + 1];
  } else if (dx >= -1 && dx <= 1) {
    d = push_narrow[dy + 1][dx + 1];
  }
  return d == 0 ? push_default : d;
}

// The pushed creature runs into whatever stands on (x, y) after n squares' push.
void collide(int defender, int x, int y, int squares) {
  BattleCreature &d = battle_creatures[defender];
  int other = battle_creature_at(x, y, -1);
  // A wide body pushed along its length finds itself on the next square. It is moved there, and
  // since knock_back stops after this call, the push ends with that one square.
  if (other == defender) {  // its own second square
    d.x = x;
    d.y = y;
    draw_battle_screen();
    battle_rest(25);
    draw_battle_screen();
    return;
  }
  if (other == -1) {
    splatter_blood_at(defender, x, y);
    show_battle_message(battle_text("%s collides with something!", d.name));
    // The full length of the push counts, not the squares left to go: a draw of 4 in a push of 3
    // squares costs 12 points.
    absorb_by_mana_shield(defender, random(10) * squares);
    draw_battle_screen();
    draw_battle_screen();
    return;
  }
  show_battle_message(battle_text("%s collides with %s!", d.name, battle_creatures[other].indefinite_name));
  // The creature run into takes the damage, graded by how much heavier or lighter the pushed one
  // is. The pushed creature loses nothing here.
  inflict_spell_damage(impact_damage_kind(body_weight(defender) - body_weight(other)), other);
  draw_battle_screen();
}

// The Mutilated falls apart into its three parts, each with the share of
// its own hit points that the whole had left.
constexpr int mutilated_parts[] = {243, 93, 245};

void fall_apart(int creature) {
  BattleCreature &c = battle_creatures[creature];
  // With 30 of 60 hit points left the share is 0.5, so a part spawned with 25 keeps 12 after
  // truncation. A maximum of 0 or less counts as unhurt, which avoids dividing by zero.
  double share = c.max_hit_points > 0 ? static_cast<double>(c.hit_points) / c.max_hit_points : 1.0;
  // Its own record may take the first part: keep what the parts need.
  const int x = c.x, y = c.y, side = c.side;
  // Marked dead before slots are sought, so that its own record can be reused. If the table fills
  // up, the whole is gone all the same and fewer parts appear.
  c.dead = 1;
  c.hit_points = 0;
  for (int kind : mutilated_parts) {
    int slot = alloc_creature_slot();
    if (slot < 0) return;
    BattleCreature &part = battle_creatures[slot];
    // Place and size go into the record first because random_free_square_near is given only the
    // slot; the spawn then uses the square found.
    part.x = x;
    part.y = y;
    part.size = creature_template(kind).Size;
    random_free_square_near(slot);
    spawn_creature(slot, part.x, part.y, side, kind, spawn_joining);
    part.hit_points = truncate_to_int(part.hit_points * share);
  }
}

}  // namespace

void absorb_by_mana_shield(int creature, int amount) {
  if (!is_creature_index(creature)) return;
  if (amount < 0) amount = 0;
  // Every blow, shot and spell that wounds passes here: quick combat counts
  // the rounds in which none does.
  if (amount > 0) note_fighting();
  BattleCreature &c = battle_creatures[creature];
  // The sum is done in 64 bits so that a very large amount cannot wrap round before hit points are
  // held at 0. Reaching 0 does not kill here; that is left to the callers.
  int64_t left = amount;
  if (c.effects[SPELL_MANA_SHIELD] == 1) {
    Character *member = member_behind(creature);
    int32_t &pool = member ? member->magic_points : c.magic_points;
    // With 10 magic points, a blow of 4 leaves 6 and costs no hit points. A blow of 15 empties the
    // pool, ends the shield and passes 5 on. A blow of exactly 10 also ends it.
    if (pool > left) {
      pool -= amount;
      return;
    }
    left -= pool > 0 ? pool : 0;
    pool = 0;
    c.effects[SPELL_MANA_SHIELD] = 0;
    // A member's shield is recorded in three places, the battle record, the character and the
    // party's spell states, and all must be cleared together or it would seem to be still up.
    if (member) {
      member->status[SPELL_MANA_SHIELD] = 0;
      party_spell_states[c.character_index][SPELL_MANA_SHIELD] = 0;
    }
  }
  int64_t hit_points = c.hit_points - left;
  c.hit_points = hit_points < 0 ? 0 : static_cast<int32_t>(hit_points);
}

void wake_creature(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (c.effects[SPELL_SLEEP] == 1) c.effects[SPELL_SLEEP] = 0;
  if (Character *member = member_behind(creature)) member->status[SPELL_SLEEP] = 0;
}

void apply_critical_effects(int defender, int weapon_class) {
  if (!is_creature_index(defender)) return;
  BattleCreature &d = battle_creatures[defender];
  // One roll decides the wound: 0 strikes vital organs, 1 and 2 bleed, 3 to 6 stun, 7 to 10
  // confuse and the rest do nothing. A creature immune to the rolled effect gets no other in its
  // place.
  int r = random(20);
  if (r == 0 && !has(d, "HNB") && !has(d, "UND") && !has(d, "UMA")) {
    absorb_by_mana_shield(defender, 100);
    show_and_pause("That was a critical hit to vital organs!");
  }
  if ((r == 1 || r == 2) && !has(d, "DNB") && d.effects[STATUS_PETRIFIED] == 0) {
    int sharp = weapon_class == WEAPON_SWORD || weapon_class == WEAPON_BOW || weapon_class == WEAPON_CROSSBOW;
    // Swords, bows and crossbows add 3 to 8, other weapons 2 to 4, on top of bleeding already
    // there.
    d.bleeding += sharp ? 3 + random(6) : 2 + random(3);
    draw_show_pause(battle_text("%s starts to greatly bleed!", d.name));
  }
  // Arrows and bolts wound but never daze.
  if (weapon_class != WEAPON_BOW && weapon_class != WEAPON_CROSSBOW) {
    if (r >= 3 && r <= 6 && !has(d, "DNF") && !has(d, "UND")) {
      d.effects[STATUS_STUNNED] += 2 + random(5);
      d.action_points = 0;
      draw_show_pause(battle_text("%s is stunned by the attack!", d.name));
    } else if (r >= 7 && r <= 10 && !has(d, "DNC") && !has(d, "UND")) {
      d.effects[STATUS_CONFUSED] += 2 + random(2);
      draw_show_pause(battle_text("%s is confused!", d.name));
    }
  }
  // Separate from the roll above, so equipment can suffer even when the creature itself takes no
  // lasting harm.
  strike_worn_item(defender);
}

void stun_or_confuse(int creature, int chance) {
  if (!battle_flag || !is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  // The left side runs from 20 to 99, and a higher chance makes the effect rarer. At 30 only 20 to
  // 69 go on, 50 cases in 80; at 0 all do, and from 80 up none.
  if (random(80) + 20 >= 100 - chance) return;
  // The effect is chosen before immunity is tested, so a creature immune to one is not given the
  // other.
  if (random(2) == 0) {
    if (has(c, "DNC") || has(c, "UND")) return;
    c.effects[STATUS_CONFUSED] += 2;
    battle_text("%s is confused!", c.name);
  } else {
    if (has(c, "DNF") || has(c, "UND")) return;
    c.action_points = 0;
    c.effects[STATUS_STUNNED] += 2;
    battle_text("%s is stunned!", c.name);
  }
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  battle_panel_mode = panel_creature_status;
  // The text was left in format_buffer by battle_text in the branch taken, so nothing between
  // there and here may format another message.
  show_and_pause(format_buffer);
  show_battle_message("");
}

void poison_creature(int creature, int level) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (poison_blocked(c.effects[STATUS_POISONED], level)) return;
  // A resistance of 25 stops draws 0 to 25, which is 26 in 100. Even a resistance of 0 stops the
  // draw of 0.
  if (random(100) <= resistance_value(creature, HARM_POISON)) return;
  c.effects[STATUS_POISONED] = level;
  if (Character *member = member_behind(creature)) {
    member->status[STATUS_POISONED] = static_cast<uint16_t>(level);
    // Members also get a count of 15 to 44 in the party's spell states. For other creatures only
    // the level in the battle record is set.
    party_spell_states[c.character_index][STATUS_POISONED] = 15 + random(30);
  }
  draw_show_pause(battle_text("%s is poisoned.", c.name));
}

void bleed(int creature, int damage) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  // The drops are only pictures: the view paints them from its own stream.
  if (has(c, "DNB") || c.max_hit_points <= 0) return;
  // Alters no hit points and no lasting state; the bleeding counter is raised in
  // apply_critical_effects.
  battle_view.bleed_on_pictures(creature, damage);
}

void turn_to_stone(int creature, int killer) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  place_statue(creature);  // a full table: stone without a statue
  if (Character *member = member_behind(creature)) {
    // Cause and killer are written before kill_creature, so the character's record is complete
    // when the death is handled. An index that is no creature leaves the killer's name blank.
    member->death_cause = DEATH_BY_CREATURE;
    copy_text(member->killer_name, is_creature_index(killer) ? battle_creatures[killer].indefinite_name : "");
  }
  kill_creature(creature, death_petrified);
  show_battle_message(battle_text("%s is petrified!", c.name));
}

// Wraps turn_to_stone for a case the player should watch: the camera moves to the victim and the
// message is held, which turn_to_stone leaves to its caller.
void petrify_creature(int creature) {
  if (!is_creature_index(creature)) return;
  turn_to_stone(creature, damage_credited_creature());
  centre_battle_camera(battle_creatures[creature].x, battle_creatures[creature].y);
  draw_battle_screen();
  pause_message();
}

void divide_creature(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (c.template_ == kind_mutilated) {
    fall_apart(creature);
    return;
  }
  struct Side {
    int dx, dy, direction;
  };
  // The sides are tried in this order, left, right, up, down, and the first free one takes the
  // copy. With no free side, or no free slot, the creature stays whole.
  static const Side sides[] = {{-1, 0, 4}, {1, 0, 6}, {0, -1, 8}, {0, 1, 2}};
  for (const Side &s : sides) {
    int x = c.x + s.dx, y = c.y + s.dy;
    if (!is_square_free(x, y, 1)) continue;
    int slot = alloc_creature_slot();
    if (slot < 0) return;
    int kind = c.template_;
    // Both halves get this number: 9 gives 5 and 5, and 1 gives 1 and 1, so a living creature
    // never divides into a dead one.
    int halved = c.hit_points / 2 + 1;
    spawn_creature(slot, x, y, c.side, kind, spawn_joining);
    battle_creatures[slot].kill_template = kind;
    // Set after the spawn, so that the halved count replaces the hit points of a newly spawned
    // creature.
    battle_creatures[slot].hit_points = halved;
    c.hit_points = halved;
    show_battle_message(battle_text("%s divides!", c.name));
    game.play_sound(sound_division);
    battle_view.animate_division(creature, s.direction);
    draw_battle_screen();
    return;
  }
}

void knock_back(int attacker, int defender, int squares) {
  if (squares <= 0 || !is_creature_index(attacker) || !is_creature_index(defender)) return;
  BattleCreature &d = battle_creatures[defender];
  int kept_pose = action_pose_creature;
  action_pose_creature = attacker;
  // Worked out once from the starting squares, so the push keeps a straight line even as the
  // defender moves away.
  int direction = push_direction(battle_creatures[attacker], d);
  int delay = 25;
  for (int counter = 0; counter < squares;) {
    Square next = square_in_direction(d.x, d.y, direction);
    // A web uses up one extra square of the push but does not stop the present step. A push of 3
    // that starts in a web moves 2 squares; a push of 1 still moves 1.
    if (find_battlefield_object(d.x, d.y, object_web) != -1) ++counter;  // the web holds it back
    if (!is_square_free(next.x, next.y, 1)) {
      game.play_sound(sound_hit);
      collide(defender, next.x, next.y, squares);
      break;
    }
    d.x = next.x;
    d.y = next.y;
    draw_battle_screen();
    battle_rest(delay);
    // The pauses grow, 25, 27, 29, so the pushed body seems to slow down.
    delay += 2;
    ++counter;
  }
  // The attacker held the action pose for the screens drawn during the push. The loop is left by
  // break, not return, so the earlier pose always comes back.
  action_pose_creature = kept_pose;
}
