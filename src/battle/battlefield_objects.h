// Things lying on battle squares that are not creatures, and the squares
// where creatures died.
#pragma once

#include <cstdint>

#include "spells/spell_table.h"  // SpellId

// Object types; Imprison, Flare and Greater Flare objects carry the spell's identifier.
enum ObjectType : int16_t {
  object_free = 0,
  object_poison_cloud = 1,
  object_fire = SPELL_CREATE_FIRE,  // 2
  object_web = 3,
  object_wall = 4,
  object_statue = 5,
  object_unused_6 = 6,  // never made; the rules that test it keep the test
  object_prison = SPELL_IMPRISON,
  object_flare = SPELL_FLARE,
  object_greater_flare = SPELL_GREATER_FLARE,
};

constexpr int battlefield_object_capacity = 250;
constexpr int corpse_capacity = 120;
constexpr int32_t web_strength_per_usage = 30;

// Not a file image.
struct BattlefieldObject {
  int16_t type;       // ObjectType, 0 free
  int16_t x = -1;     // -1 when cleared
  int16_t y = -1;
  int16_t duration;   // rounds left: clouds, walls, prisons, flares
  int32_t statue_cell_x;
  int32_t statue_cell_y;
  int32_t strength;   // webs

  void clear_battlefield_object();
};

struct CorpseEntry {
  int32_t x;
  int32_t y;
  int32_t used;
};

// battlefield_objects, battlefield_object_count and corpse_list are in the
// battle's state record (battle/battle_run_state.h).

void clear_battlefield_objects();
int find_battlefield_object(int x, int y, int type);
// Refuses a square off the field for every type, a second object of the
// type on the square, and the squares each type may not take.
void add_battlefield_object(int x, int y, int type);
void remove_web_at(int x, int y);
void age_battlefield_objects();
// Webs, fire, clouds, ice or water over the area of the kind around (x, y).
void create_terrain_area(int x, int y, int kind);
// A statue of the creature on its square, in the first free record; the
// record, or -1 when the table is full (the creature still turns to stone).
int place_statue(int creature);

void clear_corpse_list();
int count_corpses();
// The square goes into the first free entry; nothing when all are used.
void add_corpse(int x, int y);

#include "battle/battle_run_state.h"
