// What the characters keep for the whole process, not reset with the game:
// the race table and the class names built at start-up, and the party
// panel's marks with what its drawing keeps of the last panel drawn.
#pragma once

#include "characters/panel_marks_view.h"
#include "characters/races.h"

struct characters_process_record {
  RaceRecord race_table[9]{};
  // The nine class names, in class order.
  char class_names[9][12]{};
  // The party panel being listed, and the last one drawn.
  PanelMarks party_panel_marks;
  PanelDrawingMemory panel_drawing;
};
extern characters_process_record characters_process;

inline constexpr auto &race_table = characters_process.race_table;
inline constexpr auto &class_names = characters_process.class_names;
