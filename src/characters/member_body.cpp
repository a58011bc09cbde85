// What a party body reads of the member it stands for.
#include "characters/member_body.h"

#include "bestiary/creature_codes.h"
#include "bodies/battlefield_terrain.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "spells/spell_table.h"

// The test uses character_index, not the body's own number, and keeps the table access within the
// party's records.
Character *body_member(const BattleCreature &c) {
  if (c.character_index < 0 || c.character_index >= party_body_count) return nullptr;
  return &characters[c.character_index];
}

int is_flying(const BattleCreature &c) {
  if (c.effects[SPELL_LEVITATION] != 0) return 1;
  // For a party body the race settles it, and the flag codes are not consulted.
  if (const Character *m = body_member(c)) return m->race == RACE_FAIRY ? 1 : 0;
  return has_code_nocase(c.flag_codes, "FLY");
}

int is_swimming(const BattleCreature &c) { return water_depth_at(c.x, c.y) == 1 && !is_flying(c) ? 1 : 0; }

int stands_on_mud(const BattleCreature &c) { return battle_tile_at(c.x, c.y) == tile_mud && !is_flying(c) ? 1 : 0; }

int battle_creature_is_swimming(int index) {
  if (index < 0 || index >= battle_creature_capacity) return 0;
  return is_swimming(battle_creatures[index]);
}

// The order matters: the maxima are recomputed on the record before the cap uses them. With 50
// points on the body and a new maximum of 40, record and body both end at 40.
void sync_hit_points_with_character(BattleCreature &c) {
  Character *m = body_member(c);
  if (!m) return;
  m->hit_points = c.hit_points;
  recompute_max_hp_mp(c.character_index);
  if (m->hit_points > m->max_hit_points) m->hit_points = m->max_hit_points;
  c.hit_points = m->hit_points;
  c.max_hit_points = m->max_hit_points;
}
