// Damage that is not a weapon blow: one row per damage kind says how much it
// hurts, which element it is, what it says and shows, and what a death by
// it leaves; inflict_spell_damage walks the steps every kind shares.
#include "battle/spell_damage.h"

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/blow_common.h"
#include "battle/creature_death.h"
#include "battle/end_of_battle.h"
#include "battle/hit_conditions.h"
#include "battle/hit_effects.h"
#include "battle/missile_flight.h"
#include "battle/remains.h"
#include "battle/sight_light.h"
#include "battle/spell_missile.h"
#include "battle/summons.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_codes.h"
#include "characters/character.h"
#include "characters/worn_effects.h"
#include "items/item_properties.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// none means that no resistance is looked up, so the damage goes through unreduced by that step.
enum class Element { none, fire, cold, shock };

// How the base damage is found besides base + random(spread), times the
// usage where the row says so.
enum class BaseRule {
  plain,
  thrown_item,   // random(weight of the thrown backpack item + strength)
  death,         // nothing against UND, UMA and DEM
  drain_life,    // nothing against UND
  evil_bonus,    // + evil_bonus inside the bracket for an evil party caster
  weapon_rider,  // by context_mode
  turn_undead,   // only against UND without NTU
};

// What a damaging hit does before the death step.
enum class Handling {
  silent,    // the calling spell reports and animates
  freezing,  // a size-0 creature brought below 1 freezes solid
  create_fire,
  mass_wound,
  bloodbath,
  impact,
  reported,  // the kind's message and picture
};

// The picture is played for rows with Handling::reported. A bolt is special in that report_no_harm
// shows it as well, since the missile flies whether or not it hurts.
enum class Picture { none, bolt, hands, hit_effect, weapon_hit, sparks };

// Whose names the messages take.
enum class Names { none, target, target_definite, caster_and_target, item_and_target, item_and_target_definite };

// What a death by the kind leaves.
enum class Body { remains_silent, spray, remains_and_undead, frozen, ordinary };

// Single bits, combined in the flags field of a row and tested with &, so a new one needs the next
// free bit.
enum Flags : unsigned {
  scaled = 1u << 0,        // times mana_usage
  concentrates = 1u << 1,  // the concentration jewellery may double it
  area = 1u << 2,          // the spell of many targets: no glow message
  quiet_miss = 1u << 3,    // no message pause when it does no harm
  never_divides = 1u << 4,
  weapon = 1u << 5,        // a weapon's rider: never divides, never kills
  silent_death = 1u << 6,  // no cry from the dying
  spares_defeat_test = 1u << 7,
  freezes_when_reported = 1u << 8,
  bleeds_when_reported = 1u << 9,
  heals_caster = 1u << 10,
  no_blood_no_harm = 1u << 11,  // nothing against DNB or a statue
};

// Rows are filled by position, so the order of these fields must match every row of the table. A
// null message shows nothing, and the names chosen must supply as many strings as the message has
// %s.
struct DamageKind {
  int kind;
  int base;
  int spread;
  BaseRule rule;
  int evil_bonus;
  Element element;
  Handling handling;
  const char *hit_message;
  Names hit_names;
  const char *miss_message;
  Names miss_names;
  Picture picture;
  Body body;
  unsigned flags;
};

// The usual pair for a spell whose strength follows the mana spent and which the caster's
// jewellery may double.
constexpr unsigned SC = scaled | concentrates;
constexpr const char *unharmed = "%s is unharmed.";
constexpr const char *nothing_happens = "Nothing happens!";

// Looked up by the first column alone. As an example, SPELL_FIREBOLT with a mana usage of 3 draws
// 35 to 59 and multiplies it to between 105 and 177, before shields, jewellery and resistance.
constexpr DamageKind damage_kinds[] = {
    // The things monsters and the party throw.
    {thrown_head, 15, 25, BaseRule::plain, 0, Element::none, Handling::reported, "Severed head bites %s!",
     Names::target_definite, unharmed, Names::target, Picture::hit_effect, Body::ordinary, 0},
    {thrown_boulder, 50, 100, BaseRule::plain, 0, Element::none, Handling::reported, "Boulder hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::hit_effect, Body::ordinary, 0},
    {thrown_backpack_item, 0, 0, BaseRule::thrown_item, 0, Element::none, Handling::reported, "%s hits %s!",
     Names::item_and_target_definite, "%s hits %s without causing any damage.", Names::item_and_target,
     Picture::hit_effect, Body::ordinary, 0},
    {SPELL_BOULDER, 30, 30, BaseRule::plain, 0, Element::none, Handling::reported, "Boulder hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::hit_effect, Body::ordinary, SC},
    // Touches and hands.
    {SPELL_BURNING_HANDS, 30, 10, BaseRule::plain, 0, Element::fire, Handling::reported, "%s is burned!", Names::target,
     unharmed, Names::target, Picture::hands, Body::ordinary, SC},
    {SPELL_SHOCKY_HANDS, 30, 10, BaseRule::plain, 0, Element::shock, Handling::reported, "%s is shocked!",
     Names::target, unharmed, Names::target, Picture::hands, Body::ordinary, SC},
    {SPELL_ICY_HANDS, 30, 10, BaseRule::plain, 0, Element::cold, Handling::reported, "%s is frozen!", Names::target,
     unharmed, Names::target, Picture::hands, Body::ordinary, SC},
    {SPELL_INJURIOUS_TOUCH, 10, 20, BaseRule::plain, 0, Element::none, Handling::reported, "%s is wounded!",
     Names::target, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_DEATH, 20000, 0, BaseRule::death, 0, Element::none, Handling::reported, "%s's soul is destroyed.",
     Names::target, nothing_happens, Names::none, Picture::none, Body::ordinary, concentrates},
    {SPELL_DRAIN_LIFE, 20, 20, BaseRule::drain_life, 0, Element::none, Handling::reported, "%s drains life from %s!",
     Names::caster_and_target, nothing_happens, Names::none, Picture::none, Body::ordinary, SC | heals_caster},
    // Darts and bolts.
    {SPELL_FIRE_DART, 9, 6, BaseRule::plain, 0, Element::fire, Handling::reported, "The dart hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::ordinary, SC},
    {SPELL_COLD_DART, 9, 6, BaseRule::plain, 0, Element::cold, Handling::reported, "The dart hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::ordinary, SC},
    {SPELL_SHOCK_DART, 9, 6, BaseRule::plain, 0, Element::shock, Handling::reported, "The dart hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::ordinary, SC},
    {SPELL_ANGLED_COLD_BALL, 9, 6, BaseRule::plain, 0, Element::cold, Handling::reported, "The bolt hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_FROZEN_LEGS, 5, 15, BaseRule::plain, 0, Element::cold, Handling::reported, "%s is frozen!", Names::target,
     unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_FIREBOLT, 35, 25, BaseRule::plain, 0, Element::fire, Handling::reported, "The bolt hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::ordinary, SC},
    {SPELL_COLD_BOLT, 35, 25, BaseRule::plain, 0, Element::cold, Handling::reported, "The bolt hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::frozen,
     SC | freezes_when_reported | silent_death},
    {SPELL_SHOCK_BOLT, 35, 25, BaseRule::plain, 0, Element::shock, Handling::reported, "The bolt hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::bolt, Body::ordinary, SC},
    // Waves and bursts around the caster.
    {SPELL_FLAME_WAVE, 150, 50, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | quiet_miss},
    {SPELL_HEATBURST, 170, 50, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | quiet_miss},
    // Wounds.
    {damage_cause_minor_wound, 8, 10, BaseRule::evil_bonus, 5, Element::none, Handling::reported, "%s is wounded!",
     Names::target, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {damage_cause_serious_wound, 30, 25, BaseRule::evil_bonus, 10, Element::none, Handling::reported, "%s is wounded!",
     Names::target, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_CAUSE_CRITICAL_WOUND, 100, 50, BaseRule::evil_bonus, 20, Element::none, Handling::reported, "%s is wounded!",
     Names::target, unharmed, Names::target, Picture::none, Body::ordinary, SC | bleeds_when_reported},
    // The elemental touches of creatures (802 also "The Freezer").
    {damage_fire_touch, 50, 25, BaseRule::plain, 0, Element::fire, Handling::reported, "%s is burned!", Names::target,
     nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | quiet_miss},
    {damage_fire_touch + 1, 200, 200, BaseRule::plain, 0, Element::fire, Handling::reported, "%s is burned!",
     Names::target, nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | quiet_miss},
    {damage_ice_touch, 50, 25, BaseRule::plain, 0, Element::cold, Handling::reported, "%s is frozen!", Names::target,
     nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | quiet_miss},
    {damage_ice_touch + 1, 200, 200, BaseRule::plain, 0, Element::cold, Handling::reported, "%s is frozen!",
     Names::target, nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | quiet_miss},
    {damage_shock_touch, 50, 25, BaseRule::plain, 0, Element::shock, Handling::reported, "%s is shocked!",
     Names::target, nullptr, Names::none, Picture::sparks, Body::ordinary, concentrates | quiet_miss},
    {damage_shock_touch + 1, 200, 200, BaseRule::plain, 0, Element::shock, Handling::reported, "%s is shocked!",
     Names::target, nullptr, Names::none, Picture::sparks, Body::ordinary, concentrates | quiet_miss},
    {SPELL_BALL_LIGHTNING, 25, 55, BaseRule::plain, 0, Element::shock, Handling::reported, "%s is shocked!",
     Names::target, unharmed, Names::target, Picture::weapon_hit, Body::ordinary, concentrates},
    // Fire on the ground and the balls.
    {SPELL_CREATE_FIRE, 6, 10, BaseRule::plain, 0, Element::fire, Handling::create_fire, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::ordinary, concentrates | area | quiet_miss},
    {SPELL_FIREBALL, 50, 15, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | area | quiet_miss | never_divides},
    {SPELL_COLD_BALL, 50, 15, BaseRule::plain, 0, Element::cold, Handling::freezing, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::frozen, SC | area | quiet_miss | never_divides},
    {SPELL_SHOCK_BALL, 50, 15, BaseRule::plain, 0, Element::shock, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | area | quiet_miss | never_divides},
    // Blood.
    {SPELL_BLOODBATH, 30, 70, BaseRule::plain, 0, Element::none, Handling::bloodbath, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_and_undead, SC | no_blood_no_harm},
    {SPELL_BLOOD_BOIL, 200, 150, BaseRule::plain, 0, Element::none, Handling::reported, "%s's blood boils!",
     Names::target, unharmed, Names::target, Picture::hit_effect, Body::ordinary, SC | no_blood_no_harm},
    // Lightning.
    {SPELL_LIGHTNING, 75, 100, BaseRule::plain, 0, Element::shock, Handling::reported, "Lightning hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_LIGHTNING_BOLT, 50, 40, BaseRule::plain, 0, Element::shock, Handling::reported, "Lightning bolt hits %s!",
     Names::target_definite, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_CHAIN_LIGHTNING, 75, 100, BaseRule::plain, 0, Element::shock, Handling::silent, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::remains_silent, scaled | area | quiet_miss},
    // Breath.
    {breath_green_dragon, 200, 200, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::spray, concentrates | quiet_miss},
    {breath_hellsnake, 60, 50, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, concentrates | quiet_miss},
    // Storms.
    {SPELL_INFERNO, 130, 100, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | area | quiet_miss | never_divides},
    {SPELL_BLIZZARD, 150, 200, BaseRule::plain, 0, Element::cold, Handling::freezing, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::frozen, SC | area | quiet_miss | silent_death},
    {SPELL_FIRE_STORM, 45, 45, BaseRule::plain, 0, Element::fire, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent, SC | area | quiet_miss | never_divides},
    {SPELL_ICE_STORM, 45, 45, BaseRule::plain, 0, Element::cold, Handling::freezing, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::frozen, SC | area | quiet_miss | never_divides | silent_death},
    // The riders of enchanted weapons.
    {SPELL_FIRE_WEAPON, 0, 0, BaseRule::weapon_rider, 0, Element::fire, Handling::reported, "%s is burned!",
     Names::target, nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | weapon},
    {SPELL_ICE_WEAPON, 0, 0, BaseRule::weapon_rider, 0, Element::cold, Handling::reported, "%s is frozen!",
     Names::target, nullptr, Names::none, Picture::weapon_hit, Body::ordinary, concentrates | weapon | quiet_miss},
    {SPELL_SHOCK_WEAPON, 0, 0, BaseRule::weapon_rider, 0, Element::shock, Handling::reported, "%s is shocked!",
     Names::target, nullptr, Names::none, Picture::sparks, Body::ordinary, concentrates | weapon | quiet_miss},
    // A creature driven into another, strongest first.
    {damage_impact_strongest, 75, 100, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::ordinary, quiet_miss},
    {damage_impact_strongest + 1, 50, 100, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::ordinary, quiet_miss},
    {damage_impact_strongest + 2, 30, 20, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::ordinary, quiet_miss},
    {damage_impact_strongest + 3, 15, 15, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::ordinary, quiet_miss},
    {damage_impact_strongest + 4, 8, 10, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none,
     nullptr, Names::none, Picture::none, Body::ordinary, quiet_miss},
    {damage_impact_weakest, 5, 7, BaseRule::plain, 0, Element::none, Handling::impact, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::ordinary, quiet_miss},
    // Holy and unholy.
    {SPELL_TURN_UNDEAD, 35, 15, BaseRule::turn_undead, 0, Element::none, Handling::reported, "%s is wounded!",
     Names::target, unharmed, Names::target, Picture::none, Body::ordinary, SC},
    {SPELL_APOCALYPSE, 40, 350, BaseRule::plain, 0, Element::none, Handling::silent, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_silent,
     SC | area | quiet_miss | never_divides | silent_death | spares_defeat_test},
    {SPELL_MASS_WOUND, 10, 30, BaseRule::plain, 0, Element::none, Handling::mass_wound, nullptr, Names::none, nullptr,
     Names::none, Picture::none, Body::remains_and_undead, SC | quiet_miss},
    // A hit that brings no damage of its own.
    {damage_none, 0, 0, BaseRule::plain, 0, Element::none, Handling::reported, nullptr, Names::none, unharmed,
     Names::target, Picture::none, Body::ordinary, 0},
};

// A kind with no row does no harm and shows nothing.
constexpr DamageKind unknown_kind = {-1,
                                     0,
                                     0,
                                     BaseRule::plain,
                                     0,
                                     Element::none,
                                     Handling::reported,
                                     nullptr,
                                     Names::none,
                                     nullptr,
                                     Names::none,
                                     Picture::none,
                                     Body::ordinary,
                                     0};

// Never fails: a number without a row gets unknown_kind, so callers can use the reference without
// a test. The rows are constants, so the reference stays valid.
const DamageKind &damage_kind(int kind) {
  for (const DamageKind &row : damage_kinds)
    if (row.kind == kind) return row;
  return unknown_kind;
}

int has(int creature, const char *code) { return test_creature_flag(creature, code); }

// The backpack item a party member throws, or null.
const Item *thrown_item(int member) {
  // Null for a creature without a character and for a slot number outside the backpack;
  // base_damage then gives 0 and the message has no item name. The pointer goes straight into the
  // backpack, so it must not outlive a change there.
  Character *m = member_behind(member);
  if (!m || thrown_item_slot < 0 || thrown_item_slot >= backpack_size) return nullptr;
  return &m->backpack[thrown_item_slot];
}

// A weapon's rider hurts by the mode its caller set: the blow's riders run
// with none, mode 2 gives the weakest, any other the strongest.
constexpr int context_weak_weapon_rider = 2;

// The ranges are 10 to 19 with no context, 5 to 14 in the weak mode and 20 to 29 in the others.
// The caller must set context_mode before the damage is inflicted.
int weapon_rider_damage() {
  if (context_mode == context_none) return 10 + random(10);
  if (context_mode == context_weak_weapon_rider) return 5 + random(10);
  return 20 + random(10);
}

// Gives the damage before shields, jewellery and resistance. Immunity is expressed as 0, which
// sends the hit to report_no_harm later on.
double base_damage(const DamageKind &row, int target, int caster) {
  const int m = mana_usage;
  int d = 0;
  switch (row.rule) {
    case BaseRule::plain:
      d = row.base + random(row.spread);
      break;
    case BaseRule::thrown_item: {
      const Item *item = thrown_item(caster);
      Character *member = member_behind(caster);
      // The sum of weight and strength is the bound of the draw, not the damage: with a sum of 30
      // the throw does 0 to 29.
      d = item && member ? random(item_record_weight(*item) + member->effective_strength()) : 0;
      break;
    }
    case BaseRule::death:
      // Immune targets take nothing and others the full 20000. The row lacks the scaled flag, so
      // the mana spent changes nothing.
      d = has(target, "UND") || has(target, "UMA") || has(target, "DEM") ? 0 : row.base;
      break;
    case BaseRule::drain_life:
      if (has(target, "UND")) return 0;
      d = row.base + random(row.spread);
      break;
    case BaseRule::evil_bonus: {
      Character *member = member_behind(caster);
      // The bonus joins before the multiplication. A minor wound with a mana usage of 2 from a
      // character of alignment 0 does (8 to 17 + 5) * 2, so 26 to 44.
      d = row.base + random(row.spread) + (member && member->alignment == 0 ? row.evil_bonus : 0);
      break;
    }
    case BaseRule::weapon_rider:
      d = weapon_rider_damage();
      break;
    case BaseRule::turn_undead:
      // Both reasons give 0, but the NTU case is told apart again in report_no_harm, which has its
      // own message for it.
      if (!has(target, "UND") || has(target, "NTU")) return 0;
      d = row.base + random(row.spread);
      break;
  }
  // One factor is widened to double first, so the product is not formed in int and cannot overflow
  // there.
  return (row.flags & scaled) ? static_cast<double>(m) * d : d;
}

// The caster's concentration jewellery: three chances to double it.
double concentrate(const DamageKind &row, int caster, double damage) {
  Character *member = member_behind(caster);
  // Monsters and rows without the flag leave here. The name below is read only after this test,
  // when the caster is known to have a character behind it.
  if (!member || !(row.flags & concentrates)) return damage;
  const char *name = battle_creatures[caster].name;
  const int is_area = (row.flags & area) != 0;
  // Each piece works 11 times in 100. The right ring is the only one that helps an area spell, and
  // then without a message, because this code runs again for each target.
  if (member->wears_right_ring_with("concentration") && random(100) < 11) {
    damage *= 2;
    if (!is_area) {
      show_battle_message(battle_text("%s's ring glows!", name));
      pause_message_short();
    }
  }
  // Successes multiply: 40 becomes 80 with the ring, 160 with the amulet and 320 with the left
  // ring.
  if (member->wears_neck_item_with("concentration") && random(100) < 11 && !is_area) {
    damage *= 2;
    show_battle_message(battle_text("%s's amulet glows!", name));
    pause_message_short();
  }
  if (member->wears_left_ring_with("concentration") && random(100) < 11 && !is_area) {
    damage *= 2;
    show_battle_message(battle_text("%s's ring glows!", name));
    pause_message_short();
  }
  return damage;
}

// -1 tells inflict_spell_damage to skip the resistance step, so an element added without a case
// here would pass unresisted.
int resistance_kind(Element element) {
  switch (element) {
    case Element::fire:
      return HARM_FIRE;
    case Element::cold:
      return HARM_COLD;
    case Element::shock:
      return HARM_SHOCK;
    default:
      return -1;
  }
}

// The names a message of the kind takes; T and TD are the target's names
// as the viewer knows them.
struct MessageNames {
  const char *target;
  const char *target_definite;
  const char *caster;
  const char *item;
};

void show_kind_message(const char *format, Names names, const MessageNames &n) {
  if (!format) return;
  switch (names) {
    case Names::none:
      // A message without names is passed as an argument and not as the format, so a percent sign
      // in it would be harmless.
      battle_text("%s", format);
      break;
    case Names::target:
      battle_text(format, n.target);
      break;
    case Names::target_definite:
      battle_text(format, n.target_definite);
      break;
    case Names::caster_and_target:
      battle_text(format, n.caster, n.target_definite);
      break;
    case Names::item_and_target:
      battle_text(format, n.item, n.target);
      break;
    case Names::item_and_target_definite:
      battle_text(format, n.item, n.target_definite);
      break;
  }
  // battle_text leaves its result in format_buffer, which is why the calls above can drop their
  // return value.
  show_battle_message(format_buffer);
}

void freeze_small_target(int target) {
  BattleCreature &t = battle_creatures[target];
  // Runs after the damage is taken off. Setting the hit points to 1 makes the death test in
  // inflict_spell_damage fail, so a small creature ends up frozen and not dead, while larger ones
  // go on to die.
  if (t.size == size_normal && t.hit_points < 1) {
    t.hit_points = 1;
    t.effects[STATUS_FROZEN_SOLID] = 1;
  }
}

void play_kind_picture(const DamageKind &row, int target, double damage) {
  const BattleCreature &t = battle_creatures[target];
  // Pixels relative to the camera, 32 to a square, with y one row further down. A target at 20, 20
  // with the camera at 15, 15 gives 160, 192.
  const int vx = (t.x - battle_camera.x) * 32, vy = (t.y - battle_camera.y + 1) * 32;
  switch (row.picture) {
    case Picture::none:
      return;
    case Picture::bolt:
      battle_view.animate_missile_spell(vx, vy, row.kind);
      draw_battle_screen();
      return;
    case Picture::hands:
      // The burst is centred on the square, so 16 is added both ways and the extra row of vy is
      // left out: the same target gives 176, 176.
      battle_view.animate_hand_burst(vx + 16, (t.y - battle_camera.y) * 32 + 16, row.kind);
      draw_battle_screen();
      return;
    case Picture::hit_effect:
      show_hit_effect(target, damage);
      return;
    case Picture::weapon_hit:
      battle_view.animate_enchanted_weapon_hit(t.x, t.y, row.kind);
      draw_battle_screen();
      return;
    case Picture::sparks:
      // These are field pixels with no camera offset, unlike the bolt and the hands. A creature
      // two squares wide gets its sparks 16 pixels further right.
      battle_view.animate_sparks(t.x * 32 + (covers_two_squares(t.size) ? 16 : 0), t.y * 32, 40);
      draw_battle_screen();
      return;
  }
}

// A spell hit that does harm.
void apply_harm(const DamageKind &row, int target, int caster, double damage, const MessageNames &names) {
  BattleCreature &t = battle_creatures[target];
  // The whole number is what hit points, bleeding and healing use; show_hit_effect gets the damage
  // as it was.
  const int amount = truncate_to_int(damage);
  wake_creature(target);
  switch (row.handling) {
    case Handling::silent:
      absorb_by_mana_shield(target, amount);
      return;
    case Handling::freezing:
      absorb_by_mana_shield(target, amount);
      // The order matters: the freezing test looks at the hit points left after the shield and the
      // loss.
      freeze_small_target(target);
      return;
    case Handling::create_fire:
      absorb_by_mana_shield(target, amount);
      draw_battle_screen();
      return;
    case Handling::mass_wound:
      absorb_by_mana_shield(target, amount);
      bleed(target, amount);
      draw_battle_screen();
      return;
    case Handling::bloodbath:
      absorb_by_mana_shield(target, amount);
      draw_battle_screen();
      show_hit_effect(target, damage);
      // Adds 1 or 2 to whatever bleeding is already there, independent of the amount of damage.
      if (!has(target, "DNB") && t.effects[STATUS_PETRIFIED] == 0) t.bleeding += 1 + random(2);
      return;
    case Handling::impact:
      absorb_by_mana_shield(target, amount);
      draw_battle_screen();
      show_hit_effect(target, damage);
      return;
    case Handling::reported:
      break;
  }
  if ((row.flags & heals_caster) && is_creature_index(caster)) {
    // The drain heals while the words are said, before the target loses anything.
    BattleCreature &c = battle_creatures[caster];
    // The sum is formed in 64 bits so that a huge drain cannot overflow before it is capped. The
    // caster gains the full amount even if the target had fewer hit points left: 40 of 50 plus a
    // drain of 30 gives 70, capped to 50.
    int64_t healed = int64_t{c.hit_points} + amount;
    c.hit_points = healed > c.max_hit_points ? c.max_hit_points : static_cast<int32_t>(healed);
  }
  show_kind_message(row.hit_message, row.hit_names, names);
  if (row.flags & bleeds_when_reported) bleed(target, amount);
  absorb_by_mana_shield(target, amount);
  // The panel is switched off while the picture plays and put back afterwards, so every way out of
  // this stretch has to pass the restoring line.
  const int kept_panel = battle_panel_mode;
  battle_panel_mode = panel_nothing;
  // The small creature is frozen before the screen is drawn, so the drawing already works from its
  // new state.
  if (row.flags & freezes_when_reported) freeze_small_target(target);
  draw_battle_screen();
  play_kind_picture(row, target, damage);
  pause_message();
  battle_panel_mode = kept_panel;
}

// A spell hit that does no harm. 0 when the operation ends here.
int report_no_harm(const DamageKind &row, int target, const MessageNames &names) {
  // A base damage of 0 does not say why nothing happened, so the code is asked for again here to
  // choose the message.
  if (row.rule == BaseRule::turn_undead && has(target, "NTU")) {
    show_battle_message(battle_text("%s laughs evilly!", names.target));
  } else {
    show_kind_message(row.miss_message, row.miss_names, names);
  }
  if (row.picture == Picture::bolt) {
    const BattleCreature &t = battle_creatures[target];
    draw_battle_screen();
    battle_view.animate_missile_spell((t.x - battle_camera.x) * 32, (t.y - battle_camera.y + 1) * 32, row.kind);
    // Unlike apply_harm, this does not bring back the earlier panel: after a harmless bolt the
    // mode is left at panel_empty.
    battle_panel_mode = panel_nothing;
    draw_battle_screen();
    battle_panel_mode = panel_empty;
  }
  if (!(row.flags & quiet_miss)) pause_message();
  // A weapon's rider that did nothing has nothing more to do.
  return (row.flags & weapon) ? 0 : 1;
}

// Called when the creature is already marked dead. Only the ordinary case uses the death message;
// the other cases leave it unsaid and differ in remains, redrawing and whether an undead may rise.
void leave_body(const DamageKind &row, int target, const char *death_message) {
  const BattleCreature &t = battle_creatures[target];
  switch (row.body) {
    case Body::remains_silent:
      leave_remains(target);
      return;
    case Body::spray:
      spray_blood_around(target);
      draw_battle_screen();
      return;
    case Body::remains_and_undead:
      leave_remains(target);
      draw_battle_screen();
      summon_random_undead(target);
      return;
    case Body::frozen:
      // A small frozen body leaves its items but no remains; a larger one goes through
      // leave_remains like the other deaths.
      if (t.size == size_normal)
        drop_creature_items(target);
      else
        leave_remains(target);
      draw_battle_screen();
      summon_random_undead(target);
      return;
    case Body::ordinary:
      // The remains are laid and drawn before the message pauses the battle, and the undead is
      // summoned only after the player has read it.
      leave_remains(target);
      if (has(target, "FAD")) battle_view.animate_fading_death(target);
      draw_battle_screen();
      show_and_pause(death_message);
      summon_random_undead(target);
      return;
  }
}

void kill_by_damage(const DamageKind &row, int target, int caster, const char *target_name) {
  BattleCreature &t = battle_creatures[target];
  // Comes first, so the later steps, above all check_victory and check_defeat, find the creature
  // dead. The quiet mode leaves sound, body and message to this function.
  kill_creature(target, death_quiet);
  t.action_points = 0;
  t.hit_points = 0;
  // Only a caster with a character behind it has a kill count. Whose side the victim was on is not
  // asked.
  if (Character *killer = member_behind(caster)) ++killer->kills;
  // The extra 16 bytes hold the words after the name, and snprintf cuts the text instead of
  // writing past the end. The name is the one the hit message used, so an unseen victim stays
  // Something.
  char death_message[creature_name_size + 16];
  std::snprintf(death_message, sizeof death_message, "%s dies!", target_name);
  if (Character *member = member_behind(target)) {
    // Written for party victims only, so that the character keeps the cause and the killer after
    // the battle record is gone or reused.
    member->death_cause = DEATH_BY_CREATURE;
    copy_text(member->killer_name, is_creature_index(caster) ? battle_creatures[caster].indefinite_name : "");
  }
  if (!(row.flags & silent_death)) play_attack_sound(target);
  leave_body(row, target, death_message);
  check_victory();
  // Left out for the apocalypse, where cast_apocalypse tests for defeat once, after all its
  // targets and the closing picture.
  if (!(row.flags & spares_defeat_test)) check_defeat();
}

}  // namespace

// The limits are strict and the kinds are consecutive numbers, the lowest being the strongest. A
// difference of 500 fails the second test and gives strongest + 2, which does 30 to 49; equal or
// negative differences give the weakest.
int impact_damage_kind(int weight_difference) {
  if (weight_difference > 1000) return damage_impact_strongest;
  if (weight_difference > 500) return damage_impact_strongest + 1;
  if (weight_difference > 200) return damage_impact_strongest + 2;
  if (weight_difference > 100) return damage_impact_strongest + 3;
  if (weight_difference > 0) return damage_impact_strongest + 4;
  return damage_impact_weakest;
}

// An explicit damage_source wins, then the active creature, and with none active the viewpoint
// creature. The two fallbacks are not range-checked, so users of the result test it before
// indexing.
int damage_credited_creature() {
  if (is_creature_index(damage_source)) return damage_source;
  if (active_creature == no_active_creature) return viewpoint_creature;
  return active_creature;
}

// The order of the steps sets the result. A firebolt drawing 45 at a mana usage of 2 makes 90;
// holy shield and magic armour leave 85, a glowing ring doubles that to 170, and a fire resistance
// of 50 takes off 85, leaving 85.
void inflict_spell_damage(int kind, int target) {
  // A dead target is passed over, so a caller may go through a list of creatures without checking
  // whether an earlier hit has killed one of them.
  if (!is_creature_index(target) || battle_creatures[target].dead != 0) return;
  const DamageKind &row = damage_kind(kind);
  const int caster = damage_credited_creature();
  BattleCreature &t = battle_creatures[target];

  const bool hidden = is_creature_hidden(target) == 1;
  char target_name[creature_name_size], target_definite[creature_name_size];
  // The names are copied before the hit changes anything, so the hit message and the death message
  // call the target the same thing.
  copy_text(target_name, hidden ? "Something" : t.name);
  copy_text(target_definite, hidden ? "something" : t.definite_name);
  const Item *item = row.rule == BaseRule::thrown_item ? thrown_item(caster) : nullptr;
  const MessageNames names = {target_name, target_definite,
                              is_creature_index(caster) ? battle_creatures[caster].name : "",
                              item ? item->shown_name : ""};

  double damage = base_damage(row, target, caster);
  // The flat reductions come before the jewellery, so a glow doubles what is left after them and
  // not the raw draw.
  if (t.effects[STATUS_HOLY_SHIELD] == 1) damage -= 3;
  if (t.effects[STATUS_MAGIC_ARMOUR] == 1) damage -= 2;
  damage = concentrate(row, caster, damage);
  // A weak hit can fall below 0 through the reductions; it is stopped here so that resistance
  // works on a real amount and nothing is healed.
  if (damage < 0) damage = 0;
  int resist = resistance_kind(row.element);
  // The resistance is a percentage, and the part taken off is cut to a whole number. At 100 the
  // damage reaches 0 and the hit is reported as harmless.
  if (resist >= 0) damage -= truncate_to_int(resistance_value(target, resist) * 0.01 * damage);
  if ((row.flags & no_blood_no_harm) && (has(target, "DNB") || t.effects[STATUS_PETRIFIED] == 1)) damage = 0;

  if (damage > 0) {
    apply_harm(row, target, caster, damage, names);
    // No negative hit points remain for the steps below or for the blow that carried a weapon's
    // rider.
    if (t.hit_points < 1) t.hit_points = 0;
    if (row.handling == Handling::create_fire) draw_battle_screen();
    if (row.flags & weapon) return;  // the blow that carried it kills
    // Only a surviving monster record divides. Several area spells carry never_divides, so one
    // cast does not multiply the creatures it is striking.
    if (target >= first_monster_record && has(target, "DIV") && t.hit_points > 0 && !(row.flags & never_divides))
      divide_creature(target);
  } else if (!report_no_harm(row, target, names)) {
    return;
  }
  // Reached after a harmless hit too, so a target whose hit points were already below 1 dies here
  // even if this kind did nothing.
  if (t.hit_points < 1) kill_by_damage(row, target, caster, target_name);
}

void cast_apocalypse(int caster, int spell) {
  show_battle_message("Earth shakes!");
  pause_message();
  show_battle_message("");
  battle_view.flash_screen(15);
  game.play_sound(sound_apocalypse);
  // Marks of an earlier cast must go first, because the later loop removes only those of living
  // creatures.
  std::memset(apocalypse_marks, 0, sizeof apocalypse_marks);
  for (int k = 0; k < battle_creature_count; ++k) {
    const BattleCreature &c = battle_creatures[k];
    // The caster given here only decides who counts as hostile. Damage, jewellery and kills are
    // credited through damage_credited_creature, so that has to name the same creature.
    if (!are_hostile(caster, k) || c.dead != 0 || c.effects[SPELL_REALITY_RIPPLE] != 0) continue;
    // Each target that qualifies is struck 8 times in 10, by a roll of its own.
    if (random(10) >= 8) continue;
    inflict_spell_damage(spell, k);
    apocalypse_marks[k] = 1;
  }
  int first_marked = -1;
  for (int k = 0; k < battle_creature_count; ++k) {
    // Survivors lose their mark, so what remains are the creatures this cast killed, and
    // first_marked is the lowest index among them.
    if (battle_creatures[k].dead == 0) apocalypse_marks[k] = 0;
    if (apocalypse_marks[k] && first_marked < 0) first_marked = k;
  }
  battle_rest(50);
  battle_view.end_flash();
  battle_panel_mode = panel_empty;
  // With nobody killed the camera stays where it is.
  if (first_marked >= 0) {
    centre_battle_camera(battle_creatures[first_marked].x, battle_creatures[first_marked].y);
    draw_battle_screen();
  }
  game.play_sound(sound_hit);  // the burst of the bodies
  // The creature count serves as an index beyond the last record when no one died, so this
  // argument must not be taken for a creature without a test.
  battle_view.animate_earthquake(first_marked >= 0 ? first_marked : battle_creature_count, spell);
  check_defeat();
  battle_panel_mode = panel_creature_status;
}
