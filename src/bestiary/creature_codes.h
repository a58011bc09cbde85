// The vocabulary of three-letter ability codes. A code text is a plain
// string; a code is present wherever its three characters occur in it, so
// separators, order and repeats never matter.
#pragma once

#include <cstdint>

constexpr int creature_codes_size = 60;

// Case-sensitive presence, the test every battle and magic rule makes.
int has_code(const char *codes, const char *code);
// Case-blind presence, for the few rules that ignore letter case.
int has_code_nocase(const char *codes, const char *code);
// Appends text to a code field, cut so the field stays terminated.
void append_codes(char (&codes)[creature_codes_size], const char *text);

// The same tests on a kind's own codes (an out-of-range kind reads as kind 0).
int kind_has_code(int kind, const char *code);
// World tests on a kind: a civilian (case-sensitive; the pickpocket form
// ignores case), a water creature, a shopkeeper.
int kind_is_civilian(int kind);
int kind_is_civilian_nocase(int kind);
int kind_is_swimmer(int kind);
int kind_is_shopkeeper(int kind);

// The code text a battle creature made from a kind starts with.
void monster_codes(char (&out)[creature_codes_size], int kind);
// The code text of a party member: from its race (3 Golem, 5 Fairy,
// 6 Lizardman) and the exact true names of its helmet, right-hand weapon
// and armour; null or "" for an empty slot.
void party_member_codes(char (&out)[creature_codes_size], int race, const char *helmet,
                        const char *right_weapon, const char *armour);

// The shop whose stock an LSI kind leaves after a won battle; -1 for a kind
// without one (those drop nothing).
int shop_of_shopkeeper(int kind);

// Injurious Touch usage of a caster at close quarters: the digit of the
// first of IT1..IT6 it carries, 0 without any.
int injurious_touch_usage(const char *codes);

// Poison strengths (1 POA, 2 POB, 30 POK; the battle adds 3, 4 and 31):
// 1 when a current poison refuses a new one.
int poison_refused(int current_strength, int new_strength);
// The poison strength a hit of an attacker with these codes tries, in the
// order POA, POB, POK; out[] gets up to three strengths, the count returned.
int hit_poisons(const char *codes, int out[3]);

// The touch riders, in the order they strike after a hit.
enum RiderElement { rider_fire, rider_cold, rider_shock };
struct ElementalRider {
  const char *code;
  int element;
  int base;    // damage = base + random(spread)
  int spread;
  const char *message;
};
extern const ElementalRider elemental_riders[6];

// Blood: the palette ranges of what a creature bleeds, by effect.
enum BloodEffect { blood_spray, blood_stains, blood_drops, blood_pool, blood_splash };
struct ColourRange {
  int first;
  int last;
};
// The range the creature's colour codes give for the effect (red without one).
ColourRange blood_colours(const char *codes, int effect);
// 1 when the codes choose a colour of their own (GBC, BBC, PBC, YBC or VBC).
int has_blood_colour(const char *codes);

// The effects a battle creature starts under (each 1 for the whole battle),
// set from case-blind codes at creation and again after a Dispel.
struct CreationEffect {
  const char *code;
  int effect_slot;  // -1: the slot of a spell, known to magic (Mana Shield)
};
extern const CreationEffect creation_effects[5];

// The damage multiplier of a wounded attacker: 1, 0.8 at half to a quarter
// of its hit points, 0.65 below a quarter. Spared (1) are UND, UMA and GOL.
double wounded_attack_factor(const char *codes, int hit_points, int max_hit_points);
