// What the front keeps for the whole process, not reset with the game: the
// title menu's highlighted entry, kept across the roads into a game, and the
// font the victory pages replaced. The front holds no game state of its own.
#pragma once

struct FONT;  // the library's, named without including it

struct front_process_record {
  // The entry the title menu highlights.
  int title_selection = 0;
  // The font in use before the victory pages, put back after them.
  FONT *font_before_pages = nullptr;
};
extern front_process_record front_process;

inline constexpr auto &title_selection = front_process.title_selection;
