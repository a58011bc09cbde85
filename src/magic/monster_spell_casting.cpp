// One cast of a creature the monster rules play: the roll from the skill it
// is given, the magic points, and the effect on the targets it finds from
// its own situation.
#include "magic/monster_spell_casting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/end_of_battle.h"
#include "battle/hit_conditions.h"
#include "battle/monster_targeting.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "battle/spell_missile.h"
#include "battle/summons.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "magic/area_spells.h"
#include "magic/battle_spells.h"
#include "magic/casting.h"
#include "magic/lasting_states.h"
#include "magic/party_spells.h"
#include "magic/spell_conditions.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// Plays a single cast for a creature the rules control, from the roll to the end of its turn.
// cast_monster_spell works out the chance from the given skill and mana_usage, takes the magic
// points, and on success passes the spell to carry_out, which finds the targets from the caster's
// record. A success sets the action points to 0, while a failure costs failed_cast_point, so the
// caster may try again. finish_cast then restores the panel and the attack mode. mana_usage must
// be set before the call, since both cost and chance read it.
constexpr int failed_cast_point = 1;
constexpr int sparks_of_a_bolt = 80;
constexpr const char *apprentice_boots = "Apprentice's boots";

// The party's bodies take the first records, and the same index leads into characters, so this
// test has to come before any use of characters[caster].
int is_party_caster(int caster) { return caster < party_body_count; }

// The side a heal, cure or dispel looks for its patient on.
int ally_side(int caster) { return is_party_caster(caster) ? side_party : side_enemy; }

// Gives the index back when it names a living creature and -1 otherwise, so callers need only test
// for 0 or more. A stored ai_target may be out of range or may have died since it was chosen.
int living(int creature) { return is_creature_index(creature) && battle_creatures[creature].dead == 0 ? creature : -1; }

void clear_line() { show_battle_message(""); }

// Whether the party sees the caster. The caster is the one whose turn it
// is, and nobody is hidden from itself: the question is put with no
// creature of the battle as the viewer, which leaves the party's sight.
bool hidden_from_party(int caster) {
  if (is_party_caster(caster)) return false;
  const int kept_active = active_creature, kept_viewpoint = viewpoint_creature;
  active_creature = no_active_creature;
  viewpoint_creature = -1;
  const bool hidden = is_creature_hidden(caster) != 0;
  // Both globals must be back before returning, because the rest of the turn still reads them.
  active_creature = kept_active;
  viewpoint_creature = kept_viewpoint;
  return hidden;
}

// Works on the square where the creature stands. An index of -1, which the searches for a patient
// give when they find nobody, is passed over, and the spell is then spent without effect. The
// wound spells, Blood Boil and the touch spells take this way too.
void beneficial_on(int creature, int spell) {
  if (is_creature_index(creature)) apply_beneficial_spell(battle_creatures[creature].x, battle_creatures[creature].y, spell);
}

// Every living creature hostile to the caster, in record order.
template <typename Act>
void each_living_foe(int caster, Act act) {
  // The dead flag is read as each record is reached, so a creature that an earlier act of the same
  // loop killed is left out.
  for (int k = 0; k < battle_creature_count; ++k)
    if (battle_creatures[k].dead == 0 && are_hostile(caster, k)) act(k);
}

void bolt_at_target(int caster, int target, int spell) {
  const BattleCreature &t = battle_creatures[target];
  centre_battle_camera(t.x, t.y);
  draw_battle_screen();
  game.play_sound(sound_lightning);
  if (spell == SPELL_LIGHTNING_BOLT) {
    battle_view.animate_lightning_bolt(caster, t.x, t.y);
    draw_battle_screen();
    // The sparks take background pixels, not squares.
    battle_view.animate_sparks(t.x * 32, t.y * 32, sparks_of_a_bolt);
  } else {
    battle_view.animate_lightning(caster, t.x, t.y, spell);
  }
  draw_battle_screen();
  // The damage comes after the animation and the redraw, and goes to the one target only.
  inflict_spell_damage(spell, target);
}

void vanish(int caster, bool hidden) {
  BattleCreature &c = battle_creatures[caster];
  // The creature leaves by its dead flag alone, with no damage dealt. It may have been the last
  // enemy, which is why check_victory has to follow once the message is over.
  c.dead = 1;
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  if (!hidden) {
    // Shown, then held twice as long as other messages.
    show_creature_message_here(caster, "%s suddenly disappears!");
    pause_message();
    clear_line();
  }
  battle_panel_mode = panel_creature_status;
  check_victory();
}

// Scotia becomes an iron golem in a record of its own, with a turn of its
// own; with the table full she stays as she is.
void morph_into_golem(int caster, bool hidden) {
  battle_panel_mode = panel_empty;
  // The slot is taken before anything happens to the caster. With a negative slot she is not
  // marked dead and keeps her record, but carry_out still returns 1, so her turn is spent.
  const int slot = alloc_creature_slot();
  if (slot >= 0) {
    BattleCreature &c = battle_creatures[caster];
    // Marked dead before the spawn, so that two living records do not share the square. Her record
    // still supplies the position and the name for the message.
    c.dead = 1;
    spawn_creature(slot, c.x, c.y, side_enemy, kind_iron_golem, spawn_remake);
    BattleCreature &golem = battle_creatures[slot];
    copy_text(golem.name, "Scotia the witch");
    copy_text(golem.indefinite_name, "Scotia the witch");
    copy_text(golem.definite_name, "Scotia the witch");
    // The template is now the iron golem's while kill_template holds Scotia's kind, so code that
    // reads one of them must not expect the other.
    golem.kill_template = kind_scotia;
    draw_battle_screen();
    if (!hidden) {
      std::snprintf(format_buffer, sizeof format_buffer, "%s morphes!", c.name);
      show_battle_message(format_buffer);
      pause_message();
    }
  }
  clear_line();
  battle_panel_mode = panel_creature_status;
}

// The creature on the square of the target choose_ai_target gives anew.
int retargeted_victim(int caster) {
  // This overwrites the caster's stored target, and the new one stays after the spell.
  choose_ai_target(caster);
  const int target = living(battle_creatures[caster].ai_target);
  if (target < 0) return -1;
  return battle_creature_at(battle_creatures[target].x, battle_creatures[target].y, -1);
}

// The effect of a successful cast. 1 when the turn ends with it.
int carry_out(int caster, int spell, bool hidden) {
  BattleCreature &c = battle_creatures[caster];
  const int side = c.side;
  // -1 when the stored target is dead or invalid. The cases that need a target then do nothing but
  // still return 1, so the magic points and the turn are gone all the same.
  const int target = living(c.ai_target);
  switch (spell) {
    case scripted_vanish:
      vanish(caster, hidden);
      return 1;
    case scripted_scotia_morph:
      morph_into_golem(caster, hidden);
      return 1;
    case SPELL_MASS_HAEMOPHILIA:
    case SPELL_MASS_CONFUSION:
      each_living_foe(caster, [&](int k) { apply_hostile_spell(side, k, spell, hostile_loud); });
      clear_line();
      battle_panel_mode = panel_creature_status;
      return 1;
    case SPELL_IMPRISON:
      if (target >= 0) {
        BattleCreature &t = battle_creatures[target];
        // Set straight on the record, so nothing is rolled here for the target to resist.
        t.effects[SPELL_IMPRISON] = 1;
        centre_battle_camera(t.x, t.y);
        draw_battle_screen();
        show_creature_message_here(target, "%s is imprisoned!");
        clear_line();
      }
      return 1;
    case SPELL_MASS_WOUND:
      cast_mass_wound(caster, spell);
      return 1;
    case SPELL_APOCALYPSE:
      cast_apocalypse(caster, spell);
      return 1;
    case SPELL_SUMMON_UNDEAD:
    case SPELL_SUMMON_MINOR_ANIMAL:
    case SPELL_SUMMON_DEMON:
    case SPELL_SUMMON_ELEMENTAL:
      summon_creatures(side_enemy_ally, spell);
      return 1;
    case SPELL_LIGHTNING_BOLT:
    case SPELL_LIGHTNING:
      if (target >= 0) bolt_at_target(caster, target, spell);
      return 1;
    case SPELL_PRISMATIC_SPRAY:
      if (target >= 0) {
        centre_battle_camera(battle_creatures[target].x, battle_creatures[target].y);
        cast_prismatic_spray(battle_creatures[target].x, battle_creatures[target].y, 1);
      }
      return 1;
    case SPELL_FIRE_DART:
    case SPELL_COLD_DART:
    case SPELL_SHOCK_DART:
    case SPELL_FIREBOLT:
    case SPELL_COLD_BOLT:
    case SPELL_SHOCK_BOLT:
    case SPELL_FIREBALL:
    case SPELL_COLD_BALL:
    case SPELL_SHOCK_BALL:
      if (target >= 0) {
        // The aim may differ from the target's square. The missile takes pixels at 32 to a square,
        // so square (5, 3) becomes (160, 96). No damage is dealt in this case itself; the landing
        // point goes to animate_spell_missile.
        const Square aim = wandering_aim(caster, {battle_creatures[target].x, battle_creatures[target].y});
        animate_spell_missile(spell, c.x * 32, c.y * 32, aim.x * 32, aim.y * 32);
      }
      return 1;
    case SPELL_FIRE_STORM:
    case SPELL_ICE_STORM:
      if (target >= 0) {
        const int tx = battle_creatures[target].x, ty = battle_creatures[target].y;
        centre_battle_camera(tx, ty);
        draw_battle_screen();
        cast_storm(tx, ty, spell);
      }
      return 1;
    case SPELL_CREATE_WATER:
      if (target >= 0) {
        create_terrain_area(battle_creatures[target].x, battle_creatures[target].y, spell);
        draw_battle_screen();
        pause_message_short();
      }
      return 1;
    case SPELL_POISON_CLOUD:
      // create_terrain_area is given the object's identifier here, while Create Water above gives
      // it the spell's.
      if (target >= 0) create_terrain_area(battle_creatures[target].x, battle_creatures[target].y, object_poison_cloud);
      return 1;
    case SPELL_NECROMANCY:
      battle_panel_mode = panel_empty;
      draw_battle_screen();
      raise_skeletons_from_corpses();
      pause_message_short();
      clear_line();
      battle_panel_mode = panel_creature_status;
      return 1;
    case SPELL_DISPEL: {
      const int patient = find_disabled_ally(ally_side(caster));
      if (patient >= 0) dispel_character(patient, SPELL_DISPEL);
      return 1;
    }
    case SPELL_INJURIOUS_TOUCH:
    case SPELL_BURNING_HANDS:
    case SPELL_ICY_HANDS:
    case SPELL_SHOCKY_HANDS: {
      const int16_t mode = c.attack_mode;
      // The neighbour is picked with the caster in melee mode, and its own mode returns
      // afterwards. That must happen before finish_cast, which may switch to melee for good when
      // the magic points are gone.
      c.attack_mode = mode_melee;
      const int victim = pick_adjacent_creature(caster, 0);
      if (victim >= 0) {
        game.play_sound(sound_hit);
        beneficial_on(victim, spell);
      }
      battle_creatures[caster].attack_mode = mode;
      return 1;
    }
    case SPELL_GIANT_STRENGTH:
    case SPELL_INVISIBILITY:
      // With nobody of its side present the spell is spent for nothing.
      beneficial_on(pick_random_creature_of_side(side), spell);
      // Pako gets the spell too, whoever was picked. Its choice asks for Invisibility as long as
      // its own status is 0, so without this it could go on casting it on others.
      if (spell == SPELL_INVISIBILITY && c.template_ == kind_pako) beneficial_on(caster, spell);
      return 1;
    case SPELL_HEAL_MINOR_WOUNDS:
    case SPELL_HEAL_CRITICAL_WOUNDS:
      beneficial_on(find_wounded_creature(ally_side(caster)), spell);
      return 1;
    case SPELL_HEAL_SERIOUS_WOUNDS:
      // The elder looks after itself first when below half. The division drops the fraction: with
      // a maximum of 25 the half is 12, so it heals itself at 11 points or fewer.
      if (c.template_ == kind_village_elder && c.hit_points < c.max_hit_points / 2)
        beneficial_on(caster, spell);
      else
        beneficial_on(find_wounded_creature(ally_side(caster)), spell);
      return 1;
    case SPELL_CURE_BLEEDING:
      beneficial_on(find_heavily_bleeding_creature(ally_side(caster)), spell);
      return 1;
    case SPELL_MASS_HEAL:
      cast_mass_heal();
      return 1;
    case SPELL_MASS_CURE:
      cast_mass_cure();
      return 1;
    case SPELL_MASS_DISPEL:
      cast_mass_dispel();
      return 1;
    case SPELL_CAUSE_MINOR_WOUND:
    case SPELL_CAUSE_SERIOUS_WOUND:
    case SPELL_CAUSE_CRITICAL_WOUND:
    case SPELL_BLOOD_BOIL:
      beneficial_on(target, spell);
      return 1;
    case SPELL_HASTE:
      beneficial_on(caster, spell);
      return 1;
    case SPELL_CONFUSE_MONSTER:
    case SPELL_PARALYSIS:
    case SPELL_BERSERK:
    case SPELL_HALLUCINATION:
    case SPELL_CHARM:
    case SPELL_BLINDNESS:
    case SPELL_FROZEN_LEGS:
    case SPELL_STUN_MONSTER:
    case SPELL_SLEEP:
    case SPELL_WEAKNESS:
    case SPELL_SLOW_MONSTER:
    case SPELL_DRAIN_LIFE:
    case SPELL_REALITY_RIPPLE: {  // Varsta's spell, which the rows of the table forget
      // The target is chosen anew, so a line of fire tested while choosing the spell belonged to
      // the former target and says nothing about this one.
      const int victim = retargeted_victim(caster);
      if (victim >= 0) apply_hostile_spell(side, victim, spell, hostile_loud);
      if (spell == SPELL_CHARM) {
        check_defeat();
        check_victory();
      }
      return 1;
    }
    case SPELL_ANTI_MAGIC:
      if (target >= 0) apply_hostile_spell(side, target, spell, hostile_loud);
      return 1;
    case SPELL_BLINK:
      apply_hostile_spell(side, caster, SPELL_BLINK, hostile_loud);
      return 1;
    case SPELL_MASS_BLINK:
      // Strikes every living creature of both sides, the caster included.
      for (int k = 0; k < battle_creature_count; ++k)
        if (battle_creatures[k].dead == 0) apply_hostile_spell(side, k, SPELL_MASS_BLINK, hostile_loud);
      draw_battle_screen();
      show_battle_message("Blink!");
      pause_message();
      clear_line();
      battle_panel_mode = panel_creature_status;
      return 1;
    // A spell without a case returns 0: its magic points are spent, but the action points stay and
    // the caster may choose again.
    default:
      return 0;
  }
}

// The end of every cast but Mass Imprison's.
void finish_cast(int caster) {
  BattleCreature &c = battle_creatures[caster];
  if (is_party_caster(caster)) characters[caster].check_level_up();
  battle_panel_mode = panel_creature_status;
  // Without magic points the creature stops casting. In quick combat a party member goes into
  // melee only with a weapon skill above 100: 101 fights, 100 stands still.
  if (c.magic_points < 1) {
    c.attack_mode = mode_melee;
    if (is_party_caster(caster) && quick_combat == 1)
      c.attack_mode = characters[caster].active_weapon_skill() > 100 ? mode_melee : mode_stationary;
  }
}

}  // namespace

void cast_monster_spell(int caster, int spell, int skill) {
  if (!is_creature_index(caster)) return;
  note_fighting();
  KeptManaUsage kept_usage;
  BattleCreature &c = battle_creatures[caster];
  // Asked before the spell takes effect, since the spell may itself change who can be seen.
  const bool hidden = hidden_from_party(caster);

  battle_panel_mode = panel_empty;
  game.play_sound(sound_casting_roll);
  flash_active_creature();

  const bool scripted = spell == scripted_vanish || spell == scripted_scotia_morph;
  int chance = 100;
  if (!scripted) {
    const int position = find_spell_index(spell);
    // An unknown spell costs neither magic nor action points. choose_monster_spell counts such a
    // pass as idle, and its limit keeps the turn from running on for ever.
    if (position < 0) {
      finish_cast(caster);
      return;
    }
    const SpellRecord &record = spell_table[position];
    int s = skill;
    // Anti-magic leaves about four fifths of the skill, for monsters and the magic school only.
    // The division comes first and drops the units: 205 becomes 20 * 8 = 160.
    if (!is_party_caster(caster) && record.school == SCHOOL_MAGIC && c.effects[SPELL_ANTI_MAGIC] == 1) s = (s / 10) * 8;
    // With skill 190, level 1 and mana_usage 3 this gives 190 - 1 - 85 - 48 = 56, so rolls 0 to 55
    // succeed. At 100 no roll fails; at 0 or less none succeeds.
    chance = std::min(100, s - record.level - 85 - 16 * mana_usage);
    const int roll = random(100);
    // Paid before the roll is judged, so a failed cast costs the same. A caster with too little
    // still casts: 5 points against a cost of 3 at usage 2 end at 0.
    c.magic_points = std::max(0, c.magic_points - record.mp_cost * mana_usage);
    if (roll >= chance) {
      game.play_sound(sound_cast_failed);
      c.spend_action_points(failed_cast_point);
      if (!hidden) {
        show_creature_message_here(caster, "%s failed to cast the spell.");
        stun_or_confuse(caster, chance);
      }
      finish_cast(caster);
      return;
    }
  }

  clear_line();
  if (is_party_caster(caster)) {
    Character &m = characters[caster];
    // Only a successful cast teaches, and a harder one teaches more: a chance of 56 gives 22 on
    // top of 10 to 14, a chance of 100 gives just the 10 to 14. The level check waits for
    // finish_cast.
    m.experience += 10 + random(5) + (100 - chance) / 2;
    if (std::strcmp(m.worn[WORN_BOOTS].name, apprentice_boots) == 0) m.experience += 4;
  }

  if (spell == SPELL_MASS_IMPRISON) {
    each_living_foe(caster, [](int k) { battle_creatures[k].effects[SPELL_IMPRISON] = 1; });
    clear_line();
    battle_panel_mode = panel_creature_status;
    // The turn ends here as after every other spell: otherwise a caster with
    // only this spell casts it again and again until its points run out.
    battle_creatures[caster].action_points = 0;
    return;
  }
  // Read after the effect has run, so whatever the spell did to the action points, a spell that
  // has a case ends the turn.
  if (carry_out(caster, spell, hidden)) battle_creatures[caster].action_points = 0;
  finish_cast(caster);
}
