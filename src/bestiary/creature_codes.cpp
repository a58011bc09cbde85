// The code vocabulary's tests and the small pure rules built on them.
#include "bestiary/creature_codes.h"

#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_template.h"

// A null text or code counts as absent. An empty code would match every text, since strstr finds
// "" anywhere.
int has_code(const char *codes, const char *code) {
  if (!codes || !code) return 0;
  return std::strstr(codes, code) ? 1 : 0;
}

int has_code_nocase(const char *codes, const char *code) {
  if (!codes || !code) return 0;
  return contains_nocase(codes, code) ? 1 : 0;
}

void append_codes(char (&codes)[creature_codes_size], const char *text) {
  if (!text) return;
  // The search stops at the last byte, so even a full field leaves copy_text one byte for the
  // terminator. With 57 characters used, it is told it has 3 bytes.
  size_t used = strnlen(codes, creature_codes_size - 1);
  codes[used] = 0;
  copy_text(codes + used, int(creature_codes_size - used), text);
}

int kind_has_code(int kind, const char *code) { return has_code(creature_template(kind).Codes, code); }
int kind_is_civilian(int kind) { return kind_has_code(kind, "CIV"); }
int kind_is_civilian_nocase(int kind) { return has_code_nocase(creature_template(kind).Codes, "CIV"); }
int kind_is_swimmer(int kind) { return kind_has_code(kind, "SWI"); }
int kind_is_shopkeeper(int kind) { return kind_has_code(kind, "LSI"); }

void monster_codes(char (&out)[creature_codes_size], int kind) {
  out[0] = 0;
  // append_codes measures what the field already holds, so out must be emptied first.
  append_codes(out, creature_template(kind).Codes);
}

// Artefacts that lend codes to their wearer, by exact true name.
struct ArtefactCodes {
  int slot;  // 0 helmet, 1 right-hand weapon, 2 armour
  const char *name;
  const char *codes;
};
static const ArtefactCodes artefact_codes[] = {
    {0, "The Crown of Dsudas", "DNC"},
    {1, "The Deadly Dagger", "POA"},
    {2, "The Glorious Mail", "DNF,DNC"},
};

// Race codes come first, then artefact codes, then KOM. A race 6 member in The Glorious Mail gets
// "DNF,DNCDNF,DNC,KOM"; the repeat is harmless because codes are found as substrings. The longest
// result, race 3 with all three artefacts, is 36 characters and fits the field.
void party_member_codes(char (&out)[creature_codes_size], int race, const char *helmet,
                        const char *right_weapon, const char *armour) {
  out[0] = 0;
  // The parts are joined as they stand: a Golem's "GOL" may touch the next code.
  if (race == 3) append_codes(out, "DNB,DNF,DNC,HNB,GOL");
  if (race == 6) append_codes(out, "DNF,DNC");
  if (race == 5) append_codes(out, "FLY");
  // The order here must match the slot numbers in artefact_codes.
  const char *worn[3] = {helmet, right_weapon, armour};
  for (const ArtefactCodes &a : artefact_codes) {
    const char *name = worn[a.slot];
    if (name && std::strcmp(name, a.name) == 0) append_codes(out, a.codes);
  }
  append_codes(out, ",KOM");
}

struct ShopOfKind {
  int kind;
  int shop;
};
// Shop numbers have gaps: no row gives 6, 27 or 29.
static const ShopOfKind shops_of_kinds[] = {
    {10, 0},   {11, 1},   {13, 2},   {320, 3},  {24, 4},   {30, 5},   {36, 7},   {39, 8},
    {40, 9},   {323, 10}, {321, 11}, {334, 12}, {325, 13}, {341, 14}, {327, 15}, {328, 16},
    {333, 17}, {331, 18}, {340, 19}, {335, 20}, {324, 21}, {350, 22}, {355, 23}, {376, 24},
    {378, 25}, {384, 26}, {386, 28}, {431, 30}, {432, 31},
};

int shop_of_shopkeeper(int kind) {
  for (const ShopOfKind &s : shops_of_kinds)
    if (s.kind == kind) return s.shop;
  return -1;
}

// The lowest digit wins, wherever it stands in the text: "IT4,IT2" gives 2.
int injurious_touch_usage(const char *codes) {
  static const char *const touch[] = {"IT1", "IT2", "IT3", "IT4", "IT5", "IT6"};
  for (int i = 0; i < 6; i++)
    if (has_code(codes, touch[i])) return i + 1;
  return 0;
}

// A current strength of 0 or 3 refuses nothing. Strength 30 is refused only by itself, so it still
// takes over from 31, while new strengths without a case are never refused.
int poison_refused(int current, int strength) {
  switch (strength) {
    case 1: return current == 1 || current == 2 || current == 4 || current == 30 || current == 31;
    case 2: return current == 2 || current == 30 || current == 31;
    case 30: return current == 30;
    default: return 0;
  }
}

// Fills out from the front in table order and leaves the rest untouched: "POK,POA" gives 1, 30 and
// returns 2. A fourth row would need a larger out.
int hit_poisons(const char *codes, int out[3]) {
  static const struct {
    const char *code;
    int strength;
  } poisons[] = {{"POA", 1}, {"POB", 2}, {"POK", 30}};
  int n = 0;
  for (const auto &p : poisons)
    if (has_code(codes, p.code)) out[n++] = p.strength;
  return n;
}

// With random(25) giving 0 to 24, FH1 does 50 to 74 damage.
const ElementalRider elemental_riders[6] = {
    {"FH1", rider_fire, 50, 25, "%s is burned!"},   {"FH2", rider_fire, 200, 200, "%s is burned!"},
    {"IH1", rider_cold, 50, 25, "%s is frozen!"},   {"IH2", rider_cold, 200, 200, "%s is frozen!"},
    {"SH1", rider_shock, 50, 25, "%s is shocked!"}, {"SH2", rider_shock, 200, 200, "%s is shocked!"},
};

// Colour codes and their ranges per effect; the last column is plain red.
enum { gbc, bbc, pbc, ybc, vbc, red };
// Indexed by the enum above; red has no code because it is the fallback column.
static const char *const blood_codes[5] = {"GBC", "BBC", "PBC", "YBC", "VBC"};
// Rows follow BloodEffect and columns the enum, so both orders must stay in step.
static const ColourRange blood_table[5][6] = {
    // GBC        BBC         PBC         YBC       VBC       none
    {{107, 111}, {144, 147}, {181, 184}, {74, 77}, {44, 47}, {32, 39}},  // spray
    {{107, 111}, {144, 147}, {181, 184}, {74, 77}, {44, 47}, {32, 39}},  // stains
    {{107, 109}, {144, 146}, {181, 183}, {67, 69}, {44, 46}, {32, 34}},  // drops while bleeding
    {{107, 111}, {144, 147}, {182, 185}, {74, 77}, {44, 47}, {32, 39}},  // pool of remains
    {{99, 106}, {32, 36}, {32, 36}, {67, 74}, {44, 47}, {32, 36}},       // splash
};
// Which colour code wins when several are held, per effect.
static const int spray_order[] = {pbc, bbc, vbc, ybc, gbc};
static const int plain_order[] = {gbc, bbc, pbc, ybc, vbc};
// BBC and PBC are left out, so a splash falls through to red for them; their cells hold the same
// 32 to 36.
static const int splash_order[] = {gbc, ybc, vbc};

// Walks the effect's order and takes the first code held: "GBC,BBC" gives 144 to 147 for a spray
// but 107 to 111 for stains. An effect out of range is treated as a spray.
ColourRange blood_colours(const char *codes, int effect) {
  if (effect < blood_spray || effect > blood_splash) effect = blood_spray;
  const int *order = plain_order;
  int n = 5;
  if (effect == blood_spray) order = spray_order;
  // The count must shrink too, as splash_order has only three entries.
  if (effect == blood_splash) order = splash_order, n = 3;
  for (int i = 0; i < n; i++)
    if (has_code(codes, blood_codes[order[i]])) return blood_table[effect][order[i]];
  return blood_table[effect][red];
}

int has_blood_colour(const char *codes) {
  for (const char *c : blood_codes)
    if (has_code(codes, c)) return 1;
  return 0;
}

const CreationEffect creation_effects[5] = {
    {"HOS", 0}, {"MAR", 1}, {"REG", 3}, {"INV", 16}, {"MSI", -1},
};

// Of 100 hit points, 24 gives 0.65, 25 and 50 give 0.8, and 51 gives 1. A maximum of 0 or less
// returns 1 before the division.
double wounded_attack_factor(const char *codes, int hit_points, int max_hit_points) {
  if (has_code(codes, "UND") || has_code(codes, "UMA") || has_code(codes, "GOL")) return 1.0;
  if (max_hit_points <= 0) return 1.0;
  double share = hit_points * 100.0 / max_hit_points;
  if (share < 25) return 0.65;
  if (share <= 50) return 0.8;
  return 1.0;
}
