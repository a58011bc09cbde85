// The shape change of Nallemorph: a member becomes a nalle, a brawler
// without the skills of weapons, magic and crafts, until the clock gives
// the member's own skills and face back; a monster is remade as a nalle.
#include "magic/nallemorph.h"

#include "base/mode_words.h"
#include "battle/spawning.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "spells/spell_table.h"

namespace {

struct MorphSkill {
  int32_t skill;
  double value;  // what the nalle has
};

// The 22 skills the shape sets; the others (dagger, throwing, two weapons,
// dodge, trading, stealing, music, stealth) stay the member's own.
const MorphSkill morph_skills[] = {
    {SKILL_MARTIAL_ARTS, 250.0}, {SKILL_TOUGHNESS, 200.0}, {SKILL_SWORD, 0.0},    {SKILL_AXE, 0.0},
    {SKILL_TWO_HANDED_SWORD, 0.0}, {SKILL_TWO_HANDED_AXE, 0.0}, {SKILL_MACE, 0.0}, {SKILL_BOW, 0.0},
    {SKILL_CROSSBOW, 0.0},       {SKILL_STAFF, 0.0},       {SKILL_POLEARM, 0.0},  {SKILL_MAGIC, 0.0},
    {SKILL_PRAYER, 0.0},         {SKILL_SHIELD, 0.0},      {SKILL_KICKING, 0.0},  {SKILL_HUNTING, 0.0},
    {SKILL_DETECTING, 0.0},      {SKILL_LOCKPICKS, 0.0},   {SKILL_BLACKSMITH, 0.0}, {SKILL_SWIMMING, 0.0},
    {SKILL_ALCHEMY, 0.0},        {SKILL_SCRIBING, 0.0},
};
static_assert(sizeof morph_skills / sizeof morph_skills[0] == 22);

bool is_member(int index) { return index >= 0 && index < party_body_count; }

double &skill_value(Character &c, int32_t skill) { return c.values[skill_value_entry(skill)]; }

void rescale_member(int member) {
  const int kept = current_character;
  current_character = member;
  rescale_hit_points_and_mana();
  current_character = kept;
}

void morph_monster(int creature) {
  BattleCreature &b = battle_creatures[creature];
  // A maximum of 0 has no proportion: the nalle starts whole.
  const double kept = b.max_hit_points > 0 ? static_cast<double>(b.hit_points) / b.max_hit_points : 1.0;
  spawn_creature(creature, b.x, b.y, b.side, kind_nalle, spawn_remake);
  b.hit_points = static_cast<int32_t>(b.max_hit_points * kept);
}

}  // namespace

void morph_party_member(int creature, int spell_id) {
  if (spell_id != SPELL_NALLEMORPH) return;
  if (!is_member(creature)) {
    if (battle_flag && is_creature_index(creature)) morph_monster(creature);
    return;
  }
  Character &c = characters[creature];
  character_backups[creature] = c;
  for (const MorphSkill &s : morph_skills) skill_value(c, s.skill) = s.value;
  c.portrait_x = nalle_portrait_x;
  c.portrait_y = nalle_portrait_y;
  rescale_member(creature);
}

void restore_morphed_party_member(int party_index, int spell_id) {
  if (spell_id != SPELL_NALLEMORPH || !is_member(party_index)) return;
  Character &c = characters[party_index];
  const Character &own = character_backups[party_index];
  for (const MorphSkill &s : morph_skills) skill_value(c, s.skill) = own.values[skill_value_entry(s.skill)];
  c.portrait_x = own.portrait_x;
  c.portrait_y = own.portrait_y;
  rescale_member(party_index);
}
