// The texts of the side panels of the list chooser: what party creation
// shows beside the list of races and the list of classes. Shown only; the
// race values the game uses come from the race data.
#pragma once

struct RacePanel {
  const char *name;
  const char *modifiers[8];  // St, Co, Dx, In, Ch, Wi, Wp, Le
  const char *limitations;
  const char *description;
  int picture_x;  // 64x64 cell (x, 0) of media entry 79
};

struct ClassPanel {
  const char *name;
  int picture_x;  // 64x64 cell (x, 0) of media entry 11
  const char *description;
};

constexpr int race_panel_count = 9;
constexpr int class_panel_count = 9;
extern const RacePanel race_panels[race_panel_count];
extern const ClassPanel class_panels[class_panel_count];
extern const char *const race_panel_labels[8];

// The list text that makes the chooser show the race panel.
constexpr const char *race_list_text = "Human|Dwarf|Elf|Golem|Halfling|Fairy|Lizardman|Orc|Troll|";
