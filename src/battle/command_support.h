// Small things the party's commands and the monster rules share: the party
// member behind a body, what its weapon hand holds, and a message naming
// someone.
#pragma once

struct Character;

// The party member a battle record stands for; null for every creature the
// party does not have a record of (monsters, summons, the steered ball).
Character *party_member_of(int creature);
// The weapon class of what the member holds in the weapon hand (8 for none).
int weapon_hand_class(const Character &member);
// 1 for a bow or a crossbow.
int is_missile_weapon_class(int weapon_class);
// The format with the one text put in, on the battle message line.
void show_named_message(const char *format, const char *text);
// The numpad direction of a direction key code (read_key's 327..337), 0 for any other key.
int direction_of_key(int key);
// After a step that leaves the creature next to an enemy, it keeps 2 of its
// points, unless it has TAT or HYD or is a party member who slips by on
// its Stealth.
void keep_two_points_when_engaged(int creature);
// Roots, slime and prisons: 1 while the hold keeps the creature, that is
// when random(100) (roll_open_d100 for a prison) + random(R) is at most the
// bound, R being the creature's melee damage value.
int hold_keeps(int creature, int bound);
int prison_keeps(int creature, int bound);
