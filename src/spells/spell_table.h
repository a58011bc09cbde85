// The built-in spell table: 135 spells filled at start-up and sorted by level.
// A spell has a fixed identifier (what characters, creatures and saves store)
// and a position in the sorted table (what menus and shortcuts store).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int spell_table_size = 135;

// Spell identifiers. They never change: saved games and status slots rely on them.
enum SpellId : int32_t {
  SPELL_FIRE_DART = 0,
  SPELL_FIRE_SHIELD = 1,
  SPELL_CREATE_FIRE = 2,
  SPELL_FIREBOLT = 3,
  SPELL_FIREBALL = 4,
  SPELL_FIRE_WALL = 5,
  SPELL_COLD_DART = 6,
  SPELL_COLD_SHIELD = 7,
  SPELL_CREATE_ICE = 8,
  SPELL_COLD_BOLT = 9,
  SPELL_COLD_BALL = 10,
  SPELL_SHOCK_DART = 11,
  SPELL_SHOCK_SHIELD = 12,
  SPELL_SHOCK_BOLT = 13,
  SPELL_SHOCK_BALL = 14,
  SPELL_CONFUSE_MONSTER = 15,
  SPELL_STUN_MONSTER = 16,
  SPELL_BLINK = 17,
  SPELL_SUMMON_MINOR_ANIMAL = 18,
  SPELL_CREATE_WEB = 19,
  SPELL_POISON_CLOUD = 20,
  SPELL_FIRE_STORM = 21,
  SPELL_ICE_STORM = 22,
  SPELL_SUMMON_UNDEAD = 23,
  SPELL_SUMMON_DEMON = 24,
  SPELL_CREATE_FOOD = 25,
  SPELL_SUMMON_ELEMENTAL = 26,
  SPELL_HEAL_MINOR_WOUNDS = 27,
  SPELL_CURE_BLEEDING = 28,
  SPELL_AWAKEN = 29,
  SPELL_WEAKEN_POISON = 30,
  SPELL_REGENERATION = 31,
  SPELL_HEAL_SERIOUS_WOUNDS = 32,
  SPELL_NEUTRALISE_POISON = 33,
  SPELL_HEAL_CRITICAL_WOUNDS = 34,
  SPELL_RESURRECT = 35,
  SPELL_CAUSE_MINOR_WOUND = 36,
  SPELL_TURN_UNDEAD = 37,
  SPELL_HAEMOPHILIA = 38,
  SPELL_CAUSE_SERIOUS_WOUND = 39,
  SPELL_PARALYSIS = 40,
  SPELL_BLOOD_BOIL = 41,
  SPELL_APOCALYPSE = 42,
  SPELL_HOLY_SHIELD = 43,
  SPELL_GIANT_STRENGTH = 44,
  SPELL_ANESTHESIA = 45,
  SPELL_GREAT_ANESTHESIA = 46,
  SPELL_INVISIBILITY = 47,
  SPELL_LIGHTNING = 48,
  SPELL_INFERNO = 49,
  SPELL_CREATE_WALL = 50,
  SPELL_FEAR = 51,
  SPELL_MAGIC_ARMOUR = 52,
  SPELL_IDENTIFY = 53,
  SPELL_CAUSE_CRITICAL_WOUND = 54,
  SPELL_BLESS = 55,
  SPELL_BURNING_HANDS = 56,
  SPELL_WEAKNESS = 57,
  SPELL_SLOW_MONSTER = 58,
  SPELL_HASTE = 59,
  SPELL_DISPEL = 60,
  SPELL_NALLEMORPH = 61,
  SPELL_ICY_HANDS = 62,
  SPELL_SHOCKY_HANDS = 63,
  SPELL_FIRE_WEAPON = 64,
  SPELL_ICE_WEAPON = 65,
  SPELL_SHOCK_WEAPON = 66,
  SPELL_MANA_SHIELD = 67,
  SPELL_PRECISION = 68,
  SPELL_TRANSFER = 69,
  SPELL_ROOTS = 70,
  SPELL_CHAIN_LIGHTNING = 71,
  SPELL_CREATE_GREAT_WALL = 72,
  SPELL_DRAIN_LIFE = 73,
  SPELL_CREATE_WATER = 74,
  SPELL_LAND_TO_MUD = 75,
  SPELL_UNCURSE = 76,
  SPELL_ANTI_MAGIC = 77,
  SPELL_LEVITATION = 78,
  SPELL_BLINDNESS = 79,
  SPELL_LIGHTNING_BOLT = 80,
  SPELL_FLAME_WAVE = 81,
  SPELL_FROZEN_LEGS = 82,
  SPELL_HEATBURST = 83,
  SPELL_HEROISM = 84,
  SPELL_SELF_TELEPORTATION = 85,
  SPELL_RECHARGE_WAND = 86,
  SPELL_DETECT_INVISIBLE = 87,
  SPELL_INJURIOUS_TOUCH = 88,
  SPELL_MASS_HEAL = 89,
  SPELL_CLEAR_MIND = 90,
  SPELL_CURE_DISEASE = 91,
  SPELL_CHARM = 92,
  SPELL_TELEPORTATION = 93,
  SPELL_MASS_CURE = 94,
  SPELL_MASS_DISPEL = 95,
  SPELL_SLEEP = 96,
  SPELL_NECROMANCY = 97,
  SPELL_BERSERK = 98,
  SPELL_MASS_CONFUSION = 99,
  SPELL_SUMMON_MAJOR_ANIMAL = 100,
  SPELL_GATE_TRAVEL = 101,
  SPELL_ENCHANT_WEAPON = 102,
  SPELL_BLIZZARD = 103,
  SPELL_DIABOLIC_AFTERLIFE = 104,
  SPELL_MASS_WOUND = 105,
  SPELL_HALLUCINATION = 106,
  SPELL_DEATH = 107,
  SPELL_MASS_HAEMOPHILIA = 108,
  SPELL_BALL_LIGHTNING = 109,
  SPELL_MASS_BLINK = 110,
  SPELL_CREATE_GREAT_FIRE = 111,
  SPELL_CREATE_GREAT_WEB = 112,
  SPELL_REALITY_RIPPLE = 113,
  SPELL_DUPLICATE_ITEM = 114,
  SPELL_ENCHANT_ITEM = 115,
  SPELL_IMPRISON = 116,
  SPELL_MASS_IMPRISON = 117,
  SPELL_BLOODBATH = 118,
  SPELL_FINGER_OF_DEATH = 119,
  SPELL_REPEL_UNDEAD = 120,
  SPELL_BOULDER = 121,
  SPELL_ANGLED_COLD_BALL = 122,
  SPELL_SLIME_BREATH = 123,
  SPELL_SUMMON_NOCYM = 124,
  SPELL_LIGHT = 125,
  SPELL_FLARE = 126,
  SPELL_GREATER_FLARE = 127,
  SPELL_SUMMON_GOLEM = 128,
  SPELL_BLUR_VISION = 129,
  SPELL_SUMMON_BEHEMOTH = 130,
  SPELL_PRISMATIC_SPRAY = 131,
  SPELL_AURAL_PERCEPTION = 132,
  SPELL_DIVINE_LIGHT = 133,
  SPELL_SEA_OF_FLAMES = 134,
};

// The identifier unfilled records carry; no spell has it.
constexpr int32_t spell_id_none = 399;

enum SpellSchool : int32_t {
  SCHOOL_MAGIC = 0,   // cast with the Magic skill
  SCHOOL_PRAYER = 1,  // cast with the Prayer skill
};

struct SpellRecord {
  uint16_t potion_flag;     // 1: brewable, and random potions are drawn from these
  int32_t mp_cost;          // magic points of one cast at mana usage 1
  char name[32];
  int32_t level;            // difficulty and sort key, -23..261
  int32_t school;           // SpellSchool
  char item_suffix[30];     // "of " + the name in lower case
  uint16_t item_level;      // tier of random wands, potions and books; 30 and 99: never
  uint16_t scroll_level;    // tier of random scrolls
  int32_t spell_id;
  int32_t no_random_book;   // 1: never the spell of a random spell book
  int32_t icon_x, icon_y;   // icon at twice these on the graphics sheet
  uint16_t battle_only;     // 1: no use outside battle
  char description[202];
  int32_t party_castable;   // 1: may be cast on the whole party at once
};
// Not a file image, but the sizes of its texts are part of the item rules.
static_assert(sizeof(SpellRecord) == 308);
static_assert(offsetof(SpellRecord, name) == 8);
static_assert(offsetof(SpellRecord, item_suffix) == 48);
static_assert(offsetof(SpellRecord, description) == 102);
static_assert(offsetof(SpellRecord, party_castable) == 304);

// spell_table (spells/spells_process.h): sorted by level once
// game.init_spell_table() has run; game.spell_count rows.

// -1, 0 or 1 as a's level is lower, equal or higher than b's.
int compare_spells_by_level(const SpellRecord *a, const SpellRecord *b);

// The table position of the spell with this identifier; -1 when none.
int find_spell_index(int spell_id);

// 1 for the status slots a Dispel removes.
int is_dispellable_status(int slot);

#include "spells/spells_process.h"
