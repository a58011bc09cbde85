// The battle creature table and the plain reads of one record.
#include "bodies/battle_creatures.h"

#include <cstring>

#include "bestiary/creature_codes.h"
#include "bestiary/creature_kinds.h"
#include "items/item_operations.h"
#include "spells/spell_table.h"

// An effect slot holds the creature from 1 upward. All three slots must be at 0 or below for it to
// act.
int BattleCreature::can_act() const {
  return effects[STATUS_STUNNED] < 1 && effects[STATUS_PARALYSED] < 1 && effects[STATUS_STUN_MONSTER] < 1 ? 1 : 0;
}

int BattleCreature::is_confused() const {
  return effects[SPELL_CONFUSE_MONSTER] > 0 || effects[STATUS_CONFUSED] > 0 ? 1 : 0;
}

// The subtraction is done in int and floored before it is narrowed to 16 bits: 3 points less a
// cost of 5 stores 0, not -2.
void BattleCreature::spend_action_points(int n) {
  int left = action_points - n;
  action_points = static_cast<int16_t>(left < 0 ? 0 : left);
}

int BattleCreature::blood_colour() const {
  struct Blood {
    const char *code;
    int colour;
  };
  static const Blood bloods[] = {
      {"GBC", blood_green}, {"BBC", blood_blue}, {"PBC", blood_purple}, {"YBC", blood_yellow}, {"VBC", blood_violet}};
  // Table order settles a record with several codes: GBC and BBC together give 107, green.
  for (const Blood &b : bloods)
    if (has_code(flag_codes, b.code)) return b.colour;
  return blood_red;
}

int BattleCreature::creature_has_flag(const char *code) const { return has_code(flag_codes, code); }

int is_creature_index(int creature) { return creature >= 0 && creature < battle_creature_count ? 1 : 0; }

// Checked against the capacity of 700, not the count in use, so callers can also reach records
// beyond battle_creature_count.
BattleCreature *battle_record(int creature) {
  return creature >= 0 && creature < battle_creature_capacity ? &battle_creatures[creature] : nullptr;
}

int test_creature_flag(int creature, const char *code) {
  if (!is_creature_index(creature)) return 0;
  return has_code(battle_creatures[creature].flag_codes, code);
}

// Sides 0 and 3 give 1, sides 0 and 2 give 0. A side outside 0..3 is hostile to nobody.
int are_hostile(int a, int b) {
  if (!is_creature_index(a) || !is_creature_index(b)) return 0;
  auto party_side = [](int side) { return side == side_party || side == side_party_ally; };
  auto enemy_side = [](int side) { return side == side_enemy || side == side_enemy_ally; };
  int sa = battle_creatures[a].side, sb = battle_creatures[b].side;
  return (party_side(sa) && enemy_side(sb)) || (enemy_side(sa) && party_side(sb)) ? 1 : 0;
}

// The index is used unchecked, so it must lie in 0..699.
void clear_battle_creature(int index) {
  BattleCreature &c = battle_creatures[index];
  // Must come first, as it zeroes everything, sprites included; reset_bodies_state therefore saves
  // those pointers beforehand and copies them back.
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  // Zero would be a real value in these fields, such as party member 0 or creature 0, so "none"
  // has to be written as -1.
  c.missile_target = -1;
  c.scroll_spell = -1;
  c.character_index = no_character;
  c.dead = 1;
  c.ai_target = -1;
  c.ai_destination_x = -1;
  c.ai_destination_y = -1;
  c.own_index = index;
}

int in_gladiator_arena() {
  static const int arena_kinds[] = {kind_yosh,  kind_theodore, kind_marco,
                                    kind_konda, kind_mikha,    kind_arena_special, kind_maldux};
  // With 8 records or fewer in use, record 8 holds no current creature and its kind must not be
  // read.
  if (battle_creature_count <= first_monster_record) return 0;
  for (int kind : arena_kinds)
    if (battle_creatures[first_monster_record].template_ == kind) return 1;
  return 0;
}
