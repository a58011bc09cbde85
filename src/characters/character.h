// The Character record: one party member, a raw image in the saved game, and
// the small operations the rest of the game asks of a single character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bodies/status_slots.h"
#include "items/item.h"

// Races (race_table index) and classes (class_names index); the rules test
// these numbers directly.
enum RaceId : int32_t {
  RACE_HUMAN = 0,
  RACE_DWARF = 1,
  RACE_ELF = 2,
  RACE_GOLEM = 3,
  RACE_HALFLING = 4,
  RACE_FAIRY = 5,
  RACE_LIZARDMAN = 6,
  RACE_ORC = 7,
  RACE_TROLL = 8,
};
constexpr int race_count = 9;

enum ClassId : int32_t {
  CLASS_FIGHTER = 0,
  CLASS_MAGE = 1,
  CLASS_PRIEST = 2,
  CLASS_THIEF = 3,
  CLASS_BARD = 4,
  CLASS_RANGER = 5,
  CLASS_BARBARIAN = 6,
  CLASS_MONK = 7,
  CLASS_MERCHANT = 8,
};
constexpr int class_count = 9;

// Attribute positions in Character::attributes.
enum AttributeIndex {
  ATTR_STRENGTH = 0,
  ATTR_CONSTITUTION = 1,
  ATTR_DEXTERITY = 2,
  ATTR_INTELLIGENCE = 3,
  ATTR_CHARISMA = 4,
  ATTR_WISDOM = 5,
  ATTR_WILLPOWER = 6,
  ATTR_LEARNING = 7,
};

// Worn slots.
enum WornSlot {
  WORN_HELMET = 0,
  WORN_NECK = 1,
  WORN_CLOAK = 2,
  WORN_ARMOUR = 3,
  WORN_RIGHT_RING = 4,
  WORN_LEFT_RING = 5,
  WORN_GAUNTLETS = 6,
  WORN_BOOTS = 7,
  WORN_LEFT_HAND = 8,
  WORN_RIGHT_HAND = 9,
};
constexpr int worn_slot_count = 10;
constexpr int backpack_size = 200;

// Entries of Character::values that are not skills.
enum ValueEntry {
  VALUE_AGE = 23,
  VALUE_BONUS_MP = 26,
  VALUE_BONUS_HP = 27,
  VALUE_SATIATED = 29,
  VALUE_ENCUMBRANCE = 31,
  VALUE_BANK_BALANCE = 34,
  VALUE_HANDEDNESS = 37,
};

// Death causes the characters subsystem knows by name.
enum DeathCause {
  DEATH_NONE = 0,
  DEATH_BY_CREATURE = 1,
  DEATH_BLEEDING = 5000,  // also acid
  DEATH_POISON = 5001,
  DEATH_STARVATION = 5002,
  DEATH_HARMFUL_GROUND = 5004,
  DEATH_POTION = 5005,
};

// The code weapon_hand_code gives for two wielded weapons.
constexpr int both_hands_code = 4123;

#pragma pack(push, 1)
struct Character {
  int32_t alignment;  // 0 Evil, 1 Neutral, 2 Lawful
  int32_t level;
  int32_t experience;
  Item backpack[backpack_size];
  uint8_t reserved_27212[13736];
  Item worn[worn_slot_count];
  char name[16];  // "#NOTHING" marks an empty party slot
  int32_t dead;
  int32_t hit_points;
  int32_t max_hit_points;
  int32_t magic_points;
  int32_t max_magic_points;
  int32_t class_index;
  uint8_t reserved_42348[4];
  int32_t portrait_x;  // half the sheet pixel position
  int32_t portrait_y;
  int32_t race;
  int32_t attributes[8];
  uint8_t reserved_42396[4];
  double values[39];  // skills and other numbers by entry index
  uint8_t reserved_42712[504];
  int32_t bolts;
  int32_t arrows;
  int32_t kills;
  int32_t combat_tactic;  // -10..20
  int16_t weight_base;
  uint8_t reserved_43234[2];
  int32_t death_cause;
  int16_t own_index;
  uint16_t known_spells[400];
  uint8_t reserved_44042[6];
  double hunger;
  double hunger_limit;
  int16_t creation_roll;  // party creation stores 0..19 here; nothing reads it
  uint8_t reserved_44066[2];
  int32_t height_base;
  uint8_t reserved_44072[200];
  uint16_t status[status_count];
  char killer_name[40];

  // Death and belongings.
  void kill_character();
  void drop_character_belongings();

  // Burden.
  int carrying_capacity();
  int within_double_capacity();
  int is_overloaded();

  int height_in_feet();

  // Hands and weapons; hand 0 is the right hand (slot 9), 1 the left (slot 8).
  Item *hand_slot(int hand);
  Item *wielded_weapon_slot();
  int wields_two_weapons();
  int weapon_hand_code();
  int wielded_weapon_class();
  int weapon_skill_of_hand(int hand);
  int active_weapon_skill();

  // Worn-item word tests (true names, ignoring case).
  int wears_neck_item_with(const char *text);
  int wears_right_ring_with(const char *text);
  int wears_left_ring_with(const char *text);
  int wears_item_with(const char *text);

  void take_damage(int32_t amount);

  int receive_named_item(const char *shown_name, const char *true_name, uint16_t count);
  int receive_item_with_count(Item item, uint16_t count);
  int receive_item(Item item);

  int is_levitating();
  int is_hungry();

  // Effective attributes and skills (skills.cpp).
  int effective_strength();
  int effective_constitution();
  int effective_dexterity();
  int effective_intelligence();
  int effective_charisma();
  int effective_wisdom();
  int effective_willpower();
  int effective_learning();
  int get_skill(int32_t skill_id);
  int best_weapon_class();

  // Maxima and the keeping of current points in proportion (combat_values.cpp).
  void rescale_hp_mp();
  int ranged_damage_range(int hand);

  // Experience (experience.cpp).
  int check_level_up();
  void level_up_character();

  // Spells known, by spell id.
  int knows_spell(int spell_id);
  // Sets the flag and returns the spell's table position (-1 when it has none).
  int learn_spell(int spell_id);
};
#pragma pack(pop)

static_assert(sizeof(Character) == 45112);
static_assert(offsetof(Character, alignment) == 0);
static_assert(offsetof(Character, level) == 4);
static_assert(offsetof(Character, experience) == 8);
static_assert(offsetof(Character, backpack) == 12);
static_assert(offsetof(Character, reserved_27212) == 27212);
static_assert(offsetof(Character, worn) == 40948);
static_assert(offsetof(Character, name) == 42308);
static_assert(offsetof(Character, dead) == 42324);
static_assert(offsetof(Character, hit_points) == 42328);
static_assert(offsetof(Character, max_hit_points) == 42332);
static_assert(offsetof(Character, magic_points) == 42336);
static_assert(offsetof(Character, max_magic_points) == 42340);
static_assert(offsetof(Character, class_index) == 42344);
static_assert(offsetof(Character, portrait_x) == 42352);
static_assert(offsetof(Character, portrait_y) == 42356);
static_assert(offsetof(Character, race) == 42360);
static_assert(offsetof(Character, attributes) == 42364);
static_assert(offsetof(Character, values) == 42400);
static_assert(offsetof(Character, reserved_42712) == 42712);
static_assert(offsetof(Character, bolts) == 43216);
static_assert(offsetof(Character, arrows) == 43220);
static_assert(offsetof(Character, kills) == 43224);
static_assert(offsetof(Character, combat_tactic) == 43228);
static_assert(offsetof(Character, weight_base) == 43232);
static_assert(offsetof(Character, death_cause) == 43236);
static_assert(offsetof(Character, own_index) == 43240);
static_assert(offsetof(Character, known_spells) == 43242);
static_assert(offsetof(Character, hunger) == 44048);
static_assert(offsetof(Character, hunger_limit) == 44056);
static_assert(offsetof(Character, creation_roll) == 44064);
static_assert(offsetof(Character, height_base) == 44068);
static_assert(offsetof(Character, status) == 44272);
static_assert(offsetof(Character, killer_name) == 45072);

// characters, character_backups, spellcaster_flags and current_character are
// in the state record (characters/character_state.h).

// Rules of a party member given by its index.
int rest_heal_spell(int party_index);
int movement_points(int party_index);
int body_weight(int index);
void update_spellcaster_flags();

// 1 when the party slot is empty ("#NOTHING").
int is_empty_party_slot(int party_index);
// 1 in a game with a single character (slot 1 is "#NOTHING").
int is_one_character_game();
// When every party member is dead: game_over_flag := 1 and the game-over page.
void check_party_dead();

#include "characters/character_state.h"
