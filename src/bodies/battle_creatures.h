// The creatures on the battlefield: one fixed table of records, the party's
// bodies in the first eight, and the plain reads of one record. Every battle
// rule names a creature by its index in battle_creatures. The rules that act
// on a body (make, move, kill) are the battle's; what a party body reads of
// its member is characters/member_body.h.
#pragma once

#include <cstdint>

#include "bestiary/creature_codes.h"  // creature_codes_size
#include "bodies/status_slots.h"
#include "items/item.h"

struct BITMAP;  // the work pictures belong to the battle view

constexpr int battle_creature_capacity = 700;
constexpr int party_body_count = 8;      // records 0..7: party member i is record i
constexpr int first_monster_record = 8;
constexpr int carried_item_capacity = 15;
constexpr int creature_name_size = 40;
// active_creature while a target cursor or a spell's flash is shown; the
// creature really acting is then viewpoint_creature.
constexpr int32_t no_active_creature = 600;
// character_index of the ball lightning the party steers; -1 for every
// creature the monster rules play.
constexpr int32_t steered_ball_lightning = 8;
constexpr int32_t no_character = -1;

enum BattleSide : int32_t {
  side_party = 0,
  side_enemy = 1,
  side_party_ally = 2,
  side_enemy_ally = 3,
};

// Size codes: the picture and the squares a creature covers.
enum CreatureSize : int16_t {
  size_normal = 0,  // 32 x 32, its square
  size_tall = 1,    // 32 x 64, its square
  size_big = 2,     // 64 x 64, its square and the one to its right
  size_wide = 3,    // 64 x 32, its square and the one to its right
};
inline int covers_two_squares(int size) { return size == size_big || size == size_wide; }

// attack_mode: the creature kinds' own values (mode_melee .. mode_civilian,
// mode_stationary, bestiary/creature_template.h) and the one the battle adds.
constexpr int16_t mode_fleeing = 4;

// The four work pictures of a creature, made by the view.
enum CreatureSprite {
  sprite_outline = 0,
  sprite_standing = 1,
  sprite_action_outline = 2,
  sprite_action = 3,
};

// Palette colours of the blood a creature's codes give it.
constexpr int blood_green = 107, blood_blue = 144, blood_purple = 181, blood_yellow = 67,
              blood_violet = 44, blood_red = 32;

// Not a file image: the table lives for the run and is never saved.
struct BattleCreature {
  int32_t missile_target;      // party bodies: the creature the last shot hit, -1 none
  int32_t experience_awarded;  // 1 once a hit earned experience this turn
  BITMAP *sprites[4];          // CreatureSprite; made, redrawn and freed by the view only
  int32_t aimed_part;          // AimedPart of the next party blow, 0 none
  int32_t scroll_read;
  int32_t scroll_spell;        // spell identifier of the carried scroll, -1 none
  int32_t kill_template;       // the kind whose death events this creature fires
  int32_t mirrored;            // 1 faces smaller x (picture as stored), 0 drawn flipped
  int32_t escaped;             // party bodies: 1 once off the field over its edge
  int32_t facing;              // numpad direction, never 5
  int32_t burned_this_turn;
  int32_t clouded_this_turn;
  int32_t drowning_tested;
  int32_t guarding;
  char name[creature_name_size];
  char indefinite_name[creature_name_size];  // "a bear"
  char definite_name[creature_name_size];    // "the bear"
  char flag_codes[creature_codes_size];      // three-letter ability codes
  int32_t x;
  int32_t y;
  int32_t character_index;     // 0..7 party member, 8 steered ball lightning, -1 monster rules
  int32_t dead;                // 1 dead, a statue, or gone from the field
  int32_t hit_points;
  int32_t max_hit_points;
  int32_t magic_points;
  int32_t max_magic_points;
  int32_t template_;           // the creature kind it was made from ("template" is a keyword)
  int32_t ai_target;           // -1 none
  int32_t side;                // BattleSide now
  int32_t initial_side;        // BattleSide at creation, restored when a change of side ends
  int32_t ai_destination_x;    // waypoint, -1 none
  int32_t ai_destination_y;
  int16_t action_points;       // never below 0
  int16_t defence_bonus;
  int16_t attack_mode;
  int32_t attack_skill;
  int32_t damage;              // hits deal damage/2 .. damage + damage/2
  int32_t sprite_cell_x;       // picture at twice the cell on graphics_sheet
  int32_t sprite_cell_y;
  int32_t bleeding;
  int16_t shot_cost;           // party bodies: action points the next shot still costs
  int16_t frenzy_rounds;
  int32_t ammunition;
  int32_t effects[status_count];     // status slots: spell identifiers and the fixed slots
  int32_t resistances[5];      // fire, cold, magic, shock, poison
  int16_t armour_class;
  int16_t size;                // CreatureSize
  int32_t own_index;
  Item carried_items[carried_item_capacity];
  uint16_t carried_item_count;
  int32_t flee_x;
  int32_t flee_y;

  // Not stunned, paralysed or held by Stun Monster.
  int can_act() const;
  int is_confused() const;
  // Never leaves the points below 0.
  void spend_action_points(int n);
  // Palette colour of its blood, first code that matches.
  int blood_colour() const;
  // Case-sensitive, like test_creature_flag.
  int creature_has_flag(const char *code) const;
};

// battle_creatures, battle_creature_count and active_creature are in the
// state record (bodies/bodies_state.h).

// 1 when the creature's codes hold the code, case-sensitive; 0 for an index
// outside the records in use.
int test_creature_flag(int creature, const char *code);
// Sides {0, 2} against {1, 3}, by the current side.
int are_hostile(int a, int b);
// 1 for an index of a record in use.
int is_creature_index(int creature);
// Any record of the table, in use or not (a body that holds nobody reads as
// cleared); null for a number outside the table.
BattleCreature *battle_record(int creature);
// 1 when the fight is in the gladiator arena (record 8 is a gladiator kind).
int in_gladiator_arena();

// A record that holds no creature: its fields cleared, its pointers to
// pictures too, so the view lets go of them first.
void clear_battle_creature(int index);

#include "bodies/bodies_state.h"
