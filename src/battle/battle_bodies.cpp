// The battle's own rules on its bodies.
#include "battle/battle_bodies.h"

#include <cstring>

#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/end_of_battle.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "items/item_combat.h"
#include "items/item_properties.h"

namespace {

// A record's pictures are the view's: it lets go of them before the record
// is cleared or the table reset.
void release_pictures_of(int index) {
  // One remaining picture is enough to have the whole record released, so the loop stops after a
  // single call.
  for (BITMAP *sprite : battle_creatures[index].sprites)
    if (sprite) {
      battle_view.release_creature_sprites(index);
      break;
    }
}

}  // namespace

// A dead record is handed back as it stands, neither cleared nor given a new turn entry, so the
// caller must fill it. Only a record added at the end is cleared here.
int alloc_creature_slot() {
  if (battle_creature_count > first_monster_record)
    for (int i = first_monster_record; i < battle_creature_count; ++i)
      if (battle_creatures[i].dead == 1) return i;
  if (battle_creature_count < 0 || battle_creature_count >= battle_creature_capacity) return -1;
  int index = battle_creature_count;
  // A record past the count may hold a creature of an earlier battle.
  release_pictures_of(index);
  clear_battle_creature(index);
  // The list is not sorted again: with 12 creatures the new one gets record 12 and entry 12, and
  // acts after the others whatever its value of 20.
  initiative_list[index] = {20, index};
  ++battle_creature_count;
  return index;
}

int select_next_party_creature() {
  // From body 6 of 8 the search tries 7, 0, 1 and so on, with 6 itself last. When the active
  // creature is no party body, it starts at 0.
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

void place_creature_near(BattleCreature &c, int near_x, int near_y) {
  Square s = find_free_square_near(near_x, near_y, 0);
  if (s.x < 0) return;  // nowhere free: it stays where it is
  c.x = s.x;
  c.y = s.y;
}

void remove_fled_creature(BattleCreature &c) {
  // The record is marked dead before check_victory runs, so the test finds the creature already
  // gone.
  c.dead = 1;
  c.action_points = 0;
  c.hit_points = 0;
  c.x = 0;
  c.y = 0;
  check_victory();
}

// A party body is judged by the weapon in its right hand, any other creature by its attack mode.
int prefers_melee(const BattleCreature &c) {
  Character *m = body_member(c);
  if (!m) return c.attack_mode == mode_melee ? 1 : 0;
  int cls = weapon_class(m->worn[WORN_RIGHT_HAND].shown_name);
  return cls == WEAPON_BOW || cls == WEAPON_CROSSBOW ? 0 : 1;
}

int creature_missile_bonus(const BattleCreature &c) {
  if (Character *m = body_member(c)) return bow_range(m->worn[WORN_RIGHT_HAND].shown_name);
  return creature_template(c.template_).MissileRange;
}

void set_missile_shot_cost(BattleCreature &c) {
  Character *m = body_member(c);
  if (!m) return;
  int cls = m->wielded_weapon_class();
  if (cls == WEAPON_BOW) c.shot_cost = 4;
  if (cls == WEAPON_CROSSBOW) c.shot_cost = 8;
  // Tested last so that this crossbow's 2 replaces the general 8. Other weapons leave shot_cost
  // unchanged.
  if (std::strcmp(m->worn[WORN_RIGHT_HAND].shown_name, "Ghaner's crossbow") == 0) c.shot_cost = 2;
}

int can_be_petrified(const BattleCreature &c) {
  if (const Character *m = body_member(c))
    if (m->race == RACE_GOLEM) return 0;
  return has_code(c.flag_codes, "UMA") ? 0 : 1;
}

void release_creature_pictures() {
  // Covers the whole table, since records past the count can still hold pictures.
  for (int i = 0; i < battle_creature_capacity; ++i) release_pictures_of(i);
}
