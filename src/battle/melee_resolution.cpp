// Every weapon blow of a battle: the weapon that strikes, the roll to hit,
// the damage through its chain of factors, the report, the damage itself
// and what follows a hit.
#include "battle/melee_resolution.h"

#include <cstring>
#include <utility>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/blow_common.h"
#include "battle/blow_riders.h"
#include "battle/hit_conditions.h"
#include "battle/hit_effects.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/member_body.h"
#include "characters/skills.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// The aimed parts: the roll's scale (num / den) and the damage factor.
struct AimedPartRule {
  int roll_num, roll_den;
  double damage;
};
// Indexed by aimed_part, with row 0 neutral for aim_none. The harder a part is to hit, the more it
// pays: the brain cuts the roll to a third but multiplies the damage by 1.66.
constexpr AimedPartRule aimed_part_rules[] = {{1, 1, 1.0}, {1, 3, 1.66}, {1, 2, 1.5}, {7, 10, 1.3}, {8, 10, 1.2}};

// The roll and the damage by attack_angle (0 in front).
constexpr int angle_roll[4] = {0, 40, 25, 15};
constexpr double angle_damage[4] = {1.0, 1.6, 1.4, 1.2};

// The kinds The Orcslicer is made against.
constexpr int orc_kinds[] = {103, 104, 105, 106, 275, 228, 229, 230, 231};

// Knock-back bonuses of a party weapon's true name, each counted on its own.
struct PushWord {
  const char *word;
  int squares;
};
constexpr PushWord push_words[] = {{"Godly", 2}, {"Holy", 2},          {"Strong", 1},    {"Mithril", 1},
                                   {"Huge", 1},  {"Butcher's axe", 2}, {"Tuuppaaja", 2}, {"The Bonecrusher", 2}};

constexpr int clumsy_roll_bonus = 8000;
constexpr int heartseeker_roll_bonus = 32000;
constexpr int self_strike_chance = 10;

int has(int creature, const char *code) { return test_creature_flag(creature, code); }

int helpless(const BattleCreature &c) {
  return c.effects[STATUS_STUNNED] > 0 || c.effects[STATUS_PARALYSED] > 0 || c.effects[STATUS_STUN_MONSTER] > 0 ||
         c.effects[SPELL_SLEEP] > 0;
}

int is_weapon(const Item &item) { return shown_name_slot_kind(item) == SLOT_WEAPON; }

// One blow (one pass of two-weapon combat) as it is resolved.
struct Blow {
  // resolve_melee_attack fills one Blow and copies it for the pass; roll_to_hit then sets
  // weapon_class, missile, clumsy and distance_factor and may replace defender, and strike stores
  // damage. The later steps read these fields, so their order is fixed.
  int attacker;
  int defender;
  Character *member;  // the attacker's record when a party member strikes
  int pass;           // 0 a single blow, 1 and 2 the passes of two weapons
  int thrown;
  int throw_range;     // a throw's damage range, taken before the hands move
  int attacking_hand;  // 0 right, 1 left (for the handedness)
  int weapon_class;
  int missile;
  int clumsy;
  double distance_factor;
  double damage;
  int start_x, start_y;  // the defender's square when the blow began
  char attacker_name[creature_name_size];
  char defender_name[creature_name_size];
  char defender_definite[creature_name_size];
};

// Needs a party member: member is null for a monster. settle_weapon must have run first, since the
// striking weapon is looked for in the right hand.
const Item &weapon_of(const Blow &b) { return b.member->worn[WORN_RIGHT_HAND]; }

// The weapon that strikes goes into the right hand. The second
// weapon's pass exchanges the hands rather than copying the left weapon
// over the right one, so that each weapon is held once: a member who dies
// in that pass drops both, each a single time.
void settle_weapon(Blow &b, int hand, const Item &kept_right, const Item &kept_left) {
  Character &m = *b.member;
  b.attacking_hand = 0;
  if (b.pass == 2) {
    m.worn[WORN_RIGHT_HAND] = kept_left;
    m.worn[WORN_LEFT_HAND] = kept_right;
  } else if (b.pass == 0 && b.thrown) {
    if (hand == blow_thrown_left) {
      std::swap(m.worn[WORN_RIGHT_HAND], m.worn[WORN_LEFT_HAND]);
      b.attacking_hand = 1;
    }
  } else if (b.pass == 0 && is_weapon(m.worn[WORN_LEFT_HAND])) {
    // A single blow that is not a throw means the hands do not both hold weapons, so a weapon on
    // the left is the sole one and must move to where weapon_of looks.
    std::swap(m.worn[WORN_RIGHT_HAND], m.worn[WORN_LEFT_HAND]);
    b.attacking_hand = 1;
  }
}

// The attacker turns to face the defender (mirrored when it looks left).
void face_defender(BattleCreature &a, const BattleCreature &d) {
  if (d.x < a.x) a.mirrored = 1;
  if (d.x > a.x) a.mirrored = 0;
  int column = d.x < a.x ? 0 : d.x > a.x ? 2 : 1;
  // Numpad directions with 8 as north, the form attack_angle reads back from a defender. A target
  // up and to the right is column 2, row 0, giving 9; the creature's own square gives 4.
  static const int facing_by[3][3] = {{7, 4, 1}, {8, 4, 2}, {9, 6, 3}};  // [column][row]
  int row = d.y < a.y ? 0 : d.y > a.y ? 2 : 1;
  a.facing = facing_by[column][row];
}

// The ball lightning's touch is spell damage, not a blow.
void ball_lightning_touch(int attacker, int defender) {
  battle_panel_mode = panel_keep_unmarked;
  action_pose_creature = attacker;
  draw_battle_screen();
  draw_battle_message_panel(0);
  game.play_sound(sound_lightning);
  inflict_spell_damage(SPELL_BALL_LIGHTNING, defender);
  action_pose_creature = -1;
  battle_panel_mode = panel_creature_status;
  show_battle_message("");
  battle_creatures[attacker].spend_action_points(3);
}

void copy_message_names(Blow &b) {
  // Taken after a clumsy blow may have changed the defender, and kept, so that the miss, the
  // report and the riders name the same creatures even if visibility changes during the blow.
  const BattleCreature &a = battle_creatures[b.attacker];
  const BattleCreature &d = battle_creatures[b.defender];
  int attacker_hidden = b.attacker >= first_monster_record && is_creature_hidden(b.attacker) == 1;
  int defender_hidden = b.defender >= first_monster_record && is_creature_hidden(b.defender) == 1;
  copy_text(b.attacker_name, attacker_hidden ? "Something" : a.name);
  copy_text(b.defender_name, defender_hidden ? "Something" : d.name);
  copy_text(b.defender_definite, defender_hidden ? "something" : d.definite_name);
}

// The to-hit roll.
int roll_to_hit(Blow &b) {
  // Beyond returning the roll this fills in the blow, may redirect it and takes the attacker's
  // action points, so it must run once per pass and before damage_chain.
  BattleCreature &a = battle_creatures[b.attacker];
  battle_panel_mode = panel_empty;
  int roll = roll_open_d100();
  int s;
  if (b.member) b.weapon_class = weapon_class(weapon_of(b).shown_name);
  if (a.side == side_party && b.member) {
    if (b.pass != 0) {
      // The two-weapon penalty fades with skill: at 100 it is 40, at 180 it is 20, at 260 it is
      // gone.
      roll += (b.member->get_skill(SKILL_TWO_WEAPON) - 100) / 4 - 40;
    } else {
      int handedness = truncate_to_int(b.member->values[VALUE_HANDEDNESS]);
      if (handedness != 2 && b.attacking_hand != handedness) roll -= 25;
    }
    s = b.member->active_weapon_skill();
    b.missile = b.weapon_class == WEAPON_BOW || b.weapon_class == WEAPON_CROSSBOW;
  } else {
    s = a.attack_skill;
    b.missile = a.attack_mode == mode_missile;
  }
  // Skill enters as a random share: with s at 100 the quarter is 25, and (25 + random(75)) / 2
  // gives about 12 to 49. Integer division drops remainders.
  roll += (s / 4 + random(3 * (s / 4))) / 2;
  if (b.member && a.aimed_part >= aim_brain && a.aimed_part <= aim_lungs) {
    // Scaled before defence and circumstances enter, so those count in full: 90 aimed at the heart
    // becomes 45, and a defence of 10 then leaves 25.
    const AimedPartRule &p = aimed_part_rules[a.aimed_part];
    roll = roll * p.roll_num / p.roll_den;
  }
  // One melee blow in a hundred goes astray, for creatures with KOM; missile must already be known
  // here. With no neighbour to hit, the old defender stays and the blow still counts as clumsy.
  if (random(100) == 0 && !b.missile && has(b.attacker, "KOM") && !b.thrown) {
    b.clumsy = 1;
    if (random(100) < self_strike_chance) {
      b.defender = b.attacker;
    } else {
      int other = pick_adjacent_creature(b.attacker, 1);
      if (other != -1) b.defender = other;
    }
  }
  roll -= 2 * creature_db(b.defender);
  if (!b.missile) action_pose_creature = b.attacker;
  draw_battle_screen();
  draw_battle_message_panel(0);
  copy_message_names(b);
  if (b.clumsy) {
    show_and_pause("Oops!");
    roll += clumsy_roll_bonus;
  }

  const BattleCreature &d = battle_creatures[b.defender];
  if (d.effects[STATUS_RAGE] == 1) roll += 15;
  if (a.effects[STATUS_RAGE] == 1) roll += 15;
  if (helpless(d)) roll += 80;
  if (d.is_confused()) roll += 20;
  if (d.effects[STATUS_INVISIBLE] > 0) roll -= 50;
  if (d.effects[STATUS_PANICKING] > 0) roll += 10;
  if (d.size == size_normal && d.is_confused()) roll += 20;
  if (battle_tile_at(a.x, a.y) == tile_ice) roll -= 30;
  if (a.effects[SPELL_BLINDNESS] > 0) roll -= 50;

  if (!b.missile) {
    roll += angle_roll[attack_angle(b.attacker, b.defender)];
  } else {
    int d_squares = truncate_to_int(distance(a.x, a.y, d.x, d.y));
    MissileTerms terms = missile_distance_terms(b.member && b.weapon_class != WEAPON_BOW, d_squares);
    roll += terms.roll;
    b.distance_factor = terms.damage_factor;
  }

  if (b.attacker >= first_monster_record) {
    // Paid before hit or miss is known. TAT and HYD let a monster keep the rest of its points; the
    // others lose what they had. A member's shot is not charged here.
    if (has(b.attacker, "TAT"))
      a.spend_action_points(3);
    else if (has(b.attacker, "HYD"))
      a.spend_action_points(2);
    else
      a.action_points = 0;
  } else if (b.member) {
    if (!b.missile) a.action_points = 0;
  }
  if (b.member && std::strcmp(weapon_of(b).shown_name, "The Heartseeker") == 0) roll += heartseeker_roll_bonus;
  return roll;
}

// The damage rolled, before its factors.
double roll_damage(const Blow &b) {
  // A throw uses the range saved before settle_weapon moved the hands; the passes of two weapons
  // ask with 0 and 1, a single blow with -1.
  int range;
  if (b.member && b.thrown)
    range = b.throw_range;
  else if (b.member)
    range = melee_damage_range(b.attacker, b.pass != 0 ? b.pass - 1 : -1);
  else
    range = melee_damage_range(b.attacker, -1);
  // A range of 20 gives 10 to 29: half of it is sure, the rest rolled.
  double dmg = random(range) + range / 2;
  if (!b.member && battle_creatures[b.attacker].effects[STATUS_GIANT_STRENGTH] > 0) dmg *= 1.12;
  return dmg;
}

// The words in a party weapon's name that change its damage.
double weapon_words(const Blow &b, double dmg) {
  const Item &w = weapon_of(b);
  // Doublings stack: a weapon with both Holy and Silver in its name strikes an UND creature for
  // four times the damage, eight if enchanted as well. Godly and Holy together double once.
  auto glow = [&] {
    dmg *= 2;
    show_battle_message(battle_text("%s's weapon glows!", battle_creatures[b.attacker].name));
    pause_message_short();
  };
  if ((contains_nocase(w.name, "Godly") || contains_nocase(w.name, "Holy")) &&
      (has(b.defender, "UND") || has(b.defender, "DEM")))
    glow();
  if (contains_nocase(w.name, "Silver") && has(b.defender, "UND")) glow();
  if (contains_nocase(w.name, "Emerald") && has(b.defender, "UMA")) glow();
  if (item_has_flag(w, FLAG_ENCHANTED)) dmg *= 2;
  if (std::strcmp(w.shown_name, "The Sword of Hector") == 0 && random(100) < 10) dmg *= 4;
  return dmg;
}

int is_orc_kind(int kind) {
  for (int k : orc_kinds)
    if (k == kind) return 1;
  return 0;
}

// The damage through its chain of factors.
double damage_chain(Blow &b) {
  // Order matters: factors before the armour line enlarge the blow that armour then reduces,
  // factors after it scale what got through. The result can be negative; strike raises it to 0.
  BattleCreature &a = battle_creatures[b.attacker];
  const BattleCreature &d = battle_creatures[b.defender];
  double dmg = roll_damage(b);
  if (b.member) dmg = weapon_words(b, dmg);
  if (!b.missile) dmg *= angle_damage[attack_angle(b.attacker, b.defender)];
  if (b.member && a.aimed_part >= aim_brain && a.aimed_part <= aim_lungs && !has(b.defender, "NAI"))
    dmg *= aimed_part_rules[a.aimed_part].damage;
  // An aim lasts for one blow; strike clears it on a miss as well, so the second weapon of a pair
  // strikes unaimed.
  a.aimed_part = aim_none;
  int ac = creature_ac(b.defender);
  // Armour 30 takes 20 plus random(10) points, so between two thirds and the whole of its value.
  if (ac > 0) dmg -= (ac / 3) * 2 + random(ac / 3);
  if (helpless(d)) dmg *= 1.5;
  if (d.size == size_normal && find_battlefield_object(d.x, d.y, object_web) != -1) dmg *= 1.1;
  if (d.effects[STATUS_PETRIFIED] > 0) dmg *= 4;
  if (random(100) > 95) dmg *= 2;
  if (b.clumsy) dmg *= 0.3;
  if (b.missile) {
    dmg *= b.distance_factor;
    if (has(b.defender, "EAA")) dmg *= 0.25;
  }
  // Attackers that feel no pain skip the wound penalty; otherwise one at a quarter to half of its
  // hit points deals 0.8 of the damage, and below a quarter 0.65.
  int painless = has(b.attacker, "UND") || has(b.attacker, "UMA") || has(b.attacker, "GOL") ||
                 (b.member && b.member->wears_item_with("of painlessness"));
  if (!painless) {
    int wound = wound_colour(b.attacker);
    if (wound == wound_serious)
      dmg *= 0.8;
    else if (wound == wound_critical)
      dmg *= 0.65;
  }
  if (battle_tile_at(a.x, a.y) == tile_ice) dmg *= 0.95;
  if (b.member && std::strstr(weapon_of(b).shown_name, "The Orcslicer") && is_orc_kind(d.template_)) dmg *= 3;
  // Last in the chain, so no later step can revive a 0: a NEW defender is hurt by a member's magic
  // or emerald weapon, or by a monster with EAT, and report_hit calls it unharmed otherwise.
  if (has(b.defender, "NEW")) {
    int hurts;
    if (b.member)
      hurts = is_magic_weapon(weapon_of(b).shown_name) || contains_nocase(weapon_of(b).shown_name, "emerald");
    else
      hurts = has(b.attacker, "EAT");
    if (!hurts) dmg = 0;
  }
  return dmg;
}

// The report of the hit on the message line.
void report_hit(const Blow &b) {
  // Must run before apply_hit, as lethal compares the damage with hit points not yet reduced.
  // battle_text leaves its line in format_buffer, which is shown at the end.
  const BattleCreature &a = battle_creatures[b.attacker];
  const BattleCreature &d = battle_creatures[b.defender];
  const char *verb = a.character_index == no_character && creature_template(a.template_).Bites == 1 ? "bites" : "hits";
  const double dmg = b.damage;
  const int shielded = d.effects[SPELL_MANA_SHIELD] > 0;
  const int lethal = dmg >= d.hit_points;
  const int critical = dmg > d.max_hit_points / 3;
  if (b.attacker == b.defender) {
    if (dmg < 1)
      battle_text("%s hits itself but is unharmed!", b.defender_name);
    else if (lethal && shielded)
      battle_text("%s hits itself!", b.attacker_name);
    else if (lethal) {
      play_pain_sound(b.defender);
      battle_text("%s lethally hits itself!", b.attacker_name);
    } else if (critical) {
      play_pain_sound(b.defender);
      battle_text("%s critically hits itself!", b.attacker_name);
    } else {
      battle_text("%s hits itself!", b.attacker_name);
    }
  } else if (dmg < 1) {
    battle_text("%s is unharmed!", b.defender_name);
  } else if (lethal && shielded) {
    battle_text("%s %s %s!", b.attacker_name, verb, b.defender_definite);
  } else if (lethal) {
    play_pain_sound(b.defender);
    battle_text("%s lethally %s %s!", b.attacker_name, verb, b.defender_definite);
  } else if (critical) {
    play_pain_sound(b.defender);
    battle_text("%s critically %s %s!", b.attacker_name, verb, b.defender_definite);
  } else {
    battle_text("%s %s %s!", b.attacker_name, verb, b.defender_definite);
  }
  show_battle_message(format_buffer);
}

// How far the hit drives the defender back.
int knock_back_squares(const Blow &b) {
  const BattleCreature &a = battle_creatures[b.attacker];
  const BattleCreature &d = battle_creatures[b.defender];
  const double dmg = b.damage;
  // Starts below 0, so a light blow needs a bonus to push at all. With a maximum of 90, 50 damage
  // gives 1, a mace makes it 2 and a Huge one 3.
  int n = -1;
  if (dmg > d.max_hit_points / 3) n = 0;
  if (dmg > d.max_hit_points / 2) n = 1;
  if (b.member) {
    if (b.weapon_class == WEAPON_NONE || b.weapon_class == WEAPON_SWORD) n -= 1;
    if (b.weapon_class == WEAPON_MACE) n += 1;
    for (const PushWord &p : push_words)
      if (contains_nocase(weapon_of(b).name, p.word)) n += p.squares;
  } else {
    if (a.size == size_tall || a.size == size_big || a.size == size_wide) n += 1;
    if (has(b.attacker, "TTB")) n += 2;
    if (has(b.attacker, "TTL")) n += 1;
  }
  int w = body_weight(b.attacker) - body_weight(b.defender);
  if (w > 1000) n += 1;
  // Weight can override the rest: a defender more than 500 heavier sets n to -3, and even the
  // flying bonus leaves -1, which ends as 0.
  if (w < -500)
    n = -3;
  else if (w < -300)
    n -= 2;
  else if (w < -100)
    n -= 1;
  if (is_flying(d)) n += 2;
  // Integer division: 2 squares become 0 and 3 become 1.
  if (is_swimming(d)) n /= 3;
  // From here on nothing is added: the remaining tests just cancel the push, for weak blows, held
  // defenders, self-hits, missiles, throws and two-weapon passes.
  if (dmg < d.max_hit_points / 5 || n < 0) n = 0;
  const int held = d.effects[SPELL_ROOTS] == 1 || d.effects[SPELL_SLIME_BREATH] == 1 ||
                   d.effects[SPELL_IMPRISON] == 1 || d.effects[STATUS_PETRIFIED] == 1 ||
                   d.effects[STATUS_FROZEN_SOLID] == 1 || has(b.defender, "DNM");
  if (held || b.attacker == b.defender) n = 0;
  if (b.member && (b.weapon_class == WEAPON_BOW || b.weapon_class == WEAPON_CROSSBOW || b.thrown || b.pass != 0)) n = 0;
  if (!b.member && a.attack_mode == mode_missile) n = 0;
  return n;
}

// A party member hit hard grows tougher.
void toughen_if_hard(const Blow &b) {
  if (b.defender >= party_body_count) return;
  const BattleCreature &d = battle_creatures[b.defender];
  const double dmg = b.damage;
  // The checks run in turn, so damage between a fifth and a third of the maximum gets two chances,
  // 1 in 2 and then 1 in 3, together 2 in 3.
  if (dmg > d.max_hit_points / 3 || (dmg > d.max_hit_points / 5 && random(10) < 5) ||
      (dmg > d.max_hit_points / 6 && random(15) < 5))
    toughen_party_member(b.defender);
}

// What a hit does to the defender: webs and clouds, bleeding, the damage,
// the knock-back, a critical effect and the riders. 1 when the battle was decided.
int apply_hit(Blow &b) {
  BattleCreature &d = battle_creatures[b.defender];
  const double dmg = b.damage;
  if (!b.missile && has(b.attacker, "SPD") && random(100) < 40) {
    mana_usage = 1;
    add_battlefield_object(d.x, d.y, object_web);
  }
  if (!b.missile && has(b.attacker, "PCA") && random(100) < 40) {
    mana_usage = 1;
    add_battlefield_object(d.x, d.y, object_poison_cloud);
  }
  if (!has(b.defender, "DNB") && d.effects[STATUS_PETRIFIED] == 0 && dmg > 0) {
    if (random(10) > 5) d.bleeding += 1;
    bleed(b.defender, truncate_to_int(dmg));
  }
  wake_creature(b.defender);
  absorb_by_mana_shield(b.defender, truncate_to_int(dmg));
  // The damage is drawn before the knock-back, and show_hit_effect follows the move because it
  // reads the defender's current square.
  draw_battle_screen();
  knock_back(b.attacker, b.defender, knock_back_squares(b));
  toughen_if_hard(b);
  show_hit_effect(b.defender, dmg);
  if (d.hit_points < 1) d.hit_points = 0;
  pause_message();

  int r = random(100);
  // A member's weapon can bring a critical effect without heavy damage, with its backstab_bonus as
  // a chance in 100. A defender already at 0 is spared the extras.
  int chance = b.member ? backstab_bonus(weapon_of(b)) : 0;
  if ((dmg > d.max_hit_points / 3 || r < chance) && d.hit_points > 0) {
    apply_critical_effects(b.defender, b.member ? b.member->wielded_weapon_class() : monster_weapon_class);
    draw_battle_screen();
  }

  // The riders get the starting square because the knock-back may have moved the defender, and the
  // names as copied earlier. Their return value travels through strike to end the loop of passes.
  BlowOutcome outcome{};
  outcome.attacker = b.attacker;
  outcome.defender = b.defender;
  outcome.damage = dmg;
  outcome.defender_start_x = b.start_x;
  outcome.defender_start_y = b.start_y;
  copy_text(outcome.attacker_message_name, b.attacker_name);
  copy_text(outcome.defender_message_name, b.defender_name);
  return apply_blow_riders(outcome);
}

// One weapon's pass: face, roll, and a miss or a hit. 1 when the battle was decided.
int strike(Blow &b) {
  BattleCreature &a = battle_creatures[b.attacker];
  // Turning comes first: the drawing inside roll_to_hit then has the new facing, and it stays for
  // later blows against this creature, where attack_angle reads it.
  face_defender(a, battle_creatures[b.defender]);
  int roll = roll_to_hit(b);
  battle_panel_mode = panel_keep_unmarked;
  if (roll < hit_roll_needed) {
    a.aimed_part = aim_none;
    show_battle_message(battle_text("%s misses %s.", b.attacker_name, b.defender_definite));
    game.play_sound(sound_miss);
    pause_message_short();
    return 0;
  }
  game.play_sound(sound_hit);
  b.damage = damage_chain(b);
  if (b.damage < 0) b.damage = 0;
  report_hit(b);
  return apply_hit(b);
}

}  // namespace

MissileTerms missile_distance_terms(int first_columns, int squares) {
  struct Row {
    int roll;
    double factor;
  };
  // Distances 0 to 6; farther shots lose by the distance past 6.
  static const Row near_party[7] = {{25, 1.2}, {25, 1.2}, {25, 1.2}, {15, 1.1}, {10, 1.0}, {5, 0.95}, {0, 0.9}};
  static const Row near_other[7] = {{20, 1.1}, {20, 1.1}, {20, 1.1}, {10, 1.0}, {5, 0.95}, {0, 0.95}, {0, 0.9}};
  if (squares < 0) squares = 0;
  if (squares <= 6) {
    const Row &r = first_columns ? near_party[squares] : near_other[squares];
    return {r.roll, r.factor};
  }
  // Distance 8 is 2 past: the first columns give -6 and 0.84, the others -2 and 0.86. Both go on
  // from the 0.9 at distance 6.
  int past = squares - 6;
  if (first_columns) return {-3 * past, 0.9 - 0.03 * past};
  return {-past, 0.9 - 0.02 * past};
}

void resolve_melee_attack(int attacker, int defender, int hand) {
  // Read and cleared before the first return, so that an abandoned call cannot make the next blow
  // count as a throw.
  const int thrown = context_mode == context_thrown_weapon_blow;
  if (thrown) context_mode = context_none;
  if (!is_creature_index(attacker) || !is_creature_index(defender)) return;
  if (attacker >= first_monster_record && battle_creatures[attacker].template_ == kind_ball_lightning) {
    face_defender(battle_creatures[attacker], battle_creatures[defender]);
    ball_lightning_touch(attacker, defender);
    return;
  }

  Blow b{};
  b.attacker = attacker;
  b.defender = defender;
  b.thrown = thrown;
  b.member = attacker < party_body_count ? member_behind(attacker) : nullptr;
  b.start_x = battle_creatures[defender].x;
  b.start_y = battle_creatures[defender].y;
  Item kept_right{}, kept_left{};
  int passes = 1;
  if (b.member) {
    // Both hands are saved and a throw's range is taken before settle_weapon rearranges them;
    // afterwards the hand number would point at the wrong weapon.
    kept_right = b.member->worn[WORN_RIGHT_HAND];
    kept_left = b.member->worn[WORN_LEFT_HAND];
    if (thrown)
      b.throw_range = b.member->ranged_damage_range(hand == blow_thrown_left ? 1 : 0);
    else if (is_weapon(kept_right) && is_weapon(kept_left))
      passes = 2;
  }
  // Whatever the blow sets loose is the attacker's doing, also when a
  // guard strikes in the mover's turn.
  const int32_t kept_source = damage_source;
  damage_source = attacker;

  for (int pass = 1; pass <= passes; ++pass) {
    if (pass == 2 && (battle_creatures[defender].dead != 0 || battle_creatures[attacker].dead != 0)) break;
    // A fresh copy for the pass: a defender changed by a clumsy first blow does not carry over to
    // the second.
    Blow p = b;
    p.pass = passes == 2 ? pass : 0;
    if (p.member) settle_weapon(p, hand, kept_right, kept_left);
    if (strike(p)) break;
  }

  // A member killed by its own blow has dropped what it held: giving the
  // hands back would make a second copy of the weapon.
  if (b.member && battle_creatures[attacker].dead == 0) {
    b.member->worn[WORN_RIGHT_HAND] = kept_right;
    b.member->worn[WORN_LEFT_HAND] = kept_left;
  }
  damage_source = kept_source;
  action_pose_creature = -1;
  battle_panel_mode = panel_creature_status;
  show_battle_message("");
}

int creature_db(int creature) {
  if (creature >= 0 && creature < party_body_count) return defence_bonus(creature);
  if (!is_creature_index(creature)) return 0;
  return battle_creatures[creature].defence_bonus;
}

int creature_ac(int creature) {
  if (creature >= 0 && creature < party_body_count) return armour_class_bonus(creature);
  if (!is_creature_index(creature)) return 0;
  const BattleCreature &c = battle_creatures[creature];
  return c.armour_class + (c.effects[STATUS_HOLY_SHIELD] == 1 ? 6 : 0);
}

int attack_angle(int attacker, int defender) {
  if (!is_creature_index(attacker) || !is_creature_index(defender)) return 0;
  const BattleCreature &d = battle_creatures[defender];
  // The ring of squares around the defender, clockwise from the north.
  static const int ring_x[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  static const int ring_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  // From numpad facing to ring position: 8 is north, 0; 6 is east, 2. The -1 entries, for 0 and 5,
  // make the angle 0.
  static const int ring_of_facing[10] = {-1, 5, 4, 3, 6, -1, 2, 7, 0, 1};  // numpad -> ring position
  if (d.facing < 1 || d.facing > 9 || ring_of_facing[d.facing] < 0) return 0;
  int ax = battle_creatures[attacker].x - d.x, ay = battle_creatures[attacker].y - d.y;
  int at = -1;
  for (int i = 0; i < 8; ++i)
    if (ring_x[i] == ax && ring_y[i] == ay) at = i;
  if (at < 0) return 0;
  // A defender facing 8 has its back at position 4. An attacker to the south is 0 steps away and
  // gets 1, south-east is 1 step and gets 2, east is 2 and gets 3; beyond that it counts as the
  // front.
  int behind = (ring_of_facing[d.facing] + 4) % 8;
  int steps = (at - behind + 8) % 8;
  if (steps > 4) steps = 8 - steps;
  static const int angle_by_steps[5] = {1, 2, 3, 0, 0};
  return angle_by_steps[steps];
}
