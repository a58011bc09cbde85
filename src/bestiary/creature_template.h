// The creature kind record: one kind of creature or person, as the table
// creature_templates holds it, as creatures.pak stores it and as the saved
// game stores the gladiator and the mercenaries. The layout is a file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "bestiary/creature_kinds.h"
#include "items/item.h"

constexpr int creature_template_count = 550;
constexpr int creature_equipment_count = 4;

// AttackMode values.
constexpr int16_t mode_melee = 0;
constexpr int16_t mode_missile = 1;
constexpr int16_t mode_spells = 2;
constexpr int16_t mode_civilian = 3;
constexpr int16_t mode_stationary = 5;

#pragma pack(push, 1)
struct CreatureTemplate {
  int32_t FigureHeight;  // visible height in a 64-pixel picture; 0 = 64
  int32_t LightRadius;
  int16_t Size;          // 0 normal, 1 tall, 2 big, 3 wide
  int16_t ActionPoints;
  int16_t reserved_12;
  int16_t Material;      // what a hit and a death leave
  int16_t MissileRange;
  int16_t Dexterity;
  int16_t NotRandom;
  int16_t reserved_22;
  int32_t AttackSkill;
  int32_t ImageX;        // picture cell in units of 2 pixels
  int32_t ImageY;
  char Name[40];
  char TheName[40];
  char AName[40];
  char Codes[60];        // three-letter ability codes, tested as substrings
  int32_t HitPoints;
  int32_t reserved_220;
  int32_t LevelKind;     // the kind number a level person made from it carries
  int16_t DefenceBonus;
  int16_t AttackMode;
  int16_t SparkColour;
  int16_t reserved_234;
  int32_t Bites;
  int32_t Damage;
  Item Equipment[creature_equipment_count];
  uint8_t reserved_788[4];
  int16_t ResistFire;
  int16_t ResistCold;
  int16_t ResistMagic;
  int16_t ResistShock;
  int16_t ResistPoison;
  int16_t reserved_802;
  int16_t ArmourClass;
  int16_t reserved_806;
  int32_t Weight;
  int32_t AttackFrame;   // 1 = an attack picture lies below the normal one
  int16_t AttackSound;
  int16_t reserved_818;

  // Daily wage in gold of a mercenary with this record.
  int32_t mercenary_wage() const;
};
#pragma pack(pop)

static_assert(sizeof(CreatureTemplate) == 820);
static_assert(offsetof(CreatureTemplate, FigureHeight) == 0);
static_assert(offsetof(CreatureTemplate, LightRadius) == 4);
static_assert(offsetof(CreatureTemplate, Size) == 8);
static_assert(offsetof(CreatureTemplate, ActionPoints) == 10);
static_assert(offsetof(CreatureTemplate, reserved_12) == 12);
static_assert(offsetof(CreatureTemplate, Material) == 14);
static_assert(offsetof(CreatureTemplate, MissileRange) == 16);
static_assert(offsetof(CreatureTemplate, Dexterity) == 18);
static_assert(offsetof(CreatureTemplate, NotRandom) == 20);
static_assert(offsetof(CreatureTemplate, reserved_22) == 22);
static_assert(offsetof(CreatureTemplate, AttackSkill) == 24);
static_assert(offsetof(CreatureTemplate, ImageX) == 28);
static_assert(offsetof(CreatureTemplate, ImageY) == 32);
static_assert(offsetof(CreatureTemplate, Name) == 36);
static_assert(offsetof(CreatureTemplate, TheName) == 76);
static_assert(offsetof(CreatureTemplate, AName) == 116);
static_assert(offsetof(CreatureTemplate, Codes) == 156);
static_assert(offsetof(CreatureTemplate, HitPoints) == 216);
static_assert(offsetof(CreatureTemplate, reserved_220) == 220);
static_assert(offsetof(CreatureTemplate, LevelKind) == 224);
static_assert(offsetof(CreatureTemplate, DefenceBonus) == 228);
static_assert(offsetof(CreatureTemplate, AttackMode) == 230);
static_assert(offsetof(CreatureTemplate, SparkColour) == 232);
static_assert(offsetof(CreatureTemplate, reserved_234) == 234);
static_assert(offsetof(CreatureTemplate, Bites) == 236);
static_assert(offsetof(CreatureTemplate, Damage) == 240);
static_assert(offsetof(CreatureTemplate, Equipment) == 244);
static_assert(offsetof(CreatureTemplate, Equipment) + 1 * sizeof(Item) == 380);
static_assert(offsetof(CreatureTemplate, Equipment) + 2 * sizeof(Item) == 516);
static_assert(offsetof(CreatureTemplate, Equipment) + 3 * sizeof(Item) == 652);
static_assert(offsetof(CreatureTemplate, reserved_788) == 788);
static_assert(offsetof(CreatureTemplate, ResistFire) == 792);
static_assert(offsetof(CreatureTemplate, ResistCold) == 794);
static_assert(offsetof(CreatureTemplate, ResistMagic) == 796);
static_assert(offsetof(CreatureTemplate, ResistShock) == 798);
static_assert(offsetof(CreatureTemplate, ResistPoison) == 800);
static_assert(offsetof(CreatureTemplate, reserved_802) == 802);
static_assert(offsetof(CreatureTemplate, ArmourClass) == 804);
static_assert(offsetof(CreatureTemplate, reserved_806) == 806);
static_assert(offsetof(CreatureTemplate, Weight) == 808);
static_assert(offsetof(CreatureTemplate, AttackFrame) == 812);
static_assert(offsetof(CreatureTemplate, AttackSound) == 816);
static_assert(offsetof(CreatureTemplate, reserved_818) == 818);

// creature_templates, the table itself, is the process record's
// (bestiary/bestiary_process.h).

// A kind number read from a level, a save or a conversation: outside
// 0..549 it stands for kind 0, the empty person.
int creature_kind_or_zero(int kind);
// The record of a kind number, through creature_kind_or_zero.
CreatureTemplate &creature_template(int kind);

// The wage rule as a free function, for callers holding any record of the layout.
int mercenary_wage(const CreatureTemplate &record);

// The record a hired mercenary fights as: its record copied whole over
// kind 492. Returns 492, the kind to field.
int field_mercenary_record(const CreatureTemplate &hired);

// Raw records, 820 bytes each, one after another; 1 when all were moved.
int write_creature_records(FILE *file, const CreatureTemplate *records, int count);
int read_creature_records(FILE *file, CreatureTemplate *records, int count);
// A record that came from a file: every text ends inside its field.
void terminate_creature_texts(CreatureTemplate &record);

// creatures.pak: the whole table (451000 bytes), written in binary mode.
// 1 on success, 0 when the file could not be written whole: errno then
// tells why, and what was written of it is removed.
int write_creature_file(const char *path);

#include "bestiary/bestiary_process.h"
