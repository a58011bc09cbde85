// The cell notes of the level in memory: texts tied to cells, shown when the
// party steps there and read by the items that show a map. Each record is
// part of the level files and the saved game.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int cell_note_capacity = 200;
constexpr int cell_note_text_size = 120;

#pragma pack(push, 1)
struct CellNote {
  int32_t x;  // -1 = free entry
  int32_t y;
  char text[cell_note_text_size];
};
#pragma pack(pop)
static_assert(sizeof(CellNote) == 128);
static_assert(offsetof(CellNote, text) == 8);

// cell_notes and last_cell_note (highest entry in use, -1 when none) are in
// the state record (world_data/world_data_state.h).

// Sets last_cell_note from the table.
void recount_cell_notes();
// Removes note i, closing the gap.
void remove_cell_note(int index);

#include "world_data/world_data_state.h"
