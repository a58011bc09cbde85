// The spellcasters of the monster rules: each kind's repertoire, the party's
// casters in quick combat, the touch or blow of a pressed caster, and the
// three kinds that throw something instead of casting.
#include "magic/monster_spell_choice.h"

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/melee_resolution.h"
#include "battle/missile_flight.h"
#include "battle/monster_targeting.h"
#include "battle/sight_light.h"
#include "battle/spell_missile.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "magic/monster_spell_casting.h"
#include "spells/spell_table.h"

namespace {

// The Mangled's picture once it has thrown its head.
constexpr int headless_cell_x = 432, headless_cell_y = 352;
// High enough that the roll cannot fail in practice: even at usage 6 it leaves 500 - 85 - 96 = 319
// less the spell's level, so a level up to 219 still gives the full 100.
constexpr int injurious_touch_skill = 500;
// Compared with a draw from 0 to 99, so a pressed monster touches or strikes in 40 passes of 100
// and chooses a spell in the others.
constexpr int touch_chance = 40;
// A pass that spends no action point this often in a row ends the turn.
constexpr int idle_pass_limit = 200;
// Options drawn before the first one without a condition is taken.
constexpr int option_draw_limit = 100;
// The cast then uses what mana_usage held when choose_monster_spell was entered, or what an
// earlier pass of the same call set.
constexpr int usage_unchanged = -1;
// Casters whose choice is not a plain draw and that have no name elsewhere.

// What an option needs of the situation before it is cast.
enum class Need : uint8_t {
  // Value 0, so an option left out of a row's braces also reads as one without a condition. Only
  // options of this sort serve when the draws run out.
  none,
  open,        // a line of fire to the target
  wounded,     // of side 1, as every patient test
  bleeding,
  disabled,
  dazed,
  corpses,
  adjacent,    // an enemy next to the caster
  open_crowd,  // a line of fire and a crowd around the target
  crowd_or_step,    // no line of fire: the caster steps; else a crowd is needed
  open_or_step,     // no line of fire: the caster steps
  wounded_or_idle,  // nobody wounded: nothing is cast in this pass
  nocym_fireball,   // as open_crowd, and a party-side Nocym spares the party
  unseen,           // no line of fire to the target
  // Takes up a place in the draw without ever being cast.
  never,            // the draw is made again
};

// One entry of a row. The fields are narrow, so a spell identifier has to fit 16 bits, as the
// scripted 10002 does, and a usage 8 bits.
struct Option {
  int16_t spell;
  int8_t usage;   // usage_unchanged keeps mana_usage as it is
  int8_t spread;  // not 0: the usage is usage + random(spread)
  Need need;
};

// What the caster does after a cast of its row.
enum class After : uint8_t { nothing, flees, usage_one };

// One row serves one or two kinds; a single kind is written twice, because the lookup compares
// both places. All options of a row are cast with the same skill.
struct Repertoire {
  int16_t kinds[2];
  int16_t skill;
  // When set, the target is chosen once for each pass, so every condition of that pass speaks of
  // the same creature.
  uint8_t retarget;  // choose_ai_target before the draw
  After after;
  // Has to equal the number of options written in the row. The unused places hold spell 0 with no
  // condition, so a larger count would let the draw pick them, and a smaller one would hide the
  // last options.
  uint8_t count;     // 1: the only option, nothing drawn
  // Each place has the same share of a draw, so a spell written twice weighs double: two of the
  // Floating eye's three places are Fire Storm. Nine places is what the longest row, the Iceman
  // shaman's, fills.
  Option options[9];
};

constexpr int16_t spells(SpellId id) { return static_cast<int16_t>(id); }

constexpr Option cast(SpellId id, int usage, Need need = Need::none) {
  return {spells(id), static_cast<int8_t>(usage), 0, need};
}
// An option with a varying usage carries no condition, so it is cast whenever it is drawn and can
// also serve as the fallback.
constexpr Option cast_spread(SpellId id, int usage, int spread) {
  return {spells(id), static_cast<int8_t>(usage), static_cast<int8_t>(spread), Need::none};
}
// The spell of -1 never reaches a cast: judge always sends this option back to the draw, and the
// fallback passes over it because its need is not none.
constexpr Option redraw = {-1, 0, 0, Need::never};

// The kinds whose choice is a plain draw among options (kind, name; skill).
constexpr Repertoire repertoires[] = {
    {{42, 42}, 250, 0, After::nothing, 1, {cast_spread(SPELL_SUMMON_MINOR_ANIMAL, 1, 3)}},  // Cult leader
    {{16, 16}, 1500, 0, After::nothing, 1, {cast(SPELL_APOCALYPSE, 1)}},                   // Ahr'Kua the healer
    {{297, 297}, 350, 0, After::flees, 1, {cast(SPELL_HASTE, 1)}},                          // Merchant
    {{102, 102}, 500, 0, After::usage_one, 1, {cast(SPELL_FIRE_DART, 3)}},                  // Imp
    {{11, 11}, 1500, 0, After::nothing, 1, {cast(SPELL_FIREBOLT, 4)}},                      // Abal the shopkeeper
    {{150, 150}, 320, 0, After::nothing, 1, {cast(SPELL_LIGHTNING_BOLT, 1, Need::open_or_step)}},  // Soulless warlock
    {{475, 475}, 480, 0, After::nothing, 4,  // Haunted spellbook
     {cast(SPELL_LIGHTNING, 1, Need::open), cast(SPELL_SHOCK_BALL, 1, Need::open), cast(SPELL_CHARM, 1), redraw}},
    {{257, 471}, 1500, 1, After::nothing, 2,  // Green dragon, Black dragon
     {cast(SPELL_FIRE_STORM, 1), cast(SPELL_HEAL_SERIOUS_WOUNDS, 5, Need::wounded_or_idle)}},
    {{466, 466}, 1500, 0, After::nothing, 2, {cast(SPELL_FIRE_STORM, 1), cast(SPELL_CHARM, 1)}},      // Balrog
    {{461, 461}, 1500, 0, After::nothing, 2, {cast(SPELL_FIRE_STORM, 1), cast(SPELL_ICE_STORM, 1)}},  // Etchi
    {{198, 198}, 280, 0, After::nothing, 4,  // Frogman mage
     {cast(SPELL_FIREBOLT, 1, Need::open), cast(SPELL_FROZEN_LEGS, 1), cast(SPELL_STUN_MONSTER, 2),
      cast(SPELL_CONFUSE_MONSTER, 2)}},
    {{270, 217}, 375, 0, After::nothing, 4,  // Troll shaman, Morghalk wizard
     {cast(SPELL_CHARM, 1), cast(SPELL_BLINDNESS, 1), cast(SPELL_STUN_MONSTER, 2), cast(SPELL_MASS_HAEMOPHILIA, 1)}},
    {{209, 209}, 335, 0, After::nothing, 4,  // Cannibal shaman
     {cast(SPELL_NECROMANCY, 1, Need::corpses), cast(SPELL_WEAKNESS, 1), cast(SPELL_SUMMON_UNDEAD, 2),
      cast(SPELL_HEAL_SERIOUS_WOUNDS, 2, Need::wounded)}},
    {{266, 266}, 385, 0, After::nothing, 4,  // The Cannibal Chief
     {cast(SPELL_MASS_CURE, 1, Need::dazed), cast(SPELL_MASS_WOUND, 1), cast(SPELL_MASS_DISPEL, 1, Need::disabled),
      cast(SPELL_MASS_HEAL, 2, Need::wounded)}},
    {{414, 414}, 385, 0, After::nothing, 5,  // The village elder
     {cast(SPELL_NECROMANCY, 1, Need::corpses), cast(SPELL_WEAKNESS, 3), cast_spread(SPELL_SUMMON_UNDEAD, 2, 4),
      cast(SPELL_HEAL_SERIOUS_WOUNDS, 3, Need::wounded), cast(SPELL_HEAL_SERIOUS_WOUNDS, 3, Need::wounded)}},
    {{439, 439}, 485, 0, After::nothing, 4,  // Eye lord
     {cast(SPELL_MASS_WOUND, 2), cast(SPELL_CAUSE_SERIOUS_WOUND, 2), cast(SPELL_HEAL_CRITICAL_WOUNDS, 1),
      cast(SPELL_BLINK, 1, Need::adjacent)}},
    {{438, 438}, 485, 0, After::nothing, 3,  // Floating eye
     {cast(SPELL_FIRE_STORM, 1), cast(SPELL_FIRE_STORM, 1), cast(SPELL_BLINK, 1, Need::adjacent)}},
    {{370, 263}, 420, 1, After::nothing, 3,  // The worm man chief, The Ratman Chief
     {cast(SPELL_FIREBALL, 1, Need::crowd_or_step), cast(SPELL_FIREBALL, 1, Need::crowd_or_step),
      cast(SPELL_DRAIN_LIFE, 1)}},
    {{260, 260}, 320, 1, After::nothing, 4,  // Ratman wizard
     {cast(SPELL_SHOCK_BALL, 1, Need::open_crowd), cast(SPELL_DRAIN_LIFE, 1), cast(SPELL_SHOCK_BOLT, 1, Need::open),
      cast(SPELL_PRISMATIC_SPRAY, 1, Need::open)}},
    {{457, 457}, 380, 1, After::nothing, 4,  // Nitaimura
     {cast(SPELL_SHOCK_BALL, 2, Need::open_crowd), cast(SPELL_DRAIN_LIFE, 2), cast(SPELL_SHOCK_BOLT, 2, Need::open),
      cast(SPELL_IMPRISON, 1)}},
    {{463, 463}, 320, 1, After::nothing, 2, {cast(SPELL_REALITY_RIPPLE, 2), cast(SPELL_LIGHTNING, 1)}},  // Varsta
    {{430, 430}, 1020, 1, After::nothing, 1, {cast(SPELL_MASS_IMPRISON, 1)}},  // Ze'Ziri the lord of Hell
    {{138, 138}, 400, 1, After::nothing, 3,  // Ahti
     {cast(SPELL_FIREBALL, 1, Need::crowd_or_step), cast(SPELL_LIGHTNING_BOLT, 1, Need::open),
      cast(SPELL_FIREBOLT, 1, Need::open)}},
    {{204, 204}, 290, 0, After::nothing, 6,  // Worm man mage
     {cast(SPELL_FIREBOLT, 1, Need::open), cast(SPELL_FROZEN_LEGS, 1), cast(SPELL_STUN_MONSTER, 2),
      cast(SPELL_CONFUSE_MONSTER, 2), cast(SPELL_HALLUCINATION, 1), redraw}},
    {{214, 214}, 1000, 0, After::nothing, 1, {{scripted_scotia_morph, 1, 0, Need::none}}},  // Scotia the witch
    {{254, 254}, 380, 0, After::nothing, 1, {cast_spread(SPELL_SUMMON_UNDEAD, 2, 4)}},  // The Snakeman King
    {{190, 190}, 315, 0, After::nothing, 3,  // Dryad
     {cast(SPELL_HEAL_SERIOUS_WOUNDS, 1, Need::wounded), cast(SPELL_CHARM, 1), cast(SPELL_PARALYSIS, 1)}},
    {{132, 132}, 2000, 0, After::nothing, 1, {cast(SPELL_CHARM, 1)}},  // Siren
    {{290, 252}, 355, 0, After::nothing, 9,  // Iceman shaman, Snakeman priest
     {cast(SPELL_HEAL_SERIOUS_WOUNDS, 3, Need::wounded), cast(SPELL_CHARM, 1), cast(SPELL_PARALYSIS, 1),
      cast(SPELL_BLINDNESS, 1), cast(SPELL_CAUSE_SERIOUS_WOUND, 1), cast(SPELL_CURE_BLEEDING, 1, Need::bleeding),
      cast(SPELL_DISPEL, 1, Need::disabled), cast(SPELL_PRISMATIC_SPRAY, 1, Need::open), cast(SPELL_MASS_WOUND, 1)}},
    {{477, 477}, 395, 1, After::nothing, 7,  // Arachnohominid priest
     {cast(SPELL_HEAL_SERIOUS_WOUNDS, 4, Need::wounded), cast(SPELL_CHARM, 1), cast(SPELL_CAUSE_SERIOUS_WOUND, 1),
      cast(SPELL_CURE_BLEEDING, 1, Need::bleeding), cast(SPELL_DISPEL, 1, Need::disabled), cast(SPELL_MASS_WOUND, 1),
      cast(SPELL_IMPRISON, 1)}},
    {{146, 146}, 250, 0, After::nothing, 6,  // Birdman shaman
     {cast(SPELL_CURE_BLEEDING, 1, Need::bleeding), cast(SPELL_DISPEL, 1, Need::disabled),
      cast(SPELL_CAUSE_MINOR_WOUND, 2), cast(SPELL_HEAL_MINOR_WOUNDS, 3, Need::wounded),
      cast(SPELL_SUMMON_MINOR_ANIMAL, 2), cast(SPELL_HEAL_MINOR_WOUNDS, 3, Need::wounded)}},
    {{60, 60}, 190, 0, After::nothing, 5,  // Goblin priest
     {cast(SPELL_CURE_BLEEDING, 1, Need::bleeding), cast(SPELL_DISPEL, 1, Need::disabled),
      cast(SPELL_CAUSE_MINOR_WOUND, 1), cast(SPELL_HEAL_MINOR_WOUNDS, 1, Need::wounded),
      cast(SPELL_CAUSE_MINOR_WOUND, 1)}},
    {{166, 166}, 300, 0, After::nothing, 5,  // Caveman shaman
     {cast(SPELL_CURE_BLEEDING, 1, Need::bleeding), cast(SPELL_DISPEL, 1, Need::disabled),
      cast(SPELL_CAUSE_MINOR_WOUND, 2), cast(SPELL_HEAL_SERIOUS_WOUNDS, 1, Need::wounded), cast(SPELL_PARALYSIS, 1)}},
    {{320, 320}, 600, 0, After::nothing, 2,  // Hekla the shopkeeper
     {cast(SPELL_CAUSE_CRITICAL_WOUND, 2), cast(SPELL_HEAL_CRITICAL_WOUNDS, 1, Need::wounded)}},
    {{359, 359}, 450, 0, After::nothing, 4,  // Undead priest
     {cast(SPELL_CAUSE_SERIOUS_WOUND, 1), cast(SPELL_HEAL_CRITICAL_WOUNDS, 1, Need::wounded), cast(SPELL_PARALYSIS, 1),
      cast(SPELL_INVISIBILITY, 1)}},
    {{366, 366}, 480, 0, After::nothing, 1, {cast_spread(SPELL_SUMMON_UNDEAD, 4, 2)}},  // Anubis priest
    {{360, 360}, 480, 0, After::nothing, 4,  // Undead high priest
     {cast(SPELL_CAUSE_SERIOUS_WOUND, 1), cast(SPELL_MASS_HEAL, 3, Need::wounded), cast(SPELL_PARALYSIS, 1),
      cast(SPELL_INVISIBILITY, 1)}},
    {{365, 365}, 480, 0, After::nothing, 5,  // Horus priest
     {cast(SPELL_CAUSE_SERIOUS_WOUND, 1), cast(SPELL_MASS_HEAL, 3, Need::wounded), cast(SPELL_PARALYSIS, 1),
      cast(SPELL_HEAL_CRITICAL_WOUNDS, 1, Need::wounded), redraw}},
    {{470, 470}, 480, 0, After::nothing, 4,  // Tikku
     {cast(SPELL_SUMMON_DEMON, 4), cast(SPELL_MASS_HEAL, 3, Need::wounded), cast(SPELL_MASS_HEAL, 4, Need::wounded),
      cast(SPELL_HEAL_CRITICAL_WOUNDS, 1, Need::wounded)}},
    {{309, 309}, 360, 1, After::nothing, 5,  // Insectman mage
     {cast(SPELL_SHOCK_BALL, 1, Need::open_crowd), cast(SPELL_DRAIN_LIFE, 1), cast(SPELL_LIGHTNING_BOLT, 1, Need::open),
      cast(SPELL_SLEEP, 1), cast(SPELL_STUN_MONSTER, 4)}},
    {{364, 216}, 420, 1, After::nothing, 5,  // Pharaoh, Efreet
     {cast(SPELL_SHOCK_BALL, 2, Need::crowd_or_step), cast(SPELL_DRAIN_LIFE, 2),
      cast(SPELL_LIGHTNING_BOLT, 1, Need::open_or_step), cast(SPELL_SLEEP, 1), cast(SPELL_STUN_MONSTER, 4)}},
    {{427, 427}, 420, 1, After::nothing, 3,  // Earth magus
     {cast(SPELL_DRAIN_LIFE, 3), cast(SPELL_SLEEP, 1), cast(SPELL_STUN_MONSTER, 4)}},
    {{425, 425}, 420, 0, After::nothing, 1, {cast(SPELL_SUMMON_ELEMENTAL, 1)}},  // Air magus
    {{426, 426}, 420, 1, After::nothing, 2,  // Fire magus
     {cast(SPELL_SUMMON_ELEMENTAL, 1), cast(SPELL_FIREBALL, 2, Need::crowd_or_step)}},
    {{192, 192}, 1000, 1, After::nothing, 4,  // Nocym
     {cast(SPELL_FIREBALL, 2, Need::nocym_fireball), cast(SPELL_FIREBOLT, 3, Need::open),
      cast(SPELL_SLEEP, 1, Need::unseen), cast(SPELL_STUN_MONSTER, 4, Need::unseen)}},
    {{428, 428}, 420, 1, After::nothing, 3,  // Water magus
     {cast(SPELL_DRAIN_LIFE, 3), cast(SPELL_SLEEP, 1), cast(SPELL_CREATE_WATER, 1)}},
};

// The first row that names the kind wins, so a kind must not stand in two rows. A null result
// means the kind has no repertoire, and monster_choice then ends its turn.
const Repertoire *repertoire_of(int kind) {
  for (const Repertoire &r : repertoires)
    if (r.kinds[0] == kind || r.kinds[1] == kind) return &r;
  return nullptr;
}

// What one pass decided.
struct Choice {
  // The default is nothing, so an empty Choice is a valid decision to let the pass go by. It costs
  // no action point and counts towards the idle limit.
  enum Kind { nothing, cast, step } kind = nothing;
  int spell = -1;
  int usage = usage_unchanged;
  int skill = 0;
};

// Usage and skill travel with the spell, and mana_usage itself is not touched until carry_out, so
// a decision can be dropped without leaving a trace.
Choice casting(int spell, int usage, int skill) { return {Choice::cast, spell, usage, skill}; }
Choice stepping() { return {Choice::step, -1, usage_unchanged, 0}; }

// The situation of the caster in this pass; the line of fire is tested once.
class Situation {
 public:
  // Must be made after the target is chosen. The line of fire is remembered, so a change of
  // ai_target afterwards would leave the answer of the former target.
  explicit Situation(int caster) : caster_(caster) {}
  int target() const { return living(battle_creatures[caster_].ai_target); }
  bool open() {
    // -1 stands for not yet tested. Without a living target the answer is 0, the same as for a
    // blocked line, so options that step or need no line of fire apply then too.
    if (open_ < 0) open_ = target() >= 0 && has_line_of_fire(caster_, target()) == 1 ? 1 : 0;
    return open_ == 1;
  }
  bool adjacent() const { return has_adjacent_enemy(caster_) == 1; }
  // At least three of the target's side around it, more than of the caster's.
  bool crowd() const {
    const int t = target();
    if (t < 0) return false;
    const BattleCreature &tc = battle_creatures[t];
    const int theirs = count_side_in_area(tc.x, tc.y, tc.side, 3);
    // Both counts are taken around the target: 4 against 3 is a crowd, 3 against 3 is not, and 2
    // against 0 is not either, as it is under three.
    return theirs >= 3 && theirs > count_side_in_area(tc.x, tc.y, battle_creatures[caster_].side, 3);
  }
  // Separate from crowd because it asks for the party's own side, whatever side the target is on.
  // A single member in the area is enough.
  bool party_near_target() const {
    const int t = target();
    return t >= 0 && count_side_in_area(battle_creatures[t].x, battle_creatures[t].y, side_party, 3) > 0;
  }

 private:
  static int living(int creature) {
    return is_creature_index(creature) && battle_creatures[creature].dead == 0 ? creature : -1;
  }
  int caster_;
  int open_ = -1;
};

enum class Verdict { cast, redraw, step, idle };

// Turns an option's need into what the draw does next: cast it, draw again, step, or let the pass
// go by. It changes nothing in the battle itself, apart from the line of fire that the Situation
// remembers.
Verdict judge(const Option &o, Situation &s, int caster) {
  auto when = [](bool holds) { return holds ? Verdict::cast : Verdict::redraw; };
  switch (o.need) {
    case Need::none:
      return Verdict::cast;
    case Need::open:
      return when(s.open());
    case Need::wounded:
      return when(find_wounded_creature(side_enemy) != -1);
    case Need::bleeding:
      return when(find_heavily_bleeding_creature(side_enemy) != -1);
    case Need::disabled:
      return when(find_disabled_ally(side_enemy) != -1);
    case Need::dazed:
      return when(find_stunned_or_confused_creature(side_enemy) != -1);
    case Need::corpses:
      // Four corpses are the least that will do; with three the option is drawn again.
      return when(count_corpses() > 3);
    case Need::adjacent:
      return when(s.adjacent());
    case Need::open_crowd:
      return when(s.open() && s.crowd());
    case Need::crowd_or_step:
      // The line of fire is asked first. Without it the caster steps at once, however good the
      // row's other options are; with it but without a crowd, another option is drawn.
      return !s.open() ? Verdict::step : when(s.crowd());
    case Need::open_or_step:
      return s.open() ? Verdict::cast : Verdict::step;
    case Need::wounded_or_idle:
      // Not a redraw: with nobody wounded the dragon lets this pass go by, even though Fire Storm
      // stands in the same row. The pass costs nothing, and the next one chooses a target and
      // draws anew.
      return find_wounded_creature(side_enemy) != -1 ? Verdict::cast : Verdict::idle;
    case Need::nocym_fireball:
      // Only a Nocym on side_party_ally is held back by party members near the target; on another
      // side a line of fire and a crowd are enough.
      return when(s.open() && s.crowd() &&
                  (battle_creatures[caster].side != side_party_ally || !s.party_near_target()));
    case Need::unseen:
      return when(!s.open());
    case Need::never:
      return Verdict::redraw;
  }
  return Verdict::redraw;
}

Choice choice_of(const Option &o, int skill) {
  int usage = o.usage;
  // random(n) gives 0 to n - 1, so usage 2 with spread 4 becomes 2 to 5, and usage 1 with spread 3
  // becomes 1 to 3.
  if (o.spread != 0) usage += random(o.spread);
  return casting(o.spell, usage, skill);
}

// A draw among the row's options, drawn again while one's condition fails;
// after the draws run out, the first option without a condition.
Choice from_repertoire(const Repertoire &r, int caster) {
  // Comes before the Situation is made, whose remembered line of fire must belong to the new
  // target.
  if (r.retarget) choose_ai_target(caster);
  Situation s(caster);
  for (int n = 0; n < option_draw_limit; ++n) {
    // A row with one option draws no random number. If that option's condition asked for a redraw,
    // the same answer would come back until the limit.
    const Option &o = r.options[r.count == 1 ? 0 : random(r.count)];
    switch (judge(o, s, caster)) {
      case Verdict::cast:
        return choice_of(o, r.skill);
      case Verdict::step:
        return stepping();
      case Verdict::idle:
        return {};
      case Verdict::redraw:
        break;
    }
  }
  // The conditions may have failed a hundred times running, so the order of the row matters here:
  // the Goblin priest, for example, falls back on Cause Minor Wound, the first entry that asks for
  // nothing.
  for (int k = 0; k < r.count; ++k)
    if (r.options[k].need == Need::none) return choice_of(r.options[k], r.skill);
  // Reached only when every option of the row has a condition. The pass is idle, and the next one
  // tries again.
  return {};
}

// The kinds whose choice does not fit a plain draw.

Choice pako_or_calma(int caster) {
  BattleCreature &c = battle_creatures[caster];
  // The order is a ranking: get away from a neighbour, then become invisible, and only then
  // attack. Half of the attacks are Apocalypse; for the other half a new target is chosen, and its
  // DNB flag decides between the two wounding spells.
  if (has_adjacent_enemy(caster)) return casting(SPELL_BLINK, usage_unchanged, 1500);
  if (c.effects[STATUS_INVISIBLE] == 0) return casting(SPELL_INVISIBILITY, usage_unchanged, 1500);
  if (random(2) == 1) return casting(SPELL_APOCALYPSE, 2, 1500);
  choose_ai_target(caster);
  if (test_creature_flag(c.ai_target, "DNB")) return casting(SPELL_CAUSE_CRITICAL_WOUND, 3, 1500);
  return casting(SPELL_BLOOD_BOIL, 1, 1500);
}

Choice silpoja(int caster) {
  constexpr int skill = 300;
  if (has_adjacent_enemy(caster)) return casting(SPELL_BLINK, usage_unchanged, skill);
  // Getting away from a neighbour comes first here as well. Otherwise summoning and wounding have
  // even chances, both at usage 2.
  return random(2) == 0 ? casting(SPELL_SUMMON_UNDEAD, 2, skill) : casting(SPELL_CAUSE_MINOR_WOUND, 2, skill);
}

Choice kal_rah() {
  // The three branches have equal shares, and the middle one is split again, so Blink and Mass
  // Blink each come up about once in six. Berserk is cast with a skill of 1500 instead of 500.
  switch (random(3)) {
    case 0:
      return casting(SPELL_CAUSE_CRITICAL_WOUND, 1, 500);
    case 1:
      return casting(random(100) < 50 ? SPELL_BLINK : SPELL_MASS_BLINK, 1, 500);
    default:
      return casting(SPELL_BERSERK, 1, 1500);
  }
}

// n has to be 0 to 2, as random(3) gives it; the index is not checked.
SpellId hands_spell(int n) {
  static const SpellId hands[] = {SPELL_BURNING_HANDS, SPELL_ICY_HANDS, SPELL_SHOCKY_HANDS};
  return hands[n];
}

// The same range holds as for hands_spell. bandit_mage passes its own draw on and therefore tests
// that it is below 3 first.
SpellId dart_spell(int n) {
  static const SpellId darts[] = {SPELL_FIRE_DART, SPELL_COLD_DART, SPELL_SHOCK_DART};
  return darts[n];
}

Choice orc_mage(int caster) {
  constexpr int skill = 205;
  Situation s(caster);
  if (s.adjacent()) return casting(hands_spell(random(3)), usage_unchanged, skill);
  // Without a line of fire the darts are left out, as they would need one; the four spells here
  // can do without.
  if (!s.open()) {
    static const SpellId closed[] = {SPELL_CONFUSE_MONSTER, SPELL_SUMMON_MINOR_ANIMAL, SPELL_SLOW_MONSTER,
                                     SPELL_WEAKNESS};
    return casting(closed[random(4)], usage_unchanged, skill);
  }
  // At skill 205 the higher usage is a risk: a spell of level 4 has 205 - 4 - 85 - 16 = 100 at
  // usage 1, but only 84 at usage 2.
  const int usage = random(2) + 1;
  static const SpellId open[] = {SPELL_FIRE_DART, SPELL_COLD_DART, SPELL_SHOCK_DART,
                                 SPELL_SUMMON_MINOR_ANIMAL, SPELL_WEAKNESS, SPELL_SLOW_MONSTER};
  const SpellId spell = open[random(6)];
  // The usage drawn above is dropped for the summoning, which is cast at 1.
  return casting(spell, spell == SPELL_SUMMON_MINOR_ANIMAL ? 1 : usage, skill);
}

Choice slugman_mage(int caster) {
  constexpr int skill = 245;
  // Drawn before the neighbour is looked for, so one random number is used up even when a touch
  // spell is chosen. Moving it would change the sequence of draws that follows.
  const int r = random(6);
  if (has_adjacent_enemy(caster)) return casting(hands_spell(random(3)), 3, skill);
  static const SpellId spells_by_r[] = {SPELL_CONFUSE_MONSTER, SPELL_SUMMON_MINOR_ANIMAL, SPELL_SLOW_MONSTER,
                                        SPELL_WEAKNESS,        SPELL_STUN_MONSTER,        SPELL_FROZEN_LEGS};
  return casting(spells_by_r[r], 1, skill);
}

Choice cursed_scarecrow() {
  constexpr int skill = 450;
  // The draw is made only when somebody is wounded. So with nobody to heal it always wounds, and
  // with a patient it heals half the time.
  if (find_wounded_creature(side_enemy) == -1 || random(2) == 1)
    return casting(SPELL_CAUSE_MINOR_WOUND, 3, skill);
  return casting(SPELL_HEAL_SERIOUS_WOUNDS, 1, skill);
}

Choice mokkula() {
  // Healing always wins over wounding here, with no draw, and is cast with the higher skill and
  // usage.
  if (find_wounded_creature(side_enemy) == -1) return casting(SPELL_CAUSE_SERIOUS_WOUND, 1, 290);
  return casting(SPELL_HEAL_SERIOUS_WOUNDS, 2, 390);
}

Choice bandit_mage(int caster) {
  constexpr int skill = 210;
  const BattleCreature &c = battle_creatures[caster];
  const int t = c.ai_target;
  // The index is tested first, because the flight test reads the target's record. That test takes
  // pixels, hence the factor of 32, and answers -1 when the way is blocked.
  const bool blocked = !is_creature_index(t) ||
                       animate_missile(c.x * 32, c.y * 32, battle_creatures[t].x * 32, battle_creatures[t].y * 32,
                                       flight_line_test) == -1;
  if (blocked) return casting(random(2) == 0 ? SPELL_SUMMON_MINOR_ANIMAL : SPELL_CONFUSE_MONSTER, 1, skill);
  // One draw decides both the sort and the dart: 0 to 2 are the three darts, 3 the summoning and 4
  // the confusion, so a dart comes up three times in five.
  const int n = random(5);
  if (n < 3) return casting(dart_spell(n), random(2) + 1, skill);
  return casting(n == 3 ? SPELL_SUMMON_MINOR_ANIMAL : SPELL_CONFUSE_MONSTER, 1, skill);
}

Choice kobold_shaman(int caster) {
  constexpr int skill = 200;
  Situation s(caster);
  // A dart needs a line of fire; without one, or without a living target, the shaman turns to
  // Confuse Monster.
  if (!s.open()) return casting(SPELL_CONFUSE_MONSTER, 1, skill);
  return casting(dart_spell(random(3)), 1, skill);
}

// A party member whom quick combat plays.
Choice party_caster(int member) {
  Character &m = characters[member];
  const int magic = m.get_skill(SKILL_MAGIC), prayer = m.get_skill(SKILL_PRAYER);
  // Equal skills count as prayer. The stronger skill decides both the set of spells and the skill
  // that the cast is rolled with.
  if (magic > prayer) {
    Situation s(member);
    if (!s.open()) return casting(SPELL_CONFUSE_MONSTER, usage_unchanged, magic);
    const SpellId dart = dart_spell(random(3));
    // 251 and more gives usage 3, 201 to 250 gives 2, and 200 or less gives 1. A skill of 200 thus
    // has 200 - 85 - 16 = 99 less the spell's level, while 201 pays double and has 84 less the
    // level.
    return casting(dart, magic >= 251 ? 3 : magic > 200 ? 2 : 1, magic);
  }
  // Bleeding comes before everything else, even a wounded companion.
  if (find_heavily_bleeding_creature(side_party) != -1) return casting(SPELL_CURE_BLEEDING, 1, prayer);
  if (find_wounded_creature(side_party) == -1) {
    // With nobody to heal, the strongest wounding spell the member knows is taken. Cause Minor
    // Wound is what remains, and it is not looked up among the known spells.
    if (m.knows_spell(SPELL_CAUSE_CRITICAL_WOUND)) return casting(SPELL_CAUSE_CRITICAL_WOUND, 1, prayer);
    if (m.knows_spell(SPELL_CAUSE_SERIOUS_WOUND)) return casting(SPELL_CAUSE_SERIOUS_WOUND, 1, prayer);
    return casting(SPELL_CAUSE_MINOR_WOUND, 1, prayer);
  }
  return casting(random(2) == 0 ? SPELL_HEAL_MINOR_WOUNDS : SPELL_CAUSE_MINOR_WOUND, 1, prayer);
}

// A pressed monster touches with its IT code, or strikes.
void touch_or_strike(int caster) {
  static const char *const touch_codes[] = {"IT1", "IT2", "IT3", "IT4", "IT5", "IT6"};
  // The lowest code wins: a creature with both IT1 and IT3 touches at usage 1. The level is also
  // the usage, so IT4 pays four times the spell's cost and has 48 less in the roll than IT1.
  for (int level = 1; level <= 6; ++level)
    if (test_creature_flag(caster, touch_codes[level - 1])) {
      mana_usage = level;
      // Only the spell is settled here. The cast picks the neighbour itself, and if it finds none
      // the touch is spent for nothing.
      cast_monster_spell(caster, SPELL_INJURIOUS_TOUCH, injurious_touch_skill);
      return;
    }
  BattleCreature &c = battle_creatures[caster];
  const int16_t mode = c.attack_mode;
  // The blow is picked and struck in melee mode, and the former mode returns afterwards. Otherwise
  // a caster that struck once would stay in melee.
  c.attack_mode = mode_melee;
  const int victim = pick_adjacent_creature(caster, 0);
  if (victim >= 0) resolve_melee_attack(caster, victim, -1);
  battle_creatures[caster].attack_mode = mode;
}

// The Mangled, the giant and the sporemonger throw; 1 when the kind is one of them.
bool throws_instead(int caster) {
  BattleCreature &c = battle_creatures[caster];
  const int t = c.ai_target;
  if (c.template_ == kind_mangled) {
    // The kind changes before the throw, so this branch cannot be taken again by the same
    // creature: it has one head to throw. The sprites are rebuilt because their cells have
    // changed.
    c.template_ = kind_mangled_headless;
    c.attack_mode = mode_melee;
    c.sprite_cell_x = headless_cell_x;
    c.sprite_cell_y = headless_cell_y;
    battle_view.build_creature_sprites(caster, 1);
    draw_battle_screen();
    // Without a valid target nothing flies, but the turn ends all the same, since the action
    // points are cleared after this in either case.
    if (is_creature_index(t))
      animate_spell_missile(thrown_head, c.x * 32, c.y * 32, battle_creatures[t].x * 32, battle_creatures[t].y * 32);
    battle_creatures[caster].action_points = 0;
    return true;
  }
  // These two keep their kind and so throw on each of their turns. The throw costs all action
  // points, which limits it to one a turn.
  if (c.template_ == kind_giant || c.template_ == kind_sporemonger) {
    const int kind = c.template_ == kind_giant ? thrown_boulder : thrown_spore;
    c.attack_mode = mode_melee;
    // Holds while the creature is drawn and its missile flies, and must go back to -1 before
    // returning, or later drawing would still see a creature in action.
    action_pose_creature = caster;
    draw_battle_screen();
    if (is_creature_index(t))
      animate_spell_missile(kind, c.x * 32, c.y * 32, battle_creatures[t].x * 32, battle_creatures[t].y * 32);
    battle_creatures[caster].action_points = 0;
    action_pose_creature = -1;
    return true;
  }
  return false;
}

// Sends the kinds with rules of their own to their functions. The flag tells whether there was
// one; the Choice cannot, because an empty Choice is itself a valid decision.
Choice special_choice(int caster, int kind, bool *handled) {
  *handled = true;
  switch (kind) {
    case kind_pako:
    case kind_calma:
      return pako_or_calma(caster);
    case kind_silpoja:
      return silpoja(caster);
    case kind_kal_rah:
      return kal_rah();
    case kind_orc_mage:
      return orc_mage(caster);
    case kind_slugman_mage:
      return slugman_mage(caster);
    case kind_cursed_scarecrow:
      return cursed_scarecrow();
    case kind_mokkula:
      return mokkula();
    case kind_bandit_mage:
      return bandit_mage(caster);
    case kind_kobold_shaman:
      return kobold_shaman(caster);
    default:
      *handled = false;
      return {};
  }
}

// The decision of one pass for a monster that neither throws nor is pressed.
Choice monster_choice(int caster, After *after) {
  const int kind = battle_creatures[caster].template_;
  bool handled = false;
  Choice special = special_choice(caster, kind, &handled);
  // A kind with its own function never reaches the table, even if a row named it, and its after
  // stays at nothing.
  if (handled) return special;
  const Repertoire *r = repertoire_of(kind);
  if (!r) {
    // A kind with neither a function nor a row would decide nothing in every pass, so its turn is
    // ended at once and does not have to run into the idle limit.
    battle_creatures[caster].action_points = 0;
    return {};
  }
  *after = r->after;
  return from_repertoire(*r, caster);
}

void carry_out(int caster, const Choice &choice, After after) {
  switch (choice.kind) {
    case Choice::cast:
      // Set before the cast, which reads mana_usage for both cost and chance. The cast leaves it
      // at this value, so it also holds for a later pass whose usage is unchanged.
      if (choice.usage != usage_unchanged) mana_usage = choice.usage;
      cast_monster_spell(caster, choice.spell, choice.skill);
      // Done whether the cast succeeded or failed, since cast_monster_spell reports no result.
      if (after == After::flees) find_flee_square(caster);
      // Has to follow the cast, as the Imp's dart needs its usage of 3. The 1 lasts until a later
      // pass sets its own usage or choose_monster_spell puts the first value back.
      if (after == After::usage_one) mana_usage = 1;
      break;
    case Choice::step:
      monster_move_step(battle_creatures[caster].ai_target);
      break;
    case Choice::nothing:
      break;
  }
}

// One pass of the decision.
void decide_once(int caster) {
  BattleCreature &c = battle_creatures[caster];
  // Comes before the test of the magic points, so the throwing kinds throw even with none left.
  if (throws_instead(caster)) return;
  // Checked in each pass, because a failed cast may have used up the last points while action
  // points remain. Clearing those ends the loop in choose_monster_spell.
  if (c.magic_points < 1) {
    c.magic_points = 0;
    c.action_points = 0;
    c.attack_mode = mode_melee;
    return;
  }
  // Quick combat's party members leave here, so they neither touch nor strike when pressed, and no
  // repertoire is looked up for them.
  if (caster < party_body_count) {
    carry_out(caster, party_caster(caster), After::nothing);
    return;
  }
  const int r = random(100);
  // A creature with the OSP flag keeps to its spells even beside an enemy. The random number is
  // drawn before these tests and so is used up in every monster's pass.
  if (has_adjacent_enemy(caster) && r < touch_chance && !test_creature_flag(caster, "OSP")) {
    touch_or_strike(caster);
    return;
  }
  After after = After::nothing;
  const Choice choice = monster_choice(caster, &after);
  carry_out(caster, choice, after);
}

}  // namespace

// Plays a creature's whole turn as a series of passes until its action points are gone. Each pass
// throws, steps, touches, strikes or casts one spell. A successful cast clears the points and so
// ends the turn, while a failed one takes a single point and lets the creature decide again from
// the new situation.
void choose_monster_spell(int creature) {
  if (!is_creature_index(creature)) return;
  // Covers the whole turn: the passes set mana_usage for themselves and may hand it on to each
  // other, but the value found at the start returns at the end.
  KeptManaUsage kept_usage;
  int idle_passes = 0;
  while (battle_creatures[creature].action_points > 0) {
    const int before = battle_creatures[creature].action_points;
    decide_once(creature);
    BattleCreature &c = battle_creatures[creature];
    // Only points actually spent count as progress. Any such pass starts the count again, so it
    // takes 200 idle passes in a row, say a dragon finding nobody to heal or a step that costs
    // nothing, before the turn is cut short.
    if (c.action_points < before) {
      idle_passes = 0;
    } else if (++idle_passes >= idle_pass_limit) {
      c.action_points = 0;
    }
  }
}
