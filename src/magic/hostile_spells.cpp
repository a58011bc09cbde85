// Hostile spells on one battle creature: the resistance roll, then the
// spell's condition; and Blink's jump to a random square.
#include <climits>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/spell_damage.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/worn_effects.h"
#include "magic/magic_state.h"
#include "magic/nallemorph.h"
#include "magic/spell_condition_steps.h"
#include "magic/spell_conditions.h"
#include "magic/spell_durations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

// Blink draws squares of 0..48 each way.
constexpr int blink_square_range = 49;
// Bounds the random search, so a crowded field cannot hold the game in an endless loop.
constexpr int blink_draw_limit = 2000;

// These spells give no message or redraw of their own for each target, so apply_hostile_spell and
// apply_condition ask here before showing anything.
bool is_mass_spell(int spell) {
  return spell == SPELL_MASS_CONFUSION || spell == SPELL_MASS_HAEMOPHILIA || spell == SPELL_MASS_BLINK;
}

// The hostile messages are read and then cleared from the line.
void hostile_say(int target, const char *format) {
  say_about(target, format);
  show_battle_message("");
}

// For a target whose name had to be taken before its state changed, as with Reality Ripple.
void hostile_say_named(const char *name, const char *format) {
  say_with_name(name, format);
  show_battle_message("");
}

void nothing_happens(int quiet) {
  if (quiet != hostile_loud) return;
  show_battle_message("Nothing happens!");
  pause_message();
  show_battle_message("");
}

// A condition counted in rounds: + usage x (base + random(spread)) (or
// (base + random(spread)) x usage, the same product), the party member's
// status 1.
void add_rounds(int target, int slot, int base, int spread) {
  // Rounds add to those still running, so a repeated cast lengthens the condition. With usage 3,
  // base 2 and spread 4 the gain is 3 x (2 to 5), between 6 and 15 rounds in steps of 3.
  battle_creatures[target].effects[slot] += mana_usage * (base + random(spread));
  set_member_state(target, slot, 1, -1);
}

// A base of 5 and a factor of 3 give (5 + 10) x 3 = 45.
int after_battle_minutes(const SpellDuration &d) { return (d.base + 10) * d.factor; }

// The squares a creature of its size covers on (x, y) are all on the field,
// walkable, inside the level, not of the never-chosen tile, and nobody else stands there.
bool blink_square_fits(int creature, int x, int y) {
  const BattleCreature &c = battle_creatures[creature];
  // Staying put does not count as a jump, so the creature's present square is refused even though
  // it stands there lawfully.
  if (x == c.x && y == c.y) return false;
  // A wide creature also covers the square to the right, x + 1, and both must pass every test
  // below.
  const int width = covers_two_squares(c.size) ? 2 : 1;
  for (int dx = 0; dx < width; ++dx) {
    const int sx = x + dx;
    // The field test comes first, so the tile lookups below are reached only with coordinates on
    // the battlefield.
    if (!on_battlefield(sx, y) || tile_blocks_movement(sx, y)) return false;
    const int tile = battle_tile_at(sx, y);
    if (tile == tile_outside_level || tile == tile_never_chosen) return false;
    if (battle_creature_at(sx, y, creature) != -1) return false;
  }
  return true;
}

// Random draws come first and keep the landing unpredictable. The full scan runs only after all of
// them have failed, which happens when few squares are free.
Square blink_destination(int creature) {
  for (int draw = 0; draw < blink_draw_limit; ++draw) {
    const int x = random(blink_square_range);
    const int y = random(blink_square_range);
    if (blink_square_fits(creature, x, y)) return {x, y};
  }
  // The draws found nothing: the nearest square that fits, if any does.
  const BattleCreature &c = battle_creatures[creature];
  // Stays no_square when the scan finds nothing; blink_to_random_square recognises that by its
  // negative x.
  Square best = no_square;
  long best_distance = LONG_MAX;
  for (int x = 0; x < blink_square_range; ++x)
    for (int y = 0; y < blink_square_range; ++y) {
      if (!blink_square_fits(creature, x, y)) continue;
      // Squared distance is enough for comparing: 3 across and 4 down gives 25. The strict test
      // below keeps the first of equally near squares, the one with the lowest x, then the lowest
      // y.
      const long d = static_cast<long>(x - c.x) * (x - c.x) + static_cast<long>(y - c.y) * (y - c.y);
      if (d < best_distance) {
        best_distance = d;
        best = {x, y};
      }
    }
  return best;
}

// The side of the creature now acting takes precedence; the caller's value serves only when no
// valid creature is active.
int caster_side_now(int caster_side) {
  return is_creature_index(active_creature) ? battle_creatures[active_creature].side : caster_side;
}

// Spells that put their condition on the target only where its codes allow.
struct ImmunityRow {
  int32_t spell;
  // One matching code is enough for immunity. A null entry means the row has no second code.
  const char *codes[2];
};

const ImmunityRow immunity_rows[] = {
    {SPELL_HAEMOPHILIA, {"DNB", nullptr}},    {SPELL_MASS_HAEMOPHILIA, {"DNB", nullptr}},
    {SPELL_CONFUSE_MONSTER, {"DNC", "UND"}}, {SPELL_MASS_CONFUSION, {"DNC", "UND"}},
    {SPELL_STUN_MONSTER, {"DNF", "UND"}},    {SPELL_PARALYSIS, {"UMA", "DNP"}},
};

// A spell without a row here is never stopped by codes, only by the resistance roll made earlier.
bool is_immune(int target, int spell) {
  for (const ImmunityRow &row : immunity_rows) {
    if (row.spell != spell) continue;
    for (const char *code : row.codes)
      if (code && test_creature_flag(target, code)) return true;
  }
  return false;
}

// Life drain, death and frozen legs are damage, shown over an empty panel.
void damage_over_empty_panel(int target, int spell, int panel_after) {
  // The empty panel must be drawn before the damage is shown, and the mode set again before the
  // second redraw, or the panel would stay empty.
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  inflict_spell_damage(spell, target);
  battle_panel_mode = panel_after;
  draw_battle_screen();
}

// The condition of a spell that passed the roll.
void apply_condition(int caster_side, int target, int spell, int quiet, const SpellDuration &d) {
  BattleCreature &t = battle_creatures[target];
  if (is_immune(target, spell)) {
    // A mass spell passes over an immune creature silently. The caller still gets 1 from
    // apply_hostile_spell, since the roll itself was passed.
    if (!is_mass_spell(spell)) nothing_happens(quiet);
    return;
  }
  switch (spell) {
    case SPELL_HAEMOPHILIA:
      // Bleeding has its own counter rather than an effects slot, and it adds up over casts. Usage
      // 2 adds 2 x (8 to 13), so 16 to 26.
      t.bleeding += mana_usage * (8 + random(6));
      draw_battle_screen();
      hostile_say(target, "%s starts to greatly bleed!");
      return;
    case SPELL_MASS_HAEMOPHILIA: t.bleeding += mana_usage * (8 + random(6)); return;
    case SPELL_CONFUSE_MONSTER:
      add_rounds(target, SPELL_CONFUSE_MONSTER, 2, 4);
      draw_battle_screen();
      hostile_say(target, "%s is confused!");
      return;
    // Shares the slot of the single spell, so both lengthen the same confusion, but gives 2 or 3
    // rounds per usage instead of 2 to 5.
    case SPELL_MASS_CONFUSION: add_rounds(target, SPELL_CONFUSE_MONSTER, 2, 2); return;
    case SPELL_WEAKNESS:
      add_rounds(target, SPELL_WEAKNESS, 2, 4);
      hostile_say(target, "%s feels weaker!");
      return;
    case SPELL_DIABOLIC_AFTERLIFE: {
      t.effects[SPELL_DIABOLIC_AFTERLIFE] = 1;
      // The victim rises as an ally of the camp that cursed it.
      const int camp = caster_side_now(caster_side);
      // Both party camps map to side_party_ally and any other camp to side_enemy_ally, so the
      // risen body never gets a main side itself.
      t.effects[STATUS_UNDEAD_SIDE] = camp == side_party || camp == side_party_ally ? side_party_ally : side_enemy_ally;
      set_member_state(target, SPELL_DIABOLIC_AFTERLIFE, 1, after_battle_minutes(d));
      hostile_say(target, "%s is cursed!");
      return;
    }
    case SPELL_BLINDNESS:
      // Adds 5 to 9 rounds whatever the mana usage, unlike the conditions set through add_rounds.
      // The target's guard is dropped as well.
      t.effects[SPELL_BLINDNESS] += 5 + random(5);
      t.guarding = 0;
      set_member_state(target, SPELL_BLINDNESS, 1, -1);
      hostile_say(target, "%s is blinded!");
      return;
    case SPELL_ANTI_MAGIC: {
      // Keeps 70 to 99 percent of the points, with the fraction cut off: 45 points and a draw of
      // 15 give 45 x 0.85 = 38.25, so 38 remain.
      const double f = 0.7 + random(30) * 0.01;
      if (is_party_body(target)) {
        // A party member's magic points are reduced in the character record, those of other
        // creatures in the battle body.
        Character &member = characters[target];
        member.magic_points = static_cast<int32_t>(member.magic_points * f);
        set_member_state(target, SPELL_ANTI_MAGIC, 1, after_battle_minutes(d));
      } else {
        t.magic_points = static_cast<int32_t>(t.magic_points * f);
      }
      t.effects[SPELL_ANTI_MAGIC] = 1;
      hostile_say(target, "%s feels exhausted!");
      return;
    }
    case SPELL_SLOW_MONSTER:
      add_rounds(target, SPELL_SLOW_MONSTER, 2, 4);
      hostile_say(target, "%s slows down!");
      return;
    case SPELL_SLEEP:
      t.effects[SPELL_SLEEP] = 1;
      set_member_state(target, SPELL_SLEEP, 1, -1);
      draw_battle_screen();
      hostile_say(target, "%s starts to sleep!");
      return;
    case SPELL_STUN_MONSTER:
      // The rounds go into STATUS_STUN_MONSTER, not into a slot named by the spell's own id; Fear
      // and Paralysis likewise use status slots.
      add_rounds(target, STATUS_STUN_MONSTER, 2, 4);
      draw_battle_screen();
      hostile_say(target, "%s is stunned!");
      return;
    case SPELL_FEAR:
      add_rounds(target, STATUS_PANICKING, 4, 4);
      hostile_say(target, "%s has paniced!");
      return;
    case SPELL_BLINK:
      blink_to_random_square(target);
      // Sight is worked out after the move, because it depends on where the creature now stands.
      mark_visible_cells_for(target);
      draw_battle_screen();
      show_battle_message("Blink!");
      pause_message();
      show_battle_message("");
      return;
    case SPELL_MASS_BLINK: blink_to_random_square(target); return;
    case SPELL_PARALYSIS:
      add_rounds(target, STATUS_PARALYSED, 5, 5);
      draw_battle_screen();
      hostile_say(target, "%s is paralysed!");
      return;
    case SPELL_BLUR_VISION:
      add_rounds(target, SPELL_BLUR_VISION, 5, 5);
      draw_battle_screen();
      hostile_say(target, "%s's vision becomes blurry!");
      return;
    case SPELL_REALITY_RIPPLE: {
      // The name is taken while the creature still stands in view.
      char name[creature_name_size];
      copy_text(name, message_name(target));
      add_rounds(target, SPELL_REALITY_RIPPLE, 3, 2);
      // A creature already away keeps the square it comes back to.
      if (on_battlefield(t.x, t.y)) {
        // Both coordinates must be saved before the body is moved away. A second cast on an absent
        // creature only adds rounds.
        t.effects[STATUS_RETURN_X] = t.x;
        t.effects[STATUS_RETURN_Y] = t.y;
        t.x = t.y = rippled_away_square;
      }
      draw_battle_screen();
      hostile_say_named(name, "%s disappears!");
      draw_battle_screen();
      return;
    }
    case SPELL_BERSERK:
      hostile_say(target, "%s's eyes glow with anger!");
      add_rounds(target, SPELL_BERSERK, 5, 5);
      draw_battle_screen();
      return;
    case SPELL_HALLUCINATION:
      hostile_say(target, "%s begins to see strange things!");
      add_rounds(target, SPELL_HALLUCINATION, 5, 5);
      draw_battle_screen();
      return;
    case SPELL_CHARM: {
      const int side = caster_side_now(caster_side);
      // A target already on the caster's side gets no charm rounds and no message, though the cast
      // still counts as having passed.
      if (t.side == side) {
        draw_battle_screen();
        return;
      }
      add_rounds(target, SPELL_CHARM, 5, 5);
      change_creature_side(target, side);
      hostile_say(target, "%s is charmed!");
      return;
    }
    case SPELL_DRAIN_LIFE:
    // The current panel mode is passed by value before the helper changes it, so the same panel
    // returns afterwards. Frozen Legs ends on the creature's status panel instead.
    case SPELL_DEATH: damage_over_empty_panel(target, spell, battle_panel_mode); return;
    case SPELL_FROZEN_LEGS:
      t.effects[SPELL_FROZEN_LEGS] = 1;
      set_member_state(target, SPELL_FROZEN_LEGS, 1, -1);
      damage_over_empty_panel(target, spell, panel_creature_status);
      return;
    case SPELL_NALLEMORPH:
      // The shape is changed only once; a repeat leaves the minutes and the form as they are.
      if (t.effects[SPELL_NALLEMORPH] == 1) {
        // Said whatever the caller asked for.
        show_battle_message("Nothing happens!");
        pause_message();
        show_battle_message("");
        return;
      }
      t.effects[SPELL_NALLEMORPH] = 1;
      set_member_state(target, SPELL_NALLEMORPH, 1, after_battle_minutes(d));
      morph_party_member(target, SPELL_NALLEMORPH);
      hostile_say(target, "%s morphes!");
      return;
    default: return;
  }
}

}  // namespace

// Returns 0 for an invalid or dead target and for a resisted spell, and 1 once the roll is passed,
// even if immunity then prevents the condition.
int apply_hostile_spell(int caster_side, int target, int spell, int quiet) {
  if (!is_creature_index(target) || battle_creatures[target].dead) return 0;
  const SpellDuration duration = hostile_spell_duration(spell, quiet);
  // A target on the caster's own side has its resistance set to 0, so helpful or mistaken casts on
  // allies do not meet their magic resistance.
  const int resistance = battle_creatures[target].side == caster_side ? 0 : resistance_value(target, HARM_MAGIC);
  const int roll = random(100);
  if (!is_mass_spell(spell)) draw_battle_screen();
  // The roll runs from 0 to 99 and equality resists: resistance 30 stops rolls 0 to 30, and
  // resistance 0 still stops a roll of 0.
  if (roll <= resistance) {
    if (!is_mass_spell(spell) && quiet == hostile_loud && prismatic_spray_counter == 0) hostile_say(target, "%s resists the spell!");
    return 0;
  }
  // Zero means the counter is not in use. Otherwise it rises by one for each target that failed to
  // resist, immune ones included.
  if (prismatic_spray_counter != 0) ++prismatic_spray_counter;
  apply_condition(caster_side, target, spell, quiet, duration);
  return 1;
}

// Returns 1 only if the creature moved. The destination is found before anything changes, so a
// failed search leaves its position and imprisonment untouched.
int blink_to_random_square(int creature) {
  if (!is_creature_index(creature)) return 0;
  const Square to = blink_destination(creature);
  if (to.x < 0) return 0;
  BattleCreature &c = battle_creatures[creature];
  if (c.effects[SPELL_IMPRISON] != 0) {
    c.effects[SPELL_IMPRISON] = 0;
    // The prison stays behind as an object on the square being left, so it must be placed before
    // the coordinates are overwritten.
    add_battlefield_object(c.x, c.y, object_prison);
  }
  c.x = to.x;
  c.y = to.y;
  return 1;
}
