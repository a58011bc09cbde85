// The battle creature table and the small operations on one record.
#include "battle/battle_creatures.h"

#include <cstring>

#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/end_of_battle.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "items/item_combat.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "spells/spell_table.h"

// Holds the creature table and answers questions about its records: how a creature moves, whether
// it can act, and whose side it is on. Records below battle_creature_count are in use, the dead
// among them, and alloc_creature_slot reuses a dead monster's record before it adds one. member_of
// links a party body to its character, so the same question may be answered from the character's
// race and weapon or from the creature's own codes and template. reset_battle_creatures empties
// the table.
BattleCreature battle_creatures[battle_creature_capacity];
// Doubles as the index of the next record to be added, so it must stay within
// 0..battle_creature_capacity.
int32_t battle_creature_count = 0;

namespace {

// The party member a body stands for, or null for every other creature
// (the steered ball lightning's 8 names the trader's record, never a body).
Character *member_of(const BattleCreature &c) {
  if (c.character_index < 0 || c.character_index >= party_body_count) return nullptr;
  return &characters[c.character_index];
}

// A record that holds no creature; the view lets go of its pictures first.
void clear_battle_creature(BattleCreature &c, int index) {
  // This has to come before the memset, which would wipe the picture pointers while the view still
  // held the pictures.
  for (BITMAP *sprite : c.sprites)
    if (sprite) {
      battle_view.release_creature_sprites(index);
      break;
    }
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  // Zero would name creature 0 or a real coordinate, so "none" is set to -1 after the wipe.
  c.missile_target = -1;
  c.scroll_spell = -1;
  c.character_index = no_character;
  // An empty record counts as dead, so scans for living creatures pass over it.
  c.dead = 1;
  c.ai_target = -1;
  c.ai_destination_x = -1;
  c.ai_destination_y = -1;
  c.own_index = index;
}

}  // namespace

// Levitation lifts any creature. Otherwise a party member flies only as a fairy, and any other
// creature by the code FLY in either case.
int BattleCreature::is_flying() const {
  if (effects[SPELL_LEVITATION] != 0) return 1;
  if (const Character *m = member_of(*this)) return m->race == RACE_FAIRY ? 1 : 0;
  return has_code_nocase(flag_codes, "FLY");
}

int BattleCreature::is_swimming() const { return water_depth_at(x, y) == 1 && !is_flying() ? 1 : 0; }

int BattleCreature::stands_on_mud() const { return battle_tile_at(x, y) == tile_mud && !is_flying() ? 1 : 0; }

// Each of the three counters must have run down below 1; a single one still running is enough to
// stop the creature.
int BattleCreature::can_act() const {
  return effects[STATUS_STUNNED] < 1 && effects[STATUS_PARALYSED] < 1 && effects[STATUS_STUN_MONSTER] < 1 ? 1 : 0;
}

int BattleCreature::is_confused() const {
  return effects[SPELL_CONFUSE_MONSTER] > 0 || effects[STATUS_CONFUSED] > 0 ? 1 : 0;
}

// Overspending stops at 0: spending 5 of 3 points leaves 0, not -2.
void BattleCreature::spend_action_points(int n) {
  int left = action_points - n;
  action_points = static_cast<int16_t>(left < 0 ? 0 : left);
}

int BattleCreature::prefers_melee() const {
  Character *m = member_of(*this);
  if (!m) return attack_mode == mode_melee ? 1 : 0;
  int cls = weapon_class(m->worn[WORN_RIGHT_HAND].shown_name);
  return cls == WEAPON_BOW || cls == WEAPON_CROSSBOW ? 0 : 1;
}

int BattleCreature::creature_missile_bonus() const {
  if (Character *m = member_of(*this)) return bow_range(m->worn[WORN_RIGHT_HAND].shown_name);
  return creature_template(template_).MissileRange;
}

// Does nothing for creatures without a character, and leaves the cost alone for weapons other than
// bows and crossbows. The named crossbow is tested last so that its 2 overrides the 8.
void BattleCreature::set_missile_shot_cost() {
  Character *m = member_of(*this);
  if (!m) return;
  int cls = m->wielded_weapon_class();
  if (cls == WEAPON_BOW) shot_cost = 4;
  if (cls == WEAPON_CROSSBOW) shot_cost = 8;
  if (std::strcmp(m->worn[WORN_RIGHT_HAND].shown_name, "Ghaner's crossbow") == 0) shot_cost = 2;
}

int BattleCreature::blood_colour() const {
  struct Blood {
    const char *code;
    int colour;
  };
  static const Blood bloods[] = {
      {"GBC", blood_green}, {"BBC", blood_blue}, {"PBC", blood_purple}, {"YBC", blood_yellow}, {"VBC", blood_violet}};
  // The first code in table order that the creature carries decides; with none of them the blood
  // is red.
  for (const Blood &b : bloods)
    if (has_code(flag_codes, b.code)) return b.colour;
  return blood_red;
}

// A golem is exempt by race; every other party member still goes through the UMA test.
int BattleCreature::can_be_petrified() const {
  if (const Character *m = member_of(*this))
    if (m->race == RACE_GOLEM) return 0;
  return has_code(flag_codes, "UMA") ? 0 : 1;
}

// The body's hit points win over the character's, but the character's maximum limits both. With 40
// on the body and a recomputed maximum of 35, both end at 35. The clamp must follow
// recompute_max_hp_mp, or it would use the old maximum.
void BattleCreature::sync_hit_points_with_character() {
  Character *m = member_of(*this);
  if (!m) return;
  m->hit_points = hit_points;
  recompute_max_hp_mp(character_index);
  if (m->hit_points > m->max_hit_points) m->hit_points = m->max_hit_points;
  hit_points = m->hit_points;
  max_hit_points = m->max_hit_points;
}

void BattleCreature::place_creature_near(int near_x, int near_y) {
  Square s = find_free_square_near(near_x, near_y, 0);
  if (s.x < 0) return;  // nowhere free: it stays where it is
  x = s.x;
  y = s.y;
}

// Marks the record dead and clears its points before check_victory runs, so that test no longer
// meets it as a living creature.
void BattleCreature::remove_fled_creature() {
  dead = 1;
  action_points = 0;
  hit_points = 0;
  x = 0;
  y = 0;
  check_victory();
}

int BattleCreature::creature_has_flag(const char *code) const { return has_code(flag_codes, code); }

int alloc_creature_slot() {
  // The search begins at first_monster_record, so a dead party member's record is never given to a
  // new creature.
  if (battle_creature_count > first_monster_record)
    for (int i = first_monster_record; i < battle_creature_count; ++i)
      if (battle_creatures[i].dead == 1) return i;
  if (battle_creature_count < 0 || battle_creature_count >= battle_creature_capacity) return -1;
  int index = battle_creature_count;
  // A record past the count may hold a creature of an earlier battle.
  clear_battle_creature(battle_creatures[index], index);
  // Entry and record share the index, which puts the newcomer at the end of the current order; the
  // list is not sorted again here.
  initiative_list[index] = {20, index};
  ++battle_creature_count;
  return index;
}

// The limit is the count in use, not the capacity. Dead creatures pass, so callers who need a
// living one must test that themselves.
int is_creature_index(int creature) { return creature >= 0 && creature < battle_creature_count ? 1 : 0; }

int test_creature_flag(int creature, const char *code) {
  if (!is_creature_index(creature)) return 0;
  return has_code(battle_creatures[creature].flag_codes, code);
}

// True only across the two camps, in either order. An invalid index or a side outside both camps
// gives 0, and death is not looked at.
int are_hostile(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return 0;
  auto party_side = [](int side) { return side == side_party || side == side_party_ally; };
  auto enemy_side = [](int side) { return side == side_enemy || side == side_enemy_ally; };
  int sa = battle_creatures[a].side, sb = battle_creatures[b].side;
  return (party_side(sa) && enemy_side(sb)) || (enemy_side(sa) && party_side(sb)) ? 1 : 0;
}

// The search wraps round and tries the active body last, so a sole survivor is chosen again.
int select_next_party_creature() {
  int start = active_creature >= 0 && active_creature < party_body_count ? active_creature + 1 : 0;
  for (int k = 0; k < party_body_count; ++k) {
    int i = (start + k) % party_body_count;
    const BattleCreature &c = battle_creatures[i];
    if (c.character_index != no_character && c.dead == 0) {
      active_creature = i;
      return i;
    }
  }
  return -1;
}

void reset_battle_creatures() {
  for (int i = 0; i < battle_creature_capacity; ++i) clear_battle_creature(battle_creatures[i], i);
  battle_creature_count = 0;
}
