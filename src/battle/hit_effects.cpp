// The look and sound of a hit: what flies off the creature, how hurt it
// is, its cry and its pain.
#include "battle/hit_effects.h"

#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_view.h"
#include "battle/blow_common.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// Spark colours of the materials that throw sparks.
struct MaterialSparks {
  int material;
  int colour;
};
constexpr MaterialSparks material_sparks[] = {{64, 20}, {72, 25}, {80, 59}};
constexpr int stone_spark_colour = 25;
// Equal to the -1 a template's SparkColour can hold, so monster_spark_colour can hand that value
// on unchanged and show_hit_effect needs one test.
constexpr int no_spark_colour = -1;

// A Golem member's sparks by the column of its portrait.
struct GolemSparks {
  int portrait_x[4];
  int colour;
};
constexpr GolemSparks golem_sparks[] = {{{16, 64, 112, 160}, 59}, {{0, 48, 96, 144}, 20}, {{480, 496, 512, 528}, 2}};
constexpr int golem_other_colour = 25;

// Blood kinds of the spray by code; the last code that matches wins.
struct BloodKind {
  const char *code;
  int kind;
};
// A creature without one of these codes keeps kind 0 in show_hit_effect.
constexpr BloodKind blood_kinds[] = {{"GBC", 1}, {"YBC", 300}, {"VBC", 301}, {"BBC", 302}, {"PBC", 303}};
constexpr int blood_spray_unused = 9;

int golem_colour(const Character &member) {
  for (const GolemSparks &g : golem_sparks)
    for (int x : g.portrait_x)
      if (member.portrait_x == x) return g.colour;
  // A portrait column in none of the rows, such as 32, still throws sparks.
  return golem_other_colour;
}

// The spark colour of a monster's kind, or no_spark_colour when it bleeds.
int monster_spark_colour(const BattleCreature &c) {
  const CreatureTemplate &kind = creature_template(c.template_);
  // The GPE code puts the template's own colour before the material table; even a -1 returns at
  // once, so the material is not consulted then.
  if (has_code(c.flag_codes, "GPE")) return kind.SparkColour;  // -1: no sparks, blood instead
  for (const MaterialSparks &m : material_sparks)
    if (kind.Material == m.material) return m.colour;
  return no_spark_colour;
}

}  // namespace

void show_hit_effect(int creature, double damage) {
  // The first state that matches decides: stone, Mana Shield, frozen solid, Golem, sparking
  // monster, then blood. A petrified creature with its shield up therefore throws stone sparks and
  // shows no ripple.
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  // The view gets whole points, while the blood test below uses the unrounded damage: 0.5 still
  // sprays, with a d of 0.
  int d = truncate_to_int(damage);
  // Squares are 32 pixels wide, counted from the camera; the added row moves y down. With the
  // camera at 5, 5 a creature at 12, 12 gives px 224 and py 256.
  int px = (c.x - battle_camera.x) * 32;
  int py = (c.y - battle_camera.y + 1) * 32;
  if (c.effects[STATUS_PETRIFIED] == 1) {
    battle_view.animate_hit_sparks(px + 16, py, stone_spark_colour, d);
    return;
  }
  if (c.effects[SPELL_MANA_SHIELD] == 1) {
    battle_view.animate_mana_shield_hit(px, py, d);
    return;
  }
  if (c.effects[STATUS_FROZEN_SOLID] == 1) return;
  const Character *member = member_behind(creature);
  if (member && member->race == RACE_GOLEM) {
    battle_view.animate_hit_sparks(px + 16, py, golem_colour(*member), d);
    return;
  }
  if (creature >= first_monster_record) {
    int colour = monster_spark_colour(c);
    if (colour != no_spark_colour) {
      battle_view.animate_hit_sparks(px + 16, py, colour, d);
      return;
    }
  }
  if (has_code(c.flag_codes, "DNB") || damage <= 0) return;
  int kind = 0;
  for (const BloodKind &b : blood_kinds)
    if (has_code(c.flag_codes, b.code)) kind = b.kind;
  // A monster that covers two squares gets its spray 16 pixels, half a square, further right.
  int x = creature >= first_monster_record && covers_two_squares(c.size) ? px + 16 : px;
  battle_view.animate_blood_spray(x, py, d, blood_spray_unused, kind);
}

int wound_colour(int creature) {
  if (!is_creature_index(creature)) return wound_light;
  const BattleCreature &c = battle_creatures[creature];
  if (c.max_hit_points <= 0) return wound_light;
  // The cast keeps the fraction that a whole-number division would drop. 50 of 100 is serious, 25
  // is still serious, 24 is critical. damage_chain also reads the result to weaken a wounded
  // attacker's blow.
  double p = static_cast<double>(c.hit_points) / c.max_hit_points * 100.0;
  if (p > 50) return wound_light;
  if (p >= 25) return wound_serious;
  return wound_critical;
}

void play_attack_sound(int creature) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.effects[STATUS_FROZEN_SOLID] == 1) return;
  // For these two values of character_index the template's AttackSound decides, and 0 means
  // silence. Sounds 50 and 43 are varied at random.
  if (c.character_index == no_character || c.character_index == steered_ball_lightning) {
    int s = creature_template(c.template_).AttackSound;
    if (s == 0) return;
    if (s == 50)
      s = 50 + random(3);
    else if (s == 43)
      s = random(2) == 0 ? 43 : 53;
    game.play_sound(s);
    return;
  }
  // Guards the index into characters below; other values make no sound.
  if (c.character_index < 0 || c.character_index >= party_body_count) return;
  switch (characters[c.character_index].race) {
    case RACE_GOLEM:
      return;
    case RACE_TROLL:
      game.play_sound(sound_troll_cry);
      return;
    case RACE_ORC:
      game.play_sound(sound_orc_cry);
      return;
    default:
      game.play_sound(sound_human_cry + random(2));
      return;
  }
}

void play_pain_sound(int creature) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.character_index == no_character) {
    int s = creature_template(c.template_).AttackSound;
    // A monster cries in pain just when its attack sound is 40, 41 or 42; party members go by race
    // instead.
    if (s < 40 || s > 42) return;
  } else if (c.character_index >= 0 && c.character_index <= steered_ball_lightning) {
    if (characters[c.character_index].race == RACE_GOLEM) return;
  } else {
    return;
  }
  game.play_sound(sound_pain_first + random(sound_pain_variants));
}
