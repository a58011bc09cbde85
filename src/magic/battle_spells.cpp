// The party's spells in battle: one row per spell says how its target is
// chosen (the caster, a square under the cursor, a direction, nobody) and
// what is done there; the effects themselves belong to their own routines.
#include "magic/battle_spells.h"

#include <algorithm>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_messages.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/missile_flight.h"
#include "battle/spell_damage.h"
#include "battle/spell_missile.h"
#include "battle/summons.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/member_body.h"
#include "magic/area_spells.h"
#include "magic/battle_spell_moves.h"
#include "magic/lasting_states.h"
#include "magic/party_spells.h"
#include "magic/spell_conditions.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/sound_ids.h"

namespace {

// One range serves every cursor opened here; no row carries a range of its own.
constexpr int cursor_range = 100;
constexpr int sparks_of_a_bolt = 80;
// Mass Confusion and Mass Haemophilia take hold on a draw above these.
constexpr int mass_confusion_spared = 33;
// Both thresholds reach mass_hostile through the `param` of their rows.
constexpr int mass_haemophilia_spared = 25;

// How the target of a spell is found.
enum class Aim : uint8_t {
  none,            // nobody in particular
  caster,          // the caster's own square, no cursor
  self_or_cursor,  // the caster's square from a potion, else the cursor
  cursor,
  direction,
};

// What is done once the target is known.
enum class Act : uint8_t {
  // Not only help: the Cause Wound spells, Blood Boil and Turn Undead come this way too, because
  // apply_beneficial_spell holds their damage rows.
  beneficial,
  hands,
  bloodbath,
  hostile,
  hostile_self_or_there,
  finger_of_death,
  mass_hostile,
  mass_blink,
  lightning,
  chain_lightning,
  // A missile's aim can wander when the caster is confused or blurred; a `ball` flies to exactly
  // the square chosen. That is the only difference between the two.
  aimed_missile,
  ball,
  angled_cold_ball,
  inferno,
  blizzard,
  storm,
  flame_wave,
  heatburst,
  prismatic_spray,
  apocalypse,
  mass_wound,
  mass_heal,
  mass_cure,
  mass_dispel,
  dispel,
  transfer,
  self_teleportation,
  teleportation,
  terrain,        // the area of `param`, shown, also after ESC
  create_water,
  create_wall,
  create_fire,
  flare,
  wall_line,      // three objects of `param` in the cursor's direction
  land_to_mud,
  roots,
  imprison,
  summon,
  necromancy,
  ball_lightning,
  create_food,
};

// Each flag is a bit of its own, so a row joins them with |: faces | shown_after_esc is 1 + 8 = 9.
// A new flag needs the next free bit, and the field is 8 bits wide.
enum RowFlags : uint8_t {
  faces = 1,           // the caster turns to the chosen square
  line_of_fire = 2,    // the cursor shows the line-of-fire hint
  redraw_after = 4,    // the screen is drawn again once the cursor closes
  shown_after_esc = 8, // the effect's redraw and pause come after ESC too
};

// One spell's rule. The fields are plain data; find_target reads the aim side of it, carry_out the
// act side, and cast_battle_spell the flags that apply around the two.
struct Row {
  int16_t spell;
  Aim aim;
  // Some rows put a spell number here, others a cursor_ constant, so both kinds of number share
  // this one field.
  int16_t cursor_kind;
  uint8_t flags;
  Act act;
  // Its meaning depends on `act`: the threshold for mass_hostile, the area or object to lay for
  // terrain and wall_line. The other acts do not read it.
  int16_t param;
  const char *prompt;  // the direction question
};

// The full form behind the shorter helpers below. The defaults describe a spell with a plain
// cursor, no flags and no question.
constexpr Row row(SpellId spell, Aim aim, Act act, uint8_t flags = 0, int cursor_kind = cursor_plain,
                  int param = 0, const char *prompt = nullptr) {
  // The casts are needed because a braced initialiser refuses to narrow an int parameter to
  // int16_t. Values must therefore fit in 16 bits.
  return {static_cast<int16_t>(spell), aim, static_cast<int16_t>(cursor_kind), flags, act,
          static_cast<int16_t>(param), prompt};
}
// Rows that ask a direction get no flags on purpose of their target: its x is a direction and not
// a square, so `faces` would turn the caster towards a meaningless place.
constexpr Row ask(SpellId spell, Act act, const char *prompt) {
  return row(spell, Aim::direction, act, 0, cursor_plain, 0, prompt);
}
constexpr Row self(SpellId spell, uint8_t flags = 0) { return row(spell, Aim::self_or_cursor, Act::beneficial, flags); }
constexpr Row at_cursor(SpellId spell, Act act, uint8_t flags = 0, int kind = cursor_plain, int param = 0) {
  return row(spell, Aim::cursor, act, flags, kind, param);
}
// Nothing is asked, so find_target hands back the caster's own square and the ESC branch is not
// taken for these rows.
constexpr Row by_itself(SpellId spell, Act act, int param = 0) {
  return row(spell, Aim::none, act, 0, cursor_plain, param);
}

// The cursor kind is given as a spell number, and spells share it: the cold and shock balls, webs
// and water all use the one of Fireball.
constexpr int fireball_look = SPELL_FIREBALL;
constexpr int fire_storm_look = SPELL_FIRE_STORM;

// The order of the rows carries no meaning, but row_of takes the first match, so a spell listed
// twice would use only its earlier row. A new battle spell needs a row here, and also a case in
// carry_out if no present act fits it.
constexpr Row rows[] = {
    self(SPELL_FIRE_WEAPON), self(SPELL_ICE_WEAPON), self(SPELL_SHOCK_WEAPON),
    self(SPELL_HEAL_MINOR_WOUNDS, faces), self(SPELL_WEAKEN_POISON, faces), self(SPELL_NEUTRALISE_POISON, faces),
    self(SPELL_HOLY_SHIELD, faces), self(SPELL_HASTE, faces), self(SPELL_MAGIC_ARMOUR, faces),
    self(SPELL_LEVITATION, faces), self(SPELL_CURE_DISEASE, faces), self(SPELL_ANESTHESIA, faces),
    self(SPELL_GREAT_ANESTHESIA, faces), self(SPELL_BLESS, faces), self(SPELL_REGENERATION, faces),
    self(SPELL_CLEAR_MIND, faces | redraw_after),
    self(SPELL_HEAL_SERIOUS_WOUNDS), self(SPELL_HEAL_CRITICAL_WOUNDS), self(SPELL_PRECISION),
    self(SPELL_INVISIBILITY), self(SPELL_GIANT_STRENGTH), self(SPELL_HEROISM), self(SPELL_DETECT_INVISIBLE),
    self(SPELL_AURAL_PERCEPTION), self(SPELL_CURE_BLEEDING), self(SPELL_FIRE_SHIELD), self(SPELL_COLD_SHIELD),
    self(SPELL_SHOCK_SHIELD), self(SPELL_MANA_SHIELD),
    row(SPELL_LIGHT, Aim::caster, Act::beneficial), row(SPELL_DIVINE_LIGHT, Aim::caster, Act::beneficial),
    at_cursor(SPELL_TURN_UNDEAD, Act::beneficial), at_cursor(SPELL_AWAKEN, Act::beneficial),
    at_cursor(SPELL_REPEL_UNDEAD, Act::beneficial),
    at_cursor(SPELL_CAUSE_MINOR_WOUND, Act::beneficial, faces),
    at_cursor(SPELL_CAUSE_SERIOUS_WOUND, Act::beneficial, faces),
    at_cursor(SPELL_CAUSE_CRITICAL_WOUND, Act::beneficial, faces),
    at_cursor(SPELL_BLOOD_BOIL, Act::beneficial, faces),
    ask(SPELL_BURNING_HANDS, Act::hands, "Which direction? (Burning Hands)"),
    ask(SPELL_SHOCKY_HANDS, Act::hands, "Which direction? (Shocky Hands)"),
    ask(SPELL_ICY_HANDS, Act::hands, "Which direction? (Icy Hands)"),
    ask(SPELL_INJURIOUS_TOUCH, Act::hands, "Which direction? (Injurious Touch)"),
    by_itself(SPELL_BLOODBATH, Act::bloodbath),
    at_cursor(SPELL_PARALYSIS, Act::hostile), at_cursor(SPELL_CHARM, Act::hostile),
    at_cursor(SPELL_BERSERK, Act::hostile), at_cursor(SPELL_HALLUCINATION, Act::hostile),
    at_cursor(SPELL_DEATH, Act::hostile), at_cursor(SPELL_REALITY_RIPPLE, Act::hostile),
    at_cursor(SPELL_BLUR_VISION, Act::hostile), at_cursor(SPELL_HAEMOPHILIA, Act::hostile),
    at_cursor(SPELL_CONFUSE_MONSTER, Act::hostile), at_cursor(SPELL_SLEEP, Act::hostile),
    at_cursor(SPELL_WEAKNESS, Act::hostile), at_cursor(SPELL_SLOW_MONSTER, Act::hostile),
    at_cursor(SPELL_FEAR, Act::hostile), at_cursor(SPELL_STUN_MONSTER, Act::hostile),
    at_cursor(SPELL_NALLEMORPH, Act::hostile), at_cursor(SPELL_DRAIN_LIFE, Act::hostile),
    at_cursor(SPELL_BLINDNESS, Act::hostile), at_cursor(SPELL_FROZEN_LEGS, Act::hostile),
    at_cursor(SPELL_ANTI_MAGIC, Act::hostile, faces),
    row(SPELL_BLINK, Aim::self_or_cursor, Act::hostile_self_or_there),
    row(SPELL_DIABOLIC_AFTERLIFE, Aim::self_or_cursor, Act::hostile_self_or_there),
    ask(SPELL_FINGER_OF_DEATH, Act::finger_of_death, "Which direction? (Finger Of Death)"),
    by_itself(SPELL_MASS_CONFUSION, Act::mass_hostile, mass_confusion_spared),
    by_itself(SPELL_MASS_HAEMOPHILIA, Act::mass_hostile, mass_haemophilia_spared),
    by_itself(SPELL_MASS_BLINK, Act::mass_blink),
    at_cursor(SPELL_LIGHTNING, Act::lightning, faces | line_of_fire),
    at_cursor(SPELL_LIGHTNING_BOLT, Act::lightning, faces | line_of_fire),
    at_cursor(SPELL_CHAIN_LIGHTNING, Act::chain_lightning, line_of_fire),
    at_cursor(SPELL_FIRE_DART, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_COLD_DART, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_SHOCK_DART, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_FIREBOLT, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_COLD_BOLT, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_SHOCK_BOLT, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_BOULDER, Act::aimed_missile, faces | line_of_fire),
    at_cursor(SPELL_FIREBALL, Act::ball, faces | line_of_fire, fireball_look),
    at_cursor(SPELL_COLD_BALL, Act::ball, faces | line_of_fire, fireball_look),
    at_cursor(SPELL_SHOCK_BALL, Act::ball, faces | line_of_fire, fireball_look),
    at_cursor(SPELL_ANGLED_COLD_BALL, Act::angled_cold_ball, faces | line_of_fire, SPELL_ANGLED_COLD_BALL),
    at_cursor(SPELL_INFERNO, Act::inferno, faces),
    at_cursor(SPELL_BLIZZARD, Act::blizzard, faces),
    at_cursor(SPELL_FIRE_STORM, Act::storm, faces, fire_storm_look),
    at_cursor(SPELL_ICE_STORM, Act::storm, faces, fire_storm_look),
    ask(SPELL_FLAME_WAVE, Act::flame_wave, "Which direction? (Flame Wave)"),
    by_itself(SPELL_HEATBURST, Act::heatburst),
    at_cursor(SPELL_PRISMATIC_SPRAY, Act::prismatic_spray),
    by_itself(SPELL_APOCALYPSE, Act::apocalypse),
    by_itself(SPELL_MASS_WOUND, Act::mass_wound),
    by_itself(SPELL_MASS_HEAL, Act::mass_heal),
    by_itself(SPELL_MASS_CURE, Act::mass_cure),
    by_itself(SPELL_MASS_DISPEL, Act::mass_dispel),
    row(SPELL_DISPEL, Aim::self_or_cursor, Act::dispel, faces),
    at_cursor(SPELL_TRANSFER, Act::transfer, 0, cursor_first_target),
    at_cursor(SPELL_SELF_TELEPORTATION, Act::self_teleportation),
    at_cursor(SPELL_TELEPORTATION, Act::teleportation, 0, cursor_creature_to_teleport),
    at_cursor(SPELL_POISON_CLOUD, Act::terrain, faces | shown_after_esc, fireball_look, object_poison_cloud),
    at_cursor(SPELL_CREATE_WEB, Act::terrain, shown_after_esc, fireball_look, object_web),
    at_cursor(SPELL_CREATE_GREAT_WEB, Act::terrain, shown_after_esc, fire_storm_look, SPELL_CREATE_GREAT_WEB),
    at_cursor(SPELL_SEA_OF_FLAMES, Act::terrain, shown_after_esc, fire_storm_look, SPELL_SEA_OF_FLAMES),
    at_cursor(SPELL_CREATE_GREAT_FIRE, Act::terrain, shown_after_esc, fireball_look, SPELL_CREATE_GREAT_FIRE),
    at_cursor(SPELL_CREATE_ICE, Act::terrain, shown_after_esc, fireball_look, SPELL_CREATE_ICE),
    at_cursor(SPELL_CREATE_WATER, Act::create_water, 0, fireball_look),
    at_cursor(SPELL_CREATE_WALL, Act::create_wall, shown_after_esc),
    at_cursor(SPELL_CREATE_FIRE, Act::create_fire),
    at_cursor(SPELL_FLARE, Act::flare), at_cursor(SPELL_GREATER_FLARE, Act::flare),
    at_cursor(SPELL_FIRE_WALL, Act::wall_line, shown_after_esc, SPELL_FIRE_WALL, object_fire),
    at_cursor(SPELL_CREATE_GREAT_WALL, Act::wall_line, shown_after_esc, SPELL_FIRE_WALL, object_wall),
    at_cursor(SPELL_LAND_TO_MUD, Act::land_to_mud, 0, fire_storm_look),
    at_cursor(SPELL_ROOTS, Act::roots),
    at_cursor(SPELL_IMPRISON, Act::imprison),
    by_itself(SPELL_SUMMON_MINOR_ANIMAL, Act::summon), by_itself(SPELL_SUMMON_UNDEAD, Act::summon),
    by_itself(SPELL_SUMMON_DEMON, Act::summon), by_itself(SPELL_SUMMON_ELEMENTAL, Act::summon),
    by_itself(SPELL_SUMMON_MAJOR_ANIMAL, Act::summon), by_itself(SPELL_SUMMON_NOCYM, Act::summon),
    by_itself(SPELL_SUMMON_GOLEM, Act::summon), by_itself(SPELL_SUMMON_BEHEMOTH, Act::summon),
    by_itself(SPELL_NECROMANCY, Act::necromancy),
    at_cursor(SPELL_BALL_LIGHTNING, Act::ball_lightning),
    by_itself(SPELL_CREATE_FOOD, Act::create_food),
};

const Row *row_of(int spell) {
  // A linear search over the whole table; a spell without a row gives null, which
  // cast_battle_spell takes as nothing to do.
  for (const Row &r : rows)
    if (r.spell == spell) return &r;
  return nullptr;
}

void clear_line() { show_battle_message(""); }

Square caster_square() {
  // Indexes with active_creature unchecked; cast_battle_spell has tested it with is_creature_index
  // before anything here runs.
  const BattleCreature &c = battle_creatures[active_creature];
  return {c.x, c.y};
}

// The cursor as every spell here opens it; no_square after ESC.
Square cursor(int kind, int check_line_of_fire, int x = -1, int y = -1) {
  // Written before each opening because the range is shared state; a value left there by earlier
  // code would otherwise carry over to this cursor.
  target_range = cursor_range;
  const Square s = choose_battle_target(kind, check_line_of_fire, x, y);
  clear_line();
  return s;
}

// The square the row aims at, no_square when the player gave none.
Square find_target(const Row &r) {
  switch (r.aim) {
    case Aim::caster:
      return caster_square();
    case Aim::self_or_cursor:
      // A spell_auto_target other than -1 means the target is already settled, so no cursor opens
      // and the caster's square is used. The acts hostile_self_or_there and dispel test the same
      // variable again.
      if (spell_auto_target != -1) {
        battle_panel_mode = panel_empty;
        return caster_square();
      }
      return cursor(cursor_plain, 0);
    case Aim::cursor:
      return cursor(r.cursor_kind, (r.flags & line_of_fire) ? 1 : 0);
    case Aim::direction: {
      // The panel mode must be set before the redraw, so that the question appears over a screen
      // drawn with it.
      battle_panel_mode = panel_empty_marked;
      draw_battle_screen();
      const int d = ask_direction(r.prompt);
      clear_line();
      // Turned into no_square so that ESC at the question and ESC at a cursor end in the same
      // branch of cast_battle_spell.
      if (d == -1) return no_square;
      return {d, 0};  // the direction travels in x
    }
    case Aim::none:
      break;
  }
  return caster_square();
}

void face(const Square &s) {
  BattleCreature &c = battle_creatures[active_creature];
  face_towards(active_creature, c.x, c.y, s.x, s.y);
}

void redraw_and_pause_short() {
  draw_battle_screen();
  pause_message_short();
}

void hostile_on(int creature, int spell) {
  // Accepting -1 here lets callers pass the result of battle_creature_at straight on; an empty
  // square then simply has no effect. The caster's side goes along with the spell, not the
  // caster's index.
  if (creature != -1) apply_hostile_spell(battle_creatures[active_creature].side, creature, spell, hostile_loud);
}

// Every creature not dead and hostile to the caster, in record order.
template <typename Act>
void each_living_foe(Act act) {
  // Within this template `Act` names the type of the callable, hiding the enum of the same name.
  // The dead and hostile tests are made just before each call, so a creature killed by an earlier
  // call is passed over.
  for (int i = 0; i < battle_creature_count; ++i)
    if (battle_creatures[i].dead == 0 && are_hostile(active_creature, i)) act(i);
}

// Lightning, Lightning Bolt: an unseen probe, then the bolt to where it got.
void probe_and_strike(int spell, Square target) {
  const int caster = active_creature;
  const BattleCreature &c = battle_creatures[caster];
  // Positions are squares, while the flight works in pixels at 32 to a square: square (5, 3)
  // becomes (160, 96). A result of -1 means the path was blocked, and path_stop_x and path_stop_y
  // then hold the square where it ended.
  const bool reached = animate_missile(c.x * 32, c.y * 32, target.x * 32, target.y * 32, flight_path_probe) != -1;
  const int tx = reached ? target.x : path_stop_x, ty = reached ? target.y : path_stop_y;
  // The bolt will end on the stopping square, so the camera goes there before the bolt is drawn.
  if (!reached) {
    centre_battle_camera(path_stop_x, path_stop_y);
    draw_battle_screen();
  }
  game.play_sound(sound_lightning);
  if (spell == SPELL_LIGHTNING_BOLT)
    battle_view.animate_lightning_bolt(caster, tx, ty);
  else
    battle_view.animate_lightning(caster, tx, ty, SPELL_LIGHTNING);
  if (reached) draw_battle_screen();
  // The sparks rise on the aimed square, in pixels of the battlefield.
  if (spell == SPELL_LIGHTNING_BOLT) {
    battle_view.animate_sparks(target.x * 32, target.y * 32, sparks_of_a_bolt);
    if (reached) draw_battle_screen();
  }
  // Only an unblocked path does damage, and only to whoever stands on the aimed square. A blocked
  // bolt is shown but hurts nobody, not even on the square where it stopped.
  if (reached) {
    const int victim = battle_creature_at(target.x, target.y, -1);
    if (victim != -1) inflict_spell_damage(spell, victim);
  }
  draw_battle_screen();
}

void prismatic_probe(Square target) {
  const BattleCreature &c = battle_creatures[active_creature];
  // As with lightning, a probe decides first. A clear path releases the spray on the aimed square;
  // a blocked one shows just a ray up to the stopping square, and cast_prismatic_spray is not
  // called.
  if (animate_missile(c.x * 32, c.y * 32, target.x * 32, target.y * 32, flight_path_probe) != -1) {
    cast_prismatic_spray(target.x, target.y, 1);
    return;
  }
  centre_battle_camera(path_stop_x, path_stop_y);
  draw_battle_screen();
  battle_view.animate_gaze_ray(c.x, c.y, path_stop_x, path_stop_y, 0);
  draw_battle_screen();
}

void fly_missile(int spell, Square target, bool wanders) {
  battle_panel_mode = panel_empty;
  centre_camera_on_active();
  draw_battle_screen();
  const BattleCreature &c = battle_creatures[active_creature];
  // The aim is moved after cast_battle_spell has turned the caster, so a confused caster still
  // faces the square the player chose while the missile may go beside it.
  if (wanders) target = wandering_aim(active_creature, target);
  animate_spell_missile(spell, c.x * 32, c.y * 32, target.x * 32, target.y * 32);
}

void angled_cold_ball(Square turn) {
  // The square from the row's own cursor is the turning point; this second cursor asks for the end
  // point and is given the turning point's coordinates. Both are asked before anything flies, so
  // ESC here ends the spell with no missile shown.
  const Square target = cursor(fireball_look, 0, turn.x, turn.y);
  if (target.x == -1) return;
  battle_panel_mode = panel_empty;
  centre_camera_on_active();
  draw_battle_screen();
  const BattleCreature &c = battle_creatures[active_creature];
  // The second leg starts from the turning point, and only if the first leg got there. The first
  // leg flies as the angled ball, the second as an ordinary Cold Ball.
  if (animate_spell_missile(SPELL_ANGLED_COLD_BALL, c.x * 32, c.y * 32, turn.x * 32, turn.y * 32) != -1)
    animate_spell_missile(SPELL_COLD_BALL, turn.x * 32, turn.y * 32, target.x * 32, target.y * 32);
}

void hands(int spell, int direction) {
  // Played here because the damage row of Injurious Touch has no sound, and before the square is
  // looked at, so it is heard even when nobody stands there.
  if (spell == SPELL_INJURIOUS_TOUCH) game.play_sound(sound_hit);
  const Square c = caster_square();
  // The direction becomes a square, and apply_beneficial_spell finds the creature on it. On an
  // empty square the burning, shocky and icy hands still show their burst.
  const Square s = square_in_direction(c.x, c.y, direction);
  apply_beneficial_spell(s.x, s.y, spell);
}

void bloodbath() {
  // Each foe is reached through its square: apply_beneficial_spell looks the creature up again
  // there and finds the damage row of Bloodbath. Creatures with the "DNB" flag are left out.
  each_living_foe([](int i) {
    if (!test_creature_flag(i, "DNB")) apply_beneficial_spell(battle_creatures[i].x, battle_creatures[i].y,
                                                              SPELL_BLOODBATH);
  });
  clear_line();
}

void mass_hostile(int spell, int spared) {
  each_living_foe([&](int i) {
    // A separate draw for each foe. With Mass Confusion's 33, a draw of 33 spares the foe and 34
    // lets the spell through to hostile_on; for Mass Haemophilia the first draw that passes is 26.
    if (random(100) > spared) hostile_on(i, spell);
  });
  clear_line();
}

void mass_blink() {
  // No test of hostility, unlike each_living_foe: the caster and the party's own side are blinked
  // along with the foes. The screen is drawn once, after all have been handled.
  for (int i = 0; i < battle_creature_count; ++i)
    if (battle_creatures[i].dead == 0) hostile_on(i, SPELL_MASS_BLINK);
  draw_battle_screen();
  show_battle_message("Blink!");
  pause_message();
  clear_line();
}

// The frame shared by Mass Heal, Mass Cure and Mass Dispel, which are passed in as plain functions
// without arguments. The panel is left empty; cast_battle_spell sets it back.
void mass_party_spell(void (*cast)()) {
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  cast();
  clear_line();
}

void roots(int creature) {
  // A swimming creature cannot be rooted. It and an empty square end the spell without a message.
  if (creature == -1 || is_swimming(battle_creatures[creature])) return;
  battle_creatures[creature].effects[SPELL_ROOTS] = 1;
  draw_battle_screen();
  show_battle_message("Roots rise from the ground!");
  pause_message();
  clear_line();
}

void imprison(int creature) {
  if (creature == -1) return;
  battle_creatures[creature].effects[SPELL_IMPRISON] = 1;
  draw_battle_screen();
  // The shared buffer limits the text to its own size, so a very long name is cut short instead of
  // running over the end.
  std::snprintf(format_buffer, sizeof format_buffer, "%s is imprisoned!", battle_creatures[creature].name);
  show_battle_message(format_buffer);
  pause_message();
  clear_line();
}

void necromancy() {
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  // The panel is emptied and drawn first, so the raising is shown without it.
  raise_skeletons_from_corpses();
  pause_message_short();
  clear_line();
}

void transfer(Square first) {
  // The row's cursor gave the first square and this one gives the second, each with its own cursor
  // kind.
  const Square second = cursor(cursor_second_target, 0);
  cast_transfer(first.x, first.y, second.x, second.y);
}

// The effect of the row on the target found; the target's x holds the
// direction for the rows that ask one.
void carry_out(const Row &r, Square t) {
  const int spell = r.spell;
  // For a direction row t.x is no coordinate, so no creature may be looked up with it. Otherwise
  // this is the creature on the target square, or -1 when it is empty.
  const int there = r.aim == Aim::direction ? -1 : battle_creature_at(t.x, t.y, -1);
  switch (r.act) {
    case Act::beneficial:
      apply_beneficial_spell(t.x, t.y, spell);
      break;
    case Act::hands:
      hands(spell, t.x);
      break;
    case Act::bloodbath:
      bloodbath();
      break;
    case Act::hostile:
      hostile_on(there, spell);
      break;
    case Act::hostile_self_or_there:
      // From a potion the caster is taken by index, without relying on the lookup by square.
      hostile_on(spell_auto_target != -1 ? active_creature : there, spell);
      break;
    case Act::finger_of_death: {
      game.play_sound(sound_hit);
      const Square c = caster_square();
      const Square s = square_in_direction(c.x, c.y, t.x);
      // Cast as Death: the hostile routine is told SPELL_DEATH and not the number of this spell.
      // The sound above is played even when the finger meets nobody.
      hostile_on(battle_creature_at(s.x, s.y, -1), SPELL_DEATH);
      break;
    }
    case Act::mass_hostile:
      mass_hostile(spell, r.param);
      break;
    case Act::mass_blink:
      mass_blink();
      break;
    case Act::lightning:
      probe_and_strike(spell, t);
      break;
    case Act::chain_lightning:
      if (there != -1) cast_chain_lightning(there);
      // Redrawn whether or not there was a creature to strike.
      draw_battle_screen();
      break;
    case Act::aimed_missile:
      fly_missile(spell, t, true);
      break;
    case Act::ball:
      fly_missile(spell, t, false);
      break;
    case Act::angled_cold_ball:
      angled_cold_ball(t);
      break;
    case Act::inferno:
    case Act::blizzard:
      if (r.act == Act::inferno)
        cast_inferno(t.x, t.y);
      else
        cast_blizzard(t.x, t.y);
      // The camera is brought back to the caster once the area has been dealt with.
      centre_camera_on_active();
      draw_battle_screen();
      break;
    case Act::storm:
      cast_storm(t.x, t.y, spell);
      break;
    case Act::flame_wave:
      cast_flame_wave(t.x, spell);
      break;
    case Act::heatburst:
      cast_heatburst(SPELL_HEATBURST);
      break;
    case Act::prismatic_spray:
      prismatic_probe(t);
      break;
    case Act::apocalypse:
      cast_apocalypse(active_creature, spell);
      break;
    case Act::mass_wound:
      cast_mass_wound(active_creature, spell);
      break;
    case Act::mass_heal:
      mass_party_spell(cast_mass_heal);
      break;
    case Act::mass_cure:
      mass_party_spell(cast_mass_cure);
      break;
    case Act::mass_dispel:
      mass_party_spell(cast_mass_dispel);
      break;
    case Act::dispel: {
      // The same choice as for Blink, but an empty square must be caught here, since
      // dispel_character is called directly and not through hostile_on.
      const int patient = spell_auto_target != -1 ? active_creature : there;
      if (patient != -1) dispel_character(patient, SPELL_DISPEL);
      break;
    }
    case Act::transfer:
      transfer(t);
      break;
    case Act::self_teleportation:
      teleport_caster_to(t);
      break;
    case Act::teleportation:
      teleport_creature(there);
      break;
    case Act::terrain:
      // The area comes from `param`, not from the spell: Poison Cloud and Create Web pass an
      // object kind there, the other rows a spell number.
      create_terrain_area(t.x, t.y, r.param);
      break;
    case Act::create_water:
      create_terrain_area(t.x, t.y, SPELL_CREATE_WATER);
      break;
    case Act::create_wall:
      add_battlefield_object(t.x, t.y, object_wall);
      break;
    case Act::create_fire:
      add_battlefield_object(t.x, t.y, object_fire);
      break;
    case Act::flare:
      // The spell's own number serves as the kind of object, so Flare and Greater Flare lay
      // different ones through the same case.
      add_battlefield_object(t.x, t.y, spell);
      break;
    case Act::wall_line:
      raise_wall_line(t, r.param);
      break;
    case Act::land_to_mud:
      turn_land_to_mud(t.x, t.y);
      break;
    case Act::roots:
      roots(there);
      break;
    case Act::imprison:
      imprison(there);
      break;
    case Act::summon:
      // All the summoning rows share this case; the spell number tells summon_creatures which one
      // was cast.
      summon_creatures(side_party_ally, spell);
      break;
    case Act::necromancy:
      necromancy();
      break;
    case Act::ball_lightning:
      make_ball_lightning(t);
      break;
    case Act::create_food:
      create_food();
      break;
  }
}

}  // namespace

// Takes the caster as an index and does not rely on active_creature, so it can be used outside a
// party member's spell.
Square wandering_aim(int caster, Square target) {
  const BattleCreature &c = battle_creatures[caster];
  // Either condition is enough, and both together do not widen the error.
  if (c.is_confused() || c.effects[SPELL_BLUR_VISION] != 0) {
    // Kept on the field: a wandering aim at its edge stays on it.
    target.x = std::clamp(target.x + random(3) - 1, 0, battle_field_side - 1);
    // Each axis has its own draw of -1, 0 or +1, so the aim may also stay where it was. At the
    // edge, y = 0 with a draw of -1 would give -1, and the clamp makes it 0 again.
    target.y = std::clamp(target.y + random(3) - 1, 0, battle_field_side - 1);
  }
  return target;
}

// The order is fixed: find the row, find the target, redraw if asked, turn the caster, carry out
// the effect, then put the panel back. The steps before it may change the panel mode, so every
// path past the row lookup ends by setting panel_creature_status.
void cast_battle_spell(int spell) {
  if (!is_creature_index(active_creature)) return;
  const Row *r = row_of(spell);
  if (!r) return;  // Gate Travel, Mass Imprison: nothing happens in battle
  const Square target = find_target(*r);
  // Testing x alone is enough for squares and directions alike, as find_target gives no_square for
  // both when the player backs out.
  if (target.x == -1) {
    if (r->flags & shown_after_esc) redraw_and_pause_short();
    battle_panel_mode = panel_creature_status;
    return;
  }
  if (r->flags & redraw_after) draw_battle_screen();
  // The caster turns before the effect, so that missiles and bolts leave a creature already facing
  // its target.
  if (r->flags & faces) face(target);
  carry_out(*r, target);
  if (r->flags & shown_after_esc) redraw_and_pause_short();
  battle_panel_mode = panel_creature_status;
}
