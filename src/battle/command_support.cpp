/*
 * Answers small questions about a battle body and rolls whether something holds it.
 * party_member_of turns a battle record into its party member, or null for a bad index or a record
 * without one, and keep_two_points_when_engaged builds on it to give members alone a Stealth roll.
 * The two hold rolls differ only in their first die.
 */
#include "battle/command_support.h"

#include <cstdio>

#include "base/utilities.h"
#include "battle/battle_queries.h"
#include "battle/battle_screen.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "items/item_properties.h"
#include "ui/keys.h"

Character *party_member_of(int creature) {
  if (!is_creature_index(creature)) return nullptr;
  int member = battle_creatures[creature].character_index;
  return member >= 0 && member < party_body_count ? &characters[member] : nullptr;
}

int weapon_hand_class(const Character &member) { return weapon_class(member.worn[WORN_RIGHT_HAND].shown_name); }

int is_missile_weapon_class(int weapon_class) {
  return weapon_class == WEAPON_BOW || weapon_class == WEAPON_CROSSBOW ? 1 : 0;
}

void show_named_message(const char *format, const char *text) {
  std::snprintf(format_buffer, sizeof format_buffer, format, text);
  show_battle_message(format_buffer);
}

int direction_of_key(int key) {
  switch (key) {
    case key_code_north_west: return 7;
    case key_code_north: return 8;
    case key_code_north_east: return 9;
    case key_code_west: return 4;
    case key_code_east: return 6;
    case key_code_south_west: return 1;
    case key_code_south: return 2;
    case key_code_south_east: return 3;
    default: return 0;
  }
}

void keep_two_points_when_engaged(int creature) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (!is_engaged_in_melee(creature) || c.creature_has_flag("TAT") || c.creature_has_flag("HYD") ||
      c.action_points <= 1)
    return;
  if (Character *m = party_member_of(creature)) {
    int roll = random(100);
    roll += random(m->get_skill(SKILL_STEALTH) - 100) / 2;
    if (roll >= 100) return;
  }
  // With 1 point or less the function has already returned, so this can only lower the points or
  // leave them at 2.
  c.action_points = 2;
}

int hold_keeps(int creature, int bound) {
  int roll = random(100);
  // The creature's melee value adds to the roll, so a strong one passes the bound and breaks free
  // more easily.
  roll += random(melee_damage_range(creature, -1));
  return roll <= bound ? 1 : 0;
}

int prison_keeps(int creature, int bound) {
  int roll = roll_open_d100();
  roll += random(melee_damage_range(creature, -1));
  return roll <= bound ? 1 : 0;
}
