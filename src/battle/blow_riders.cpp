// What follows a weapon blow that hit: the riders of the attacker's codes,
// the elemental touches, the effects of a party weapon by its name, the
// death or division of the defender and a party attacker's rewards.
#include "battle/blow_riders.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/blow_common.h"
#include "battle/creature_death.h"
#include "battle/end_of_battle.h"
#include "battle/hit_conditions.h"
#include "battle/monster_targeting.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "battle/spell_effect_links.h"
#include "battle/summons.h"
#include "bestiary/creature_codes.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "characters/party_queries.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

constexpr int quiet_report = 0;  // the spell says what it did
constexpr int quiet_silent = 2;  // the spell works without a word

int has(int creature, const char *code) { return test_creature_flag(creature, code); }

// Whole names are compared exactly, case included, so a unique item works its effect only while
// its shown name is unchanged.
int named(const Item &weapon, const char *name) { return std::strcmp(weapon.shown_name, name) == 0; }
int contains(const Item &weapon, const char *word) { return contains_nocase(weapon.shown_name, word) != nullptr; }

void draw_show_pause(const char *text) {
  draw_battle_screen();
  show_and_pause(text);
}

// A spell's effect let loose by a blow: one usage, and the base duration of
// an item's effect while it works.
void hostile_spell(int caster_side, int defender, int spell, int quiet) {
  mana_usage = 1;
  context_mode = context_item_effect;
  spell_effect_links.apply_hostile_spell(caster_side, defender, spell, quiet);
  // The mode goes back to context_none, not to what it was before the call, so a caller cannot
  // keep a mode of its own across it. mana_usage stays at 1 as well.
  context_mode = context_none;
}

// Spell damage a blow carries, at one usage.
void rider_damage(int kind, int defender) {
  mana_usage = 1;
  inflict_spell_damage(kind, defender);
}

// Overwrites a panic still running instead of adding to it. The roll against fear resistance is
// left to the callers, which make it before coming here.
void panic(int defender) {
  battle_creatures[defender].effects[STATUS_PANICKING] = random(5) + 5;
  show_and_pause(battle_text("%s has paniced!", battle_creatures[defender].name));
}

// Adds to a stun still running, unlike panic, and takes the points the defender has left at once.
// Callers first rule out defenders with DNF or UND.
void stun(int defender) {
  BattleCreature &d = battle_creatures[defender];
  d.effects[STATUS_STUNNED] += random(3) + 2;
  d.action_points = 0;
}

void disease(int defender) {
  BattleCreature &d = battle_creatures[defender];
  if (random(100) <= resistance_value(defender, HARM_POISON)) return;
  d.effects[STATUS_DISEASED] = 1;
  if (Character *member = member_behind(defender)) {
    member->status[STATUS_DISEASED] = 1;
    party_spell_states[d.character_index][STATUS_DISEASED] = random(1000) + 1000;
    // The battle record holds the current hit points, so they go to the member before the rescale
    // and come back after it with the new maximum. Without the first step, the copy back could
    // undo damage taken in this battle.
    member->hit_points = d.hit_points;
    member->rescale_hp_mp();
    update_encumbrance(*member);
    d.hit_points = member->hit_points;
    d.max_hit_points = member->max_hit_points;
  }
  show_and_pause(battle_text("%s is diseased.", d.name));
}

// The riders of the attacker's codes. 1 when a petrifying strike
// decided the battle.
int code_riders(const BlowOutcome &blow) {
  const int a = blow.attacker, d = blow.defender;
  BattleCreature &def = battle_creatures[d];
  // The three poison codes are not exclusive: an attacker with more than one applies each in turn.
  if (has(a, "POA")) poison_creature(d, poison_light);
  if (has(a, "POB")) poison_creature(d, poison_strong);
  if (has(a, "POK")) poison_creature(d, poison_deadly);
  if (has(a, "DIS") && still_alive(d) && def.effects[STATUS_DISEASED] == 0) disease(d);
  if (has(a, "SCA") && still_alive(d) && def.effects[STATUS_PANICKING] == 0 &&
      random(100) > resistance_value(d, HARM_FEAR))
    panic(d);
  if (has(a, "SBR")) def.effects[SPELL_SLIME_BREATH] = 1;
  // A rider above may have killed the defender. The 0 sends apply_blow_riders on to
  // death_or_division, while 1 is kept for a battle that is over.
  if (!still_alive(d)) return 0;
  if (has(a, "CHA")) hostile_spell(battle_creatures[a].side, d, SPELL_CHARM, quiet_report);
  if (!still_alive(d)) return 0;
  if (has(a, "STU") && !has(d, "DNF") && !has(d, "UND") && random(100) > 50) {
    stun(d);
    show_and_pause(battle_text("%s is stunned by the attack!", def.name));
  }
  if (!still_alive(d)) return 0;
  if (has(a, "STO") && def.effects[STATUS_PETRIFIED] == 0 && !has(d, "UMA")) {
    turn_to_stone(d, a);
    draw_battle_screen();
    pause_message();
    // Stone can take out the last of a side without a death, so both ends of the battle are tested
    // here. Returning 1 makes apply_blow_riders stop before the touches, the death handling and
    // the rewards, so a deciding petrification earns no hit experience.
    check_defeat();
    check_victory();
    if (victory_flag == 1 || game_over_flag == game_is_over) return 1;
  }
  return 0;
}

// Fire, ice and shock in the attacker's touch.
void elemental_touches(int attacker, int defender) {
  // The order is tied to the damage kinds, which must run on from damage_fire_touch in the same
  // sequence: IH1 stands at index 2 and so deals damage_fire_touch + 2. An attacker with several
  // codes deals each, as long as the defender lives.
  static const char *const touch_codes[] = {"FH1", "FH2", "IH1", "IH2", "SH1", "SH2"};
  for (int i = 0; i < 6; ++i)
    if (has(attacker, touch_codes[i]) && still_alive(defender)) rider_damage(damage_fire_touch + i, defender);
}

// The first elemental word of the weapon's name.
void weapon_element(const Item &w, int defender) {
  context_mode = context_none;
  // Only the first branch that matches counts, and most names come before the flags. An "Icy"
  // weapon that also has FLAG_FLAMING fails the first two tests, matches the third and deals ice
  // damage alone.
  if (contains(w, "Flaming")) {
    rider_damage(SPELL_FIRE_WEAPON, defender);
  } else if (named(w, "The Elemental Axe")) {
    for (int kind : {SPELL_FIRE_WEAPON, SPELL_ICE_WEAPON, SPELL_SHOCK_WEAPON})
      if (still_alive(defender)) rider_damage(kind, defender);
  } else if (contains(w, "Icy")) {
    rider_damage(SPELL_ICE_WEAPON, defender);
  } else if (named(w, "The Freezer")) {
    rider_damage(damage_ice_touch, defender);
  } else if (contains(w, "Shocking")) {
    rider_damage(SPELL_SHOCK_WEAPON, defender);
  } else if (item_has_flag(w, FLAG_FLAMING)) {
    rider_damage(SPELL_FIRE_WEAPON, defender);
  } else if (item_has_flag(w, FLAG_ICY)) {
    rider_damage(SPELL_ICE_WEAPON, defender);
  } else if (item_has_flag(w, FLAG_SHOCKING)) {
    rider_damage(SPELL_SHOCK_WEAPON, defender);
  } else if (named(w, "The Fool's Arm")) {
    rider_damage(SPELL_FIRE_WEAPON, defender);
  }
}

// What the weapon's name does to a creature it hurt.
void weapon_effects(const Item &w, int attacker, int defender) {
  BattleCreature &def = battle_creatures[defender];
  const int side = battle_creatures[attacker].side;
  // Evaluated anew at every use, because the effects below are separate tests, not alternatives:
  // one weapon can set off several, and an earlier one may kill the defender before the next.
  auto alive = [&] { return still_alive(defender); };
  if (alive() && is_bloodthirsty_weapon(w) && !has(defender, "DNB") && def.effects[STATUS_PETRIFIED] == 0) {
    def.bleeding += random(5) + 3;
    draw_show_pause(battle_text("%s starts to greatly bleed!", def.name));
  }
  if (alive() && can_stun(w) && random(100) < 50 && !has(defender, "DNF") && !has(defender, "UND")) {
    stun(defender);
    draw_show_pause(battle_text("%s is stunned by the attack!", def.name));
  }
  if (alive() && contains(w, "Phasing dagger")) hostile_spell(side_party, defender, SPELL_BLINK, quiet_silent);
  if (alive() && contains(w, "The Mystery Bow")) {
    // The spray does not go through hostile_spell, so its usage has to be set here.
    mana_usage = 1;
    spell_effect_links.cast_prismatic_spray(def.x, def.y, 0);
  }
  // The inner parentheses make the 40 bound apply to the dagger as well as to the word.
  if (alive() && (contains(w, "Paralysing") || named(w, "The Deadly Dagger")) && random(100) < 40)
    hostile_spell(side_party, defender, SPELL_PARALYSIS, quiet_silent);
  if (alive() && named(w, "The Spidersword")) {
    mana_usage = 1;
    add_battlefield_object(def.x, def.y, object_web);
  }
  // Case matters in this search, unlike the word tests around it. Roots already holding the
  // defender are not renewed, and a swimmer cannot be caught.
  if (alive() && std::strstr(w.shown_name, "of roots") && def.effects[SPELL_ROOTS] == 0 && !is_swimming(def)) {
    def.effects[SPELL_ROOTS] = 1;
    draw_show_pause("Roots rise from the ground!");
  }
  if (alive() && named(w, "The Haalor")) poison_creature(defender, poison_light);
  if (alive() && contains(w, "Poisonous")) poison_creature(defender, poison_light);
  // The word test ignores case, so a "Deadly poisonous" name has passed the line above too, and
  // the defender gets the light poison and then the deadly one.
  if (alive() && contains(w, "Deadly poisonous")) poison_creature(defender, poison_deadly);
  if (alive() && named(w, "The Snakeaxe")) poison_creature(defender, poison_strong);
  if (alive() && named(w, "The Kalmasword")) {
    hostile_spell(side_party, defender, SPELL_DRAIN_LIFE, quiet_report);
    // Life is tested between the parts, since the drain may already have killed. Panic here does
    // not ask whether the defender is panicking already, so it starts a new count.
    if (alive()) hostile_spell(side_party, defender, SPELL_WEAKNESS, quiet_report);
    if (random(100) > resistance_value(defender, HARM_FEAR) && alive()) panic(defender);
    if (alive()) poison_creature(defender, poison_light);
  }
  if (alive() && (contains(w, "of drain life") || named(w, "Strongarm")))
    hostile_spell(side_party, defender, SPELL_DRAIN_LIFE, quiet_report);
  if (alive() && named(w, "The Demonic Club")) hostile_spell(side_party, defender, SPELL_DRAIN_LIFE, quiet_report);
  if (alive() && named(w, "The Deathbringer")) hostile_spell(side_party, defender, SPELL_DEATH, quiet_report);
  if (alive() && named(w, "The Exhauster")) {
    hostile_spell(side_party, defender, SPELL_WEAKNESS, quiet_report);
    if (alive()) hostile_spell(side_party, defender, SPELL_DRAIN_LIFE, quiet_report);
  }
  if (alive() && contains(w, "of charm") && random(100) < 40) hostile_spell(side, defender, SPELL_CHARM, quiet_silent);
  if (alive() && contains(w, "of weakness")) hostile_spell(side, defender, SPELL_WEAKNESS, quiet_silent);
  if (alive() && contains(w, "of fear") && def.effects[STATUS_PANICKING] == 0 &&
      random(100) > resistance_value(defender, HARM_FEAR))
    panic(defender);
}

// The defender dies of the blow (its killer credited), or a dividing
// creature splits.
void death_or_division(const BlowOutcome &blow) {
  const int d = blow.defender;
  BattleCreature &def = battle_creatures[d];
  // The dead test keeps a defender that a touch or a weapon spell has already put through
  // kill_creature from dying, and being credited, a second time.
  if (def.hit_points < 1 && def.dead == 0) {
    if (Character *killer = member_behind(blow.attacker)) ++killer->kills;
    if (Character *member = member_behind(d)) {
      member->death_cause = DEATH_BY_CREATURE;
      copy_text(member->killer_name, battle_creatures[blow.attacker].indefinite_name);
    }
    char message[creature_name_size + 16];
    // The name comes from the blow and the text is ready before kill_creature runs, so nothing
    // done to the record there can change it.
    std::snprintf(message, sizeof message, "%s dies!", blow.defender_message_name);
    kill_creature(d, death_ordinary);
    draw_battle_screen();
    show_and_pause(message);
    summon_random_undead(d);
    check_defeat();
    check_victory();
  } else if (d >= first_monster_record && def.dead == 0 && has(d, "DIV")) {
    // Reached only with hit points left: a dividing monster must survive the blow to split, and
    // records below first_monster_record do not split here.
    divide_creature(d);
  }
}

// A creature an axe calls to the party's side, near where the defender stood.
void summon_by_axe(const BlowOutcome &blow, int kind) {
  mana_usage = 1;
  game.play_sound(sound_summoning);
  // The search starts from the square held when the blow began, since the defender may have been
  // moved by now. With no free square the call ends with the sound alone.
  Square square = find_free_square_near(blow.defender_start_x, blow.defender_start_y, 1);
  if (square.x < 0) return;
  battle_view.animate_materialise(kind, square.x, square.y);
  int slot = alloc_creature_slot();
  if (slot < 0) return;
  spawn_creature(slot, square.x, square.y, side_party_ally, kind, spawn_joining);
  draw_battle_screen();
  show_and_pause(appears_text(battle_creatures[slot].indefinite_name));
  choose_ai_target(slot);
}

// A hit earns 20 + trunc(damage / 10) + random(15), once a turn.
constexpr int hit_experience_base = 20;
constexpr int hit_experience_spread = 15;

// A party attacker's rewards: the axes' summons and the hit's experience.
void rewards(const BlowOutcome &blow, Character &member) {
  const Item &w = member.worn[WORN_RIGHT_HAND];
  if (named(w, "The Rataxe")) summon_by_axe(blow, kind_giant_rat);
  if (named(w, "The Demonaxe")) summon_by_axe(blow, kind_red_demon);
  BattleCreature &a = battle_creatures[blow.attacker];
  // A blow of damage 37 is worth 20 + 3 plus the spread's roll; a further hit while the mark is
  // set earns nothing here.
  if (a.experience_awarded == 0) {
    award_battle_experience(a.character_index, hit_experience_base + truncate_to_int(blow.damage / 10),
                            hit_experience_spread);
    a.experience_awarded = 1;
  }
  member.check_level_up();
}

}  // namespace

int apply_blow_riders(const BlowOutcome &blow) {
  if (!is_creature_index(blow.attacker) || !is_creature_index(blow.defender)) return 0;
  const int a = blow.attacker, d = blow.defender;
  Character *member = blow.attacker < party_body_count ? member_behind(a) : nullptr;
  int skip_touches = 0;
  // A blow of no damage skips the code riders but still carries the touches and the weapon's
  // element. One that has already brought the defender to 0 skips the riders too, and the touches
  // then test for life themselves.
  if (blow.damage > 0 && battle_creatures[d].hit_points > 0) {
    if (code_riders(blow)) return 1;
    skip_touches = !still_alive(d);
  }
  if (!skip_touches) {
    elemental_touches(a, d);
    if (member && still_alive(d)) {
      // A copy, so that the effects keep working from the weapon that struck even if the worn slot
      // changes meanwhile.
      const Item weapon = member->worn[WORN_RIGHT_HAND];
      weapon_element(weapon, d);
      if (blow.damage > 0) weapon_effects(weapon, a, d);
    }
  }
  // Also runs when the riders or touches used up the last hit points, because a defender not yet
  // marked dead gets its death, message and victory test in there.
  death_or_division(blow);
  if (member) rewards(blow, *member);
  return 0;
}
