// The item-type table read from items.dos at start-up and the built-in list
// of unique artefacts, each handed out at most once per game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "items/item.h"

constexpr int item_type_capacity = 300;
constexpr int items_dos_size = 4 + 300 * 100;
constexpr int artefact_total = 76;

#pragma pack(push, 1)
// One record of items.dos, as it lies in the file (little-endian).
struct ItemType {
  char name[40];            // matches items whose name contains it
  int32_t price;
  int16_t attack_bonus;
  uint8_t reserved_46[2];
  int32_t class_or_armour;  // weapon class, or armour value of armour
  int32_t armour_bonus;     // defence value
  int16_t slot_kind;
  int16_t generation_base;  // item level of a plain item + 1
  int16_t weight;
  int16_t throw_damage;
  int16_t not_random;       // 1: never a random base
  uint8_t reserved_66[30];
  int16_t throwable;
  int16_t throw_range;      // 666 = unlimited
};
#pragma pack(pop)

static_assert(sizeof(ItemType) == 100);
static_assert(offsetof(ItemType, price) == 40);
static_assert(offsetof(ItemType, attack_bonus) == 44);
static_assert(offsetof(ItemType, class_or_armour) == 48);
static_assert(offsetof(ItemType, armour_bonus) == 52);
static_assert(offsetof(ItemType, slot_kind) == 56);
static_assert(offsetof(ItemType, generation_base) == 58);
static_assert(offsetof(ItemType, weight) == 60);
static_assert(offsetof(ItemType, throw_damage) == 62);
static_assert(offsetof(ItemType, not_random) == 64);
static_assert(offsetof(ItemType, throwable) == 96);
static_assert(offsetof(ItemType, throw_range) == 98);

// item_types and item_type_count, the records in use counted from the first
// (mirrored in game.item_type_count), are the process record's
// (items/items_process.h).

class ArtefactTemplate {
 public:
  int32_t weight;          // replaces the computed weight; -1 = none
  int32_t slot_kind;       // replaces the computed slot kind; -1 = none
  int32_t price;           // replaces the computed price; -1 = none
  const char *description; // lines separated by '|'; shared by copies
  int32_t min_level;       // 666 marks the rarest
  char shown_name[60];
  char name[60];

  ArtefactTemplate();
  ArtefactTemplate(const char *name, const char *shown_name, int min_level,
                   const char *description, int price, int slot_kind, int weight);
  ArtefactTemplate &operator=(const ArtefactTemplate &other);
  virtual ~ArtefactTemplate();
};

// artefact_templates, the 76 templates in list order (game.artefact_templates
// points there), is the process record's; artefact_found, which of them
// were handed out in this game, is in the state record (items/item_state.h).

// Reads an items.dos image into the table; 0 on success, -1 (with a reason
// in the message) when it is missing, short or out of range. Table unchanged on failure.
int load_item_types(const char *path, char *message, int message_size);
// Checks a table image before use: count range, names terminated and not
// empty. 0 when sound, else -1 with a reason.
int validate_item_types(const ItemType *types, int count, char *message, int message_size);
// Builds the 76 artefact templates.
void init_artefact_templates();
// An unfound artefact whose minimum level is at most the level, marked found; else a "Skull".
Item random_artefact(int level);
// A new game starts with no artefact found.
void clear_artefact_found();

#include "items/item_state.h"
#include "items/items_process.h"
