// The rules of the cell notes' table (defined with the layer's state,
// world_data_state.cpp).
#include "world_data/cell_notes.h"

void recount_cell_notes() {
  last_cell_note = -1;
  for (int i = cell_note_capacity - 1; i >= 0; --i)
    if (cell_notes[i].x != -1) {
      last_cell_note = i;
      return;
    }
}

void remove_cell_note(int index) {
  if (index < 0 || index > last_cell_note || last_cell_note >= cell_note_capacity) return;
  for (int i = index; i < last_cell_note; ++i) cell_notes[i] = cell_notes[i + 1];
  CellNote &last = cell_notes[last_cell_note];
  last.x = -1;
  last.y = -1;
  last.text[0] = 0;
  --last_cell_note;
}
